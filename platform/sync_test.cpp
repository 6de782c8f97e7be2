/*
 * Exercises the Win32-style events, handles, interlocked operations, critical sections and ids
 * with real threads. The event tests show the two ways a signal ends: an automatic event is
 * consumed by the wait it releases, a manual one stays until ResetEvent. Zero-timeout waits probe
 * the state without blocking, though on an automatic event a successful probe also takes the
 * signal. Time limits are checked against a manual clock, so five-second waits cost almost no real
 * time.
 */
#include "platform/sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace vq::platform {
namespace {

TEST(Events, AutomaticResetReleasesOneWaiterPerSignal) {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ASSERT_NE(event, nullptr);
  std::atomic<int> released{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < 3; ++i) {
    waiters.emplace_back([&] {
      EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
      ++released;
    });
  }
  // Signals do not add up: each one waits until it was taken.
  for (int i = 1; i <= 3; ++i) {
    // Setting an automatic event that is already set changes nothing, so the inner loop holds back
    // signal i + 1 until waiter number i has counted itself.
    ASSERT_TRUE(SetEvent(event));
    while (released.load() < i) std::this_thread::yield();
  }
  for (auto& t : waiters) t.join();
  EXPECT_EQ(released.load(), 3);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);  // each signal taken once
  EXPECT_TRUE(CloseHandle(event));
}

TEST(Events, ManualResetStaysSignalledUntilReset) {
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::vector<std::thread> waiters;
  for (int i = 0; i < 4; ++i)
    waiters.emplace_back([&] { EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0); });
  // One signal releases the four waiters. A thread that reaches its wait after this call also
  // passes, so the test needs no step that makes sure they are waiting first.
  SetEvent(event);
  for (auto& t : waiters) t.join();
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  ResetEvent(event);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  CloseHandle(event);
}

TEST(Events, WaitForManyGivesTheLowestSignalledIndex) {
  HANDLE events[3] = {CreateEventA(nullptr, FALSE, FALSE, nullptr),
                      CreateEventA(nullptr, FALSE, TRUE, nullptr),
                      CreateEventA(nullptr, TRUE, TRUE, nullptr)};
  // Index 0 is unset and 1 and 2 are set, so the first wait returns 1 and consumes that automatic
  // event. The second then finds 2, which is manual and stays set, and waiting for all three times
  // out because 0 and 1 are unset.
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(WaitForMultipleObjects(3, events, FALSE, 0), WAIT_OBJECT_0 + 2);
  EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 0), WAIT_TIMEOUT);
  SetEvent(events[0]);
  SetEvent(events[1]);
  EXPECT_EQ(WaitForMultipleObjects(3, events, TRUE, 0), WAIT_OBJECT_0);
  // All automatic ones were taken together; the manual one stays.
  EXPECT_EQ(WaitForSingleObject(events[0], 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(events[1], 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(events[2], 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForMultipleObjects(0, events, FALSE, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  for (HANDLE e : events) CloseHandle(e);
}

TEST(Events, TimeLimitsRunOnTheInjectedClock) {
  auto clock = std::make_shared<ManualTimeSource>();
  ScopedTimeSource installed(clock);
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  const ULONGLONG start = GetTickCount64();
  EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_TIMEOUT);  // at once, the clock jumps
  EXPECT_EQ(GetTickCount64() - start, 5000u);

  // Without jumps a timed wait really blocks until another thread moves the clock, which lets the
  // test look at a wait in progress.
  clock->SetJumpWaits(false);
  std::atomic<bool> done{false};
  std::thread waiter([&] {
    EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_TIMEOUT);
    done = true;
  });
  clock->Advance(1000);
  EXPECT_FALSE(done.load());
  // The waiter may start late and count its 5000 ms from an already advanced clock, so the loop
  // keeps advancing until it reports instead of adding a fixed amount.
  while (!done) {
    clock->Advance(1000);
    std::this_thread::yield();
  }
  waiter.join();

  // Nothing advances the clock now, so this wait can end by the signal alone. It does not matter
  // whether SetEvent runs before or after the wait begins.
  std::thread signalled([&] { EXPECT_EQ(WaitForSingleObject(event, 5000), WAIT_OBJECT_0); });
  SetEvent(event);
  signalled.join();
  CloseHandle(event);
}

TEST(Events, NamedEventsAreSharedWithinTheProcess) {
  HANDLE a = CreateEventA(nullptr, TRUE, FALSE, "VQ ocioso");
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  HANDLE b = CreateEventA(nullptr, TRUE, FALSE, "VQ ocioso");
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_NE(a, b);
  // Two different handles name one event: a signal set through a is seen through b.
  SetEvent(a);
  EXPECT_EQ(WaitForSingleObject(b, 0), WAIT_OBJECT_0);
  CloseHandle(a);
  CloseHandle(b);
}

TEST(Handles, ClosedOrUnknownHandlesFail) {
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ASSERT_TRUE(CloseHandle(event));
  EXPECT_FALSE(CloseHandle(event));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(SetEvent(event));
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(CloseHandle(nullptr));
  EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
}

TEST(Interlocked, ResultsAndConcurrentCounting) {
  LONG value = 5;
  // The value goes 5, 6, 5, 9, stays 9 on the failed compare, then 1 and -2. Increment and
  // decrement return the new value, the other calls the old one.
  EXPECT_EQ(InterlockedIncrement(&value), 6);
  EXPECT_EQ(InterlockedDecrement(&value), 5);
  EXPECT_EQ(InterlockedExchange(&value, 9), 5);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 8), 9);  // no match: unchanged
  EXPECT_EQ(value, 9);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 9), 9);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(InterlockedExchangeAdd(&value, -3), 1);
  EXPECT_EQ(value, -2);
  LONG top = 0x7FFFFFFF;
  EXPECT_EQ(InterlockedIncrement(&top), static_cast<LONG>(0x80000000u));  // wraps as the platform's does

  LONG counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        InterlockedIncrement(&counter);
        InterlockedExchangeAdd(&counter, 2);
        InterlockedDecrement(&counter);
      }
    });
  }
  for (auto& t : threads) t.join();
  // Each round adds 1 + 2 - 1 = 2, so 8 threads of 10000 rounds give 160000; a lost update would
  // show as a different total.
  EXPECT_EQ(counter, 8 * 10000 * 2);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  EXPECT_TRUE(TryEnterCriticalSection(&section));
  // Starts as true so that a false afterwards proves the attempt ran and was refused. It has to
  // come from another thread, since the owner's own attempt succeeds by recursion.
  bool other = true;
  std::thread([&] { other = TryEnterCriticalSection(&section); }).join();
  EXPECT_FALSE(other);
  // Two successful entries need two leaves before the section is deleted.
  LeaveCriticalSection(&section);
  LeaveCriticalSection(&section);
  DeleteCriticalSection(&section);
}

TEST(Ids, ThreadsDifferAndTheProcessIsOurs) {
  DWORD main_id = GetCurrentThreadId();
  DWORD other_id = 0;
  std::thread([&] { other_id = GetCurrentThreadId(); }).join();
  EXPECT_NE(main_id, other_id);
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(::getpid()));
}

}  // namespace
}  // namespace vq::platform
