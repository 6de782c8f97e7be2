/*
 * Hands out message numbers from one process-wide map, under one lock, keyed by the name folded to
 * upper case.
 */
#include "platform/window_messages.h"

#include <map>
#include <mutex>
#include <string>

namespace {

constexpr UINT kFirstRegistered = 0xC000;
constexpr UINT kLastRegistered = 0xFFFF;

std::string Folded(LPCSTR name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return folded;
}

}  // namespace

UINT RegisterWindowMessageA(LPCSTR name) {
  if (name == nullptr || *name == '\0') return 0;
  static std::mutex mutex;
  static std::map<std::string, UINT> numbers;
  std::lock_guard<std::mutex> lock(mutex);
  auto [it, added] = numbers.try_emplace(Folded(name), 0);
  if (added) {
    // The new entry already counts in size(): the first name gets 0xC000 + 1 - 1, the 16384th
    // 0xFFFF.
    const UINT next = kFirstRegistered + static_cast<UINT>(numbers.size() - 1);
    if (next > kLastRegistered) {
      // Dropping the entry keeps size() equal to the numbers given out.
      numbers.erase(it);
      return 0;
    }
    it->second = next;
  }
  return it->second;
}
