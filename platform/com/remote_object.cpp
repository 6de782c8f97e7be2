/*
 * Lets a client use an object that lives in a server process. Wrap puts a RemoteObject around a
 * server id and builds the proxy of the first interface; QueryInterface adds others once the
 * server agrees. A generated proxy calls Invoke on its channel, which adds the interface id, sends
 * the request over the shared link and has the reply read back for the caller. The inner proxies
 * forward reference counting to their owner, whose destructor gives the server's reference back.
 */
#include "platform/com/remote_object.h"

#include "platform/com/call_marshaler.h"
#include "platform/com/com.h"
#include "platform/com/proxy_stub_table.h"

namespace vq::com {

// The runtime's channel behind one generated proxy.
class RemoteObject::InterfaceProxy final : public ProxyChannel {
 public:
  // The descriptor is held by reference and used again in the destructor, so it must outlive the
  // proxy.
  InterfaceProxy(RemoteObject& owner, const InterfaceDesc& desc)
      : owner_(owner), desc_(desc), proxy_(desc.create_proxy(this)) {}
  ~InterfaceProxy() { desc_.destroy_proxy(proxy_); }

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return owner_.QueryInterface(riid, ppv); }
  ULONG AddRef() override { return owner_.AddRef(); }
  ULONG Release() override { return owner_.Release(); }
  // A slot identifies a method only within its interface, so the channel supplies the interface
  // id.
  HRESULT Invoke(const MethodDesc& method, void* const* args) override {
    return owner_.Invoke(desc_.iid, method, args);
  }

  const IID& iid() const { return desc_.iid; }
  void* pointer() const { return proxy_; }

 private:
  RemoteObject& owner_;
  const InterfaceDesc& desc_;
  void* const proxy_;
};

// A server's class object: creation and server locks go to the server.
class RemoteObject::FactoryProxy final : public IClassFactory {
 public:
  explicit FactoryProxy(RemoteObject& owner) : owner_(owner) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override { return owner_.QueryInterface(riid, ppv); }
  ULONG AddRef() override { return owner_.AddRef(); }
  ULONG Release() override { return owner_.Release(); }

  HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    WireWriter w;
    w.Begin(MessageKind::kFactoryCreate, 0);
    w.U64(owner_.id_);
    w.Guid(riid);
    std::vector<std::uint8_t> reply;
    HRESULT hr = owner_.connection_->Call(w, &reply);
    if (FAILED(hr)) return hr;
    WireReader in(reply.data(), reply.size());
    std::int32_t result;
    std::uint64_t id;
    // The reply must be exactly a result and an id; a shorter or longer one is rejected before
    // either is used.
    if (!in.I32(&result) || !in.U64(&id) || in.left() != 0) return RPC_X_BAD_STUB_DATA_HR;
    if (FAILED(result)) return result;
    return Wrap(owner_.connection_, id, riid, ppv);
  }

  HRESULT LockServer(BOOL lock) override {
    WireWriter w;
    w.Begin(MessageKind::kLockServer, 0);
    w.U64(owner_.id_);
    w.I32(lock ? 1 : 0);
    std::vector<std::uint8_t> reply;
    HRESULT hr = owner_.connection_->Call(w, &reply);
    if (FAILED(hr)) return hr;
    WireReader in(reply.data(), reply.size());
    std::int32_t result;
    return in.I32(&result) && in.left() == 0 ? result : RPC_X_BAD_STUB_DATA_HR;
  }

 private:
  RemoteObject& owner_;
};

HRESULT RemoteObject::Wrap(std::shared_ptr<ServerLink> connection, std::uint64_t id, REFIID iid,
                           void** ppv) {
  auto* object = new RemoteObject(std::move(connection), id);
  void* itf = nullptr;
  // refs_ is still 0 here, so a failed Build is undone with delete: Release would wrap the
  // unsigned count past zero and delete nothing.
  HRESULT hr = object->Build(iid, &itf);
  if (FAILED(hr)) {
    delete object;  // releases the server's reference
    return hr;
  }
  object->refs_ = 1;
  *ppv = itf;
  return S_OK;
}

