// This process's side as a server: the listening socket in the endpoint
// folder, the registrations of the classes it offers, its connections, and
// the pool of call threads that carry out requests (the multithreaded
// apartment).
//
// The call threads wait together on one epoll set; the thread that takes a
// readable connection reads one request, re-arms the connection at once (so
// further requests of the same client run in parallel: calls on one object
// are not serialised), and carries the request out itself. The pool grows by
// one whenever its last idle thread takes work.
// REQUIRES: Stop is not called from a call thread; the class table outlives the endpoint.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/com/class_table.h"
#include "platform/com/server_connection.h"

namespace vq::com {

class ServerEndpoint {
 public:
  explicit ServerEndpoint(ClassTable& classes) : classes_(classes) {}
  ~ServerEndpoint() { Stop(); }
  ServerEndpoint(const ServerEndpoint&) = delete;
  ServerEndpoint& operator=(const ServerEndpoint&) = delete;

  // Listens and starts the call threads; S_OK when already serving.
  HRESULT Start();
  // Waits for running calls, drops every connection (releasing what clients
  // held), withdraws the classes and removes the socket.
  void Stop();

  // Offers or withdraws a class to other processes (starting to serve first).
  HRESULT Publish(REFCLSID clsid);
  void Withdraw(REFCLSID clsid);

  // For the connections: a class object offered by this process, with a reference.
  IUnknown* FindClassForClient(REFCLSID clsid);

  // True on the call threads of this process.
  static bool OnCallThread();

 private:
  void Run();
  void AcceptAll();
  void Serve(ServerConnection* connection);
  void DropConnection(const std::shared_ptr<ServerConnection>& connection);
  bool Arm(int fd, void* tag, bool add);

  ClassTable& classes_;
  std::mutex mutex_;
  bool running_ = false;
  std::atomic<bool> stopping_{false};
  std::string folder_;
  int listen_fd_ = -1;
  int epoll_fd_ = -1;
  int wake_fd_ = -1;
  std::vector<std::thread> threads_;
  int idle_ = 0;
  std::unordered_map<ServerConnection*, std::shared_ptr<ServerConnection>> connections_;
  std::set<CLSID> published_;
};

}  // namespace vq::com
