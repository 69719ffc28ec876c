// Prints the layer's prefix directory, so that scripts put files where the programs look for them.
#include <cstdio>

#include "platform/dos/host_dirs.h"

int main() {
  std::printf("%s\n", dos_host::PrefixDir().c_str());
  return 0;
}
