// The program directory of a ride log installed for every user: the user's own C:\RYDA, made on
// the first start with the distribution's sample rides and a parameter file naming them.
#pragma once

#include <string>

// When the running program is installed for every user and `directory` (its program directory)
// holds no parameter file yet, makes the directory as needed and puts the distribution's ride file
// there (never over a file of that name) and then its parameter file, which names that ride file
// in `directory`. A failure leaves what is missing to the start-up's own checks and messages.
// Returns the DOS error of making the directory (DOSERR_ACCESS_DENIED when it was there already),
// DOSERR_OK when nothing had to be made.
int PrepareSharedProgramDirectory(const std::string& directory);
