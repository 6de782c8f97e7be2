/*
 * Checks that a name maps to a single number, whatever its letter case and whichever thread asks
 * first, and that empty and null names get 0.
 */
#include "platform/window_messages.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

TEST(RegisterWindowMessage, OneNumberPerNameWithoutRegardToCase) {
  const UINT a = RegisterWindowMessageA("CVQEnter::WM_TESTE_UM");
  const UINT b = RegisterWindowMessageA("CVQEnter::WM_TESTE_DOIS");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_NE(a, b);
  EXPECT_EQ(RegisterWindowMessageA("CVQEnter::WM_TESTE_UM"), a);
  EXPECT_EQ(RegisterWindowMessageA("cvqenter::wm_teste_um"), a);
  EXPECT_EQ(RegisterWindowMessageA(""), 0u);
  EXPECT_EQ(RegisterWindowMessageA(nullptr), 0u);
}

TEST(RegisterWindowMessage, ThreadsRegisteringOneNameGetOneNumber) {
  // Sized before the threads start, so each one writes its own element and no lock is needed.
  std::vector<UINT> numbers(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < numbers.size(); ++i)
    threads.emplace_back([&numbers, i] { numbers[i] = RegisterWindowMessageA("WM_TESTE_CONCORRENTE"); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(std::set<UINT>(numbers.begin(), numbers.end()).size(), 1u);
  // Eight zeros would also pass the check for one distinct value.
  EXPECT_NE(numbers[0], 0u);
}

}  // namespace
