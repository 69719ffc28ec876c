// The main body of the ride log.
#pragma once

// What runs before the application object: makes the program directory current (or tells the
// user "Fatal Error" and returns false) and sets the default bicycle names. The program directory
// of a program installed for every user is made first when it is missing.
bool PrepareProgramStart();

// The whole run; returns the exit code.
int RydaMain();
