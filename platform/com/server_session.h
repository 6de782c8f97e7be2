// One client process's session with this server process: the objects and
// class factories the client holds (each by an id of the session), the server
// locks it took, and the handling of its requests. When the session ends (the
// client's last connection dropped), every reference and lock the client held
// is released.
// REQUIRES: Handle runs on the endpoint's call threads, any number at once;
// the session is destroyed after the last Handle returned.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/com/unknown.h"
#include "platform/com/wire.h"

namespace vq::com {

class ServerEndpoint;

class ServerSession {
 public:
  ServerSession(ServerEndpoint& endpoint, pid_t client) : endpoint_(endpoint), client_(client) {}
  ~ServerSession();  // releases what the client held
  ServerSession(const ServerSession&) = delete;
  ServerSession& operator=(const ServerSession&) = delete;

  pid_t client() const { return client_; }
  // Carries out one request; false when it gets no reply.
  bool Handle(const MessageHeader& header, const std::vector<std::uint8_t>& body, WireWriter* reply);

 private:
  struct Entry {
    IUnknown* identity = nullptr;
    std::vector<std::pair<IID, void*>> interfaces;  // each with a reference
    IClassFactory* factory = nullptr;               // for a class factory's entry
    LONG locks = 0;                                 // LockServer(TRUE) not yet undone
  };

  HRESULT Activate(WireReader& in, std::uint64_t* id);
  HRESULT GetClassObject(WireReader& in, std::uint64_t* id);
  HRESULT FactoryCreate(WireReader& in, std::uint64_t* id);
  HRESULT LockServer(WireReader& in);
  HRESULT QueryInterface(WireReader& in);
  void Call(std::uint32_t call_id, WireReader& in, WireWriter* reply);
  void Release(WireReader& in);

  // The class factory of a class this process offers, with a reference.
  HRESULT ClassFactory(REFCLSID clsid, IClassFactory** out);
  HRESULT CreateWith(IClassFactory* factory, REFIID iid, std::uint64_t* id);
  // Enters a new object (taking over the reference on itf) and gives its id.
  HRESULT AddObject(void* itf, REFIID iid, IClassFactory* factory, std::uint64_t* id);
  static void ReleaseEntry(Entry& e);

  ServerEndpoint& endpoint_;
  const pid_t client_;
  std::mutex mutex_;  // guards objects_ and next_id_
  std::unordered_map<std::uint64_t, Entry> objects_;
  std::uint64_t next_id_ = 1;
};

}  // namespace vq::com
