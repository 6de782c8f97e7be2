/*
 * Carries out a client's requests on COM objects and keeps the references the client holds, keyed
 * by session ids. A request on an existing object turns its id into a pointer under mutex_, takes
 * a reference of its own there, and calls the object after the lock is let go, so that slow server
 * code does not hold up other requests. New objects get their ids in AddObject. Release and the
 * destructor both give an entry's references back through ReleaseEntry.
 */
#include "platform/com/server_session.h"

#include "platform/com/com.h"
#include "platform/com/proxy_stub_table.h"
#include "platform/com/server_endpoint.h"
#include "platform/com/stub_frame.h"

namespace vq::com {

namespace {

// Calls into the server's own code: an exception must not end the process.
template <class F>
HRESULT Guarded(F f) {
  try {
    return f();
  } catch (...) {
    return RPC_E_SERVERFAULT;
  }
}

void SafeRelease(void* itf) {
  if (!itf) return;
  try {
    static_cast<IUnknown*>(itf)->Release();
  } catch (...) {
  }
}

bool Marshallable(REFIID iid) { return iid == IID_IUnknown || FindInterface(iid) != nullptr; }

}  // namespace

bool ServerSession::Handle(const MessageHeader& header, const std::vector<std::uint8_t>& body, WireWriter* reply) {
  WireReader in(body.data(), body.size());
  // Stays in place for an unknown kind, so that its sender gets an error rather than waiting for a
  // reply.
  HRESULT hr = RPC_X_BAD_STUB_DATA_HR;
  std::uint64_t id = 0;
  bool with_id = false;
  switch (static_cast<MessageKind>(header.kind)) {
    case MessageKind::kActivate:
      hr = Activate(in, &id);
      with_id = true;
      break;
    case MessageKind::kGetClassObject:
      hr = GetClassObject(in, &id);
      with_id = true;
      break;
    case MessageKind::kFactoryCreate:
      hr = FactoryCreate(in, &id);
      with_id = true;
      break;
    case MessageKind::kLockServer:
      hr = LockServer(in);
      break;
    case MessageKind::kQueryInterface:
      hr = QueryInterface(in);
      break;
    case MessageKind::kCall:
      Call(header.call_id, in, reply);
      return true;
    case MessageKind::kRelease:
      Release(in);
      return false;
    default:
      break;
  }
  reply->Begin(MessageKind::kReply, header.call_id);
  reply->I32(hr);
  // Sent on failure too, as 0, which no object has since ids start at 1. Such a reply's body is
  // therefore 4 + 8 = 12 bytes either way.
  if (with_id) reply->U64(id);
  return true;
}

HRESULT ServerSession::ClassFactory(REFCLSID clsid, IClassFactory** out) {
  IUnknown* object = endpoint_.FindClassForClient(clsid);
  if (!object) return CO_E_SERVER_STOPPING;
  HRESULT hr = Guarded([&] { return object->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(out)); });
  SafeRelease(object);
  return hr;
}

HRESULT ServerSession::AddObject(void* itf, REFIID iid, IClassFactory* factory, std::uint64_t* id) {
  Entry e;
  HRESULT hr = Guarded([&] {
    return static_cast<IUnknown*>(itf)->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&e.identity));
  });
  if (FAILED(hr)) {
    // The reference on itf was handed over with the call, so it is dropped on failure as well; the
    // caller must not release it again.
    SafeRelease(itf);
    return hr;
  }
  e.interfaces.emplace_back(iid, itf);
  e.factory = factory;
  std::lock_guard<std::mutex> lock(mutex_);
  *id = next_id_++;
  objects_.emplace(*id, std::move(e));
  return S_OK;
}

HRESULT ServerSession::CreateWith(IClassFactory* factory, REFIID iid, std::uint64_t* id) {
  // Asked first, so that no object is created just to be thrown away.
  if (!Marshallable(iid)) return E_NOINTERFACE;
  void* itf = nullptr;
  HRESULT hr = Guarded([&] { return factory->CreateInstance(nullptr, iid, &itf); });
  if (FAILED(hr)) return hr;
  if (!itf) return E_UNEXPECTED;
  return AddObject(itf, iid, nullptr, id);
}

HRESULT ServerSession::Activate(WireReader& in, std::uint64_t* id) {
  CLSID clsid;
  IID iid;
  if (!in.Guid(&clsid) || !in.Guid(&iid)) return RPC_X_BAD_STUB_DATA_HR;
  IClassFactory* factory = nullptr;
  HRESULT hr = ClassFactory(clsid, &factory);
  if (FAILED(hr)) return hr;
  hr = CreateWith(factory, iid, id);
  SafeRelease(factory);
  return hr;
}

HRESULT ServerSession::GetClassObject(WireReader& in, std::uint64_t* id) {
  CLSID clsid;
  if (!in.Guid(&clsid)) return RPC_X_BAD_STUB_DATA_HR;
  IClassFactory* factory = nullptr;
  HRESULT hr = ClassFactory(clsid, &factory);
  if (FAILED(hr)) return hr;
  factory->AddRef();  // one for the entry's interface list, one as its factory
  hr = AddObject(factory, IID_IClassFactory, factory, id);
  // AddObject has dropped the list's reference already; this drops the one meant for the factory
  // field.
  if (FAILED(hr)) SafeRelease(factory);
  return hr;
}

