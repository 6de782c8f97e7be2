// The platform's currency and decimal types and the automation conversions the
// money code computes with.
//
// CY is a signed 64-bit count of ten-thousandths (four implied decimals).
// DECIMAL is a 96-bit unsigned mantissa with a power-of-ten scale 0..28 and a
// sign byte (DECIMAL_NEG). Every function returns S_OK or the platform's
// failure code and writes its result only on success:
//   - a result that does not fit its type gives DISP_E_OVERFLOW;
//   - a division by zero gives DISP_E_DIVBYZERO;
//   - a result with more decimals than its type keeps is rounded half to even
//     (to the 4th decimal for CY, to 28 decimals / 96 bits for DECIMAL).
// Nothing depends on the process locale.
//
// No operators on CY are declared here: the money classes of the foundation
// define their own, and CY values are compared through `int64`.
//
// A null output pointer gives E_POINTER; a null DECIMAL operand, or one with a
// scale above 28, gives E_INVALIDARG.
#pragma once

#include "platform/win_types.h"

using LCID = DWORD;
constexpr DWORD LOCALE_NOUSEROVERRIDE = 0x80000000u;

union CY {
  struct {
    ULONG Lo;
    LONG Hi;
  };
  LONGLONG int64;
};
static_assert(sizeof(CY) == 8);
using CURRENCY = CY;

struct DECIMAL {
  USHORT wReserved;
  BYTE scale;
  BYTE sign;
  ULONG Hi32;
  ULONGLONG Lo64;
};
static_assert(sizeof(DECIMAL) == 16);
constexpr BYTE DECIMAL_NEG = 0x80;

// CY arithmetic (exact, overflow checked).
HRESULT VarCyAdd(CY left, CY right, CY* result);
HRESULT VarCySub(CY left, CY right, CY* result);
// Product of two CY values, rounded half to even to four decimals.
HRESULT VarCyMul(CY left, CY right, CY* result);
HRESULT VarCyMulI4(CY left, LONG right, CY* result);

// Conversions to CY round half to even at the 4th decimal (a double is scaled
// by 10000 in double arithmetic first, as the platform does).
HRESULT VarCyFromI4(LONG in, CY* result);
HRESULT VarCyFromR8(double in, CY* result);
HRESULT VarCyFromR4(float in, CY* result);
HRESULT VarCyFromDec(const DECIMAL* in, CY* result);

HRESULT VarR8FromCy(CY in, double* result);
HRESULT VarR4FromCy(CY in, float* result);
// Rounded half to even to a whole number in 0..65535.
HRESULT VarUI2FromR4(float in, USHORT* result);

// DECIMAL conversions and arithmetic.
HRESULT VarDecFromCy(CY in, DECIMAL* result);     // scale 4
HRESULT VarDecFromI4(LONG in, DECIMAL* result);   // scale 0
// Keeps the double's first 15 significant digits (trailing zeros dropped).
HRESULT VarDecFromR8(double in, DECIMAL* result);
HRESULT VarR8FromDec(const DECIMAL* in, double* result);
HRESULT VarDecAdd(const DECIMAL* left, const DECIMAL* right, DECIMAL* result);
HRESULT VarDecSub(const DECIMAL* left, const DECIMAL* right, DECIMAL* result);
HRESULT VarDecMul(const DECIMAL* left, const DECIMAL* right, DECIMAL* result);
HRESULT VarDecDiv(const DECIMAL* left, const DECIMAL* right, DECIMAL* result);

// The value as text: optional '-', the integer digits, and when the value has
// a fraction '.' and its digits without trailing zeros ("1.5", "12", "-0.25").
// The text never depends on the locale given (no grouping, '.' as decimal
// point). The caller frees *result with SysFreeString.
HRESULT VarBstrFromCy(CY in, LCID lcid, ULONG flags, BSTR* result);
