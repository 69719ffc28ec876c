// Resolution of DOS paths to host paths, for the services of the layer that touch host files.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos/codepage.h"

// The host path of `dosPath`: every existing component in the case found on the host, a missing
// last component as typed. *error gets 0, DOSERR_INVALID_DRIVE or DOSERR_PATH_NOT_FOUND.
std::string DosToHostPath(const char* dosPath, int* error);
