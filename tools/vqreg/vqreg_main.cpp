/*
 * Passes the words after the program's name to RunRegCommand with the standard streams.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/vqreg/reg_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return vq::tools::RunRegCommand(args, std::cin, std::cout, std::cerr);
}
