// Writes a file through the layer's writer in a process of its own, for tests that fail or kill
// its system calls under strace: write_helper HOSTPATH SIZE CHARACTER writes SIZE copies of the
// character and exits 0 when the file was written, 1 when the writer failed.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos/host_path.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: write_helper HOSTPATH SIZE CHARACTER\n");
    return 2;
  }
  const std::string bytes(std::strtoul(argv[2], nullptr, 10), argv[3][0]);
  const int error = DosWriteHostFile(argv[1], bytes);
  std::printf("%d\n", error);
  return error == DOSERR_OK ? 0 : 1;
}
