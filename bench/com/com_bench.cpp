// vq_com_bench: the round trip of a small call and of a call carrying a
// 1998-byte record both ways, to the test server in another process, against
// a raw Unix-socket ping-pong of the same bytes with a process of its own, in
// the same run. Ends with the ratios (runtime / raw).
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/socket_io.h"
#include "platform/com/testserver/comtest.h"
#include "platform/com/testserver/test_server_control.h"
#include "testing/scoped_machine_root.h"

namespace {

// Bytes of the runtime's messages: header, object id, interface id, slot, inputs;
// header, result, outputs.
constexpr std::size_t kHeader = sizeof(vq::com::MessageHeader);
constexpr std::size_t kCallPrefix = kHeader + 8 + 16 + 4;
constexpr std::size_t kSmallRequest = kCallPrefix + 4;              // ReturnCode(LONG)
constexpr std::size_t kSmallReply = kHeader + 4;
constexpr std::size_t kRecordRequest = kCallPrefix + sizeof(TestBlock);  // EchoBlock(record, [out] record*)
constexpr std::size_t kRecordReply = kHeader + 4 + 4 + sizeof(TestBlock);

IVqTestSubject* g_subject = nullptr;

// A process that answers every `request` bytes with `reply` bytes.
class RawPeer {
 public:
  RawPeer(std::size_t request, std::size_t reply) : request_(request), buffer_(std::max(request, reply), 0x5A) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) std::abort();
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[0]);
      std::vector<std::uint8_t> in(request), out(reply, 0xA5);
      while (vq::com::ReceiveAll(fds[1], in.data(), in.size()) && vq::com::SendAll(fds[1], out.data(), out.size())) {
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    fd_ = fds[0];
    reply_ = reply;
  }
  ~RawPeer() {
    ::close(fd_);
    int status;
    ::waitpid(pid_, &status, 0);
  }
  void RoundTrip() {
    vq::com::SendAll(fd_, buffer_.data(), request_);
    vq::com::ReceiveAll(fd_, buffer_.data(), reply_);
  }

 private:
  std::size_t request_;
  std::size_t reply_ = 0;
  std::vector<std::uint8_t> buffer_;
  pid_t pid_ = -1;
  int fd_ = -1;
};

void BM_ComSmallCall(benchmark::State& state) {
  for (auto _ : state) {
    if (g_subject->ReturnCode(2201) != 2201) state.SkipWithError("wrong result");
  }
}
BENCHMARK(BM_ComSmallCall)->UseRealTime()->Repetitions(9);

void BM_RawSmallPingPong(benchmark::State& state) {
  RawPeer peer(kSmallRequest, kSmallReply);
  for (auto _ : state) peer.RoundTrip();
}
BENCHMARK(BM_RawSmallPingPong)->UseRealTime()->Repetitions(9);

void BM_ComRecordCall(benchmark::State& state) {
  TestBlock block, copy;
  std::memset(&block, 0x3C, sizeof block);
  for (auto _ : state) {
    if (g_subject->EchoBlock(block, &copy) != S_OK) state.SkipWithError("call failed");
  }
}
BENCHMARK(BM_ComRecordCall)->UseRealTime()->Repetitions(9);

void BM_RawRecordPingPong(benchmark::State& state) {
  RawPeer peer(kRecordRequest, kRecordReply);
  for (auto _ : state) peer.RoundTrip();
}
BENCHMARK(BM_RawRecordPingPong)->UseRealTime()->Repetitions(9);

// Prints as usual and keeps each benchmark's time per iteration: the median
// of its repetitions when there are several (the machine may be busy).
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string& name = r.run_name.function_name;
      if (r.run_type == Run::RT_Iteration && !medians.count(name)) times[name] = r.GetAdjustedRealTime();
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        medians.insert(name);
        times[name] = r.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vq::test::ScopedMachineRoot root;
  if (vq::comtest::RunTestServer("-RegServer") != 0) {
    std::fprintf(stderr, "the test server could not be registered\n");
    return 1;
  }
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  CComPtr<IVqTestSubject> subject;
  if (subject.CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER) != S_OK) {
    std::fprintf(stderr, "the test server could not be started\n");
    return 1;
  }
  g_subject = subject;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* com, const char* raw) {
    auto a = reporter.times.find(com), b = reporter.times.find(raw);
    if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0) {
      std::printf("%s / %s = %.2f\n", com, raw, a->second / b->second);
    }
  };
  ratio("BM_ComSmallCall", "BM_RawSmallPingPong");
  ratio("BM_ComRecordCall", "BM_RawRecordPingPong");
  subject.Release();
  CoUninitialize();
  for (pid_t p : vq::comtest::StartedServers()) vq::comtest::EndProcess(p);
  benchmark::Shutdown();
  return 0;
}
