/*
 * Implements 320-bit unsigned arithmetic on ten 32-bit words, lowest word first. Each step works
 * in a 64-bit or 128-bit intermediate, keeps the low 32 bits and passes the rest on as carry,
 * borrow or remainder. Multiplying and dividing by a small number happen in place and underlie the
 * powers of ten, the long division and the decimal text.
 */
#include "platform/wide_uint.h"

#include <algorithm>

namespace vq::platform {

WideUint::WideUint(std::uint64_t value) {
  words_[0] = static_cast<std::uint32_t>(value);
  words_[1] = static_cast<std::uint32_t>(value >> 32);
}

WideUint WideUint::FromParts(std::uint32_t high32, std::uint64_t low64) {
  WideUint result(low64);
  result.words_[2] = high32;
  return result;
}

// The overflow result can be dropped because the largest permitted power, 10^96, needs 319 bits.
WideUint WideUint::PowerOf10(int exponent) {
  WideUint result(1);
  result.MultiplyByPowerOf10(exponent);
  return result;
}

// Schoolbook multiplication into a separate result, so both arguments may be the same object.
// Columns past the tenth word are dropped, which is why the bit lengths must add up to at most
// 320.
WideUint WideUint::Product(const WideUint& a, const WideUint& b) {
  WideUint result;
  for (int i = 0; i < kWords; ++i) {
    if (a.words_[i] == 0) continue;
    std::uint64_t carry = 0;
    for (int j = 0; i + j < kWords; ++j) {
      // Cannot overflow: (2^32-1)^2 plus two more values of at most 2^32-1 is exactly 2^64-1.
      const std::uint64_t t = std::uint64_t{a.words_[i]} * b.words_[j] + result.words_[i + j] + carry;
      result.words_[i + j] = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
  }
  return result;
}

bool WideUint::IsZero() const {
  return std::all_of(words_.begin(), words_.end(), [](std::uint32_t w) { return w == 0; });
}

int WideUint::BitLength() const {
  for (int i = kWords - 1; i >= 0; --i) {
    // __builtin_clz is undefined for zero, hence the test first. For 2^64, word 2 holds 1 and the
    // result is 64 + 1 = 65.
    if (words_[i] != 0) return 32 * i + (32 - __builtin_clz(words_[i]));
  }
  return 0;
}

int WideUint::TopWord() const {
  int top = kWords - 1;
  while (top >= 0 && words_[static_cast<std::size_t>(top)] == 0) --top;
  return top;
}

bool WideUint::MultiplyBy(std::uint32_t factor) {
  // The words above the highest non-zero one only take its carry.
  const int top = TopWord();
  std::uint64_t carry = 0;
  for (int i = 0; i <= top; ++i) {
    auto& w = words_[static_cast<std::size_t>(i)];
    const std::uint64_t t = std::uint64_t{w} * factor + carry;
    w = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  // The word above the top is zero, so the carry can simply be stored there. 0xFFFFFFFF times 10
  // leaves 0xFFFFFFF6 in word 0 and puts 9 in word 1. With no word left, the carry survives and
  // the result is false.
  if (carry != 0 && top + 1 < kWords) {
    words_[static_cast<std::size_t>(top + 1)] = static_cast<std::uint32_t>(carry);
    carry = 0;
  }
  return carry == 0;
}

bool WideUint::MultiplyByPowerOf10(int exponent) {
  bool fits = true;
  // 10^9 is the largest power of ten that fits a 32-bit factor; exponent 57 takes six rounds and
  // then a factor of 1000. MultiplyBy stands before && so that it still runs after an earlier
  // overflow.
  for (; exponent >= 9; exponent -= 9) fits = MultiplyBy(1000000000u) && fits;
  std::uint32_t rest = 1;
  for (; exponent > 0; --exponent) rest *= 10;
  return MultiplyBy(rest) && fits;
}

bool WideUint::Add(const WideUint& other) {
  std::uint64_t carry = 0;
  for (int i = 0; i < kWords; ++i) {
    const std::uint64_t t = std::uint64_t{words_[i]} + other.words_[i] + carry;
    words_[i] = static_cast<std::uint32_t>(t);
    carry = t >> 32;
  }
  return carry == 0;
}

void WideUint::Subtract(const WideUint& other) {
  std::uint64_t borrow = 0;
  for (int i = 0; i < kWords; ++i) {
    const std::uint64_t t = std::uint64_t{words_[i]} - other.words_[i] - borrow;
    words_[i] = static_cast<std::uint32_t>(t);
    // A negative difference wraps around in 64 bits and sets the upper half, which marks the
    // borrow.
    borrow = (t >> 32) != 0 ? 1 : 0;
  }
}

std::uint32_t WideUint::DivideBy(std::uint32_t divisor) {
  std::uint64_t rest = 0;
  for (int i = TopWord(); i >= 0; --i) {
    const std::uint64_t t = (rest << 32) | words_[i];
    // The quotient fits one word because rest is below the divisor, so t is below divisor * 2^32.
    words_[i] = static_cast<std::uint32_t>(t / divisor);
    rest = t % divisor;
  }
  return static_cast<std::uint32_t>(rest);
}

void WideUint::DivideWithRemainder(const WideUint& dividend, const WideUint& divisor, WideUint* quotient,
                                   WideUint* remainder) {
  // Results are built in locals and stored at the end, so an output may be the same object as an
  // input.
  WideUint q;
  WideUint r;
  if (divisor.BitLength() <= 64) {
    // Word by word, as on paper: the running remainder stays below the divisor,
    // so each step divides fewer than 96 bits. The common case (money divisors).
    const std::uint64_t d = divisor.Low64();
    unsigned __int128 rest = 0;
    for (int i = kWords - 1; i >= 0; --i) {
      const unsigned __int128 t = (rest << 32) | dividend.words_[static_cast<std::size_t>(i)];
      q.words_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(t / d);
      rest = t % d;
    }
    *quotient = q;
    *remainder = WideUint(static_cast<std::uint64_t>(rest));
    return;
  }
  // Shift-and-subtract for wider divisors: at most 96 bits here, the dividends
  // at most a few hundred.
  for (int bit = dividend.BitLength() - 1; bit >= 0; --bit) {
    // Doubling frees the lowest bit for the next dividend bit. As r was below the divisor, it is
    // now below twice the divisor, so one subtraction is enough and the quotient digit is 0 or 1.
    r.MultiplyBy(2);
    r.words_[0] |= dividend.Bit(bit) ? 1u : 0u;
    if (r.Compare(divisor) >= 0) {
      r.Subtract(divisor);
      q.words_[static_cast<std::size_t>(bit / 32)] |= 1u << (bit % 32);
    }
  }
  *quotient = q;
  *remainder = r;
}

int WideUint::Compare(const WideUint& other) const {
  for (int i = kWords - 1; i >= 0; --i) {
    if (words_[i] != other.words_[i]) return words_[i] < other.words_[i] ? -1 : 1;
  }
  return 0;
}

std::string WideUint::ToDecimal() const {
  WideUint rest = *this;
  std::string digits;
  // Digits come out lowest first, hence the reversal; the body runs at least once so that zero
  // gives "0".
  do {
    digits.push_back(static_cast<char>('0' + rest.DivideBy(10)));
  } while (!rest.IsZero());
  std::reverse(digits.begin(), digits.end());
  return digits;
}

}  // namespace vq::platform
