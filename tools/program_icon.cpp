// Writes icon number 0 of a program file as a PNG, as the desktop shows it: the build uses it for
// the icon of the package's "Ryda Installation" entry. Usage: program_icon PROGRAM OUTPUT.png
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/shell/program_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PROGRAM OUTPUT.png\n", argv[0]);
    return 2;
  }
  std::string png;
  int width = 0;
  int height = 0;
  if (!shell::ProgramIconPng(argv[1], 0, &png, &width, &height)) {
    std::fprintf(stderr, "%s: no icon in the program file\n", argv[1]);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << png;
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
