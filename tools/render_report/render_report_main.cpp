/*
 * Hands the arguments after the program name to the command, then writes its collected text to the
 * standard streams.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "tools/render_report/render_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string out;
  std::string err;
  int code = vq::tools::RunRenderReport(args, &out, &err);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  return code;
}
