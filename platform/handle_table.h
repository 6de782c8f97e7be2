// A process-wide table of opaque handles to objects of type T, so that a
// handle that was never issued, or was closed, is recognised as bad instead
// of being followed. Handle values are never reused within a process.
//
// Thread-safe. T must be copyable; Find returns a copy.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace vq::platform {

template <typename T>
class HandleTable {
 public:
  // Handles are first, first + step, ... (step keeps them apart from other
  // tables' handles; first must not be 0).
  HandleTable(std::uintptr_t first, std::uintptr_t step) : next_(first), step_(step) {}

  template <typename H>
  H Add(T value) {
    std::lock_guard lock(mu_);
    std::uintptr_t h = next_;
    next_ += step_;
    entries_.emplace(h, std::move(value));
    return reinterpret_cast<H>(h);
  }

  template <typename H>
  std::optional<T> Find(H handle) const {
    std::lock_guard lock(mu_);
    auto it = entries_.find(reinterpret_cast<std::uintptr_t>(handle));
    if (it == entries_.end()) return std::nullopt;
    return it->second;
  }

  template <typename H>
  bool Remove(H handle) {
    std::lock_guard lock(mu_);
    return entries_.erase(reinterpret_cast<std::uintptr_t>(handle)) != 0;
  }

 private:
  mutable std::mutex mu_;
  std::uintptr_t next_;
  std::uintptr_t step_;
  std::unordered_map<std::uintptr_t, T> entries_;
};

}  // namespace vq::platform
