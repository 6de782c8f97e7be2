// Synchronisation of threads: events (manual and automatic reset), waits on
// events and processes, interlocked counters on LONG, a critical section, and
// the ids of the calling thread and process. Sleep and tick counts are in
// time_source.h (included here) and go through the replaceable time source, as
// do the time limits of the waits.
// REQUIRES: handles passed to the waits are open event or process handles;
// the Interlocked functions get 4-byte aligned LONGs.
#pragma once

#include <mutex>

#include "platform/handle.h"
#include "platform/time_source.h"

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_ABANDONED_0 = 0x80;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// An event, signalled at once when `initial_state`. A manual-reset event stays
// signalled until ResetEvent and releases every waiter; an automatic one
// releases one waiter and turns unsignalled again. With a name, events are
// shared within this process only: a second create of the same name returns a
// new handle to the same event with ERROR_ALREADY_EXISTS.
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES attributes, BOOL manual_reset, BOOL initial_state,
                    LPCSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);

// WAIT_OBJECT_0 when the event is signalled (taking it, when automatic) or the
// process has ended; WAIT_TIMEOUT when `milliseconds` of the time source pass
// first; WAIT_FAILED with ERROR_INVALID_HANDLE for anything else.
DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// With wait_all FALSE: WAIT_OBJECT_0 + the lowest index that is signalled.
// With wait_all TRUE: WAIT_OBJECT_0 once all are signalled at the same moment
// (automatic events are taken together). 1 to MAXIMUM_WAIT_OBJECTS handles,
// else WAIT_FAILED with ERROR_INVALID_PARAMETER.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all,
                             DWORD milliseconds);

LONG InterlockedIncrement(LONG volatile* target);
LONG InterlockedDecrement(LONG volatile* target);
LONG InterlockedExchange(LONG volatile* target, LONG value);  // returns the old value
LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand);
LONG InterlockedExchangeAdd(LONG volatile* target, LONG value);  // returns the old value

DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();

namespace vq::platform {
// True once a thread that called GetCurrentThreadId() has ended (until the id
// is taken again by a new thread of this process).
bool ThreadHasEnded(DWORD thread_id);
}  // namespace vq::platform

// A recursive lock for one process. Initialize/Delete are kept for callers
// that expect them; the lock is usable as soon as it is constructed.
struct CRITICAL_SECTION {
  std::recursive_mutex mutex;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
void InitializeCriticalSection(LPCRITICAL_SECTION section);
void DeleteCriticalSection(LPCRITICAL_SECTION section);
void EnterCriticalSection(LPCRITICAL_SECTION section);
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section);
void LeaveCriticalSection(LPCRITICAL_SECTION section);

namespace vq::platform {

// Something a wait can wait for. State is read and changed only under
// WaitLock(); whoever makes an object signalled calls NotifyWaiters().
class WaitableObject : public KernelObject {
 public:
  virtual bool IsSignalled() const = 0;
  // Called when a wait is satisfied by this object (an automatic event resets).
  virtual void Acquire() {}
};

std::mutex& WaitLock();
void NotifyWaiters();

}  // namespace vq::platform
