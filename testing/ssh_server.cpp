/*
 * Runs a private sshd on loopback and writes the client files needed to reach it, so that remote
 * calls can be tried on one computer. The constructor goes in order through checks, keys,
 * configuration files, start and a wait for the port; a step that gives up leaves its reason in
 * why_, which makes the object unusable. Keys, configuration and log live in folder_, which the
 * destructor removes after ending the daemon. Commands go through ssh, while server processes are
 * found by reading the server root directly, which works because both sides share one file system
 * and process table.
 */
#include "testing/ssh_server.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/registry.h"
#include "platform/ssh_command.h"
#include "testing/built_program.h"
#include "testing/started_servers.h"

extern char** environ;

namespace vq::test {
namespace {

// Kept as an absolute path because sshd executes itself again and refuses to run when started by a
// relative one.
constexpr char kSshd[] = "/usr/sbin/sshd";

std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A loopback port that nothing listens on right now.
int FreePort() {
  // Port 0 in the zeroed address lets the kernel choose a free port, and getsockname tells which
  // one it was. The result is 0 when either call fails.
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t n = sizeof a;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) == 0)
    port = ntohs(a.sin_port);
  ::close(fd);
  return port;
}

bool Accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(fd);
  return ok;
}

std::string UserName() {
  passwd* pw = ::getpwuid(::geteuid());
  return pw && pw->pw_name ? pw->pw_name : "";
}

bool KeyPair(const std::string& path, std::string* why) {
  const ProgramRun r = RunProgram({"ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-C", "vq-test", "-f", path}, 30000);
  if (r.start_error != 0 || r.exit_code != 0) {
    *why = "ssh-keygen failed: " + r.output;
    return false;
  }
  return true;
}

}  // namespace

ScopedSshServer::ScopedSshServer(const std::string& server_root) : server_root_(server_root) {
  if (::access(kSshd, X_OK) != 0) {
    why_ = "sshd is not installed (Debian package openssh-server)";
    return;
  }
  // Run as root, sshd needs this folder for privilege separation and will not start without it.
  // For other users the step is skipped.
  if (::geteuid() == 0 && ::access("/run/sshd", F_OK) != 0 && ::mkdir("/run/sshd", 0755) != 0) {
    why_ = "sshd needs /run/sshd, which cannot be made here";
    return;
  }
  char pattern[] = "/tmp/vq_sshd_XXXXXX";
  if (!::mkdtemp(pattern)) {
    why_ = "no temporary folder for sshd";
    return;
  }
  folder_ = pattern;
  std::filesystem::create_directories(server_root_);
  if (!KeyPair(folder_ + "/host", &why_) || !KeyPair(folder_ + "/chave", &why_) ||
      !KeyPair(folder_ + "/outra", &why_))
    return;
  // Only "chave" is authorized. "outra" is just as valid a key, but the server does not know it,
  // and that is what makes the login through kRefusedKeyHost fail.
  std::filesystem::copy_file(folder_ + "/chave.pub", folder_ + "/authorized_keys");
  ::chmod((folder_ + "/authorized_keys").c_str(), 0600);
  const int port = FreePort();
  const char* path = std::getenv("PATH");
  std::ofstream(folder_ + "/sshd_config")
      << "Port " << port << "\nListenAddress 127.0.0.1\nHostKey " << folder_ << "/host\n"
      << "AuthorizedKeysFile " << folder_ << "/authorized_keys\n"
      << "PasswordAuthentication no\nKbdInteractiveAuthentication no\nPubkeyAuthentication yes\n"
      << "UsePAM no\nStrictModes no\nPidFile none\nAllowStreamLocalForwarding yes\n"
      << "X11Forwarding no\nPermitTTY no\nMaxStartups 50\nSetEnv VQ_ROOT=" << server_root_
      << " PATH=" << (path ? path : "/usr/bin:/bin") << "\n";
  // known_hosts writes a host on a port other than 22 as "[address]:port". With the host key
  // recorded beforehand, ssh has no unknown host to ask about.
  const std::string known = "[127.0.0.1]:" + std::to_string(port) + " " + Read(folder_ + "/host.pub");
  std::ofstream(folder_ + "/known_hosts") << known;
  client_config_ = folder_ + "/ssh_config";
  std::ofstream config(client_config_);
  const auto host = [&](const char* name, int p, const char* key) {
    config << "Host " << name << "\n  HostName 127.0.0.1\n  Port " << p << "\n  User " << UserName()
           << "\n  IdentityFile " << folder_ << "/" << key << "\n  IdentitiesOnly yes\n  UserKnownHostsFile "
           << folder_ << "/known_hosts\n  GlobalKnownHostsFile /dev/null\n";
  };
  host(kHost, port, "chave");
  host(kRefusedKeyHost, port, "outra");
  host(kWrongPortHost, FreePort(), "chave");
  // Closed here so that the buffered text is in the file before any ssh reads it.
  config.close();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, (folder_ + "/sshd.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string config_file = folder_ + "/sshd_config";
  // -D keeps sshd in the foreground, so pid_ stays the id of the daemon itself; -e sends its log
  // to descriptor 2, opened above on sshd.log.
  char* argv[] = {const_cast<char*>(kSshd), const_cast<char*>("-D"), const_cast<char*>("-e"),
                  const_cast<char*>("-f"), const_cast<char*>(config_file.c_str()), nullptr};
  const int rc = ::posix_spawn(&pid_, kSshd, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    pid_ = -1;
    why_ = "sshd could not be started";
    return;
  }
  // Up to 500 tries 10 ms apart, so about 5 seconds. Each round also looks for an early exit, so a
  // bad configuration is reported without using up the wait.
  for (int i = 0; i < 500 && !Accepts(port); ++i) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      // waitpid has reaped the child and its id may be given to another process; -1 keeps the
      // destructor from signalling it.
      pid_ = -1;
      why_ = "sshd ended at once: " + Read(folder_ + "/sshd.log");
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // pid_ is kept here, so the destructor still ends a daemon that runs but does not listen.
  if (!Accepts(port)) why_ = "sshd does not listen: " + Read(folder_ + "/sshd.log");
}

ScopedSshServer::~ScopedSshServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    if (!WaitForProcessEnd(pid_, 5000)) EndProcess(pid_);
    // WaitForProcessEnd returns at once, without reaping, when the child is already a zombie; this
    // call collects it then. If it was reaped before, the call just fails.
    int status = 0;
    ::waitpid(pid_, &status, WNOHANG);
  }
  if (!folder_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
}

