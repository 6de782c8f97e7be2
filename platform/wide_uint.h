// A fixed-width unsigned integer of 320 bits for exact decimal arithmetic:
// wide enough for a 96-bit mantissa times 10^57 or for the product of two
// 96-bit mantissas.
//
// REQUIRES: callers keep results below 2^320; the operations that can exceed
// it report so instead of wrapping.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vq::platform {

class WideUint {
 public:
  static constexpr int kWords = 10;

  WideUint() = default;
  explicit WideUint(std::uint64_t value);
  // The 96-bit mantissa of a DECIMAL.
  static WideUint FromParts(std::uint32_t high32, std::uint64_t low64);
  static WideUint PowerOf10(int exponent);  // REQUIRES: 0 <= exponent <= 96
  // REQUIRES: a.BitLength() + b.BitLength() <= 320.
  static WideUint Product(const WideUint& a, const WideUint& b);

  bool IsZero() const;
  int BitLength() const;
  bool FitsInBits(int bits) const { return BitLength() <= bits; }
  std::uint32_t Word(int index) const { return words_[static_cast<std::size_t>(index)]; }
  std::uint64_t Low64() const { return (std::uint64_t{words_[1]} << 32) | words_[0]; }

  // Each returns false (and leaves a wrapped value) when the result needs more than 320 bits.
  bool MultiplyBy(std::uint32_t factor);
  bool MultiplyByPowerOf10(int exponent);
  bool Add(const WideUint& other);
  bool AddSmall(std::uint32_t value) { return Add(WideUint(value)); }
  // REQUIRES: *this >= other.
  void Subtract(const WideUint& other);
  // Divides in place and returns the remainder. REQUIRES: divisor != 0.
  std::uint32_t DivideBy(std::uint32_t divisor);
  // REQUIRES: divisor non-zero.
  static void DivideWithRemainder(const WideUint& dividend, const WideUint& divisor, WideUint* quotient,
                                  WideUint* remainder);

  int Compare(const WideUint& other) const;
  std::string ToDecimal() const;

 private:
  int TopWord() const;  // index of the highest non-zero word, -1 for zero
  bool Bit(int index) const { return (words_[static_cast<std::size_t>(index / 32)] >> (index % 32)) & 1u; }

  std::array<std::uint32_t, kWords> words_{};
};

}  // namespace vq::platform