RemoteObject::RemoteObject(std::shared_ptr<ServerLink> connection, std::uint64_t id)
    : connection_(std::move(connection)), id_(id) {}

// Uses Post rather than Call because a release has no reply to wait for.
RemoteObject::~RemoteObject() {
  WireWriter w;
  w.Begin(MessageKind::kRelease, 0);
  w.U64(id_);
  connection_->Post(w);
}

void* RemoteObject::FindLocked(REFIID iid) const {
  if (iid == IID_IUnknown) return const_cast<RemoteObject*>(this);
  if (iid == IID_IClassFactory) return factory_.get();
  for (const auto& p : proxies_) {
    if (p->iid() == iid) return p->pointer();
  }
  return nullptr;
}

// Looks again under the lock, because two threads may both have asked the server for the same
// interface; the second then gets the first one's proxy. Built proxies stay until the object dies,
// so pointers already handed out remain valid.
HRESULT RemoteObject::Build(REFIID iid, void** itf) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (void* p = FindLocked(iid)) {
    *itf = p;
    return S_OK;
  }
  if (iid == IID_IClassFactory) {
    factory_ = std::make_unique<FactoryProxy>(*this);
    *itf = static_cast<IClassFactory*>(factory_.get());
    return S_OK;
  }
  const InterfaceDesc* desc = FindInterface(iid);
  if (!desc) return E_NOINTERFACE;
  proxies_.push_back(std::make_unique<InterfaceProxy>(*this, *desc));
  *itf = proxies_.back()->pointer();
  return S_OK;
}

HRESULT RemoteObject::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (riid == IID_IUnknown || riid == IID_IVqRemoteObject) {
    AddRef();
    *ppv = static_cast<IUnknown*>(this);
    return S_OK;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (void* p = FindLocked(riid)) {
      AddRef();
      *ppv = p;
      return S_OK;
    }
  }
  // Without a local descriptor no proxy could be built, so the server is not asked. The mutex is
  // not held during the call below, and other threads can go on using built interfaces.
  if (riid != IID_IClassFactory && !FindInterface(riid)) return E_NOINTERFACE;
  WireWriter w;
  w.Begin(MessageKind::kQueryInterface, 0);
  w.U64(id_);
  w.Guid(riid);
  std::vector<std::uint8_t> reply;
  HRESULT hr = connection_->Call(w, &reply);
  if (FAILED(hr)) return hr;
  WireReader in(reply.data(), reply.size());
  std::int32_t result;
  if (!in.I32(&result) || in.left() != 0) return RPC_X_BAD_STUB_DATA_HR;
  if (FAILED(result)) return result;
  void* itf = nullptr;
  hr = Build(riid, &itf);
  if (FAILED(hr)) return hr;
  AddRef();
  *ppv = itf;
  // Passes on the server's own success code, which need not be S_OK.
  return result;
}

ULONG RemoteObject::AddRef() { return ++refs_; }

ULONG RemoteObject::Release() {
  // The count is kept in a local because refs_ is gone after the delete.
  ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

void RemoteObject::SetBlanket(DWORD authn_level, DWORD imp_level) {
  std::lock_guard<std::mutex> lock(mutex_);
  authn_level_ = authn_level;
  imp_level_ = imp_level;
}

// The request is the object id, interface id, slot and then the arguments. If marshaling fails,
// nothing is sent.
HRESULT RemoteObject::Invoke(REFIID iid, const MethodDesc& method, void* const* args) {
  WireWriter w;
  w.Begin(MessageKind::kCall, 0);
  w.U64(id_);
  w.Guid(iid);
  w.U32(method.slot);
  HRESULT hr = MarshalRequest(method, args, w);
  if (FAILED(hr)) return hr;
  std::vector<std::uint8_t> reply;
  hr = connection_->Call(w, &reply);
  return FAILED(hr) ? hr : ReadReply(method, args, reply);
}

}  // namespace vq::com
