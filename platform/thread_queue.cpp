/*
 * Keeps one message queue per thread id in a process-wide table. Posting appends to the target's
 * queue and wakes its reader; getting and peeking search the caller's own queue from the front.
 * The table lock covers just the lookup, and each queue has its own lock, so a reader that waits
 * does not block posts to other threads. Queues are shared pointers, so one dropped from the table
 * stays valid for whoever still uses it.
 */
#include "platform/thread_queue.h"

#include <sys/stat.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/sync.h"

namespace {

struct Queue {
  std::mutex mutex;
  std::condition_variable cv;
  std::deque<MSG> messages;
};

struct QueueTable {
  std::mutex mutex;
  std::map<DWORD, std::shared_ptr<Queue>> queues;
};

QueueTable& Table() {
  static QueueTable* table = new QueueTable;  // outlives every thread's cleanup
  return *table;
}

std::shared_ptr<Queue> QueueOf(DWORD thread_id) {
  QueueTable& table = Table();
  std::lock_guard lock(table.mutex);
  // Creates the entry on first use by either side, so a message posted before the thread first
  // reads is kept.
  auto& queue = table.queues[thread_id];
  if (!queue) queue = std::make_shared<Queue>();
  return queue;
}

void DropQueue(DWORD thread_id) {
  QueueTable& table = Table();
  std::lock_guard lock(table.mutex);
  table.queues.erase(thread_id);
}

// Removes the calling thread's queue when the thread ends.
struct QueueOwner {
  DWORD thread_id = 0;
  ~QueueOwner() {
    if (thread_id) DropQueue(thread_id);
  }
};

// The first call on a thread sets up its QueueOwner, whose destructor drops the queue at thread
// exit. QueueOf alone would not arrange that.
std::shared_ptr<Queue> OwnQueue() {
  thread_local QueueOwner owner;
  if (!owner.thread_id) owner.thread_id = GetCurrentThreadId();
  return QueueOf(owner.thread_id);
}

bool ThreadExists(DWORD thread_id) {
  if (vq::platform::ThreadHasEnded(thread_id)) return false;
  struct stat st {};
  // The directory lists the threads of this process by id, so an id from another process is not
  // found.
  std::string path = "/proc/self/task/" + std::to_string(thread_id);
  return ::stat(path.c_str(), &st) == 0;
}

bool Matches(const MSG& message, UINT filter_min, UINT filter_max) {
  if (filter_min == 0 && filter_max == 0) return true;
  return message.message == WM_QUIT ||
         (message.message >= filter_min && message.message <= filter_max);
}

// Finds the first message that passes the filter; the queue's lock is held.
std::deque<MSG>::iterator FindMessage(Queue& queue, UINT filter_min, UINT filter_max) {
  // Goes from oldest to newest, so WM_QUIT passes the filter but does not overtake an earlier
  // match.
  for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
    if (Matches(*it, filter_min, filter_max)) return it;
  }
  return queue.messages.end();
}

bool Post(DWORD thread_id, UINT message, WPARAM w_param, LPARAM l_param) {
  std::shared_ptr<Queue> queue = QueueOf(thread_id);
  {
    std::lock_guard lock(queue->mutex);
    queue->messages.push_back(MSG{nullptr, message, w_param, l_param, GetTickCount(), POINT{0, 0}});
  }
  queue->cv.notify_all();
  return true;
}

}  // namespace

BOOL GetMessageA(LPMSG message, HWND window, UINT filter_min, UINT filter_max) {
  if (!message || window) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  std::shared_ptr<Queue> queue = OwnQueue();
  std::unique_lock lock(queue->mutex);
  std::deque<MSG>::iterator it;
  // The predicate searches again after each wake, as a post may have invalidated the old iterator.
  // The lock is held when the wait returns, so the iterator is still good for the copy and the
  // erase.
  queue->cv.wait(lock, [&] {
    it = FindMessage(*queue, filter_min, filter_max);
    return it != queue->messages.end();
  });
  *message = *it;
  queue->messages.erase(it);
  return message->message == WM_QUIT ? 0 : 1;
}

BOOL PeekMessageA(LPMSG message, HWND window, UINT filter_min, UINT filter_max, UINT remove) {
  if (!message || window) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::shared_ptr<Queue> queue = OwnQueue();
  std::lock_guard lock(queue->mutex);
  auto it = FindMessage(*queue, filter_min, filter_max);
  if (it == queue->messages.end()) return FALSE;
  *message = *it;
  if (remove & PM_REMOVE) queue->messages.erase(it);
  return TRUE;
}

BOOL PostThreadMessageA(DWORD thread_id, UINT message, WPARAM w_param, LPARAM l_param) {
  if (!ThreadExists(thread_id)) {
    // Clears a queue that an earlier post may have created for a thread that never read it and so
    // had no owner to drop it.
    DropQueue(thread_id);
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  return Post(thread_id, message, w_param, l_param) ? TRUE : FALSE;
}

void PostQuitMessage(int exit_code) {
  // Called for its side effect: it registers the cleanup for this thread before Post creates or
  // finds the queue.
  OwnQueue();
  Post(GetCurrentThreadId(), WM_QUIT, static_cast<WPARAM>(exit_code), 0);
}
