/*
 * Builds the argument vector for ssh, the quoted command for the remote shell, and the error code
 * for a failed run. Settings come from the registry over the defaults of SshSettings, so a missing
 * key or an unusable value leaves the default in place. SshArguments takes host and command as
 * given: callers check the name with IsUsableHostName and quote with RemoteCommand beforehand.
 */
#include "platform/ssh_command.h"

#include <cctype>

#include "platform/registry.h"

namespace vq::platform {
namespace {

constexpr char kSettingsKey[] = "SOFTWARE\\VQ Runtime\\Remote";

std::string ReadString(HKEY key, const char* name, const std::string& fallback) {
  char data[1024];
  // One byte is held back for the terminator written below, because the stored string need not end
  // in a zero.
  DWORD size = sizeof data - 1;
  DWORD type = 0;
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ) || size == 0)
    return fallback;
  data[size] = 0;
  std::string text(data);
  return text.empty() ? fallback : text;
}

}  // namespace

// Nothing is special to the shell inside single quotes except the quote itself, so that one closes
// the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'. An empty argument
// becomes '' and is not lost.
std::string QuoteForShell(std::string_view argument) {
  std::string quoted = "'";
  for (char c : argument) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

std::string RemoteCommand(const std::vector<std::string>& arguments) {
  std::string line;
  for (const std::string& a : arguments) {
    if (!line.empty()) line += ' ';
    line += QuoteForShell(a);
  }
  return line;
}

bool IsUsableHostName(std::string_view host) {
  if (host.empty() || host.size() > 253 || host.front() == '-') return false;
  for (char c : host) {
    // isalnum is undefined for negative values, which a plain char can hold for bytes above 127.
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '.' && c != '-' && c != '_' && c != ':') return false;
  }
  return true;
}

SshSettings ReadSshSettings() {
  SshSettings s;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return s;
  s.program = ReadString(key, "Ssh", s.program);
  s.config = ReadString(key, "SshConfig", s.config);
  s.helper = ReadString(key, "Helper", s.helper);
  DWORD seconds = 0, size = sizeof seconds, type = 0;
  // Only 1 to 600 seconds are accepted; 0, 601 or a value of another type keeps the default.
  if (RegQueryValueExA(key, "ConnectTimeout", nullptr, &type, reinterpret_cast<BYTE*>(&seconds), &size) ==
          ERROR_SUCCESS &&
      type == REG_DWORD && seconds > 0 && seconds <= 600)
    s.connect_seconds = seconds;
  RegCloseKey(key);
  return s;
}

std::vector<std::string> SshArguments(const SshSettings& settings, const std::string& host,
                                      const std::vector<std::string>& options, const std::string& remote_command) {
  std::vector<std::string> argv = {settings.program};
  if (!settings.config.empty()) argv.insert(argv.end(), {"-F", settings.config});
  // ssh keeps the first value it gets for an option, so these win over the configuration file and
  // over later entries in options. The keepalives give up on a silent peer after about 5 * 3 = 15
  // seconds.
  for (const char* o : {"BatchMode=yes", "PasswordAuthentication=no", "KbdInteractiveAuthentication=no",
                        "StrictHostKeyChecking=yes", "LogLevel=ERROR", "ServerAliveInterval=5",
                        "ServerAliveCountMax=3"}) {
    argv.insert(argv.end(), {"-o", o});
  }
  argv.insert(argv.end(), {"-o", "ConnectTimeout=" + std::to_string(settings.connect_seconds), "-T"});
  argv.insert(argv.end(), options.begin(), options.end());
  if (remote_command.empty()) argv.push_back("-N");
  // After "--" ssh reads no more options of its own, so -N has to be added before it.
  argv.insert(argv.end(), {"--", host});
  if (!remote_command.empty()) argv.push_back(remote_command);
  return argv;
}

// The decision rests on the message text, since ssh ends with the same status for its different
// failures.
HRESULT SshFailure(const std::string& output) {
  if (output.find("Permission denied") != std::string::npos ||
      output.find("Host key verification failed") != std::string::npos ||
      output.find("REMOTE HOST IDENTIFICATION HAS CHANGED") != std::string::npos)
    return E_ACCESSDENIED;
  return RPC_S_SERVER_UNAVAILABLE_HR;
}

}  // namespace vq::platform
