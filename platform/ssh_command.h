// What the runtime and the registry need to reach another machine: OpenSSH
// run by argument vector, as the same user with the user's keys and known
// hosts, in batch mode (a password or a new host key is never asked for, so
// nothing hangs on a prompt), every step with a time limit. The command that
// ssh hands to the other machine's shell is built only by RemoteCommand, each
// argument quoted for that shell.
//
// Settings (machine hive, key "SOFTWARE\VQ Runtime\Remote", all optional):
// "Ssh" the ssh program (default "ssh" on PATH), "SshConfig" an ssh
// configuration file used instead of the user's (~/.ssh/config), "Helper" the
// runtime's program on the other machines (default "vqremote" on their PATH),
// "ConnectTimeout" seconds (DWORD, default 10).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace vq::platform {

// One argument for a POSIX shell: in single quotes, each quote inside as '\''.
std::string QuoteForShell(std::string_view argument);
// The arguments quoted and joined by blanks: the shell gives them back as they are.
std::string RemoteCommand(const std::vector<std::string>& arguments);

// A name that may be handed to ssh as a destination: letters, digits and
// ".-_:" only (a host, an alias of the ssh configuration, an address), at most
// 253 bytes, not starting with '-' (which ssh would take as an option).
bool IsUsableHostName(std::string_view host);

struct SshSettings {
  std::string program = "ssh";
  std::string config;  // empty: the user's own configuration
  std::string helper = "vqremote";
  DWORD connect_seconds = 10;
};
SshSettings ReadSshSettings();

// ssh's arguments to run `remote_command` (from RemoteCommand; empty: none,
// with -N) on host, with `options` (such as a forwarding) before the host.
std::vector<std::string> SshArguments(const SshSettings& settings, const std::string& host,
                                      const std::vector<std::string>& options, const std::string& remote_command);

// The platform's code for a run of ssh that did not reach the remote program:
// E_ACCESSDENIED when the other machine refused the key or its host key is not
// the known one, RPC_S_SERVER_UNAVAILABLE_HR (0x800706BA) for anything else
// (unknown host, nothing listening, time out).
HRESULT SshFailure(const std::string& output);

// ssh's exit status when it failed itself (the remote program's own status is
// passed through otherwise), and the shell's for a program it cannot find.
inline constexpr DWORD kSshFailed = 255;
inline constexpr DWORD kShellNotFound = 127;

}  // namespace vq::platform
