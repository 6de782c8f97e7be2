#include "platform/currency.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/bstr.h"
#include "platform/wide_uint.h"

using vq::platform::WideUint;

namespace {

__extension__ using Int128 = __int128;

constexpr int kMaxScale = 28;
constexpr int kMantissaBits = 96;
constexpr std::int64_t kCyScale = 10000;
constexpr int kCyDecimals = 4;

// --- rounding half to even -------------------------------------------------

// n / d rounded half to even. REQUIRES: d > 0.
Int128 DivideHalfEven(Int128 n, Int128 d) {
  Int128 q = n / d;
  const Int128 r = n % d;
  const Int128 twice = (r < 0 ? -r : r) * 2;
  if (twice > d || (twice == d && (q & 1) != 0)) q += n < 0 ? -1 : 1;
  return q;
}

// x rounded half to even to a whole number (exact: no rounding mode involved).
double RoundHalfEven(double x) {
  const double low = std::floor(x);
  const double diff = x - low;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(low, 2.0) != 0.0)) return low + 1.0;
  return low;
}

// Drops decimal digits off the end of a magnitude while remembering what the
// rounding half to even needs: the last digit dropped and whether any other
// dropped digit was not zero.
class DigitDropper {
 public:
  explicit DigitDropper(const WideUint& value, bool inexact = false) : kept_(value), sticky_(inexact) {}

  void Drop() {
    sticky_ = sticky_ || last_ != 0;
    last_ = kept_.DivideBy(10);
    ++dropped_;
  }
  // Up to nine digits a division: the same as dropping them one at a time.
  void Drop(int count) {
    while (count > 0) {
      const int k = std::min(count, 9);
      std::uint32_t below = 1;  // 10^(k-1)
      for (int i = 1; i < k; ++i) below *= 10;
      const std::uint32_t rest = kept_.DivideBy(below * 10);
      sticky_ = sticky_ || last_ != 0 || rest % below != 0;
      last_ = rest / below;
      dropped_ += k;
      count -= k;
    }
  }
  int dropped() const { return dropped_; }

  // The kept digits rounded half to even by what was dropped.
  WideUint Rounded() const {
    WideUint result = kept_;
    const bool up = last_ > 5 || (last_ == 5 && (sticky_ || (kept_.Word(0) & 1u) != 0));
    if (up) result.AddSmall(1);
    return result;
  }

 private:
  WideUint kept_;
  std::uint32_t last_ = 0;
  bool sticky_;
  int dropped_ = 0;
};

// --- DECIMAL helpers ---------------------------------------------------------

bool IsNegative(const DECIMAL& d) { return (d.sign & DECIMAL_NEG) != 0; }

WideUint MantissaOf(const DECIMAL& d) { return WideUint::FromParts(d.Hi32, d.Lo64); }

bool ValidDecimal(const DECIMAL* d) { return d != nullptr && d->scale <= kMaxScale; }

DECIMAL MakeDecimal(const WideUint& mantissa, int scale, bool negative) {
  DECIMAL d{};
  d.scale = static_cast<BYTE>(scale);
  d.sign = negative && !mantissa.IsZero() ? DECIMAL_NEG : 0;
  d.Hi32 = mantissa.Word(2);
  d.Lo64 = mantissa.Low64();
  return d;
}

// Stores value = mantissa × 10^-scale in *out, rounded half to even to at most
// 28 decimals and 96 bits; inexact says the mantissa was already cut (some
// nonzero digits beyond it). DISP_E_OVERFLOW when even the whole number does
// not fit.
HRESULT StoreDecimal(WideUint mantissa, int scale, bool negative, bool inexact, DECIMAL* out) {
  for (; scale < 0; ++scale) {
    if (!mantissa.MultiplyBy(10) || !mantissa.FitsInBits(kMantissaBits)) return DISP_E_OVERFLOW;
  }
  DigitDropper dropper(mantissa, inexact);
  while (scale - dropper.dropped() > kMaxScale) dropper.Drop();
  // Estimate the digits still to drop from the bit length (10 bits ≈ 3 digits),
  // staying below the exact count, then drop one at a time.
  const int excess_bits = mantissa.BitLength() - kMantissaBits;
  if (excess_bits > 0) dropper.Drop(std::max(0, excess_bits * 3 / 10 - 1 - dropper.dropped()));
  WideUint result = dropper.Rounded();
  while (!result.FitsInBits(kMantissaBits) && scale - dropper.dropped() >= 0) {
    dropper.Drop();
    result = dropper.Rounded();
  }
  if (scale - dropper.dropped() < 0) return DISP_E_OVERFLOW;
  *out = MakeDecimal(result, scale - dropper.dropped(), negative);
  return S_OK;
}

