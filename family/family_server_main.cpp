// vq_family_server: the stand-in server program of the family's outside COM
// servers (chart of accounts, alternative plans, branches, branch permissions,
// accounting parameters, realised and opening balances, receivables/payables,
// treasury, user restrictions, sessions), for whole-system runs.
//
//   vq_family_server -RegServer | -UnregServer   registers or removes its classes
//                                                and their proxy/stub library
//   vq_family_server -Embedding                  serves, as the COM runtime starts it
//
// Each start appends its process id to family/server-starts.log under the
// machine root (so that tests can end it by id) and sends its output to
// family/server.log. It ends once it has served and no object or lock has been
// left for VQ_FAMILY_IDLE_MS milliseconds (default 5000).
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>

#include "family/family_class_table.h"
#include "family/family_objects.h"
#include "family/stand_in_settings.h"

namespace {

class FamilyModule : public CComModule {
 public:
  LONG Lock() override {
    std::lock_guard<std::mutex> lock(mutex_);
    served_ = true;
    return CComModule::Lock();
  }
  LONG Unlock() override {
    LONG left = CComModule::Unlock();
    if (left == 0) idle_.notify_all();
    return left;
  }
  // Returns once the count stayed 0 for idle_ms after something was served.
  void WaitUntilIdle(long idle_ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      idle_.wait(lock, [&] { return served_ && GetLockCount() == 0; });
      if (!idle_.wait_for(lock, std::chrono::milliseconds(idle_ms), [&] { return GetLockCount() != 0; })) return;
    }
  }

 private:
  std::mutex mutex_;
  std::condition_variable idle_;
  bool served_ = false;
};

FamilyModule g_module;

bool IsSwitch(const char* arg, const char* name) {
  return (arg[0] == '-' || arg[0] == '/') && strcasecmp(arg + 1, name) == 0;
}

void NoteStart() {
  std::string folder = vq::family::StandInFolder();
  int out = ::open((folder + "/server.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::close(out);
  }
  int fd = ::open((folder + "/server-starts.log").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) {
    std::string line = std::to_string(::getpid()) + "\n";
    if (::write(fd, line.data(), line.size()) < 0) std::perror("server-starts.log");
    ::close(fd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_NONE, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr,
                       EOAC_NONE, nullptr);
  g_module.Init(vq::family::FamilyObjectMap(), nullptr);
  g_module.SetRegistryScripts(&vq::family::FamilyServerScript);
  g_module.SetProxyStubLibrary(kProxyStubLibrary_family_servers);
  int code = 0;
  bool serve = true;
  for (int i = 1; i < argc; ++i) {
    if (IsSwitch(argv[i], "RegServer")) {
      code = g_module.RegisterServer(FALSE);
      serve = false;
    } else if (IsSwitch(argv[i], "UnregServer")) {
      code = g_module.UnregisterServer(FALSE);
      serve = false;
    }
  }
  if (serve) {
    NoteStart();
    const char* idle = std::getenv("VQ_FAMILY_IDLE_MS");
    g_module.RegisterClassObjects(CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER, REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED);
    CoResumeClassObjects();
    g_module.WaitUntilIdle(idle ? std::atol(idle) : 5000);
    CoSuspendClassObjects();
    g_module.RevokeClassObjects();
  }
  g_module.Term();
  CoUninitialize();
  return code;
}
