/*
 * Implements events, waits, interlocked operations, critical sections and thread ids on top of the
 * standard library. All waits share one mutex and one condition variable: SetEvent changes an
 * event under the mutex and then wakes every waiter, and each waiter tests its own objects again.
 * Time limits go through the current time source. Separately, a set of ended thread ids is kept up
 * to date by an object that lives as long as its thread.
 */
#include "platform/sync.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace vq::platform {

namespace {

// Holds no lock of its own: signalled_ is read and changed under WaitLock(). Acquire is what makes
// an automatic event release a single waiter, while a manual one stays signalled.
class Event : public WaitableObject {
 public:
  Event(bool manual, bool signalled) : manual_(manual), signalled_(signalled) {}
  bool IsSignalled() const override { return signalled_; }
  void Acquire() override {
    if (!manual_) signalled_ = false;
  }
  void Set() { signalled_ = true; }
  void Reset() { signalled_ = false; }

 private:
  const bool manual_;
  bool signalled_;
};

struct WaitState {
  std::mutex mutex;
  std::condition_variable cv;
  // Weak pointers, so a name doesn't keep its event alive. Once the last owner is gone, lock()
  // gives null and the next create with that name starts a new event in the same slot.
  std::map<std::string, std::weak_ptr<Event>> named;  // guarded by mutex
};

WaitState& State() {
  static WaitState* state = new WaitState;  // outlives every static user
  return *state;
}

}  // namespace

std::mutex& WaitLock() { return State().mutex; }

// Waiters for different objects sleep on the same condition variable, so waking just one could
// pick a thread whose object hasn't changed and leave the right one asleep.
void NotifyWaiters() { State().cv.notify_all(); }

}  // namespace vq::platform

using vq::platform::Event;
using vq::platform::LookupHandleAs;
using vq::platform::WaitableObject;

// When the name already has a live event, manual_reset and initial_state are ignored and the event
// keeps its state. A null or empty name gives an unnamed event. The last error is written on
// success too, since it is how a caller tells a new event from an existing one.
HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manual_reset, BOOL initial_state, LPCSTR name) {
  auto& state = vq::platform::State();
  std::shared_ptr<Event> event;
  bool existed = false;
  {
    std::lock_guard lock(state.mutex);
    if (name && *name) {
      auto& slot = state.named[name];
      event = slot.lock();
      existed = event != nullptr;
      if (!event) {
        event = std::make_shared<Event>(manual_reset != FALSE, initial_state != FALSE);
        slot = event;
      }
    } else {
      event = std::make_shared<Event>(manual_reset != FALSE, initial_state != FALSE);
    }
  }
  HANDLE handle = vq::platform::RegisterHandle(event);
  SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL SetEvent(HANDLE handle) {
  auto event = LookupHandleAs<Event>(handle);
  if (!event) return FALSE;
  {
    // The change is made under the lock so that it cannot fall between a waiter's test and its
    // going to sleep, which would lose the wake-up.
    std::lock_guard lock(vq::platform::WaitLock());
    event->Set();
  }
  vq::platform::NotifyWaiters();
  return TRUE;
}

BOOL ResetEvent(HANDLE handle) {
  auto event = LookupHandleAs<Event>(handle);
  if (!event) return FALSE;
  std::lock_guard lock(vq::platform::WaitLock());
  event->Reset();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL wait_all, DWORD milliseconds) {
  if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || !handles) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return WAIT_FAILED;
  }
  // The shared pointers keep the objects alive for the whole wait, even if another thread closes a
  // handle meanwhile. One bad handle fails the call before anything is waited for or taken.
  std::vector<std::shared_ptr<WaitableObject>> objects;
  for (DWORD i = 0; i < count; ++i) {
    auto object = LookupHandleAs<WaitableObject>(handles[i]);
    if (!object) return WAIT_FAILED;
    objects.push_back(std::move(object));
  }
  auto source = vq::platform::CurrentTimeSource();
  const ULONGLONG deadline =
      milliseconds == INFINITE ? vq::platform::kNoDeadline : source->TickCount64() + milliseconds;

  // Set by ready to the lowest signalled index and used after the wait. With events 1 and 2
  // signalled it stops at 1, so the result is WAIT_OBJECT_0 + 1 and event 2 stays untouched.
  std::size_t first = 0;
  auto ready = [&] {
    if (wait_all) {
      for (auto& object : objects) {
        if (!object->IsSignalled()) return false;
      }
      return true;
    }
    for (first = 0; first < objects.size(); ++first) {
      if (objects[first]->IsSignalled()) return true;
    }
    return false;
  };
  auto& state = vq::platform::State();
  std::unique_lock lock(state.mutex);
  if (!source->WaitUntil(lock, state.cv, deadline, ready)) return WAIT_TIMEOUT;
  // Objects are acquired only once the whole condition holds, so a wait for all that times out has
  // reset no automatic event.
  if (wait_all) {
    for (auto& object : objects) object->Acquire();
    return WAIT_OBJECT_0;
  }
  objects[first]->Acquire();
  return WAIT_OBJECT_0 + static_cast<DWORD>(first);
}