// The value of a DECIMAL as ten-thousandths, rounded half to even.
HRESULT CyFromMantissa(const WideUint& mantissa, int scale, bool negative, CY* out) {
  WideUint raw = mantissa;
  if (scale <= kCyDecimals) {
    raw.MultiplyByPowerOf10(kCyDecimals - scale);  // a 96-bit mantissa × 10^4 cannot pass 320 bits
  } else {
    DigitDropper dropper(mantissa);
    dropper.Drop(scale - kCyDecimals);
    raw = dropper.Rounded();
  }
  const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  if (!raw.FitsInBits(64) || raw.Low64() > limit) return DISP_E_OVERFLOW;
  out->int64 = negative ? static_cast<LONGLONG>(0 - raw.Low64()) : static_cast<LONGLONG>(raw.Low64());
  return S_OK;
}

std::uint64_t Magnitude(std::int64_t v) {
  return v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

HRESULT StoreCy(Int128 raw, CY* out) {
  if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
    return DISP_E_OVERFLOW;
  out->int64 = static_cast<LONGLONG>(raw);
  return S_OK;
}

// A double scaled to ten-thousandths and rounded half to even, as a CY.
HRESULT CyFromDouble(double in, CY* out) {
  const double raw = RoundHalfEven(in * static_cast<double>(kCyScale));
  constexpr double kTwoTo63 = 9223372036854775808.0;
  // Written so that NaN fails too.
  if (!(raw >= -kTwoTo63 && raw < kTwoTo63)) return DISP_E_OVERFLOW;
  out->int64 = static_cast<LONGLONG>(raw);
  return S_OK;
}

}  // namespace

// --- CY ------------------------------------------------------------------------

HRESULT VarCyAdd(CY left, CY right, CY* result) {
  if (result == nullptr) return E_POINTER;
  return StoreCy(Int128{left.int64} + right.int64, result);
}

HRESULT VarCySub(CY left, CY right, CY* result) {
  if (result == nullptr) return E_POINTER;
  return StoreCy(Int128{left.int64} - right.int64, result);
}

HRESULT VarCyMul(CY left, CY right, CY* result) {
  if (result == nullptr) return E_POINTER;
  return StoreCy(DivideHalfEven(Int128{left.int64} * right.int64, kCyScale), result);
}

HRESULT VarCyMulI4(CY left, LONG right, CY* result) {
  if (result == nullptr) return E_POINTER;
  return StoreCy(Int128{left.int64} * right, result);
}

HRESULT VarCyFromI4(LONG in, CY* result) {
  if (result == nullptr) return E_POINTER;
  result->int64 = LONGLONG{in} * kCyScale;
  return S_OK;
}

HRESULT VarCyFromR8(double in, CY* result) {
  if (result == nullptr) return E_POINTER;
  return CyFromDouble(in, result);
}

HRESULT VarCyFromR4(float in, CY* result) {
  if (result == nullptr) return E_POINTER;
  return CyFromDouble(static_cast<double>(in), result);
}

HRESULT VarCyFromDec(const DECIMAL* in, CY* result) {
  if (result == nullptr) return E_POINTER;
  if (!ValidDecimal(in)) return E_INVALIDARG;
  return CyFromMantissa(MantissaOf(*in), in->scale, IsNegative(*in), result);
}

HRESULT VarR8FromCy(CY in, double* result) {
  if (result == nullptr) return E_POINTER;
  *result = static_cast<double>(in.int64) / static_cast<double>(kCyScale);
  return S_OK;
}

HRESULT VarR4FromCy(CY in, float* result) {
  if (result == nullptr) return E_POINTER;
  double value = 0;
  VarR8FromCy(in, &value);
  *result = static_cast<float>(value);
  return S_OK;
}

HRESULT VarUI2FromR4(float in, USHORT* result) {
  if (result == nullptr) return E_POINTER;
  const double whole = RoundHalfEven(static_cast<double>(in));
  if (!(whole >= 0.0 && whole <= 65535.0)) return DISP_E_OVERFLOW;
  *result = static_cast<USHORT>(whole);
  return S_OK;
}

// --- DECIMAL ---------------------------------------------------------------------

HRESULT VarDecFromCy(CY in, DECIMAL* result) {
  if (result == nullptr) return E_POINTER;
  *result = MakeDecimal(WideUint(Magnitude(in.int64)), kCyDecimals, in.int64 < 0);
  return S_OK;
}

HRESULT VarDecFromI4(LONG in, DECIMAL* result) {
  if (result == nullptr) return E_POINTER;
  *result = MakeDecimal(WideUint(Magnitude(in)), 0, in < 0);
  return S_OK;
}

HRESULT VarDecFromR8(double in, DECIMAL* result) {
  if (result == nullptr) return E_POINTER;
  if (!std::isfinite(in)) return DISP_E_OVERFLOW;
  if (in == 0.0) {
    *result = MakeDecimal(WideUint(), 0, false);
    return S_OK;
  }
  // 15 significant digits: d.dddddddddddddde±x
  char text[40];
  const auto written = std::to_chars(text, text + sizeof text, std::fabs(in), std::chars_format::scientific, 14);
  std::uint64_t digits = 0;
  const char* p = text;
  for (; p < written.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  int exponent = 0;
  std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, written.ptr, exponent);
  int scale = 14 - exponent;
  while (digits % 10 == 0) {
    digits /= 10;
    --scale;
  }
  return StoreDecimal(WideUint(digits), scale, in < 0, false, result);
}