HRESULT ServerSession::FactoryCreate(WireReader& in, std::uint64_t* id) {
  std::uint64_t factory_id;
  IID iid;
  if (!in.U64(&factory_id) || !in.Guid(&iid)) return RPC_X_BAD_STUB_DATA_HR;
  IClassFactory* factory = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(factory_id);
    if (it == objects_.end() || !it->second.factory) return RPC_E_DISCONNECTED;
    factory = it->second.factory;
    // Taken under the lock: a Release of the same id on another thread could otherwise free the
    // factory before CreateInstance is called.
    factory->AddRef();
  }
  HRESULT hr = CreateWith(factory, iid, id);
  SafeRelease(factory);
  return hr;
}

HRESULT ServerSession::LockServer(WireReader& in) {
  std::uint64_t factory_id;
  std::int32_t lock_flag;
  if (!in.U64(&factory_id) || !in.I32(&lock_flag)) return RPC_X_BAD_STUB_DATA_HR;
  IClassFactory* factory = nullptr;
  {
    // Counted here, so that what a client locked is unlocked when it leaves,
    // and a client cannot unlock more than it locked.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(factory_id);
    if (it == objects_.end() || !it->second.factory) return RPC_E_DISCONNECTED;
    Entry& e = it->second;
    // An unlock without a lock succeeds and does nothing. After two locks and one unlock the count
    // is 1, and ReleaseEntry undoes that one.
    if (!lock_flag && e.locks == 0) return S_OK;
    e.locks += lock_flag ? 1 : -1;
    factory = e.factory;
    factory->AddRef();
  }
  HRESULT hr = Guarded([&] { return factory->LockServer(lock_flag ? TRUE : FALSE); });
  SafeRelease(factory);
  return hr;
}

HRESULT ServerSession::QueryInterface(WireReader& in) {
  std::uint64_t id;
  IID iid;
  if (!in.U64(&id) || !in.Guid(&iid)) return RPC_X_BAD_STUB_DATA_HR;
  if (!Marshallable(iid)) return E_NOINTERFACE;
  IUnknown* identity = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(id);
    if (it == objects_.end()) return RPC_E_DISCONNECTED;
    identity = it->second.identity;
    identity->AddRef();
  }
  void* itf = nullptr;
  HRESULT hr = Guarded([&] { return identity->QueryInterface(iid, &itf); });
  SafeRelease(identity);
  if (SUCCEEDED(hr)) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(id);
    bool known = false;
    if (it != objects_.end()) {
      for (auto& [i, p] : it->second.interfaces) known = known || i == iid;
      // The list holds one reference per interface. If iid is listed already, or the object was
      // released meanwhile, itf stays set and its reference is dropped below.
      if (!known) {
        it->second.interfaces.emplace_back(iid, itf);
        itf = nullptr;
      }
    }
  }
  SafeRelease(itf);
  return hr;
}

void ServerSession::Call(std::uint32_t call_id, WireReader& in, WireWriter* reply) {
  auto refuse = [&](HRESULT hr) {
    reply->Begin(MessageKind::kReply, call_id);
    reply->I32(hr);
  };
  std::uint64_t id;
  IID iid;
  std::uint32_t slot;
  if (!in.U64(&id) || !in.Guid(&iid) || !in.U32(&slot)) return refuse(RPC_X_BAD_STUB_DATA_HR);
  void* itf = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(id);
    if (it == objects_.end()) return refuse(RPC_E_DISCONNECTED);
    for (auto& [i, p] : it->second.interfaces) {
      // The pointer has to be the one obtained for this very iid, since the stub calls through it
      // as that interface. An interface the client has not asked for is not found here, even if
      // the object has it.
      if (i == iid) itf = p;
    }
    if (!itf) return refuse(E_NOINTERFACE);
    static_cast<IUnknown*>(itf)->AddRef();  // the object lives until the call returns
  }
  const InterfaceDesc* desc = FindInterface(iid);
  const MethodDesc* method = desc ? FindMethod(*desc, slot) : nullptr;
  if (method) {
    RunStub(*method, itf, in, call_id, reply);
  } else {
    // Reached when the interface has no description or the slot names no described method.
    refuse(E_NOTIMPL);
  }
  SafeRelease(itf);
}

void ServerSession::Release(WireReader& in) {
  std::uint64_t id;
  if (!in.U64(&id)) return;
  Entry e;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(id);
    if (it == objects_.end()) return;
    // Moved out so that the references are dropped outside the lock, where an object's destructor
    // may run for long. A call in progress has its own reference and can finish.
    e = std::move(it->second);
    objects_.erase(it);
  }
  ReleaseEntry(e);
}

void ServerSession::ReleaseEntry(Entry& e) {
  // Locks are undone first, while the factory reference is still held. A count above 0 occurs only
  // in an entry with a factory, since LockServer turns others away.
  for (LONG i = 0; i < e.locks; ++i) {
    Guarded([&] { return e.factory->LockServer(FALSE); });
  }
  for (auto& [iid, itf] : e.interfaces) SafeRelease(itf);
  SafeRelease(e.factory);
  SafeRelease(e.identity);
  e = Entry{};
}

ServerSession::~ServerSession() {
  // No lock is taken, since no Handle is running any more.
  for (auto& [id, e] : objects_) ReleaseEntry(e);
}

}  // namespace vq::com
