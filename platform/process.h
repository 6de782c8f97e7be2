// Programs started by argument vector, never through a shell; the platform's
// command-line splitting and quoting; process handles; the environment.
//
// CreateProcessA splits its command line as the platform's C runtime splits a
// program's command line (SplitCommandLine), resolves the program (the
// application name when given, else the first argument) through path_map.h,
// dropping a ".exe" ending when no such file exists and searching the
// program's folder, the current folder and PATH for a bare name, and starts it
// with posix_spawn. The child gets the arguments as the list, argv[0] as
// written. Handles of this process are not inherited (no descriptor above the
// standard streams reaches the child), except the standard streams given with
// STARTF_USESTDHANDLES (file handles); the other standard streams are this
// process's, or the null device for a DETACHED_PROCESS, which has no console of
// its parent.
// REQUIRES: process handles are closed by their owner; a child that outlives
// its handle is still reaped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/dynlib.h"
#include "platform/errno_map.h"
#include "platform/handle.h"

constexpr DWORD STILL_ACTIVE = 259;

constexpr DWORD STARTF_USESHOWWINDOW = 0x00000001;
constexpr DWORD STARTF_USESTDHANDLES = 0x00000100;
constexpr WORD SW_HIDE = 0;
constexpr WORD SW_SHOWNORMAL = 1;
constexpr WORD SW_SHOW = 5;

// Creation flags: accepted, no effect (there are no consoles or windows here),
// but DETACHED_PROCESS (see CreateProcessA).
constexpr DWORD CREATE_NO_WINDOW = 0x08000000;
constexpr DWORD CREATE_NEW_CONSOLE = 0x00000010;
constexpr DWORD DETACHED_PROCESS = 0x00000008;
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x00000020;

struct STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved;
  LPSTR lpDesktop;
  LPSTR lpTitle;
  DWORD dwX;
  DWORD dwY;
  DWORD dwXSize;
  DWORD dwYSize;
  DWORD dwXCountChars;
  DWORD dwYCountChars;
  DWORD dwFillAttribute;
  DWORD dwFlags;
  WORD wShowWindow;
  WORD cbReserved2;
  BYTE* lpReserved2;
  HANDLE hStdInput;
  HANDLE hStdOutput;
  HANDLE hStdError;
};
using LPSTARTUPINFOA = STARTUPINFOA*;

// hProcess and hThread both name the child (waits on either end when it ends);
// dwThreadId is its process id.
struct PROCESS_INFORMATION {
  HANDLE hProcess;
  HANDLE hThread;
  DWORD dwProcessId;
  DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// `environment`, when not null, is a block "NAME=value\0...\0\0" that replaces
// the child's environment; `current_directory` (mapped) its current folder.
BOOL CreateProcessA(LPCSTR application_name, LPSTR command_line,
                    LPSECURITY_ATTRIBUTES process_attributes,
                    LPSECURITY_ATTRIBUTES thread_attributes, BOOL inherit_handles,
                    DWORD creation_flags, LPVOID environment, LPCSTR current_directory,
                    LPSTARTUPINFOA startup_info, LPPROCESS_INFORMATION process_information);
// STILL_ACTIVE while it runs; then its exit status, the code given to
// TerminateProcess, or 128 + the signal that ended it.
BOOL GetExitCodeProcess(HANDLE process, LPDWORD exit_code);
// Kills the child (SIGKILL); its exit code becomes `exit_code`.
BOOL TerminateProcess(HANDLE process, UINT exit_code);
// Starts a command line without waiting; greater than 31 on success, else
// ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND or ERROR_BAD_FORMAT.
UINT WinExec(LPCSTR command_line, UINT show);

// The pseudo handle of the calling process (for GetProcessMemoryInfo).
HANDLE GetCurrentProcess();
struct PROCESS_MEMORY_COUNTERS {
  DWORD cb;
  DWORD PageFaultCount;
  SIZE_T PeakWorkingSetSize;
  SIZE_T WorkingSetSize;
  SIZE_T QuotaPeakPagedPoolUsage;
  SIZE_T QuotaPagedPoolUsage;
  SIZE_T QuotaPeakNonPagedPoolUsage;
  SIZE_T QuotaNonPagedPoolUsage;
  SIZE_T PagefileUsage;  // committed memory: the process's private resident and swapped bytes
  SIZE_T PeakPagefileUsage;
};
// The calling process only (GetCurrentProcess()).
BOOL GetProcessMemoryInfo(HANDLE process, PROCESS_MEMORY_COUNTERS* counters, DWORD size);

// The program's path (module null) or a library's from LoadLibraryA. Returns
// the length copied without the NUL; when the buffer is too small, copies
// size - 1 bytes and a NUL, returns size and sets ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameA(HMODULE module, LPSTR file_name, DWORD size);
// The value's length without the NUL when it fits, else the size needed with
// the NUL; 0 with ERROR_ENVVAR_NOT_FOUND when not set.
DWORD GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size);
// A null value removes the variable.
BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value);

namespace vq::platform {

// Splits a whole command line (program name first) by the platform's rules:
// arguments are separated by blanks and tabs; the program name ends at the
// first blank outside quotes and takes quotes out, with no escapes. In the
// other arguments: 2n backslashes before a quote give n backslashes and the
// quote opens or closes a quoted part; 2n+1 backslashes before a quote give n
// backslashes and a literal quote; backslashes before anything else are
// literal; inside a quoted part a doubled quote gives one literal quote. A
// line that starts with a blank has an empty program name.
std::vector<std::string> SplitCommandLine(std::string_view command_line);

// Quotes one argument so that SplitCommandLine gives it back: unchanged when
// it is not empty and has no blank, tab or quote; else in quotes with the
// backslashes before quotes and before the closing quote doubled.
std::string QuoteArgument(std::string_view argument);
// The arguments quoted and joined with one blank; the program name (first)
// only gets quotes around it when it is empty or holds a blank.
// REQUIRES: the program name holds no quote.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

// Runs a program (argv[0] resolved as CreateProcessA does, no shell) with its
// standard output and standard error read through a pipe into *output, and its
// standard input empty. Waits at most timeout_ms (INFINITE: no limit; real
// time), then kills it. Returns ERROR_SUCCESS with *exit_code set,
// WAIT_TIMEOUT after killing it (output read so far kept), or the error that
// kept it from starting.
DWORD RunAndCapture(const std::vector<std::string>& argv, DWORD timeout_ms, std::string* output,
                    DWORD* exit_code);

}  // namespace vq::platform