HRESULT VarR8FromDec(const DECIMAL* in, double* result) {
  if (result == nullptr) return E_POINTER;
  if (!ValidDecimal(in)) return E_INVALIDARG;
  // Through the decimal text, so that the double is the one nearest the value.
  std::string text = (IsNegative(*in) ? "-" : "") + MantissaOf(*in).ToDecimal() + "e-" + std::to_string(in->scale);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  *result = value;
  return S_OK;
}

HRESULT VarDecAdd(const DECIMAL* left, const DECIMAL* right, DECIMAL* result) {
  if (result == nullptr) return E_POINTER;
  if (!ValidDecimal(left) || !ValidDecimal(right)) return E_INVALIDARG;
  const int scale = std::max(left->scale, right->scale);
  WideUint a = MantissaOf(*left);
  WideUint b = MantissaOf(*right);
  a.MultiplyByPowerOf10(scale - left->scale);  // below 2^96 × 10^28: fits
  b.MultiplyByPowerOf10(scale - right->scale);
  bool negative = IsNegative(*left);
  if (IsNegative(*left) == IsNegative(*right)) {
    a.Add(b);
  } else if (a.Compare(b) >= 0) {
    a.Subtract(b);
  } else {
    b.Subtract(a);
    a = b;
    negative = IsNegative(*right);
  }
  return StoreDecimal(a, scale, negative, false, result);
}

HRESULT VarDecSub(const DECIMAL* left, const DECIMAL* right, DECIMAL* result) {
  if (!ValidDecimal(right)) return E_INVALIDARG;
  DECIMAL negated = *right;
  negated.sign ^= DECIMAL_NEG;
  return VarDecAdd(left, &negated, result);
}

HRESULT VarDecMul(const DECIMAL* left, const DECIMAL* right, DECIMAL* result) {
  if (result == nullptr) return E_POINTER;
  if (!ValidDecimal(left) || !ValidDecimal(right)) return E_INVALIDARG;
  return StoreDecimal(WideUint::Product(MantissaOf(*left), MantissaOf(*right)), left->scale + right->scale,
                      IsNegative(*left) != IsNegative(*right), false, result);
}

HRESULT VarDecDiv(const DECIMAL* left, const DECIMAL* right, DECIMAL* result) {
  if (result == nullptr) return E_POINTER;
  if (!ValidDecimal(left) || !ValidDecimal(right)) return E_INVALIDARG;
  const WideUint divisor = MantissaOf(*right);
  if (divisor.IsZero()) return DISP_E_DIVBYZERO;
  // Quotient with one decimal more than a DECIMAL keeps, so that storing it
  // rounds it once, correctly.
  const int extra = kMaxScale + 1 - left->scale + right->scale;  // 1..57
  WideUint dividend = MantissaOf(*left);
  dividend.MultiplyByPowerOf10(extra);  // below 2^96 × 10^57 < 2^320
  WideUint quotient;
  WideUint remainder;
  WideUint::DivideWithRemainder(dividend, divisor, &quotient, &remainder);
  DECIMAL stored;
  const HRESULT hr =
      StoreDecimal(quotient, kMaxScale + 1, IsNegative(*left) != IsNegative(*right), !remainder.IsZero(), &stored);
  if (FAILED(hr)) return hr;
  // An exact quotient keeps no trailing zeros beyond the operands' own scale difference.
  if (remainder.IsZero()) {
    const int floor_scale = std::max(0, left->scale - right->scale);
    WideUint mantissa = MantissaOf(stored);
    int scale = stored.scale;
    while (scale > floor_scale) {
      WideUint shorter = mantissa;
      if (shorter.DivideBy(10) != 0) break;
      mantissa = shorter;
      --scale;
    }
    stored = MakeDecimal(mantissa, scale, IsNegative(stored));
  }
  *result = stored;
  return S_OK;
}

// --- text ---------------------------------------------------------------------------

HRESULT VarBstrFromCy(CY in, LCID, ULONG, BSTR* result) {
  if (result == nullptr) return E_POINTER;
  const std::uint64_t magnitude = Magnitude(in.int64);
  char text[32];
  char* end = text;
  if (in.int64 < 0) *end++ = '-';
  end = std::to_chars(end, text + sizeof text, magnitude / kCyScale).ptr;
  auto fraction = static_cast<unsigned>(magnitude % kCyScale);
  if (fraction != 0) {
    *end++ = '.';
    for (std::uint32_t unit = kCyScale / 10; fraction != 0; unit /= 10) {
      *end++ = static_cast<char>('0' + fraction / unit);
      fraction %= unit;
    }
  }
  OLECHAR wide[32];
  const auto length = static_cast<UINT>(end - text);
  for (UINT i = 0; i < length; ++i) wide[i] = static_cast<OLECHAR>(text[i]);
  BSTR bstr = SysAllocStringLen(wide, length);
  if (bstr == nullptr) return E_OUTOFMEMORY;
  *result = bstr;
  return S_OK;
}
