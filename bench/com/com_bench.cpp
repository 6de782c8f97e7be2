// The round trip of a COM call to the runtime's test server in another
// process, against its physical limit: a raw Unix-socket ping-pong of the same
// bytes with a process of its own. Two figures: a small call, and a call
// carrying a 1998-byte record both ways. Client and server are pinned to two
// processors (the same two for both sides), and each iteration runs a batch of
// COM calls and a batch of ping-pongs in alternating order.
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/frame/cpu_pinning.h"
#include "bench/frame/paired_figure.h"
#include "platform/com/com_ptr.h"
#include "platform/com/socket_io.h"
#include "platform/com/testserver/comtest.h"
#include "platform/com/testserver/test_server_control.h"
#include "testing/built_program.h"
#include "testing/scoped_machine_root.h"
#include "testing/ssh_server.h"

namespace {

// Bytes of the runtime's messages: header, object id, interface id, slot, inputs;
// header, result, outputs.
constexpr std::size_t kHeader = sizeof(vq::com::MessageHeader);
constexpr std::size_t kCallPrefix = kHeader + 8 + 16 + 4;
constexpr std::size_t kSmallRequest = kCallPrefix + 4;  // ReturnCode(LONG)
constexpr std::size_t kSmallReply = kHeader + 4;
constexpr std::size_t kRecordRequest = kCallPrefix + sizeof(TestBlock);  // EchoBlock(record, [out] record*)
constexpr std::size_t kRecordReply = kHeader + 4 + 4 + sizeof(TestBlock);

constexpr int kBatch = 200;
constexpr double kGoal = 2.0;
constexpr char kSmall[] = "COM small call / raw Unix-socket ping-pong";
constexpr char kRecord[] = "COM call, 1998-byte record both ways / raw ping-pong";
constexpr char kRemote[] = "COM small call via an ssh forwarding / local socket";

// A process, pinned to `cpu`, that answers every `request` bytes with `reply` bytes.
class RawPeer {
 public:
  RawPeer(std::size_t request, std::size_t reply, int cpu)
      : request_(request), reply_(reply), buffer_(std::max(request, reply), 0x5A) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      vq::bench::PinThisThread(cpu);
      std::vector<std::uint8_t> in(request), out(reply, 0xA5);
      while (vq::com::ReceiveAll(fds[1], in.data(), in.size()) && vq::com::SendAll(fds[1], out.data(), out.size())) {
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    fd_ = fds[0];
  }
  ~RawPeer() {
    if (fd_ >= 0) ::close(fd_);  // the peer's read ends, and so does the peer
    if (pid_ > 0) {
      int status;
      ::waitpid(pid_, &status, 0);
    }
  }
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool RoundTrip() {
    return vq::com::SendAll(fd_, buffer_.data(), request_) && vq::com::ReceiveAll(fd_, buffer_.data(), reply_);
  }

 private:
  std::size_t request_;
  std::size_t reply_;
  std::vector<std::uint8_t> buffer_;
  pid_t pid_ = -1;
  int fd_ = -1;
};

}  // namespace

int main(int argc, char** argv) {
  vq::bench::Initialize(&argc, argv);
  vq::test::ScopedMachineRoot root;
  const auto [client_cpu, server_cpu] = vq::bench::TwoProcessors();
  vq::bench::PinThisThread(client_cpu);
  int status = 1;
  if (vq::comtest::RunTestServer("-RegServer") != 0) {
    vq::bench::FailFigure(kSmall, kGoal, "the test server could not be registered");
    vq::bench::FailFigure(kRecord, kGoal, "the test server could not be registered");
    return vq::bench::RunAndReport();
  }
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  {
    CComPtr<IVqTestSubject> subject;
    if (subject.CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER) != S_OK) {
      vq::bench::FailFigure(kSmall, kGoal, "the test server could not be started");
      vq::bench::FailFigure(kRecord, kGoal, "the test server could not be started");
      status = vq::bench::RunAndReport();
    } else {
      // Every thread the server has by now (its acceptor and the first call's
      // worker); later ones inherit the processor from the acceptor.
      subject->ReturnCode(1);
      for (pid_t p : vq::comtest::StartedServers()) vq::bench::PinProcess(p, server_cpu);
      IVqTestSubject* s = subject;
      RawPeer small(kSmallRequest, kSmallReply, server_cpu);
      RawPeer record(kRecordRequest, kRecordReply, server_cpu);
      TestBlock block, copy;
      std::memset(&block, 0x3C, sizeof block);
      benchmark::RegisterBenchmark(kSmall, [&](benchmark::State& state) {
        vq::bench::RunPaired(
            state, kSmall, kGoal, kBatch, [&] { return s->ReturnCode(2201) == 2201; },
            [&] { return small.RoundTrip(); });
      })->UseManualTime()->MinTime(1.0);
      benchmark::RegisterBenchmark(kRecord, [&](benchmark::State& state) {
        vq::bench::RunPaired(
            state, kRecord, kGoal, kBatch, [&] { return s->EchoBlock(block, &copy) == S_OK; },
            [&] { return record.RoundTrip(); });
      })->UseManualTime()->MinTime(1.0);
      // The same call to the test server on a "server machine" of this run's
      // own, reached through an sshd on a loopback port (not pinned: the
      // forwarding's processes take part).
      vq::test::ScopedSshServer ssh(root.path() + "/servidor");
      CComPtr<IVqTestSubject> remote;
      if (!ssh.usable()) {
        vq::bench::FailFigure(kRemote, vq::bench::kNoGoal, "skipped: " + ssh.why());
      } else {
        ssh.ConfigureClientMachine();
        COSERVERINFO host{};
        std::u16string name(vq::test::ScopedSshServer::kHost, vq::test::ScopedSshServer::kHost +
                                                                   std::strlen(vq::test::ScopedSshServer::kHost));
        host.pwszName = name.data();
        MULTI_QI request{&IID_IVqTestSubject, nullptr, S_OK};
        if (ssh.RunThere({vq::test::BuiltProgram("vq_comtest_server"), "-RegServer"}) != 0 ||
            CoCreateInstanceEx(CLSID_VqTestSubject, nullptr, CLSCTX_REMOTE_SERVER, &host, 1, &request) != S_OK) {
          vq::bench::FailFigure(kRemote, vq::bench::kNoGoal, "the test server could not be reached over ssh");
        } else {
          remote.Attach(static_cast<IVqTestSubject*>(request.pItf));
          IVqTestSubject* r = remote;
          benchmark::RegisterBenchmark(kRemote, [&](benchmark::State& state) {
            vq::bench::RunPaired(
                state, kRemote, vq::bench::kNoGoal, kBatch, [&] { return r->ReturnCode(2201) == 2201; },
                [&] { return s->ReturnCode(2201) == 2201; });
          })->UseManualTime()->MinTime(1.0);
        }
      }
      status = vq::bench::RunAndReport();
      remote.Release();
      ssh.EndServersThere();
    }
  }
  CoUninitialize();
  for (pid_t p : vq::comtest::StartedServers()) vq::comtest::EndProcess(p);
  return status;
}
