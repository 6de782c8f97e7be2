// Creation of objects and class objects for CoCreateInstance(Ex) and
// CoGetClassObject: from the class table of this process, or from a server
// process — a running one that offers the class, or one started from the
// registry's CLSID\{...}\LocalServer32 command line plus " -Embedding" under
// the class's start lock, waited for (by the time source) until it offers
// the class, ends, or the start time runs out.
#pragma once

#include <sys/types.h>

#include <string>

#include "platform/com/com.h"

namespace vq::com {

// How long a started server may take to offer its class.
inline constexpr DWORD kServerStartMilliseconds = 30000;

// The object itself (class_object false: *out is riid of a new object; true:
// riid of the class object).
HRESULT Activate(REFCLSID clsid, IUnknown* outer, DWORD context, COSERVERINFO* server, REFIID riid,
                 bool class_object, void** out);

// Finds the server process that offers the class, or starts it as Activate
// does, without asking it for anything: its socket and process id. What a
// remote machine's helper does for a client there.
HRESULT LocateServer(REFCLSID clsid, std::string* socket_path, pid_t* pid);

}  // namespace vq::com
