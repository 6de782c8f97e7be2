/*
 * Carries out a client's requests on the objects of this process. Handle picks the handler by
 * message kind; the handler reads its arguments, takes what it needs from the object table under
 * the mutex, calls the server's code with the mutex released and sends a reply. New objects enter
 * the table through AddObject, which gives them the id the client uses from then on. Release and
 * Drop take entries out of the table and undo the references and locks they hold.
 */
#include "platform/com/server_connection.h"

#include <sys/socket.h>
#include <unistd.h>

#include "platform/com/com.h"
#include "platform/com/proxy_stub_table.h"
#include "platform/com/server_endpoint.h"
#include "platform/com/socket_io.h"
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

// Accepts null. The pointer may be of any COM interface, since each begins with the IUnknown
// methods. An exception from the object is swallowed, so cleanup can carry on with the next one.
void SafeRelease(void* itf) {
  if (!itf) return;
  try {
    static_cast<IUnknown*>(itf)->Release();
  } catch (...) {
  }
}

// Calls need a descriptor to find the method by slot. IUnknown passes without one because queries
// and releases have message kinds of their own.
bool Marshallable(REFIID iid) { return iid == IID_IUnknown || FindInterface(iid) != nullptr; }

}  // namespace

// The descriptor is closed only here, while Drop just shuts it down, so its number cannot be
// reused for another file as long as this object can still send.
ServerConnection::~ServerConnection() { ::close(fd_); }

// Writes without write_mutex_, so it has to finish before any reply can be sent on this
// connection.
bool ServerConnection::Greet() {
  WireWriter w;
  w.Begin(MessageKind::kReply, 0);
  w.I32(S_OK);
  w.U32(static_cast<std::uint32_t>(::getpid()));
  std::vector<std::uint8_t>& bytes = w.Finish();
  return SendAll(fd_, bytes.data(), bytes.size());
}

void ServerConnection::Send(WireWriter& reply) {
  std::vector<std::uint8_t>& bytes = reply.Finish();
  // Held for the whole message, so that replies from several call threads do not mix on the
  // socket.
  std::lock_guard<std::mutex> lock(write_mutex_);
  SendAll(fd_, bytes.data(), bytes.size());  // a client that left gets nothing
}

void ServerConnection::Reply(std::uint32_t call_id, HRESULT hr) {
  WireWriter w;
  w.Begin(MessageKind::kReply, call_id);
  w.I32(hr);
  Send(w);
}

// On failure the id is 0, which names no object because ids start at 1.
void ServerConnection::ReplyWithId(std::uint32_t call_id, HRESULT hr, std::uint64_t id) {
  WireWriter w;
  w.Begin(MessageKind::kReply, call_id);
  w.I32(hr);
  w.U64(id);
  Send(w);
}

void ServerConnection::Handle(const MessageHeader& header, const std::vector<std::uint8_t>& body) {
  WireReader in(body.data(), body.size());
  switch (static_cast<MessageKind>(header.kind)) {
    case MessageKind::kActivate:
      return Activate(header.call_id, in);
    case MessageKind::kGetClassObject:
      return GetClassObject(header.call_id, in);
    case MessageKind::kFactoryCreate:
      return FactoryCreate(header.call_id, in);
    case MessageKind::kLockServer:
      return LockServer(header.call_id, in);
    case MessageKind::kQueryInterface:
      return QueryInterface(header.call_id, in);
    case MessageKind::kCall:
      return Call(header.call_id, in);
    case MessageKind::kRelease:
      return Release(in);
    // An unknown kind still gets a reply, so the caller does not wait for one in vain. kRelease
    // above is the one kind that is not answered.
    default:
      return Reply(header.call_id, RPC_X_BAD_STUB_DATA_HR);
  }
}

HRESULT ServerConnection::ClassFactory(REFCLSID clsid, IClassFactory** out) {
  IUnknown* object = endpoint_.FindClassForClient(clsid);
  if (!object) return CO_E_SERVER_STOPPING;
  // The class object is needed only for this query; the factory pointer brings its own reference,
  // which the caller must release.
  HRESULT hr = Guarded([&] { return object->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(out)); });
  SafeRelease(object);
  return hr;
}

