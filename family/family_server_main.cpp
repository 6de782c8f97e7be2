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

#include <chrono>
#include <cstdlib>
#include <string>

#include "family/family_class_table.h"
#include "family/family_objects.h"
#include "family/stand_in_settings.h"
#include "platform/com/stand_in_server.h"

namespace {

vq::com::IdleModule g_module;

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
    if (vq::com::IsServerSwitch(argv[i], "RegServer")) {
      code = g_module.RegisterServer(FALSE);
      serve = false;
    } else if (vq::com::IsServerSwitch(argv[i], "UnregServer")) {
      code = g_module.UnregisterServer(FALSE);
      serve = false;
    }
  }
  if (serve) {
    const std::string folder = vq::family::StandInFolder();
    vq::com::NoteServerStart(folder + "/server.log", folder + "/server-starts.log");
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
