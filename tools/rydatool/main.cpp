/*
 * Opens the message catalog, then passes every argument after the program name to RunRydaTool.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/dos/messages.h"
#include "tools/rydatool/commands.h"

int main(int argc, char** argv) {
  DosOpenMessageCatalog();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return RunRydaTool(args, ToolIO{std::cout, std::cerr});
}
