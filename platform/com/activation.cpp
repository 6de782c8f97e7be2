#include "platform/com/activation.h"

#include <unistd.h>

#include <set>
#include <string>

#include "platform/com/endpoint_folder.h"
#include "platform/com/remote_activation.h"
#include "platform/com/proxy_stub_table.h"
#include "platform/com/registry_values.h"
#include "platform/com/remote_object.h"
#include "platform/com/runtime.h"
#include "platform/guid.h"
#include "platform/machine_name.h"
#include "platform/process.h"
#include "platform/sync.h"

namespace vq::com {

namespace {

constexpr DWORD kPollMilliseconds = 10;

// The machine a creation names, as ASCII ('?' for anything else, which no
// host name holds).
std::string HostName(const COSERVERINFO* server) {
  std::string narrow;
  if (!server || !server->pwszName) return narrow;
  for (char16_t c : std::u16string_view(server->pwszName)) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

bool IsThisHost(const COSERVERINFO* server) {
  if (!server || !server->pwszName) return true;
  return platform::IsThisMachine(HostName(server).c_str());
}

HRESULT FromClassObject(IUnknown* class_object, IUnknown* outer, REFIID riid, bool want_class_object,
                        void** out) {
  HRESULT hr;
  if (want_class_object) {
    hr = class_object->QueryInterface(riid, out);
  } else {
    IClassFactory* factory = nullptr;
    hr = class_object->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (SUCCEEDED(hr)) {
      hr = factory->CreateInstance(outer, riid, out);
      factory->Release();
    }
  }
  class_object->Release();
  return hr;
}

// Asks one server for the object. RPC_E_DISCONNECTED when it went away.
HRESULT Request(const std::shared_ptr<ServerLink>& connection, REFCLSID clsid, REFIID riid,
                bool class_object, void** out) {
  WireWriter w;
  if (class_object) {
    w.Begin(MessageKind::kGetClassObject, 0);
    w.Guid(clsid);
  } else {
    w.Begin(MessageKind::kActivate, 0);
    w.Guid(clsid);
    w.Guid(riid);
  }
  std::vector<std::uint8_t> reply;
  HRESULT hr = connection->Call(w, &reply);
  if (FAILED(hr)) return hr;
  WireReader in(reply.data(), reply.size());
  std::int32_t result;
  std::uint64_t id;
  if (!in.I32(&result) || !in.U64(&id) || in.left() != 0) return RPC_X_BAD_STUB_DATA_HR;
  if (FAILED(result)) return result;
  if (!class_object) return RemoteObject::Wrap(connection, id, riid, out);
  IUnknown* factory = nullptr;
  hr = RemoteObject::Wrap(connection, id, IID_IClassFactory, reinterpret_cast<void**>(&factory));
  if (FAILED(hr)) return hr;
  hr = factory->QueryInterface(riid, out);
  factory->Release();
  return hr;
}

// A proxy for the interface can be built in this process.
bool CanMarshal(REFIID riid, bool class_object) {
  return class_object || riid == IID_IUnknown || FindInterface(riid) != nullptr;
}

HRESULT StartServer(REFCLSID clsid, REFIID riid, bool class_object, HANDLE* process) {
  std::string command;
  if (!ReadRegistryString(HKEY_CLASSES_ROOT, "CLSID\\" + platform::GuidToString(clsid) + "\\LocalServer32", "",
                          &command)) {
    return REGDB_E_CLASSNOTREG;
  }
  if (!CanMarshal(riid, class_object)) return E_NOINTERFACE;
  command += " -Embedding";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // A server outlives the call that started it: it gets none of the client's
  // streams (a client whose output is a pipe would wait for the server's idle
  // exit) and reports through the event log.
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr,
                      &startup, &info)) {
    return CO_E_SERVER_EXEC_FAILURE;
  }
  CloseHandle(info.hThread);
  *process = info.hProcess;
  return S_OK;
}

bool HasEnded(HANDLE process) {
  DWORD code = 0;
  return !GetExitCodeProcess(process, &code) || code != STILL_ACTIVE;
}

// With `located`, finds or starts the server only and sets *located to its
// process instead of asking it for an object.
HRESULT ActivateInServer(REFCLSID clsid, REFIID riid, bool class_object, void** out, pid_t* located = nullptr) {
  std::string folder;
  HRESULT hr = EndpointFolder(&folder);
  if (FAILED(hr)) return hr;
  ULONGLONG deadline = GetTickCount64() + kServerStartMilliseconds;
  StartLock lock;
  HANDLE started = nullptr;
  std::set<pid_t> passed;  // servers that refused or went away during this creation
  auto finish = [&](HRESULT result) {
    if (started) CloseHandle(started);
    return result;
  };
  for (;;) {
    for (pid_t pid : ClassServers(folder, clsid)) {
      if (pid == ::getpid() || passed.count(pid)) continue;
      std::shared_ptr<ServerLink> connection;
      bool gone = false;
      if (FAILED(Runtime::Get().Connect(folder, pid, &connection, &gone))) {
        if (gone) RemoveStaleServer(folder, pid);
        passed.insert(pid);
        continue;
      }
      if (located) {
        *located = pid;
        return finish(S_OK);
      }
      hr = CanMarshal(riid, class_object) ? Request(connection, clsid, riid, class_object, out) : E_NOINTERFACE;
      if (hr == CO_E_SERVER_STOPPING) {
        passed.insert(pid);  // it withdrew the class meanwhile: look again, start another
        continue;
      }
      return finish(hr == RPC_E_DISCONNECTED ? RPC_S_SERVER_UNAVAILABLE_HR : hr);
    }
    if (!lock.held()) {
      // Nobody offers the class: look again under the lock, so that one
      // client starts the server and the others find it.
      if (!lock.Acquire(folder, clsid, deadline)) return finish(CO_E_SERVER_EXEC_FAILURE);
      continue;
    }
    if (!started) {
      hr = StartServer(clsid, riid, class_object, &started);
      if (FAILED(hr)) return finish(hr);
    } else if (HasEnded(started) || GetTickCount64() >= deadline) {
      return finish(CO_E_SERVER_EXEC_FAILURE);
    }
    Sleep(kPollMilliseconds);
  }
}

// A server on another machine that is suspending may withdraw its class
// between the helper's look and the request: the helper then looks again.
constexpr int kRemoteTries = 3;

HRESULT ActivateOnHost(const std::string& host, REFCLSID clsid, REFIID riid, bool class_object, void** out) {
  HRESULT hr = RPC_S_SERVER_UNAVAILABLE_HR;
  for (int attempt = 0; attempt < kRemoteTries; ++attempt) {
    std::shared_ptr<ServerLink> link;
    hr = ConnectOnHost(host, clsid, &link);
    if (FAILED(hr)) return hr;
    hr = Request(link, clsid, riid, class_object, out);
    if (hr != CO_E_SERVER_STOPPING && hr != RPC_E_DISCONNECTED) return hr;
  }
  return hr == RPC_E_DISCONNECTED ? RPC_S_SERVER_UNAVAILABLE_HR : hr;
}

}  // namespace

