/*
 * Checks the CY and DECIMAL functions against tables of inputs, expected HRESULTs and expected
 * results. CY amounts are given as raw ten-thousandths; DECIMAL values are text that Dec parses
 * and Text prints back with the scale kept, so a wrong scale fails just as a wrong digit does.
 * Tables with failing rows preset the output to a marker and expect to find it again after a
 * failure. Boundary rows sit on either side of the int64 and 96-bit limits, and tie rows pin down
 * half-to-even rounding.
 */
#include "platform/currency.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "platform/wide_uint.h"

namespace {

using vq::platform::WideUint;

// As amounts these are 922337203685477.5807 and -922337203685477.5808; the negative side reaches
// one ten-thousandth further.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Takes the count of ten-thousandths, not whole units: Cy(12345) is 1.2345.
CY Cy(std::int64_t raw) {
  CY cy;
  cy.int64 = raw;
  return cy;
}

// "-12.345" as a DECIMAL (mantissa digits as written, scale = digits after '.').
DECIMAL Dec(const std::string& text) {
  // Digits gather here without the point: "-12.345" ends as mantissa 12345 with scale 3. The text
  // must hold only digits, '.' and a leading '-', with a mantissa that fits 96 bits and at most 28
  // decimals unless a refusal is wanted.
  WideUint mantissa;
  int scale = 0;
  bool fraction = false;
  for (char c : text) {
    if (c == '.') {
      fraction = true;
    } else if (c != '-') {
      mantissa.MultiplyBy(10);
      mantissa.AddSmall(static_cast<std::uint32_t>(c - '0'));
      if (fraction) ++scale;
    }
  }
  DECIMAL d{};
  d.scale = static_cast<BYTE>(scale);
  // The sign comes from the text alone, so "-0" would give a zero with its sign bit set.
  d.sign = text[0] == '-' ? DECIMAL_NEG : 0;
  // Word 2 holds bits 64 to 95 of the mantissa, and Low64 the bits below them.
  d.Hi32 = mantissa.Word(2);
  d.Lo64 = mantissa.Low64();
  return d;
}

// A DECIMAL written back the same way, its scale kept.
std::string Text(const DECIMAL& d) {
  std::string digits = WideUint::FromParts(d.Hi32, d.Lo64).ToDecimal();
  // Pads with zeros until one digit stands before the point. Mantissa 5 with scale 4 gets four
  // zeros, "00005", and the next step makes it "0.0005".
  if (digits.size() <= d.scale) digits.insert(0, d.scale + 1 - digits.size(), '0');
  if (d.scale > 0) digits.insert(digits.size() - d.scale, ".");
  // The sign is printed even for a zero mantissa, so an expected "0.0" also proves that the sign
  // bit is clear.
  return (d.sign & DECIMAL_NEG ? "-" : "") + digits;
}

// No table expects 777 as a result, so finding it afterwards means nothing was written.
const CY kUntouched = Cy(777);

TEST(Currency, LayoutMatchesThePlatform) {
  // The halves differ, so swapping Lo and Hi would be noticed.
  CY cy = Cy(0x0000000100000002LL);
  EXPECT_EQ(cy.Lo, 2u);
  EXPECT_EQ(cy.Hi, 1);
  EXPECT_EQ(offsetof(DECIMAL, scale), 2u);
  EXPECT_EQ(offsetof(DECIMAL, sign), 3u);
  EXPECT_EQ(offsetof(DECIMAL, Hi32), 4u);
  EXPECT_EQ(offsetof(DECIMAL, Lo64), 8u);
}

// The tie is judged on the scaled double, not on the decimal literal: 0.00025 scales to 2.5 and
// gives 2, while 0.00015 lands just under 1.5 and gives 1. The lower limit, -2^63, is accepted
// because a double holds it exactly; its positive counterpart 2^63 is one past kMax. NaN and
// infinity count as overflow.
TEST(Currency, FromDoubleScalesThenRoundsHalfToEven) {
  struct Case {
    double in;
    HRESULT hr;
    std::int64_t raw;
  } cases[] = {
      {1.23456, S_OK, 12346},
      {2.5, S_OK, 25000},
      {0.00005, S_OK, 0},  // ties go to the even ten-thousandth
      {0.00025, S_OK, 2},
      {0.00035, S_OK, 4},
      {0.00045, S_OK, 4},
      {1.00025, S_OK, 10002},
      {1.00035, S_OK, 10004},
      {0.12345, S_OK, 1234},
      {123.45675, S_OK, 1234568},
      {-0.00025, S_OK, -2},
      {-0.00035, S_OK, -4},
      {-1.00025, S_OK, -10002},
      {-2.4999, S_OK, -24999},
      {0.00015, S_OK, 1},  // 0.00015 × 10000 is just below 1.5 in double
      {-922337203685477.5808, S_OK, kMin},
      {922337203685477.5807, DISP_E_OVERFLOW, 0},  // scales to 2^63
      {1e15, DISP_E_OVERFLOW, 0},
      {-1e15, DISP_E_OVERFLOW, 0},
      {std::numeric_limits<double>::quiet_NaN(), DISP_E_OVERFLOW, 0},
      {std::numeric_limits<double>::infinity(), DISP_E_OVERFLOW, 0},
  };
  for (const Case& c : cases) {
    CY out = kUntouched;
    EXPECT_EQ(VarCyFromR8(c.in, &out), c.hr) << c.in;
    EXPECT_EQ(out.int64, c.hr == S_OK ? c.raw : kUntouched.int64) << c.in;
  }
}

// Each row runs both operations, so one pair can overflow in one and fit in the other: kMax and
// kMin add up to -1, but their difference is out of range.
TEST(Currency, SumAndDifferenceAreExactAndCheckOverflow) {
  struct Case {
    std::int64_t a, b;
    HRESULT add_hr;
    std::int64_t sum;
    HRESULT sub_hr;
    std::int64_t difference;
  } cases[] = {
      {12345, 10001, S_OK, 22346, S_OK, 2344},
      {-12345, 10001, S_OK, -2344, S_OK, -22346},
      {kMax, 1, DISP_E_OVERFLOW, 0, S_OK, kMax - 1},
      {kMin, 1, S_OK, kMin + 1, DISP_E_OVERFLOW, 0},
      {kMin, -1, DISP_E_OVERFLOW, 0, S_OK, kMin + 1},
      {kMax, kMin, S_OK, -1, DISP_E_OVERFLOW, 0},
  };
  for (const Case& c : cases) {
    CY out = kUntouched;
    EXPECT_EQ(VarCyAdd(Cy(c.a), Cy(c.b), &out), c.add_hr) << c.a << " + " << c.b;
    EXPECT_EQ(out.int64, c.add_hr == S_OK ? c.sum : kUntouched.int64);
    // Without this reset a failing subtraction would be compared against the sum left by the line
    // above.
    out = kUntouched;
    EXPECT_EQ(VarCySub(Cy(c.a), Cy(c.b), &out), c.sub_hr) << c.a << " - " << c.b;
    EXPECT_EQ(out.int64, c.sub_hr == S_OK ? c.difference : kUntouched.int64);
  }
}

// Two raw values multiply to eight decimals and are then divided by 10000: 12345 × 12345 =
// 152399025, or 15239.9025, rounds to 15240. The kMax × 10000 row needs an intermediate wider than
// 64 bits although its result fits. With 25000 the remainder is an exact half and goes to 2; with
// 25001 it is above half and goes to 3.
TEST(Currency, ProductRoundsHalfToEvenAtTheFourthDecimal) {
  struct Case {
    std::int64_t a, b;
    HRESULT hr;
    std::int64_t product;
  } cases[] = {
      {12345, 12345, S_OK, 15240},  // 1.52399025
      {15000, 1, S_OK, 2},          // 0.00015 -> 0.0002
      {25000, 1, S_OK, 2},          // 0.00025 -> 0.0002
      {-15000, 1, S_OK, -2},
      {-25000, 1, S_OK, -2},
      {25001, 1, S_OK, 3},
      {-25001, 1, S_OK, -3},
      {kMax, 10000, S_OK, kMax},
      {kMin, 10000, S_OK, kMin},
      {kMin, -10000, DISP_E_OVERFLOW, 0},
      {9223372036854770000, 20000, DISP_E_OVERFLOW, 0},
  };
  for (const Case& c : cases) {
    CY out = kUntouched;
    EXPECT_EQ(VarCyMul(Cy(c.a), Cy(c.b), &out), c.hr) << c.a << " * " << c.b;
    EXPECT_EQ(out.int64, c.hr == S_OK ? c.product : kUntouched.int64) << c.a << " * " << c.b;
  }
  CY out = kUntouched;
  // The right operand is a plain integer, so nothing is divided by 10000 here and no rounding
  // arises.
  EXPECT_EQ(VarCyMulI4(Cy(-12345), 3, &out), S_OK);
  EXPECT_EQ(out.int64, -37035);
  // kMax / 2 + 1 is 2^62, and doubling it gives 2^63, the first value that does not fit. The
  // output must still hold the previous product.
  EXPECT_EQ(VarCyMulI4(Cy(kMax / 2 + 1), 2, &out), DISP_E_OVERFLOW);
  EXPECT_EQ(out.int64, -37035);
}

TEST(Currency, WholeNumbersAndDoublesOut) {
  CY out;
  // Written as a subtraction because 2147483648 does not fit an int, so the minus sign would apply
  // to a wider type.
  ASSERT_EQ(VarCyFromI4(-2147483647 - 1, &out), S_OK);
  EXPECT_EQ(out.int64, -21474836480000);
  double d = 0;
  ASSERT_EQ(VarR8FromCy(Cy(-12345), &d), S_OK);
  EXPECT_EQ(d, -1.2345);
  float f = 0;
  ASSERT_EQ(VarR4FromCy(Cy(15000), &f), S_OK);
  EXPECT_EQ(f, 1.5f);
  ASSERT_EQ(VarCyFromR4(0.5f, &out), S_OK);
  EXPECT_EQ(out.int64, 5000);
}

// The range applies to the rounded value: -0.5 becomes 0 and passes, -0.6 becomes -1 and fails.
// 65535.5 is a tie whose even neighbour is 65536, hence the overflow.
TEST(Currency, UnsignedShortFromFloat) {
  struct Case {
    float in;
    HRESULT hr;
    USHORT out;
  } cases[] = {
      {2.5f, S_OK, 2},       {3.5f, S_OK, 4},     {-0.5f, S_OK, 0},
      {65535.4f, S_OK, 65535}, {65535.5f, DISP_E_OVERFLOW, 0}, {-0.6f, DISP_E_OVERFLOW, 0},
  };
  for (const Case& c : cases) {
    USHORT out = 99;
    EXPECT_EQ(VarUI2FromR4(c.in, &out), c.hr) << c.in;
    EXPECT_EQ(out, c.hr == S_OK ? c.out : 99) << c.in;
  }
}

TEST(Decimal, FromCyAndIntegerKeepTheirScale) {
  DECIMAL d;
  ASSERT_EQ(VarDecFromCy(Cy(-12345), &d), S_OK);
  EXPECT_EQ(Text(d), "-1.2345");
  // The magnitude of kMin is 2^63, which has no positive int64, so a plain signed negation could
  // not produce it.
  ASSERT_EQ(VarDecFromCy(Cy(kMin), &d), S_OK);
  EXPECT_EQ(Text(d), "-922337203685477.5808");
  ASSERT_EQ(VarDecFromI4(-7, &d), S_OK);
  EXPECT_EQ(Text(d), "-7");
}

// Any non-zero digit beyond the half breaks the tie: 1.23445 gives 12344, but 1.234450001 gives
// 12345. The range is tested after rounding, which is why 922337203685477.58074 still yields kMax.
TEST(Decimal, ToCyRoundsHalfToEvenAndChecksTheRange) {
  struct Case {
    const char* in;
    HRESULT hr;
    std::int64_t raw;
  } cases[] = {
      {"1.23445", S_OK, 12344},
      {"1.23455", S_OK, 12346},
      {"1.234450001", S_OK, 12345},
      {"-1.23445", S_OK, -12344},
      {"-1.23455", S_OK, -12346},
      {"0.00005", S_OK, 0},
      {"12", S_OK, 120000},
      {"3.3333333333333333333333333333", S_OK, 33333},
      {"922337203685477.5807", S_OK, kMax},
      {"922337203685477.58074", S_OK, kMax},
      {"922337203685477.5808", DISP_E_OVERFLOW, 0},
      {"-922337203685477.5808", S_OK, kMin},
      {"-922337203685477.5809", DISP_E_OVERFLOW, 0},
      {"79228162514264337593543950335", DISP_E_OVERFLOW, 0},
  };
  for (const Case& c : cases) {
    CY out = kUntouched;
    const DECIMAL d = Dec(c.in);
    EXPECT_EQ(VarCyFromDec(&d, &out), c.hr) << c.in;
    EXPECT_EQ(out.int64, c.hr == S_OK ? c.raw : kUntouched.int64) << c.in;
  }
}

// Rounding happens in two stages, first to 15 digits, then to 28 decimals. 1.5e-28 is a tie at the
// 28th decimal and becomes 2e-28; 1e-30 becomes zero but keeps scale 28. 1e29 is above the 96-bit
// limit of about 7.9e28.
TEST(Decimal, FromDoubleKeepsFifteenSignificantDigits) {
  struct Case {
    double in;
    HRESULT hr;
    const char* out;
  } cases[] = {
      {0.1, S_OK, "0.1"},
      {1.23456, S_OK, "1.23456"},
      {-2.5, S_OK, "-2.5"},
      {1.0 / 3.0, S_OK, "0.333333333333333"},
      {2.0 / 3.0, S_OK, "0.666666666666667"},
      {123456789012345678.0, S_OK, "123456789012346000"},
      {1e20, S_OK, "100000000000000000000"},
      {0.0, S_OK, "0"},
      {1.5e-28, S_OK, "0.0000000000000000000000000002"},
      {1e-30, S_OK, "0.0000000000000000000000000000"},
      {1e29, DISP_E_OVERFLOW, ""},
      {-1e29, DISP_E_OVERFLOW, ""},
      {std::numeric_limits<double>::quiet_NaN(), DISP_E_OVERFLOW, ""},
  };
  for (const Case& c : cases) {
    DECIMAL d = Dec("9");
    EXPECT_EQ(VarDecFromR8(c.in, &d), c.hr) << c.in;
    EXPECT_EQ(Text(d), c.hr == S_OK ? c.out : "9") << c.in;
  }
}

TEST(Decimal, ToDouble) {
  double out = 0;
  const DECIMAL tenth = Dec("0.1");
  ASSERT_EQ(VarR8FromDec(&tenth, &out), S_OK);
  EXPECT_EQ(out, 0.1);
  const DECIMAL negative = Dec("-1234.5678");
  ASSERT_EQ(VarR8FromDec(&negative, &out), S_OK);
  EXPECT_EQ(out, -1234.5678);
  // 2^96 - 1 is not representable as a double; both the conversion and the literal below must
  // round to the same neighbour, 2^96.
  const DECIMAL largest = Dec("79228162514264337593543950335");
  ASSERT_EQ(VarR8FromDec(&largest, &out), S_OK);
  EXPECT_EQ(out, 79228162514264337593543950335.0);
}

// The expected text includes the scale, so "0.15000" and "0.15" are different results. It is
// ignored when hr is a failure.
struct DecCase {
  const char* a;
  const char* b;
  HRESULT hr;
  const char* out;
};

// Runs a binary DECIMAL function over the rows, with "9" as the marker in the output. The name
// serves only to make failure messages readable.
template <typename Operation>
void CheckDecimals(Operation operation, const char* name, std::initializer_list<DecCase> cases) {
  for (const DecCase& c : cases) {
    const DECIMAL a = Dec(c.a);
    const DECIMAL b = Dec(c.b);
    DECIMAL out = Dec("9");
    EXPECT_EQ(operation(&a, &b, &out), c.hr) << c.a << name << c.b;
    EXPECT_EQ(Text(out), c.hr == S_OK ? c.out : "9") << c.a << name << c.b;
  }
}

// The quotient starts from the difference of the scales (1.00 / 1 keeps two decimals) and gains
// only the decimals it needs, so 10 / 4 is 2.5. 1000 / 3 stops at 26 decimals because one more
// digit would exceed 96 bits. A zero divisor is reported even when the dividend is zero.
TEST(Decimal, Quotient) {
  CheckDecimals(VarDecDiv, " / ",
                {
                    {"1", "3", S_OK, "0.3333333333333333333333333333"},
                    {"2", "3", S_OK, "0.6666666666666666666666666667"},
                    {"-2", "3", S_OK, "-0.6666666666666666666666666667"},
                    {"10", "4", S_OK, "2.5"},
                    {"10.0000", "2.0000", S_OK, "5"},
                    {"1.00", "1", S_OK, "1.00"},
                    {"-1", "-8", S_OK, "0.125"},
                    {"1000", "3", S_OK, "333.33333333333333333333333333"},
                    {"1", "0.0000000000000000000000000001", S_OK, "10000000000000000000000000000"},
                    {"79228162514264337593543950335", "0.1", DISP_E_OVERFLOW, ""},
                    {"79228162514264337593543950335", "7", S_OK, "11318308930609191084791992905"},
                    {"1", "0", DISP_E_DIVBYZERO, ""},
                    {"0", "0.0000", DISP_E_DIVBYZERO, ""},
                    {"0", "5", S_OK, "0"},
                });
}

// Scales add up, so 1.5000 × 0.1 has five decimals. Past 28 the product is rounded: 15 at scale 29
// is 1.5 units of the last place and gives 2, and 25 gives 2 as well. In the last row the mantissa
// outgrows 96 bits, and dropping its trailing zero makes it fit again.
TEST(Decimal, Product) {
  CheckDecimals(VarDecMul, " * ",
                {
                    {"1.5000", "0.1", S_OK, "0.15000"},
                    {"-1.5", "0.1", S_OK, "-0.15"},
                    {"-1.5", "-0.1", S_OK, "0.15"},
                    {"0.1", "3.3333333333333333333333333333", S_OK, "0.3333333333333333333333333333"},
                    {"0.0000000000000025", "0.00000000000001", S_OK, "0.0000000000000000000000000000"},
                    {"0.0000000000000035", "0.00000000000001", S_OK, "0.0000000000000000000000000000"},
                    {"0.0000000000000015", "0.0000000000001", S_OK, "0.0000000000000000000000000002"},
                    {"0.0000000000000025", "0.0000000000001", S_OK, "0.0000000000000000000000000002"},
                    {"79228162514264337593543950335", "1", S_OK, "79228162514264337593543950335"},
                    {"79228162514264337593543950335", "1.1", DISP_E_OVERFLOW, ""},
                    {"39614081257132168796771975168", "2", DISP_E_OVERFLOW, ""},
                    {"7922816251426433759354395033.5", "10", S_OK, "79228162514264337593543950335"},
                });
}

// When aligned operands need more than 96 bits, decimals are rounded away: a limit ending in 334
// plus 0.5 ties back to the even 334, while 335 plus 0.5 would round up to 2^96 and overflows.
TEST(Decimal, SumAndDifference) {
  CheckDecimals(VarDecAdd, " + ",
                {
                    {"0.1", "0.2", S_OK, "0.3"},
                    {"1.5", "-3", S_OK, "-1.5"},
                    {"-1.5", "1.5", S_OK, "0.0"},
                    {"79228162514264337593543950334", "0.4", S_OK, "79228162514264337593543950334"},
                    {"79228162514264337593543950334", "0.5", S_OK, "79228162514264337593543950334"},
                    {"79228162514264337593543950334", "0.6", S_OK, "79228162514264337593543950335"},
                    {"79228162514264337593543950335", "0.5", DISP_E_OVERFLOW, ""},
                    {"79228162514264337593543950335", "1", DISP_E_OVERFLOW, ""},
                });
  CheckDecimals(VarDecSub, " - ",
                {
                    {"1", "3", S_OK, "-2"},
                    {"-1", "-3", S_OK, "2"},
                    {"-79228162514264337593543950335", "1", DISP_E_OVERFLOW, ""},
                });
}

// The quotient of two amounts the way the money code takes it: both to
// DECIMAL, divide, back to CY.
TEST(Decimal, QuotientOfAmountsThroughDecimal) {
  // Both operands have scale 4, which cancels in the division. kMax / 0.5 fits a DECIMAL, so that
  // row's overflow comes from the conversion back to CY.
  struct Case {
    std::int64_t a, b;
    HRESULT hr;
    std::int64_t quotient;
  } cases[] = {
      {100000, 30000, S_OK, 33333},
      {20000, 30000, S_OK, 6667},
      {-20000, 30000, S_OK, -6667},
      {1, 20000, S_OK, 0},   // 0.00005 -> 0
      {3, 20000, S_OK, 2},   // 0.00015 -> 0.0002
      {kMax, 5000, DISP_E_OVERFLOW, 0},
      {10000, 0, DISP_E_DIVBYZERO, 0},
  };
  for (const Case& c : cases) {
    DECIMAL a, b, q;
    ASSERT_EQ(VarDecFromCy(Cy(c.a), &a), S_OK);
    ASSERT_EQ(VarDecFromCy(Cy(c.b), &b), S_OK);
    CY out = kUntouched;
    HRESULT hr = VarDecDiv(&a, &b, &q);
    // Converts only after a successful division, so a zero divisor's code reaches the check and q
    // is not read unset.
    if (SUCCEEDED(hr)) hr = VarCyFromDec(&q, &out);
    EXPECT_EQ(hr, c.hr) << c.a << " / " << c.b;
    EXPECT_EQ(out.int64, c.hr == S_OK ? c.quotient : kUntouched.int64) << c.a << " / " << c.b;
  }
}

// 29 is the first scale past the limit; the remaining fields are valid, so only the scale can
// cause the refusal.
TEST(Decimal, RefusesAScaleAboveTwentyEight) {
  DECIMAL bad = Dec("1");
  bad.scale = 29;
  CY cy;
  double d;
  DECIMAL out;
  EXPECT_EQ(VarCyFromDec(&bad, &cy), E_INVALIDARG);
  EXPECT_EQ(VarR8FromDec(&bad, &d), E_INVALIDARG);
  EXPECT_EQ(VarDecMul(&bad, &bad, &out), E_INVALIDARG);
  EXPECT_EQ(VarDecDiv(&bad, &bad, &out), E_INVALIDARG);
  EXPECT_EQ(VarDecAdd(&bad, &bad, &out), E_INVALIDARG);
  EXPECT_EQ(VarDecFromCy(cy, nullptr), E_POINTER);
}

std::string TextOf(std::int64_t raw) {
  BSTR text = nullptr;
  // "failed" matches no expected amount, so an error shows up as a text mismatch.
  if (VarBstrFromCy(Cy(raw), 1033, LOCALE_NOUSEROVERRIDE, &text) != S_OK) return "failed";
  std::string result = vq::platform::Cp1252FromBstr(text);
  SysFreeString(text);
  return result;
}

TEST(Currency, TextDropsTrailingZerosAndIgnoresTheLocale) {
  // A toolkit may have set a locale with ',' as decimal point.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string that the pointer refers to.
  const std::string saved = previous != nullptr ? previous : "C";
  std::setlocale(LC_ALL, "pt_BR.UTF-8");
  struct Case {
    std::int64_t raw;
    const char* text;
  } cases[] = {
      {15000, "1.5"},
      {120000, "12"},
      {0, "0"},
      {-5000, "-0.5"},
      {1, "0.0001"},
      {10100, "1.01"},
      {12345678, "1234.5678"},
      {123456789000000, "12345678900"},
      {kMax, "922337203685477.5807"},
      {kMin, "-922337203685477.5808"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextOf(c.raw), c.text);
  // Repeats the double conversions under this locale, since one that went through locale-aware
  // text would stumble over the decimal point.
  DECIMAL d;
  ASSERT_EQ(VarDecFromR8(1.5, &d), S_OK);
  EXPECT_EQ(Text(d), "1.5");
  double back = 0;
  ASSERT_EQ(VarR8FromDec(&d, &back), S_OK);
  EXPECT_EQ(back, 1.5);
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
