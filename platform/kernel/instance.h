// "Another instance of this program is running": one advisory lock per module name.
#pragma once

// True when no other process holds the module's lock; the lock is then taken and held until this
// process ends, when the host drops it. When the runtime directory is not safe to use, instances
// cannot be coordinated: the reason goes to stderr and every instance counts as the first.
bool KernelIsFirstInstance(const char* moduleName);
