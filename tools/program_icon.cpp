// Writes the ride log's icon into an icon theme at every size the package ships, each drawn for
// its size, as THEME/SIZExSIZE/apps/NAME.png. Usage: program_icon THEME-DIR NAME
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/icon/bicycle_icon.h"

namespace {

constexpr int kThemeSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s THEME-DIR NAME\n", argv[0]);
    return 2;
  }
  for (const int size : kThemeSizes) {
    std::string png;
    if (!icon::BicycleIconPng(size, &png)) {
      std::fprintf(stderr, "%s: the icon of %d pixels cannot be drawn\n", argv[0], size);
      return 1;
    }
    const std::string dir =
        std::string(argv[1]) + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::string file = dir + "/" + argv[2] + ".png";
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
