#include "veksrv/exe_module.h"

#include <system_error>
#include <thread>

#include "platform/thread_queue.h"

namespace {

DWORD VigiaInatividadeThread(CExeModule* modulo) {
  modulo->VigiaInatividade();
  return 0;
}

}  // namespace

LONG CExeModule::Unlock() {
  LONG restantes = CComModule::Unlock();
  if (restantes == 0) {
    bActivity = true;
    SetEvent(hEventShutdown);
  }
  return restantes;
}

bool CExeModule::IniciaVigia() {
  hEventShutdown = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  if (!hEventShutdown) return false;
  try {
    std::thread(&VigiaInatividadeThread, this).detach();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void CExeModule::VigiaInatividade() {
  for (;;) {
    EsperaDesligamento(INFINITE);
    // Only a whole quiet period without the count dropping to 0 again goes on.
    DWORD espera;
    do {
      bActivity = false;
      espera = EsperaDesligamento(kPeriodoOcioso);
    } while (espera == WAIT_OBJECT_0);
    if (bActivity || GetLockCount() != 0) continue;
    SuspendeObjetosClasse();
    // An object created between the test above and the suspension keeps the
    // process; its class objects stay suspended.
    if (!bActivity && GetLockCount() == 0) break;
  }
  CloseHandle(hEventShutdown);
  PedeSaida();
}

DWORD CExeModule::EsperaDesligamento(DWORD ms) { return WaitForSingleObject(hEventShutdown, ms); }

void CExeModule::SuspendeObjetosClasse() { CoSuspendClassObjects(); }

void CExeModule::PedeSaida() { PostThreadMessageA(dwThreadID, WM_QUIT, 0, 0); }
