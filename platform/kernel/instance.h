// "Another instance of this program is running": one advisory lock per module name.
#pragma once

#include <string>

enum class InstanceState {
  kFirst,        // no other process holds the module's lock; this one now holds it until it ends
  kAnotherRuns,  // another process holds it
  kUnknown,      // the lock cannot be had or tested (an unsafe runtime directory); *why says why
};

// A lock this process already holds counts as its own: kFirst again.
InstanceState KernelInstanceState(const char* moduleName, std::string* why);
