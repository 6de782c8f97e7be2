/*
 * Finds processors in the calling thread's affinity mask and binds threads to one by thread id,
 * walking the process's task folder under /proc to reach all its threads.
 */
#include "bench/frame/cpu_pinning.h"

#include <sched.h>

#include <filesystem>
#include <string>

namespace vq::bench {
namespace {

bool Pin(pid_t tid, int cpu) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(cpu, &set);
  return ::sched_setaffinity(tid, sizeof set, &set) == 0;
}

}  // namespace

std::pair<int, int> TwoProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) != 0) return {0, 0};
  int first = -1, second = -1;
  for (int c = 0; c < CPU_SETSIZE && second < 0; ++c) {
    if (!CPU_ISSET(c, &set)) continue;
    if (first < 0) {
      first = c;
    } else {
      second = c;
    }
  }
  if (first < 0) return {0, 0};
  // With only processor 5 allowed, this gives {5, 5}.
  return {first, second < 0 ? first : second};
}

bool PinThisThread(int cpu) { return Pin(0, cpu); }

bool PinProcess(pid_t pid, int cpu) {
  std::error_code ec;
  bool all = true;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    // Pin stands before the && so that one refusal does not keep the remaining threads from being
    // tried.
    all = Pin(static_cast<pid_t>(std::stol(task.path().filename().string())), cpu) && all;
  }
  return all && !ec;
}

}  // namespace vq::bench
