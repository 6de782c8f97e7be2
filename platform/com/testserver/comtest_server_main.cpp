// vq_comtest_server: the runtime's test server. Serves CVqTestSubject.
//
//   vq_comtest_server -RegServer | -UnregServer    registers or removes the class,
//                                                  its script and proxy/stub library
//   vq_comtest_server -Embedding                   serves (as the runtime starts it)
//
// Every start appends the process id to $VQ_ROOT/comtest-starts.log and sends
// its output to $VQ_ROOT/comtest-server.log. VQ_COMTEST_MODE changes how it
// starts: "exit" ends at once with code 3, "noregister" runs without offering
// its class. It ends by itself once it has served and no object or lock has
// been left for VQ_COMTEST_IDLE_MS milliseconds (default 60000).
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "platform/com/atl_module.h"
#include "platform/com/testserver/test_subject.h"
#include "platform/machine_root.h"

namespace {

class TestModule : public CComModule {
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

TestModule g_module;

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_VqTestSubject, vq::comtest::CVqTestSubject)
END_OBJECT_MAP()

bool IsSwitch(const char* arg, const char* name) {
  return (arg[0] == '-' || arg[0] == '/') && strcasecmp(arg + 1, name) == 0;
}

void NoteStart() {
  std::string log = vq::platform::MachinePath("comtest-server.log");
  int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (out >= 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::close(out);
  }
  std::string starts = vq::platform::MachinePath("comtest-starts.log");
  int fd = ::open(starts.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) {
    std::string line = std::to_string(::getpid()) + "\n";
    if (::write(fd, line.data(), line.size()) < 0) std::perror("comtest-starts.log");
    ::close(fd);
  }
}

}  // namespace

int main(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_NONE, RPC_C_IMP_LEVEL_IMPERSONATE,
                       nullptr, EOAC_NONE, nullptr);
  g_module.Init(ObjectMap, nullptr);
  g_module.SetRegistryScripts(&vq::comtest::TestServerScript);
  g_module.SetProxyStubLibrary(kProxyStubLibrary_comtest);
  int code = 0;
  bool serve = true;
  for (int i = 1; i < argc; ++i) {
    if (IsSwitch(argv[i], "RegServer")) {
      code = g_module.RegisterServer(TRUE);
      serve = false;
    } else if (IsSwitch(argv[i], "UnregServer")) {
      code = g_module.UnregisterServer(TRUE);
      serve = false;
    }
  }
  if (serve) {
    NoteStart();
    const char* mode = std::getenv("VQ_COMTEST_MODE");
    std::string m = mode ? mode : "";
    if (m == "exit") std::_Exit(3);
    if (m == "noregister") {
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    const char* idle = std::getenv("VQ_COMTEST_IDLE_MS");
    g_module.RegisterClassObjects(CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                                  REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED);
    CoResumeClassObjects();
    g_module.WaitUntilIdle(idle ? std::atol(idle) : 60000);
    CoSuspendClassObjects();
    g_module.RevokeClassObjects();
  }
  g_module.Term();
  CoUninitialize();
  return code;
}
