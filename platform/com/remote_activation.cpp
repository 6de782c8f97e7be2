/*
 * Gets a ServerLink to a class's server on another host in two ssh steps. AskHelper runs the
 * helper there and learns the server's socket path, then Forward starts a second ssh that brings
 * that socket to a local one, over which the link is opened. The link is handed the Forwarding,
 * and a shared table of weak references lets later calls find it again. RemoteServerOf picks the
 * host from the registry, and HelperAnswer and ParseHelperAnswer are the two ends of the helper's
 * one-line protocol.
 */
#include "platform/com/remote_activation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/com/endpoint_folder.h"
#include "platform/com/registry_values.h"
#include "platform/guid.h"
#include "platform/machine_name.h"
#include "platform/process.h"
#include "platform/ssh_child.h"
#include "platform/ssh_command.h"

namespace vq::com {
namespace {

constexpr char kAnswer[] = "VQREMOTE ";
// What the helper may take beyond the connection: a server start is given 30 s.
constexpr DWORD kHelperMilliseconds = 45000;
// How long a forwarding may take to be set up beyond the connection.
constexpr auto kForwardSlack = std::chrono::seconds(5);

// ssh running one forwarding; its local socket goes with it.
class Forwarding {
 public:
  Forwarding(std::unique_ptr<platform::SshChild> ssh, std::string local)
      : ssh_(std::move(ssh)), local_(std::move(local)) {}
  ~Forwarding() {
    // The child is let go before its socket path is removed. The unlink result is ignored, as ssh
    // may never have created the socket.
    ssh_.reset();
    ::unlink(local_.c_str());
  }
  Forwarding(const Forwarding&) = delete;
  Forwarding& operator=(const Forwarding&) = delete;

  platform::SshChild& ssh() { return *ssh_; }
  const std::string& local() const { return local_; }

 private:
  std::unique_ptr<platform::SshChild> ssh_;
  std::string local_;
};

bool IsSocket(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

// A socket path the helper may name: absolute, printable, and without the
// ':' that would end it inside ssh's forwarding argument.
bool IsUsableSocketPath(const std::string& path) {
  // The limit of 107 leaves room for the terminating zero in Linux's 108-byte socket address.
  if (path.empty() || path.front() != '/' || path.size() > 107) return false;
  for (char c : path) {
    // Without the cast, bytes above 0x7F would be negative where char is signed and be refused as
    // control characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == ':' || c == 0x7F) return false;
  }
  return true;
}

HRESULT AskHelper(const platform::SshSettings& settings, const std::string& host, REFCLSID clsid,
                  std::string* socket) {
  const std::vector<std::string> argv = platform::SshArguments(
      settings, host, {}, platform::RemoteCommand({settings.helper, "activate", platform::GuidToString(clsid)}));
  std::string output;
  DWORD code = 0;
  const DWORD run = platform::RunAndCapture(argv, settings.connect_seconds * 1000 + kHelperMilliseconds, &output, &code);
  if (run != ERROR_SUCCESS) return RPC_S_SERVER_UNAVAILABLE_HR;  // no ssh here, or no answer in time
  HRESULT hr = S_OK;
  // An answer line outranks the exit code: the code is consulted only when no valid answer was
  // found, to tell an ssh failure from an absent helper.
  if (ParseHelperAnswer(output, &hr, socket)) {
    if (SUCCEEDED(hr) && !IsUsableSocketPath(*socket)) return RPC_X_BAD_STUB_DATA_HR;
    return hr;
  }
  if (code == platform::kSshFailed) return platform::SshFailure(output);
  if (code == platform::kShellNotFound) return REGDB_E_CLASSNOTREG;  // the helper is not installed there
  return CO_E_SERVER_EXEC_FAILURE;
}

HRESULT Forward(const platform::SshSettings& settings, const std::string& host, const std::string& remote,
                std::shared_ptr<Forwarding>* out) {
  static std::atomic<unsigned> counter{0};
  std::string folder;
  HRESULT hr = EndpointFolder(&folder);
  if (FAILED(hr)) return hr;
  // Process id and counter keep names apart between processes and threads: the second forwarding
  // of process 812 is "f812.2".
  const std::string local = folder + "/f" + std::to_string(::getpid()) + "." + std::to_string(++counter);
  // ExitOnForwardFailure makes ssh end when it cannot set up the forwarding, which the loop below
  // notices through Ended. StreamLocalBindUnlink replaces a leftover socket file, and the mask
  // 0177 leaves access to the owner alone.
  const std::vector<std::string> argv =
      platform::SshArguments(settings, host,
                             {"-o", "ExitOnForwardFailure=yes", "-o", "StreamLocalBindUnlink=yes", "-o",
                              "StreamLocalBindMask=0177", "-L", local + ":" + remote},
                             "");
  std::unique_ptr<platform::SshChild> ssh;
  if (platform::SshChild::Start(argv, false, &ssh) != ERROR_SUCCESS) return RPC_S_SERVER_UNAVAILABLE_HR;
  auto forwarding = std::make_shared<Forwarding>(std::move(ssh), local);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(settings.connect_seconds) + kForwardSlack;
  // The socket's appearance is the sign that ssh is listening. Each early return drops the last
  // reference to the Forwarding, which also removes the local path.
  for (;;) {
    if (IsSocket(local)) break;
    DWORD code = 0;
    if (forwarding->ssh().Ended(&code)) return platform::SshFailure(forwarding->ssh().Errors());
    if (std::chrono::steady_clock::now() >= until) return RPC_S_SERVER_UNAVAILABLE_HR;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  *out = std::move(forwarding);
  return S_OK;
}

// The references are weak so that the table does not keep a link, and with it an ssh process,
// alive.
struct Links {
  std::mutex mutex;
  std::map<std::pair<std::string, std::string>, std::weak_ptr<ServerLink>> by_server;  // (host, remote socket)
};

Links& TheLinks() {
  // Allocated and not destroyed, so the table stays usable while the process is shutting down.
  static auto* links = new Links;
  return *links;
}

}  // namespace

std::string RemoteServerOf(REFCLSID clsid) {
  std::string appid, host;
  // Goes from the class's AppID value to the RemoteServerName under that application id; a missing
  // or empty step, or this machine's own name, gives an empty result.
  if (!ReadRegistryString(HKEY_CLASSES_ROOT, "CLSID\\" + platform::GuidToString(clsid), "AppID", &appid) ||
      appid.empty() || !ReadRegistryString(HKEY_CLASSES_ROOT, "AppID\\" + appid, "RemoteServerName", &host) ||
      host.empty() || platform::IsThisMachine(host.c_str()))
    return "";
  return host;
}

bool ParseHelperAnswer(const std::string& output, HRESULT* hr, std::string* socket) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(kAnswer, 0) != 0) continue;
    std::istringstream words(line.substr(sizeof kAnswer - 1));
    std::string verdict, value;
    words >> verdict >> value;
    if (verdict == "OK" && !value.empty()) {
      *hr = S_OK;
      *socket = value;
      return true;
    }
    unsigned long code = 0;
    // The top bit marks a failure code. "ERR 0x00000001" is passed over, as it would otherwise be
    // returned as a success without a socket.
    if (verdict == "ERR" && std::sscanf(value.c_str(), "0x%lx", &code) == 1 && (code & 0x80000000ul)) {
      *hr = static_cast<HRESULT>(static_cast<std::uint32_t>(code));
      return true;
    }
  }
  return false;
}

