// Pinning for benchmarks of two processes that take turns (a client and its
// server): each on a processor of its own, so that neither the scheduler's
// moves nor a shared processor decide the figure.
#pragma once

#include <sys/types.h>

#include <utility>

namespace vq::bench {

// Two different processors this process may run on (the same one twice when it
// may run on only one).
std::pair<int, int> TwoProcessors();

// Pins the calling thread to the processor; false when the system refuses.
bool PinThisThread(int cpu);
// Pins every thread of the process (threads it starts later inherit it from
// their creator); false when the system refuses for one of them.
bool PinProcess(pid_t pid, int cpu);

}  // namespace vq::bench
