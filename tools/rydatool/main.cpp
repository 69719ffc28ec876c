#include <iostream>
#include <string>
#include <vector>

#include "tools/rydatool/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunRydaTool(args, ToolIO{std::cout, std::cerr});
}
