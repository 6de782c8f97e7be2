/*
 * Tests long division by multiplying back: fixed edge values and pseudo-random numbers are divided
 * in all pairings, and quotient times divisor plus remainder must restore the dividend.
 */
#include "platform/wide_uint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using vq::platform::WideUint;

WideUint Shifted(std::uint64_t value, int words) {
  WideUint w(value);
  // A shift by 32 bits needs the factor 2^32, which does not fit in 32 bits, so it is done as two
  // shifts by 16.
  for (int i = 0; i < words; ++i) w.MultiplyBy(1u << 16), w.MultiplyBy(1u << 16);
  return w;
}

// q × d + r = n and r < d, for divisors on both sides of the 64-bit boundary
// (the two ways the division takes) and dividends up to 300 bits.
TEST(WideUint, DivisionGivesTheQuotientAndRemainderThatMakeTheDividend) {
  // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
  std::mt19937_64 random(20261219);
  // 2^64-1 is the largest divisor for the word-by-word path, and Shifted(1, 2), which is 2^64, the
  // smallest for the bit-by-bit path.
  std::vector<WideUint> divisores = {WideUint(1), WideUint(3), WideUint(10), WideUint(0xFFFFFFFFu),
                                     WideUint(0x100000000u), WideUint(0x100000001u),
                                     WideUint(0x7FFFFFFFFFFFFFFFu), WideUint(~std::uint64_t{0}),
                                     Shifted(1, 2), WideUint::FromParts(0xFFFFFFFFu, ~std::uint64_t{0})};
  // The random shift varies the bit length, so small divisors turn up too.
  for (int i = 0; i < 20; ++i) divisores.push_back(WideUint(random() >> (random() % 64)));
  for (int i = 0; i < 10; ++i) divisores.push_back(WideUint::FromParts(static_cast<std::uint32_t>(random()), random()));
  std::vector<WideUint> dividendos = {WideUint(), WideUint(7), WideUint(~std::uint64_t{0}),
                                      WideUint::PowerOf10(57), Shifted(~std::uint64_t{0}, 7)};
  for (int i = 0; i < 40; ++i) {
    WideUint n(random());
    const int palavras = static_cast<int>(random() % 8);
    // Up to seven rounds extend 64 bits to at most 288.
    for (int k = 0; k < palavras; ++k) {
      n.MultiplyBy(1u << 16), n.MultiplyBy(1u << 16);
      n.Add(WideUint(random() & 0xFFFFFFFFu));
    }
    dividendos.push_back(n);
  }
  for (const WideUint& d : divisores) {
    if (d.IsZero()) continue;
    for (const WideUint& n : dividendos) {
      WideUint q, r;
      WideUint::DivideWithRemainder(n, d, &q, &r);
      SCOPED_TRACE(n.ToDecimal() + " / " + d.ToDecimal());
      // Without this bound, a quotient of 0 with the whole dividend as remainder would pass.
      EXPECT_LT(r.Compare(d), 0);
      WideUint volta = WideUint::Product(q, d);
      EXPECT_TRUE(volta.Add(r));
      EXPECT_EQ(volta.Compare(n), 0) << "q=" << q.ToDecimal() << " r=" << r.ToDecimal();
    }
  }
}

}  // namespace