HRESULT ServerConnection::AddObject(void* itf, REFIID iid, IClassFactory* factory, std::uint64_t* id) {
  Entry e;
  // The IUnknown obtained here is the entry's identity, and later QueryInterface requests are put
  // to it.
  HRESULT hr = Guarded([&] {
    return static_cast<IUnknown*>(itf)->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&e.identity));
  });
  if (FAILED(hr)) {
    SafeRelease(itf);
    return hr;
  }
  e.interfaces.emplace_back(iid, itf);
  e.factory = factory;
  std::lock_guard<std::mutex> lock(mutex_);
  // Drop has already emptied the table, so an entry added now would never be released.
  if (dropped_) {
    ReleaseEntry(e);
    return RPC_E_DISCONNECTED;
  }
  *id = next_id_++;
  // Ids count up and are not reused within the connection, so a stale id cannot reach a newer
  // object.
  objects_.emplace(*id, std::move(e));
  return S_OK;
}

// The interface is checked before the factory runs, so no object is created that the client could
// not use. The factory is only borrowed. Success with a null pointer is turned into E_UNEXPECTED,
// as there is nothing to enter.
HRESULT ServerConnection::CreateWith(IClassFactory* factory, REFIID iid, std::uint64_t* id) {
  if (!Marshallable(iid)) return E_NOINTERFACE;
  void* itf = nullptr;
  HRESULT hr = Guarded([&] { return factory->CreateInstance(nullptr, iid, &itf); });
  if (FAILED(hr)) return hr;
  if (!itf) return E_UNEXPECTED;
  return AddObject(itf, iid, nullptr, id);
}

// Finds the factory and creates the object in one round trip. The factory is released whatever the
// outcome, and the new entry does not refer to it.
void ServerConnection::Activate(std::uint32_t call_id, WireReader& in) {
  CLSID clsid;
  IID iid;
  if (!in.Guid(&clsid) || !in.Guid(&iid)) return Reply(call_id, RPC_X_BAD_STUB_DATA_HR);
  IClassFactory* factory = nullptr;
  HRESULT hr = ClassFactory(clsid, &factory);
  std::uint64_t id = 0;
  if (SUCCEEDED(hr)) {
    hr = CreateWith(factory, iid, &id);
    SafeRelease(factory);
  }
  ReplyWithId(call_id, hr, id);
}

void ServerConnection::GetClassObject(std::uint32_t call_id, WireReader& in) {
  CLSID clsid;
  if (!in.Guid(&clsid)) return Reply(call_id, RPC_X_BAD_STUB_DATA_HR);
  IClassFactory* factory = nullptr;
  HRESULT hr = ClassFactory(clsid, &factory);
  std::uint64_t id = 0;
  if (SUCCEEDED(hr)) {
    factory->AddRef();  // one for the entry's interface list, one as its factory
    hr = AddObject(factory, IID_IClassFactory, factory, &id);
    if (FAILED(hr)) SafeRelease(factory);
  }
  ReplyWithId(call_id, hr, id);
}

// Creates an object from a factory the client already holds. An id that is unknown, or that
// belongs to an ordinary object, gives RPC_E_DISCONNECTED.
void ServerConnection::FactoryCreate(std::uint32_t call_id, WireReader& in) {
  std::uint64_t factory_id;
  IID iid;
  if (!in.U64(&factory_id) || !in.Guid(&iid)) return Reply(call_id, RPC_X_BAD_STUB_DATA_HR);
  IClassFactory* factory = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(factory_id);
    if (it != objects_.end() && it->second.factory) {
      factory = it->second.factory;
      // Taken under the lock, so a Release of this id on another thread cannot free the factory
      // while it is creating.
      factory->AddRef();
    }
  }
  HRESULT hr = RPC_E_DISCONNECTED;
  std::uint64_t id = 0;
  if (factory) {
    hr = CreateWith(factory, iid, &id);
    SafeRelease(factory);
  }
  ReplyWithId(call_id, hr, id);
}

void ServerConnection::LockServer(std::uint32_t call_id, WireReader& in) {
  std::uint64_t factory_id;
  std::int32_t lock_flag;
  if (!in.U64(&factory_id) || !in.I32(&lock_flag)) return Reply(call_id, RPC_X_BAD_STUB_DATA_HR);
  IClassFactory* factory = nullptr;
  {
    // Counted here, so that what a client locked is unlocked when it leaves,
    // and a client cannot unlock more than it locked.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(factory_id);
    if (it == objects_.end() || !it->second.factory) return Reply(call_id, RPC_E_DISCONNECTED);
    Entry& e = it->second;
    // An unlock with nothing locked succeeds without reaching the factory. After lock, unlock,
    // unlock the count goes 1, 0, 0 and the factory sees one lock and one unlock.
    if (!lock_flag && e.locks == 0) return Reply(call_id, S_OK);
    e.locks += lock_flag ? 1 : -1;
    factory = e.factory;
    factory->AddRef();
  }
  HRESULT hr = Guarded([&] { return factory->LockServer(lock_flag ? TRUE : FALSE); });
  SafeRelease(factory);
  Reply(call_id, hr);
}