// Returns the new value, unlike InterlockedExchangeAdd: from 4, this gives 5, while adding 1 there
// gives 4.
LONG InterlockedIncrement(LONG volatile* target) {
  return __atomic_add_fetch(target, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedDecrement(LONG volatile* target) {
  return __atomic_sub_fetch(target, 1, __ATOMIC_SEQ_CST);
}

LONG InterlockedExchange(LONG volatile* target, LONG value) {
  return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}

LONG InterlockedCompareExchange(LONG volatile* target, LONG exchange, LONG comparand) {
  // On a mismatch the builtin stores the value it found in comparand; on a match comparand already
  // equals it. With 5 in the target and a comparand of 3, the target stays 5 and 5 is returned.
  __atomic_compare_exchange_n(target, &comparand, exchange, false, __ATOMIC_SEQ_CST,
                              __ATOMIC_SEQ_CST);
  return comparand;  // the value found, whether or not it was replaced
}

LONG InterlockedExchangeAdd(LONG volatile* target, LONG value) {
  return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}

namespace {

// Threads that asked for their id and have ended since. The kernel keeps a
// thread's /proc entry for a moment after join() returns, so that alone cannot
// say whether a thread is gone. Never destroyed: threads may end during exit.
struct EndedThreads {
  std::mutex mutex;
  std::set<DWORD> ids;
};
EndedThreads& Ended() {
  static auto* ended = new EndedThreads;
  return *ended;
}

// Ties an id's entry to the life of its thread. The constructor erases the id because the kernel
// reuses ids, and a new thread would otherwise count as ended.
struct ThreadLife {
  explicit ThreadLife(DWORD thread_id) : id(thread_id) {
    std::lock_guard lock(Ended().mutex);
    Ended().ids.erase(id);
  }
  ~ThreadLife() {
    std::lock_guard lock(Ended().mutex);
    Ended().ids.insert(id);
  }
  DWORD id;
};

}  // namespace

DWORD GetCurrentThreadId() {
  static thread_local const DWORD id = static_cast<DWORD>(::syscall(SYS_gettid));
  // Built on a thread's first call and destroyed when that thread exits, which is what records the
  // end. Later calls return the stored id without a system call.
  static thread_local const ThreadLife life(id);
  return life.id;
}

namespace vq::platform {
// False also for a thread that never called GetCurrentThreadId, since nothing was recorded for it.
bool ThreadHasEnded(DWORD thread_id) {
  std::lock_guard lock(Ended().mutex);
  return Ended().ids.count(thread_id) != 0;
}
}  // namespace vq::platform

DWORD GetCurrentProcessId() { return static_cast<DWORD>(::getpid()); }

void InitializeCriticalSection(LPCRITICAL_SECTION) {}
void DeleteCriticalSection(LPCRITICAL_SECTION) {}
void EnterCriticalSection(LPCRITICAL_SECTION section) { section->mutex.lock(); }
// The mutex is recursive, so this also succeeds for the thread already holding it, and each
// success needs its own LeaveCriticalSection.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  return section->mutex.try_lock() ? TRUE : FALSE;
}
void LeaveCriticalSection(LPCRITICAL_SECTION section) { section->mutex.unlock(); }
