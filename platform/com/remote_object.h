// The client's stand-in for an object of a server process: one identity
// (its IUnknown) over the interface proxies built so far, sharing one
// reference count. The first reference is held on the server for as long as
// this object lives; releasing the last local reference releases it there.
// QueryInterface for an interface not yet built asks the server.
// IClassFactory is proxied by the runtime itself (CreateInstance, LockServer).
// Thread-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/com/interface_desc.h"
#include "platform/com/server_link.h"

namespace vq::com {

// Answered only by the runtime's proxies: how CoSetProxyBlanket tells a proxy
// from an object of this process.
inline constexpr IID IID_IVqRemoteObject = {0x5A0F3C21, 0x7B4E, 0x4D19, {0x8C, 0x62, 0x1E, 0x93, 0xA7, 0x04, 0xD5, 0xB8}};

class RemoteObject final : public IUnknown {
 public:
  // Takes over the server's reference on object id; *ppv gets the proxy of iid
  // (with the one reference). On failure the server's reference is released.
  static HRESULT Wrap(std::shared_ptr<ServerLink> connection, std::uint64_t id, REFIID iid, void** ppv);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG AddRef() override;
  ULONG Release() override;

  // Records the security blanket (nothing is enforced).
  void SetBlanket(DWORD authn_level, DWORD imp_level);

 private:
  class InterfaceProxy;
  class FactoryProxy;

  RemoteObject(std::shared_ptr<ServerLink> connection, std::uint64_t id);
  ~RemoteObject();
  // The interface pointer of iid when built (no reference added), else null.
  void* FindLocked(REFIID iid) const;
  HRESULT Build(REFIID iid, void** itf);
  HRESULT Invoke(REFIID iid, const MethodDesc& method, void* const* args);

  std::shared_ptr<ServerLink> connection_;
  const std::uint64_t id_;
  std::atomic<ULONG> refs_{0};
  mutable std::mutex mutex_;
  std::vector<std::unique_ptr<InterfaceProxy>> proxies_;
  std::unique_ptr<FactoryProxy> factory_;
  DWORD authn_level_ = 0;
  DWORD imp_level_ = 0;
};

}  // namespace vq::com
