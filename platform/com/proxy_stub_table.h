// The process's table of interfaces whose proxy and stub are known, filled
// from proxy/stub libraries: loaded by path, or found through the registry
// (Interface\{iid}\ProxyStubClsid32 names a class id whose
// CLSID\{...}\InprocServer32 is the library's path) the first time an
// interface is needed. Libraries stay loaded until the process ends.
// Thread-safe.
#pragma once

#include <string>

#include "platform/com/interface_desc.h"

namespace vq::com {

// The interface's description, or null when no library provides it.
const InterfaceDesc* FindInterface(REFIID iid);

// The method at a slot of the interface, or null (a gap, or beyond the table).
const MethodDesc* FindMethod(const InterfaceDesc& itf, std::uint32_t slot);

// Loads a library and adds its interfaces. E_FAIL when it cannot be loaded,
// has no entry point, or was built for another table version.
HRESULT LoadProxyStubLibrary(const std::string& path);

// Adds the interfaces of a module already in the process.
void AddProxyStubModule(const ProxyStubModule& module);

// Writes the library's Interface keys and its CLSID\{...}\InprocServer32 into
// the registry (HKEY_CLASSES_ROOT), so other processes find its interfaces.
HRESULT RegisterProxyStubLibrary(const std::string& path);
// Removes those keys again.
HRESULT UnregisterProxyStubLibrary(const std::string& path);

}  // namespace vq::com
