// The bytes of one fuzz input, taken from the front as the target needs them:
// small numbers that choose what to do, then the rest as data. Past the end
// every number reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vq::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t Byte() { return used_ < size_ ? data_[used_++] : 0; }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
  // One of `count` choices.
  std::size_t Choice(std::size_t count) { return count ? Byte() % count : 0; }
  // What is left, all of it.
  std::string_view Rest() {
    std::string_view rest(reinterpret_cast<const char*>(data_ + used_), size_ - used_);
    used_ = size_;
    return rest;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t used_ = 0;
};

// Stops the run: the target found what it must never see.
[[noreturn]] void Finding(const char* what);

}  // namespace vq::fuzz
