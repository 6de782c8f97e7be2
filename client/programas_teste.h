// For tests: the programs built beside the tests (VQ_BIN_DIR), run to their end,
// and the server processes that COM started under the current machine root.
#pragma once

#include <string>
#include <vector>

#include "testing/built_program.h"
#include "testing/started_servers.h"

namespace vq::client_test {

inline std::string Programa(const char* nome) { return vq::test::BuiltProgram(nome); }

// Runs a program to its end; its exit code, or -1 when it had to be ended (a
// program waiting on a message box never ends by itself).
inline int Executa(const std::vector<std::string>& args) {
  const vq::test::ProgramRun run = vq::test::RunProgram(args, 120000, false);
  if (run.start_error != 0) return -2;
  return run.ended ? static_cast<int>(run.exit_code) : -1;
}

// Ends every server process that COM started under this machine root.
inline void EncerraServidores() { vq::test::EndStartedServers(); }

}  // namespace vq::client_test
