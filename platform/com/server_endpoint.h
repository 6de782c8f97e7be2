// This process's side as a server: the listening socket in the endpoint
// folder, the registrations of the classes it offers, the sessions of its
// clients, and the pool of call threads (the multithreaded apartment).
//
// Every connection is served by one call thread of the pool, which reads a
// request, carries it out and answers, in turn; a client runs calls at once
// over connections of their own, so calls on one object are not serialised.
// Threads go back to the pool when their connection ends; the pool grows when
// a connection arrives and no thread is free.
// REQUIRES: Stop is not called from a call thread; the class table outlives the endpoint.
#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/com/class_table.h"
#include "platform/com/server_session.h"

namespace vq::com {

class MessageReader;

class ServerEndpoint {
 public:
  explicit ServerEndpoint(ClassTable& classes) : classes_(classes) {}
  ~ServerEndpoint() { Stop(); }
  ServerEndpoint(const ServerEndpoint&) = delete;
  ServerEndpoint& operator=(const ServerEndpoint&) = delete;

  // Listens and starts accepting; S_OK when already serving.
  HRESULT Start();
  // Ends every connection, waits for running calls, ends the sessions
  // (releasing what clients held), withdraws the classes and removes the socket.
  void Stop();

  // Offers or withdraws a class to other processes (starting to serve first).
  HRESULT Publish(REFCLSID clsid);
  void Withdraw(REFCLSID clsid);

  // For the sessions: a class object offered by this process, with a reference.
  IUnknown* FindClassForClient(REFCLSID clsid);

  // True on the call threads of this process.
  static bool OnCallThread();

 private:
  using SessionKey = std::pair<pid_t, std::uint64_t>;

  void AcceptLoop();
  void Work();
  void Serve(int fd);
  // The session a greeting names, created when new; null when refused.
  std::shared_ptr<ServerSession> Greet(int fd, MessageReader& reader);

  ClassTable& classes_;
  std::mutex mutex_;
  std::condition_variable work_;
  bool running_ = false;
  bool stopping_ = false;
  std::string folder_;
  int listen_fd_ = -1;
  std::thread acceptor_;
  std::vector<std::thread> workers_;
  int idle_workers_ = 0;
  std::deque<int> pending_;  // accepted connections waiting for a thread
  std::set<int> open_;       // connections being served
  std::map<SessionKey, std::weak_ptr<ServerSession>> sessions_;
  std::set<CLSID> published_;
};

}  // namespace vq::com
