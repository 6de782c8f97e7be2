// For tests: the programs built beside the tests, and runs of them.
//
// The build puts every program into one folder, which the test runner names in
// VQ_BIN_DIR; without it, the folder of the running test program.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

namespace vq::test {

// The full path of the built program `name` ("VEKSRV", "render_report", ...).
std::string BuiltProgram(const std::string& name);

struct ProgramRun {
  DWORD start_error = ERROR_SUCCESS;  // of the start; the rest is meaningless unless 0
  DWORD exit_code = 0;
  bool ended = true;   // false: it outlived the time limit and was ended
  std::string output;  // standard output and error, when captured
};

// Runs the program with an argument vector (never through a shell) to its end,
// at most `limit_ms`; a program that outlives it is ended by its own id.
ProgramRun RunProgram(const std::vector<std::string>& argv, DWORD limit_ms = 120000, bool capture = true);

}  // namespace vq::test
