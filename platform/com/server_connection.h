// One client's connection to this server process: the objects and class
// factories the client holds (each by an id of this connection), the server
// locks it took, and the handling of its requests. When the connection drops,
// every reference and lock the client held is released.
// REQUIRES: Handle runs on the endpoint's call threads, any number at once;
// Drop runs once, after which Handle is not called.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/com/unknown.h"
#include "platform/com/wire.h"

namespace vq::com {

class ServerEndpoint;

class ServerConnection {
 public:
  ServerConnection(ServerEndpoint& endpoint, int fd) : endpoint_(endpoint), fd_(fd) {}
  ~ServerConnection();
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  int fd() const { return fd_; }
  // Tells the client it was accepted.
  bool Greet();
  // Carries out one request and sends its reply.
  void Handle(const MessageHeader& header, const std::vector<std::uint8_t>& body);
  // Ends the connection and releases what the client held.
  void Drop();

 private:
  struct Entry {
    IUnknown* identity = nullptr;
    std::vector<std::pair<IID, void*>> interfaces;  // each with a reference
    IClassFactory* factory = nullptr;               // for a class factory's entry
    LONG locks = 0;                                 // LockServer(TRUE) not yet undone
  };

  void Send(WireWriter& reply);
  void Reply(std::uint32_t call_id, HRESULT hr);
  void ReplyWithId(std::uint32_t call_id, HRESULT hr, std::uint64_t id);
  void Activate(std::uint32_t call_id, WireReader& in);
  void GetClassObject(std::uint32_t call_id, WireReader& in);
  void FactoryCreate(std::uint32_t call_id, WireReader& in);
  void LockServer(std::uint32_t call_id, WireReader& in);
  void QueryInterface(std::uint32_t call_id, WireReader& in);
  void Call(std::uint32_t call_id, WireReader& in);
  void Release(WireReader& in);

  // The class factory of a class this process offers, with a reference.
  HRESULT ClassFactory(REFCLSID clsid, IClassFactory** out);
  HRESULT CreateWith(IClassFactory* factory, REFIID iid, std::uint64_t* id);
  // Enters a new object (taking over the reference on itf) and gives its id.
  HRESULT AddObject(void* itf, REFIID iid, IClassFactory* factory, std::uint64_t* id);
  static void ReleaseEntry(Entry& e);

  ServerEndpoint& endpoint_;
  const int fd_;
  std::mutex write_mutex_;
  std::mutex mutex_;  // guards objects_, next_id_, dropped_
  std::unordered_map<std::uint64_t, Entry> objects_;
  std::uint64_t next_id_ = 1;
  bool dropped_ = false;
};

}  // namespace vq::com
