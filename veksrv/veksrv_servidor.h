// VEKSRV's start-up and life: COM initialised for the multithreaded apartment
// with the family's process security; the module set up with the object map
// (VQOR_Manutencao, VQOR_Relatorio, VQOR_Reajuste), the registry scripts, the
// type library and the proxy/stub library; then either registration or
// unregistration, as the command line asks, or serving: the idle monitor, the
// class objects registered suspended for local and remote activation and resumed
// in one step, and the main thread's message loop until the monitor asks it to
// quit, after which the class objects are revoked and the process pauses 1000 ms.
//
// REQUIRES: called once, on the main thread, with the process's only module.
#pragma once

#include "platform/dynlib.h"
#include "veksrv/exe_module.h"

// The object map of the three classes, in registration order.
_ATL_OBJMAP_ENTRY* MapaObjetosVeksrv();

// Sets up `modulo` for VEKSRV (object map, scripts, type library, proxy/stubs)
// and stores the calling thread as its main thread.
void PreparaModuloVeksrv(CExeModule& modulo, HINSTANCE instancia);

// Runs VEKSRV for the whole command line (program path included): the result of
// registration or unregistration, or 0 after serving.
HRESULT ExecutaServidor(CExeModule& modulo, HINSTANCE instancia, const char* linha_comando);
