// Writes a program's icon into an icon theme at every size the package ships, as
// THEME/SIZExSIZE/apps/NAME.png. Usage: program_icon PROGRAM THEME-DIR NAME
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/shell/program_icon.h"

namespace {

constexpr int kThemeSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PROGRAM THEME-DIR NAME\n", argv[0]);
    return 2;
  }
  for (const int size : kThemeSizes) {
    std::string png;
    if (!shell::ProgramIconPngAtSize(argv[1], size, &png)) {
      std::fprintf(stderr, "%s: no icon in the program file\n", argv[1]);
      return 1;
    }
    const std::string dir =
        std::string(argv[2]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::string file = dir + "/" + argv[3] + ".png";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << png;
    out.close();
    if (!out) {
      std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
