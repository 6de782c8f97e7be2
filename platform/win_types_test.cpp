/*
 * Pins down type widths at compile time, the conversions between Win32 error codes and HRESULT
 * values, and that one thread's last error stays apart from another's.
 */
#include "platform/win_types.h"

#include <gtest/gtest.h>

#include <thread>

TEST(WinTypes, WidthsMatchThePlatform) {
  static_assert(sizeof(LONG) == 4 && sizeof(HRESULT) == 4 && sizeof(BOOL) == 4);
  static_assert(sizeof(OLECHAR) == 2);
  EXPECT_EQ(HRESULT_FROM_WIN32(RPC_S_SERVER_UNAVAILABLE), RPC_S_SERVER_UNAVAILABLE_HR);
  EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_SUCCESS), S_OK);
  // E_INVALIDARG is 0x80070057; its low 16 bits are 0x57, that is 87, the value of
  // ERROR_INVALID_PARAMETER.
  EXPECT_EQ(HRESULT_CODE(E_INVALIDARG), ERROR_INVALID_PARAMETER);
}

TEST(WinTypes, LastErrorIsPerThread) {
  SetLastError(ERROR_SHARING_VIOLATION);
  DWORD seen_there = 1;
  DWORD set_there = 0;
  std::thread other([&] {
    seen_there = GetLastError();  // a new thread starts without one
    SetLastError(ERROR_ACCESS_DENIED);
    set_there = GetLastError();
  });
  other.join();
  EXPECT_EQ(seen_there, ERROR_SUCCESS);
  EXPECT_EQ(set_there, ERROR_ACCESS_DENIED);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
}
