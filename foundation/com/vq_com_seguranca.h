// The one COM security setting of the family's programs: no authentication,
// impersonation allowed, on the process and on every proxy that InstanciaServidor
// creates.
//
// REQUIRES: InicializaSegurancaCOM is called once per process, right after COM is
// initialised and before any object is created or class object registered.
#pragma once

#include "platform/com/com.h"

// Sets the process security: COM's choice of authentication services,
// authentication level none, impersonation level impersonate, no capabilities.
HRESULT InicializaSegurancaCOM();

// Sets the same blanket on one proxy: no authentication or authorisation service,
// no principal name, level none, impersonate, the process's own identity.
HRESULT AjustaSegurancaProxy(IUnknown* proxy);
