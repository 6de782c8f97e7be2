// CExeModule: VEKSRV's COM module. Besides the lock count of its base (live
// objects plus the server locks clients took through the class factories) it
// keeps the main thread's id, the shutdown event and the activity flag, and runs
// the idle monitor: once the count has dropped to 0 and stayed there through a
// whole quiet period of 5000 ms, the class objects are suspended and, if no
// object was created meanwhile, the main thread is told to quit.
//
// REQUIRES: one per process, constructed before any object exists; dwThreadID
// set to the main thread's id before IniciaVigia. Unlock is called on COM's
// threads; the monitor runs on a thread of its own.
#pragma once

#include <atomic>

#include "platform/com/atl_module.h"
#include "platform/sync.h"

class CExeModule : public CComModule {
 public:
  // The quiet period the count must stay 0 for.
  static constexpr DWORD kPeriodoOcioso = 5000;

  CExeModule() = default;

  // Lowers the lock count; when it reaches 0, marks activity and wakes the monitor.
  LONG Unlock() override;

  // Creates the shutdown event (automatic, unsignalled) and the monitor thread.
  // False when either cannot be created; the process then never ends by itself.
  bool IniciaVigia();

  // The idle monitor; returns after asking the main thread to quit.
  void VigiaInatividade();

  DWORD dwThreadID = 0;
  HANDLE hEventShutdown = nullptr;
  std::atomic<bool> bActivity{false};

 protected:
  // What the monitor does to the process. Tests stand in for them.
  virtual DWORD EsperaDesligamento(DWORD ms);  // waits for the shutdown event
  virtual void SuspendeObjetosClasse();        // new creations go to another process
  virtual void PedeSaida();                    // posts WM_QUIT to the main thread
};