// Asks the object for a further interface and keeps it in the entry, where Call looks for it. The
// reply carries only the result, as the client goes on using the same id.
void ServerConnection::QueryInterface(std::uint32_t call_id, WireReader& in) {
  std::uint64_t id;
  IID iid;
  if (!in.U64(&id) || !in.Guid(&iid)) return Reply(call_id, RPC_X_BAD_STUB_DATA_HR);
  if (!Marshallable(iid)) return Reply(call_id, E_NOINTERFACE);
  IUnknown* identity = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(id);
    if (it == objects_.end()) return Reply(call_id, RPC_E_DISCONNECTED);
    identity = it->second.identity;
    identity->AddRef();
  }
  void* itf = nullptr;
  HRESULT hr = Guarded([&] { return identity->QueryInterface(iid, &itf); });
  SafeRelease(identity);
  if (SUCCEEDED(hr)) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Looked up again because the lock was not held during the query: the id may have been
    // released, or another request may have added the same interface.
    auto it = objects_.find(id);
    bool known = false;
    if (it != objects_.end()) {
      for (auto& [i, p] : it->second.interfaces) known = known || i == iid;
      if (!known) {
        it->second.interfaces.emplace_back(iid, itf);
        // The reference now belongs to the entry, so the release below must do nothing. If the
        // interface was already listed or the entry is gone, that release drops the extra
        // reference.
        itf = nullptr;
      }
    }
  }
  SafeRelease(itf);
  Reply(call_id, hr);
}

void ServerConnection::Call(std::uint32_t call_id, WireReader& in) {
  std::uint64_t id;
  IID iid;
  std::uint32_t slot;
  if (!in.U64(&id) || !in.Guid(&iid) || !in.U32(&slot)) return Reply(call_id, RPC_X_BAD_STUB_DATA_HR);
  void* itf = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(id);
    if (it == objects_.end()) return Reply(call_id, RPC_E_DISCONNECTED);
    for (auto& [i, p] : it->second.interfaces) {
      // Only interfaces the client has obtained for this id can be called; others get
      // E_NOINTERFACE even if the object supports them.
      if (i == iid) itf = p;
    }
    if (!itf) return Reply(call_id, E_NOINTERFACE);
    static_cast<IUnknown*>(itf)->AddRef();  // the object lives until the call returns
  }
  const InterfaceDesc* desc = FindInterface(iid);
  const MethodDesc* method = desc ? FindMethod(*desc, slot) : nullptr;
  if (!method) {
    SafeRelease(itf);
    return Reply(call_id, E_NOTIMPL);
  }
  WireWriter w;
  // The stub gets the call id because it fills in the reply, which is sent once the reference is
  // dropped.
  RunStub(*method, itf, in, call_id, &w);
  SafeRelease(itf);
  Send(w);
}

// Sends no reply, so a malformed request or unknown id is simply ignored. The entry is moved out
// under the lock and released after it, because the last release may run the server's own code.
void ServerConnection::Release(WireReader& in) {
  std::uint64_t id;
  if (!in.U64(&id)) return;
  Entry e;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(id);
    if (it == objects_.end()) return;
    e = std::move(it->second);
    objects_.erase(it);
  }
  ReleaseEntry(e);
}

// Undoes the locks first, while the factory is still referenced: with locks at 2,
// LockServer(FALSE) is called twice. The entry is then cleared, so releasing it again would do
// nothing.
void ServerConnection::ReleaseEntry(Entry& e) {
  for (LONG i = 0; i < e.locks; ++i) {
    Guarded([&] { return e.factory->LockServer(FALSE); });
  }
  for (auto& [iid, itf] : e.interfaces) SafeRelease(itf);
  SafeRelease(e.factory);
  SafeRelease(e.identity);
  e = Entry{};
}

void ServerConnection::Drop() {
  ::shutdown(fd_, SHUT_RDWR);
  std::unordered_map<std::uint64_t, Entry> objects;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set in the same locked step as the swap, so AddObject either enters its object in time to be
    // released below or sees the flag and refuses it.
    dropped_ = true;
    objects.swap(objects_);
  }
  for (auto& [id, e] : objects) ReleaseEntry(e);
}

}  // namespace vq::com
