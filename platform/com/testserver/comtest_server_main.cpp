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

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/com/stand_in_server.h"
#include "platform/com/testserver/test_subject.h"
#include "platform/machine_root.h"

namespace {

vq::com::IdleModule g_module;

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_VqTestSubject, vq::comtest::CVqTestSubject)
END_OBJECT_MAP()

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
    if (vq::com::IsServerSwitch(argv[i], "RegServer")) {
      code = g_module.RegisterServer(TRUE);
      serve = false;
    } else if (vq::com::IsServerSwitch(argv[i], "UnregServer")) {
      code = g_module.UnregisterServer(TRUE);
      serve = false;
    }
  }
  if (serve) {
    vq::com::NoteServerStart(vq::platform::MachinePath("comtest-server.log"),
                             vq::platform::MachinePath("comtest-starts.log"));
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
