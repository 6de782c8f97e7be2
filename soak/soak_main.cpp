// veksrv_soak: maintenance calls from several client processes into one VEKSRV
// for a long while, VEKSRV's resident memory watched all along.
//
//   veksrv_soak [--clients N] [--calls N] [--first N] [--read-only]
//
// Defaults: 8 clients, 1,000,000 calls in all, the first sample after 100,000.
// It prints VEKSRV's resident memory after the first calls, its peak and at the
// end, and exits 0 when every call succeeded and read back what was written and
// the memory at the end is within 10 % of the first sample. Runs on a machine
// root of its own (a temporary folder), which it removes.
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "soak/maintenance_load.h"
#include "testing/built_program.h"
#include "testing/com_thread.h"
#include "testing/forked_child.h"
#include "testing/started_servers.h"
#include "testing/test_company_root.h"

namespace {

// The defaults must satisfy the checks at the end of ParseOptions, which compares these values
// with each other after the arguments have overwritten them.
struct Options {
  int clients = 8;
  long long calls = 1000000;
  long long first = 100000;
  bool read_only = false;
};

// False leads to the usage text and exit code 2. An option that lacks its value, as a final
// "--calls", falls through to the last branch and is refused like an unknown one.
bool ParseOptions(int argc, char** argv, Options* o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--read-only") {
      o->read_only = true;
    } else if (a == "--clients" && has_value) {
      o->clients = std::atoi(argv[++i]);
    } else if (a == "--calls" && has_value) {
      o->calls = std::atoll(argv[++i]);
    } else if (a == "--first" && has_value) {
      o->first = std::atoll(argv[++i]);
    } else {
      return false;
    }
  }
  // atoi and atoll give 0 for text that is no number, so the positive checks refuse that too. The
  // limits are compared after all arguments are read: "--calls 50000" alone is refused, because
  // first is still 100000.
  return o->clients > 0 && o->calls > 0 && o->first > 0 && o->first <= o->calls;
}

// Counts that the clients share with this process.
struct Shared {
  std::atomic<long long> calls{0};
  std::atomic<long long> failures{0};
};

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// Runs in a forked child, and its result becomes the exit status that main collects with Wait.
// Each failure is also counted in the shared memory, so that main's sampling loop stops without
// waiting for this process to end.
int RunClient(const std::string& company, int index, const Options& o, Shared* shared) {
  // Declared before the load so that it is destroyed after it: the load's COM pointer is released
  // while COM is still initialised.
  vq::test::ScopedComThread com;
  vq::soak::MaintenanceLoad load(company, index, o.read_only);
  if (HRESULT hr = load.Prepare(); hr != S_OK) {
    std::fprintf(stderr, "client %d: preparing failed with 0x%08X\n", index, static_cast<unsigned>(hr));
    shared->failures.fetch_add(1);
    return 1;
  }
  // A call is claimed before it is made, so the clients share one total without a fixed portion
  // each. Every client that leaves here has added one claim beyond the limit: 8 clients and
  // 1,000,000 calls leave the counter at 1,000,008.
  while (shared->calls.fetch_add(1) < o.calls) {
    if (!load.Step()) {
      std::fprintf(stderr, "%s\n", load.Failure().c_str());
      shared->failures.fetch_add(1);
      return 1;
    }
  }
  return 0;
}