void ScopedSshServer::ConfigureClientMachine() const {
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Runtime\\Remote", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                      nullptr) != ERROR_SUCCESS)
    return;
  const std::string helper = BuiltProgram("vqremote");
  for (const auto& [name, value] : {std::pair<const char*, std::string>{"SshConfig", client_config_}, {"Helper", helper}}) {
    // The size counts the terminating null, which belongs to REG_SZ data.
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>(value.size() + 1));
  }
  RegCloseKey(key);
}

int ScopedSshServer::RunThere(const std::vector<std::string>& argv, std::string* output) const {
  const std::vector<std::string> ssh = {"ssh", "-F", client_config_, "-o", "BatchMode=yes", "-T", "--", kHost,
                                        platform::RemoteCommand(argv)};
  const ProgramRun r = RunProgram(ssh, 120000);
  if (output) *output = r.output;
  // -1 means that ssh itself was not started. Otherwise this is the exit code of ssh, which passes
  // on that of the remote program and uses 255 for its own errors.
  return r.start_error != 0 ? -1 : static_cast<int>(r.exit_code);
}

std::vector<pid_t> ScopedSshServer::ServersThere() const {
  std::vector<pid_t> out;
  std::error_code ec;
  // Sockets lie one level down, as com/<user>/s<pid>. A missing folder sets ec and gives an empty
  // list, as before the first remote call.
  for (const auto& user : std::filesystem::directory_iterator(server_root_ + "/com", ec)) {
    for (const auto& entry : std::filesystem::directory_iterator(user.path(), ec)) {
      const std::string name = entry.path().filename().string();
      // "s4321" gives process 4321, while "s" and "s43x" are passed over. The digit check also
      // keeps std::stol from throwing on text that is not a number.
      if (name.size() > 1 && name[0] == 's' && name.find_first_not_of("0123456789", 1) == std::string::npos) {
        const pid_t pid = static_cast<pid_t>(std::stol(name.substr(1)));
        if (ProcessAlive(pid)) out.push_back(pid);
      }
    }
  }
  return out;
}

void ScopedSshServer::EndServersThere() const {
  for (pid_t pid : ServersThere()) EndProcess(pid);
}

}  // namespace vq::test