std::string HelperAnswer(HRESULT hr, const std::string& socket) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return std::string(kAnswer) + (SUCCEEDED(hr) ? "OK " + socket : std::string("ERR ") + text) + "\n";
}

HRESULT ConnectOnHost(const std::string& host, REFCLSID clsid, std::shared_ptr<ServerLink>* link) {
  // Checked before the name becomes part of an ssh command line.
  if (!platform::IsUsableHostName(host)) return RPC_S_SERVER_UNAVAILABLE_HR;
  const platform::SshSettings settings = platform::ReadSshSettings();
  std::string remote;
  // Asked on each call, even if a link exists, because the socket path it returns is half of the
  // table's key.
  HRESULT hr = AskHelper(settings, host, clsid, &remote);
  if (FAILED(hr)) return hr;
  Links& links = TheLinks();
  {
    std::lock_guard<std::mutex> lock(links.mutex);
    auto it = links.by_server.find({host, remote});
    if (it != links.by_server.end()) {
      std::shared_ptr<ServerLink> l = it->second.lock();
      // A link owned by another process id, as a forked child would find in its copied table, is
      // not reused.
      if (l && !l->broken() && l->owner() == ::getpid()) {
        *link = std::move(l);
        return S_OK;
      }
      links.by_server.erase(it);
    }
  }
  // The mutex is not held while ssh connects, so other creations need not wait. Two threads after
  // the same server may each open a link; the table then keeps the later one.
  std::shared_ptr<Forwarding> forwarding;
  hr = Forward(settings, host, remote, &forwarding);
  if (FAILED(hr)) return hr;
  // Copied first, because the Forwarding that holds the string is moved away in the next call.
  const std::string local = forwarding->local();
  std::shared_ptr<ServerLink> l;
  hr = ServerLink::OpenRelayed(local, std::move(forwarding), &l);
  if (FAILED(hr)) return hr == E_ACCESSDENIED ? hr : RPC_S_SERVER_UNAVAILABLE_HR;
  std::lock_guard<std::mutex> lock(links.mutex);
  // Entries whose links have ended are swept out here, so the table does not grow with servers
  // long gone.
  for (auto it = links.by_server.begin(); it != links.by_server.end();) {
    it = it->second.expired() ? links.by_server.erase(it) : std::next(it);
  }
  links.by_server[{host, remote}] = l;
  *link = std::move(l);
  return S_OK;
}

}  // namespace vq::com
