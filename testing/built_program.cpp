/*
 * Finds a built program and runs it to its end or its time limit. Both ways of running, with and
 * without captured output, report through the same ProgramRun, so a caller treats a timeout alike
 * in either.
 */
#include "testing/built_program.h"

#include <cstdlib>
#include <filesystem>

#include "platform/process.h"
#include "platform/sync.h"

namespace vq::test {

std::string BuiltProgram(const std::string& name) {
  const char* folder = std::getenv("VQ_BIN_DIR");
  std::filesystem::path p = folder && *folder ? std::filesystem::path(folder) / name
                                              : std::filesystem::read_symlink("/proc/self/exe").parent_path() / name;
  std::error_code ec;
  std::filesystem::path canonical = std::filesystem::canonical(p, ec);
  // A path that does not resolve is returned as composed, so the failure shows when the program is
  // started.
  return ec ? p.string() : canonical.string();
}

ProgramRun RunProgram(const std::vector<std::string>& argv, DWORD limit_ms, bool capture) {
  ProgramRun run;
  if (capture) {
    run.start_error = platform::RunAndCapture(argv, limit_ms, &run.output, &run.exit_code);
    // A timeout is no failure to start: it is reported through ended alone.
    if (run.start_error == WAIT_TIMEOUT) {
      run.start_error = ERROR_SUCCESS;
      run.ended = false;
    }
    return run;
  }
  std::string line = platform::JoinCommandLine(argv);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
    run.start_error = GetLastError();
    return run;
  }
  if (WaitForSingleObject(info.hProcess, limit_ms) != WAIT_OBJECT_0) {
    TerminateProcess(info.hProcess, 1);
    // TerminateProcess does not wait for the end, and the exit code is final only after it.
    WaitForSingleObject(info.hProcess, INFINITE);
    run.ended = false;
  }
  GetExitCodeProcess(info.hProcess, &run.exit_code);
  CloseHandle(info.hProcess);
  // The two handles may be the same one, which must be closed only once.
  if (info.hThread && info.hThread != info.hProcess) CloseHandle(info.hThread);
  return run;
}

}  // namespace vq::test
