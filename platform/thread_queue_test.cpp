/*
 * Checks order, filtering, quitting and failed posts on the per-thread queues. Tests with a second
 * thread first learn its id through an atomic, since a post needs the id of a running thread. The
 * peek test posts to its own thread and leaves its queue empty at the end.
 */
#include "platform/thread_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/sync.h"

namespace {

TEST(ThreadQueue, MessagesArriveInOrderAndQuitEndsTheLoop) {
  std::atomic<DWORD> consumer_id{0};
  HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::vector<UINT> seen;
  int exit_code = -1;
  std::thread consumer([&] {
    consumer_id = GetCurrentThreadId();
    SetEvent(ready);
    MSG msg{};
    BOOL got;
    while ((got = GetMessageA(&msg, nullptr, 0, 0)) > 0) seen.push_back(msg.message);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(msg.message, WM_QUIT);
    exit_code = static_cast<int>(msg.wParam);
  });
  WaitForSingleObject(ready, INFINITE);
  for (UINT m = WM_USER; m < WM_USER + 5; ++m) ASSERT_TRUE(PostThreadMessageA(consumer_id, m, m, 0));
  ASSERT_TRUE(PostThreadMessageA(consumer_id, WM_QUIT, 3, 0));
  consumer.join();
  EXPECT_EQ(seen, (std::vector<UINT>{WM_USER, WM_USER + 1, WM_USER + 2, WM_USER + 3, WM_USER + 4}));
  EXPECT_EQ(exit_code, 3);
  CloseHandle(ready);
}

TEST(ThreadQueue, APostBeforeTheFirstGetIsKept) {
  HANDLE go = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  std::atomic<DWORD> id{0};
  MSG got{};
  std::thread worker([&] {
    id = GetCurrentThreadId();
    // Holds the worker back until the post is done, so the message arrives before the worker has
    // touched its queue.
    WaitForSingleObject(go, INFINITE);
    GetMessageA(&got, nullptr, 0, 0);
  });
  while (!id) std::this_thread::yield();
  ASSERT_TRUE(PostThreadMessageA(id, WM_APP + 1, 7, -8));
  SetEvent(go);
  worker.join();
  EXPECT_EQ(got.message, WM_APP + 1);
  EXPECT_EQ(got.wParam, 7u);
  EXPECT_EQ(got.lParam, -8);
  CloseHandle(go);
}

TEST(ThreadQueue, PeekFiltersAndRemovesOnlyWhenAsked) {
  MSG msg{};
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  PostThreadMessageA(GetCurrentThreadId(), WM_USER + 1, 0, 0);
  PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
  // Skips the older WM_USER + 1 without removing it. WM_APP is still there for the second peek,
  // gone for the third, and the unfiltered peek then finds WM_USER + 1.
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_NOREMOVE));
  EXPECT_EQ(msg.message, WM_APP);
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_APP, WM_APP, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, WM_USER + 1);
  PostQuitMessage(4);
  // WM_QUIT lies outside the filter but is returned and removed, so the last peek finds nothing.
  ASSERT_EQ(GetMessageA(&msg, nullptr, WM_USER, WM_USER), 0);  // quit passes any filter
  EXPECT_EQ(msg.wParam, 4u);
  EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST(ThreadQueue, PostingToNoThreadFails) {
  DWORD ended = 0;
  std::thread([&] { ended = GetCurrentThreadId(); }).join();
  // The first id is above what Linux assigns; the second belonged to a real thread that has been
  // joined.
  EXPECT_FALSE(PostThreadMessageA(0x7FFFFFF0, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
  EXPECT_FALSE(PostThreadMessageA(ended, WM_USER, 0, 0));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);
}

}  // namespace