HRESULT LocateServer(REFCLSID clsid, std::string* socket_path, pid_t* pid) {
  if (!Runtime::Get().Initialized()) return CO_E_NOTINITIALIZED;
  std::string folder;
  HRESULT hr = EndpointFolder(&folder);
  if (FAILED(hr)) return hr;
  hr = ActivateInServer(clsid, IID_IUnknown, false, nullptr, pid);
  if (SUCCEEDED(hr)) *socket_path = SocketPath(folder, *pid);
  return hr;
}

HRESULT Activate(REFCLSID clsid, IUnknown* outer, DWORD context, COSERVERINFO* server, REFIID riid,
                 bool class_object, void** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  Runtime& runtime = Runtime::Get();
  if (!runtime.Initialized()) return CO_E_NOTINITIALIZED;
  if (IUnknown* local = runtime.classes().FindForProcess(clsid, context)) {
    if (IsThisHost(server)) return FromClassObject(local, outer, riid, class_object, out);
    local->Release();
  }
  // Another machine: the one named for this creation, or the class's
  // remote server when a remote one may serve it.
  std::string host;
  if (!IsThisHost(server)) {
    host = HostName(server);
  } else if (!(server && server->pwszName) && (context & CLSCTX_REMOTE_SERVER)) {
    host = RemoteServerOf(clsid);
  }
  if (!host.empty()) {
    if (outer && !class_object) return CLASS_E_NOAGGREGATION;
    if (!CanMarshal(riid, class_object)) return E_NOINTERFACE;
    return ActivateOnHost(host, clsid, riid, class_object, out);
  }
  if (!(context & (CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER))) return REGDB_E_CLASSNOTREG;
  if (outer && !class_object) return CLASS_E_NOAGGREGATION;
  return ActivateInServer(clsid, riid, class_object, out);
}

}  // namespace vq::com
