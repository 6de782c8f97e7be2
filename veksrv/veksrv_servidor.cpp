/*
 * Carries the process from COM start-up to shutdown. ExecutaServidor prepares the module, then
 * registers, unregisters or serves; when serving, Serve holds the main thread in a message loop
 * until the monitor's quit message. Whichever way was taken, the module is terminated and COM
 * closed at the end.
 */
#include "veksrv/veksrv_servidor.h"

#include "foundation/com/vq_com_seguranca.h"
#include "platform/thread_queue.h"
#include "reports/vqor_relatorio.h"
#include "server/com/linha_comando_veksrv.h"
#include "server/com/veksrv_ids.h"
#include "server/com/veksrv_scripts.h"
#include "server/com/vqor_manutencao.h"
#include "server/com/vqor_reajuste.h"
#include "server/veksrv.h"

namespace {

BEGIN_OBJECT_MAP(ObjectMap)
OBJECT_ENTRY(CLSID_VQOR_Manutencao, CVQOR_Manutencao)
OBJECT_ENTRY(CLSID_VQOR_Relatorio, CVQOR_Relatorio)
OBJECT_ENTRY(CLSID_VQOR_Reajuste, CVQOR_Reajuste)
END_OBJECT_MAP()

constexpr DWORD kPausaSaida = 1000;

void Serve(CExeModule& modulo) {
  // The monitor may start before any class is offered, since its first wait has no time limit: the
  // quiet period is counted only after a wake-up.
  modulo.IniciaVigia();
  // Registered suspended, so no client can activate one class before all of them are in place.
  modulo.RegisterClassObjects(CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER, REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED);
  CoResumeClassObjects();
  // There are no windows: the loop only waits for the monitor's quit message.
  MSG msg;
  // GetMessageA gives 0 for WM_QUIT and -1 on an error; comparing with > 0 ends the loop in both
  // cases.
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
  }
  modulo.RevokeClassObjects();
  Sleep(kPausaSaida);
}

}  // namespace

_ATL_OBJMAP_ENTRY* MapaObjetosVeksrv() { return ObjectMap; }

void PreparaModuloVeksrv(CExeModule& modulo, HINSTANCE instancia) {
  modulo.Init(ObjectMap, instancia, &vq::server::LIBID_VEKSRVLib);
  modulo.SetRegistryScripts(&vq::server::ScriptRegistro);
  TypeLibraryInfo biblioteca;
  biblioteca.major = vq::server::kVersaoMaiorBibliotecaTipos;
  biblioteca.minor = vq::server::kVersaoMenorBibliotecaTipos;
  biblioteca.lcid = vq::server::kLocaleBibliotecaTipos;
  biblioteca.help_string = std::string(vq::server::kAjudaBibliotecaTipos);
  modulo.SetTypeLibrary(biblioteca);
  modulo.SetProxyStubLibrary(kProxyStubLibrary_veksrv);
  // The quit message is posted to this thread, so the caller must be the thread that later runs
  // Serve's loop.
  modulo.dwThreadID = GetCurrentThreadId();
}

HRESULT ExecutaServidor(CExeModule& modulo, HINSTANCE instancia, const char* linha_comando) {
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  InicializaSegurancaCOM();
  PreparaModuloVeksrv(modulo, instancia);

  HRESULT resultado = S_OK;
  switch (vq::server::AnalisaLinhaComando(linha_comando)) {
    case vq::server::AcaoLinhaComando::Desregistrar:
      modulo.UpdateRegistryFromResource(vq::server::kScriptAppId, FALSE);
      resultado = modulo.UnregisterServer(TRUE);
      break;
    case vq::server::AcaoLinhaComando::Registrar:
      modulo.UpdateRegistryFromResource(vq::server::kScriptAppId, TRUE);
      resultado = modulo.RegisterServer(TRUE);
      break;
    case vq::server::AcaoLinhaComando::Servir:
      Serve(modulo);
      break;
  }

  // Comes before CoUninitialize so that the module's clean-up still runs with COM initialised.
  modulo.Term();
  CoUninitialize();
  return resultado;
}
