/*
 * Runs real programs such as printf, ls and sleep through the process functions and checks
 * arguments, streams, exit codes and errors. The fixture's Run sends a child's standard output to
 * a file, waits for the end and returns output, exit code and last error together. Tests that need
 * the handles while the child lives call CreateProcessA themselves and close both handles. The
 * programs are found through this process's PATH, so the tests need the usual Unix tools.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file.h"
#include "platform/sync.h"
#include "testing/scoped_machine_root.h"

namespace vq::platform {
namespace {

namespace fs = std::filesystem;

std::string MadeFolder(const std::string& path) {
  fs::create_directories(path);
  return path;
}

// GoogleTest builds a new fixture for each test, so root_ and the files below it are made anew
// every time.
class ProcessTest : public ::testing::Test {
 protected:
  struct Result {
    BOOL started;
    DWORD error;
    DWORD exit_code;
    std::string output;
  };

  // Runs a command line to its end with its standard output in a file.
  Result Run(std::string line, const char* folder = nullptr, const char* environment = nullptr,
             DWORD flags = CREATE_NO_WINDOW) {
    const std::string out = root_.path() + "/out.txt";
    HANDLE file = CreateFileA(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    // Only standard output is given. The null input and error handles count as not given, so they
    // are this process's streams, or the null device with DETACHED_PROCESS.
    startup.hStdOutput = file;
    PROCESS_INFORMATION info{};
    Result result{};
    result.started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, flags,
                                    const_cast<char*>(environment), folder, &startup, &info);
    // Read before CloseHandle, which might change the last error.
    result.error = GetLastError();
    CloseHandle(file);
    if (result.started) {
      // The file is read only after the child has ended, so the output is complete.
      EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
      EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &result.exit_code));
      CloseHandle(info.hThread);
      CloseHandle(info.hProcess);
    }
    std::ifstream in(out);
    std::stringstream s;
    s << in.rdbuf();
    result.output = s.str();
    return result;
  }

  vq::test::ScopedMachineRoot root_;
};

// Each argument prints in its own brackets, which shows where the line was split. The backslash
// before a blank is literal and does not join, so "x;touch\" ends there and the witness path is an
// argument of its own. A shell would have run touch; the witness file must therefore not exist.
TEST_F(ProcessTest, ArgumentsArriveAsSplitWithNoShell) {
  const std::string witness = root_.path() + "/pwned";
  Result r = Run("printf \"[%s]\\n\" \"a b\" c\\\"d x;touch\\ " + witness + " \"$(touch " + witness +
                 ")\" `id` '|'");
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.exit_code, 0u);
  EXPECT_EQ(r.output, "[a b]\n[c\"d]\n[x;touch\\]\n[" + witness + "]\n[$(touch " + witness +
                          ")]\n[`id`]\n['|']\n");
  EXPECT_FALSE(fs::exists(witness));
}

// Both ends of the pipe are open and inheritable in this process, so they would show up in the
// child's listing if Spawn did not close descriptors from 3 up.
TEST_F(ProcessTest, AChildGetsOnlyTheStandardStreams) {
  int leaked[2];
  ASSERT_EQ(::pipe(leaked), 0);  // without close-on-exec, as a library may leave one
  Result r = Run("ls /proc/self/fd");
  ASSERT_TRUE(r.started) << r.error;
  EXPECT_EQ(r.output, "0\n1\n2\n3\n");  // 3 is ls's own listing of the folder
  // A detached child has none of this process's streams: what it is not given
  // is the null device.
  r = Run("readlink /proc/self/fd/0 /proc/self/fd/2", nullptr, nullptr, DETACHED_PROCESS);
  EXPECT_EQ(r.output, "/dev/null\n/dev/null\n");
  ::close(leaked[0]);
  ::close(leaked[1]);
}

// printf repeats its format for each argument left, so "%s|" with three arguments prints three
// pieces. The "*" comes back as it is, which shows that no file names were filled in.
TEST_F(ProcessTest, CaptureReadsOutputAndErrorsLiterally) {
  const std::string witness = root_.path() + "/pwned";
  std::string output;
  DWORD exit_code = 99;
  ASSERT_EQ(RunAndCapture({"printf", "%s|", "a;b", "$(touch " + witness + ")", "*"}, INFINITE, &output,
                          &exit_code),
            ERROR_SUCCESS);
  EXPECT_EQ(output, "a;b|$(touch " + witness + ")|*|");
  EXPECT_EQ(exit_code, 0u);
  EXPECT_FALSE(fs::exists(witness));

  ASSERT_EQ(RunAndCapture({"ls", root_.path() + "/missing"}, INFINITE, &output, &exit_code), ERROR_SUCCESS);
  EXPECT_NE(output.find("missing"), std::string::npos);  // standard error too
  EXPECT_NE(exit_code, 0u);

  EXPECT_EQ(RunAndCapture({"no-such-program-vq"}, INFINITE, &output, &exit_code), ERROR_FILE_NOT_FOUND);
  // The 100 second sleep is far longer than the 50 ms limit, so the call has to kill the child.
  EXPECT_EQ(RunAndCapture({"sleep", "100"}, 50, &output, &exit_code), static_cast<DWORD>(WAIT_TIMEOUT));
}

TEST_F(ProcessTest, ExitCodesAndTermination) {
  EXPECT_EQ(Run("false").exit_code, 1u);
  EXPECT_EQ(Run("true.exe").exit_code, 0u);  // the ".exe" of a program name is dropped

  char line[] = "sleep 1000";
  STARTUPINFOA startup{};
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
  EXPECT_GT(info.dwProcessId, 0u);
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  // A timeout of 0 asks without waiting, and the child is still running.
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  ASSERT_TRUE(TerminateProcess(info.hProcess, 7));
  // Waits on hThread although hProcess was terminated: both name the same object. After this wait
  // the exit is recorded, so the code is 7 and the second TerminateProcess has to fail.
  EXPECT_EQ(WaitForSingleObject(info.hThread, INFINITE), WAIT_OBJECT_0);
  ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_FALSE(TerminateProcess(info.hProcess, 8));
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
}

// The event is never set, so the wait can end only through the process at index 1, giving
// WAIT_OBJECT_0 + 1.
TEST_F(ProcessTest, WaitsMixEventsAndProcesses) {
  HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  char line[] = "true";
  STARTUPINFOA startup{};
  PROCESS_INFORMATION info{};
  ASSERT_TRUE(CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
  HANDLE both[] = {never, info.hProcess};
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, INFINITE), WAIT_OBJECT_0 + 1);
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  CloseHandle(never);
}

TEST_F(ProcessTest, FolderEnvironmentAndFailures) {
  // The folder is lower case on disk and asked for in capitals, so this also covers the mapping's
  // handling of case.
  const std::string folder = MadeFolder(root_.path() + "/drives/c/trabalho");
  Result r = Run("pwd", "C:\\TRABALHO");
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.output, folder + "\n");

  // The written \0 ends the last entry, and the literal's own NUL after it ends the block. The
  // block holds no PATH; printenv is still found, as the search uses this process's PATH.
  const char environment[] = "VQ_X=valor um\0OTHER=2\0";
  r = Run("printenv VQ_X", nullptr, environment);
  EXPECT_EQ(r.output, "valor um\n");

  r = Run("no-such-program-vq -x");
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.error, ERROR_FILE_NOT_FOUND);
  // The folder itself is missing here, hence "path not found" where the bare name above gave "file
  // not found".
  r = Run("C:\\nada\\VEKSRV.exe -Embedding");
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.error, ERROR_PATH_NOT_FOUND);

  EXPECT_GT(WinExec("true", SW_HIDE), 31u);
  EXPECT_EQ(WinExec("no-such-program-vq", SW_SHOW), ERROR_FILE_NOT_FOUND);
}

TEST_F(ProcessTest, ModuleFileNameAndEnvironment) {
  char path[PATH_MAX] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
  EXPECT_EQ(std::string(path, length), fs::read_symlink("/proc/self/exe").string());
  // Room for four characters and the NUL, while the return value is the full size of 5.
  char small[5];
  EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 5u);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::string(small), std::string(path, 4));

  ASSERT_TRUE(SetEnvironmentVariableA("VQ_TEST_VALUE", "abc"));
  char value[8];
  EXPECT_EQ(GetEnvironmentVariableA("VQ_TEST_VALUE", value, sizeof value), 3u);
  EXPECT_STREQ(value, "abc");
  EXPECT_EQ(GetEnvironmentVariableA("VQ_TEST_VALUE", value, 3), 4u);  // needs room for the NUL
  ASSERT_TRUE(SetEnvironmentVariableA("VQ_TEST_VALUE", nullptr));
  EXPECT_EQ(GetEnvironmentVariableA("VQ_TEST_VALUE", value, sizeof value), 0u);
  EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
  EXPECT_FALSE(SetEnvironmentVariableA("A=B", "x"));

  PROCESS_MEMORY_COUNTERS counters{};
  ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters));
  EXPECT_GT(counters.WorkingSetSize, 0u);
  EXPECT_GT(counters.PagefileUsage, 0u);
  EXPECT_GE(counters.PeakPagefileUsage, counters.PagefileUsage);
}

}  // namespace
}  // namespace vq::platform