bool Register(const char* program) {
  const vq::test::ProgramRun run = vq::test::RunProgram({vq::test::BuiltProgram(program), "-RegServer"}, 60000);
  // The exit code means something only when the program started and ended within the 60 seconds,
  // hence the order of the tests.
  return run.start_error == ERROR_SUCCESS && run.ended && run.exit_code == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!ParseOptions(argc, argv, &o)) {
    std::fprintf(stderr, "usage: veksrv_soak [--clients N] [--calls N] [--first N] [--read-only]\n");
    return 2;
  }
  // VEKSRV outlives the client that started it and comes back to this process.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1);
  vq::test::TestCompanyRoot root("SOAK");
  if (!root.error().empty() || !Register("VEKSRV") || !Register("vq_family_server")) {
    std::fprintf(stderr, "veksrv_soak: the company or the servers could not be registered: %s\n",
                 root.error().c_str());
    return 1;
  }
  // Declared after root, so it is destroyed before root when main returns.
  vq::test::EndServersAtExit end_servers;
  const std::string company = root.company();
  if (o.read_only) {
    // The writer is a child of its own, so COM is initialised there and not in the process that
    // forks the clients afterwards. It must finish first, since the reading clients check against
    // these lines.
    vq::test::ForkedChild writer([&] {
      vq::test::ScopedComThread com;
      return vq::soak::MaintenanceLoad::PrepareShared(company) == S_OK ? 0 : 1;
    });
    if (writer.Wait() != 0) {
      std::fprintf(stderr, "veksrv_soak: the shared lines could not be written\n");
      return 1;
    }
  }
  // Mapped before the clients are forked: a shared anonymous mapping is inherited as the same
  // memory, while an ordinary object would be copied and each client would count alone.
  void* memory = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return 1;
  auto* shared = new (memory) Shared;

  const auto start = std::chrono::steady_clock::now();
  // ForkedChild can be neither copied nor moved, so the vector holds pointers. On an early exit
  // its destructor kills and reaps the children.
  std::vector<std::unique_ptr<vq::test::ForkedChild>> clients;
  for (int i = 0; i < o.clients; ++i)
    clients.push_back(std::make_unique<vq::test::ForkedChild>([&, i] { return RunClient(company, i, o, shared); }));

  pid_t server = 0;
  std::size_t first = 0, peak = 0, last = 0;
  double first_seconds = 0;
  for (;;) {
    // Capped because the counter runs past the limit as the clients leave.
    const long long done = std::min(shared->calls.load(), o.calls);
    if (server == 0) {
      auto servers = vq::test::StartedServersNamed("VEKSRV");
      // The process is looked up until one is found, and that id is kept for the rest of the run;
      // all samples therefore belong to one process.
      if (!servers.empty()) server = *servers.begin();
    }
    if (server != 0) {
      const std::size_t now = vq::test::ResidentBytes(server);
      // A reading of 0 does not replace the last useful one.
      if (now > 0) last = now;
      peak = std::max(peak, now);
      // Taken at the first poll that sees enough calls, so the sample may come slightly after the
      // o.first calls that the report names. A reading of 0 leaves first at 0 and the next poll
      // tries again.
      if (first == 0 && done >= o.first) {
        first = now;
        first_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
    }
    // Tested after the sampling, so that a run with first equal to calls still gets its first
    // sample.
    if (done >= o.calls || shared->failures.load() > 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  int failed_clients = 0;
  // Waits for every client, so the reading below is taken when no client is calling any more.
  for (auto& c : clients) failed_clients += c->Wait() != 0;
  if (server != 0) {
    if (std::size_t now = vq::test::ResidentBytes(server)) last = now;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const long long calls = std::min(shared->calls.load(), o.calls);

  std::printf("clients %d, calls %lld%s in %.1f s (%.0f calls/s)\n", o.clients, calls,
              o.read_only ? " (reading only)" : "", seconds, static_cast<double>(calls) / seconds);
  std::printf("VEKSRV resident memory: %.1f MB after %lld calls (%.1f s), peak %.1f MB, %.1f MB at the end\n",
              Megabytes(first), o.first, first_seconds, Megabytes(peak), Megabytes(last));
  // From 50 MB to 54 MB is +8.0 and passes; from 50 MB to 56 MB is +12.0 and fails.
  const double change = first > 0 ? 100.0 * (static_cast<double>(last) - static_cast<double>(first)) / first : 0;
  std::printf("change from the first sample to the end: %+.1f %%\n", change);
  if (shared->failures.load() > 0 || failed_clients > 0) {
    std::printf("FAILED: %d clients failed\n", failed_clients);
    return 1;
  }
  // Without a first sample there is nothing to compare, so the run fails even though change is 0.
  // Shrinking by more than 10 % fails as well.
  if (first == 0 || change > 10.0 || change < -10.0) {
    std::printf("FAILED: the memory at the end is not within 10 %% of the first sample\n");
    return 1;
  }
  std::printf("ok\n");
  return 0;
}
