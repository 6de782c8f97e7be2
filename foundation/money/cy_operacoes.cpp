/*
 * Does arithmetic and comparisons on currency amounts held as 64-bit counts of ten-thousandths.
 * The named functions pass on the platform's result code, while the operators drop it and keep
 * only the value. Operators with a double in a sum, difference or comparison convert it and then
 * use the CY form; quotients and products with a double go through DECIMAL and come back to CY as
 * the last step. The compound assignments are built on the binary operators, so both forms round
 * and fail alike.
 */
#include "foundation/money/cy_operacoes.h"

#include <cstdint>

namespace {

constexpr CY kZero = {.int64 = 0};

using Operacao = HRESULT (*)(const DECIMAL*, const DECIMAL*, DECIMAL*);

// a op b on DECIMAL, back to CY; 0 unless every step succeeds.
HRESULT ViaDecimal(const DECIMAL& a, const DECIMAL& b, Operacao operacao, CY* resultado) {
  *resultado = kZero;
  DECIMAL r{};
  HRESULT hr = operacao(&a, &b, &r);
  // The conversion writes here first, so whatever a failed one leaves behind never reaches the
  // caller.
  CY convertido = kZero;
  // This is where the result is brought to four decimals: 1 / 3 becomes 0.3333, the count 3333. A
  // value that fits DECIMAL can still be too large for CY and fail here.
  if (SUCCEEDED(hr)) hr = VarCyFromDec(&r, &convertido);
  if (SUCCEEDED(hr)) *resultado = convertido;
  return hr;
}

// Two overloads of one name let the template below take a CY or a double on either side.
HRESULT Decimal(CY valor, DECIMAL* d) { return VarDecFromCy(valor, d); }
HRESULT Decimal(double valor, DECIMAL* d) { return VarDecFromR8(valor, d); }

// The operands keep their order, which matters for a division: a is the dividend and b the
// divisor.
template <typename A, typename B>
HRESULT OperaViaDecimal(A a, B b, Operacao operacao, CY* resultado) {
  *resultado = kZero;
  DECIMAL da{};
  DECIMAL db{};
  HRESULT hr = Decimal(a, &da);
  if (SUCCEEDED(hr)) hr = Decimal(b, &db);
  // The caller's result is already 0 at this point, so an operand that does not convert gives 0
  // along with the failing code.
  if (FAILED(hr)) return hr;
  return ViaDecimal(da, db, operacao, resultado);
}

// Runs a building block on behalf of an operator and drops its HRESULT. Starting from 0 makes 0
// the answer when the block fails without writing.
template <typename Funcao>
CY Resultado(Funcao funcao) {
  CY r = kZero;
  funcao(&r);
  return r;
}

}  // namespace

HRESULT SomaCY(CY a, CY b, CY* resultado) { return VarCyAdd(a, b, resultado); }
HRESULT SubtraiCY(CY a, CY b, CY* resultado) { return VarCySub(a, b, resultado); }
HRESULT MultiplicaCY(CY a, CY b, CY* resultado) { return VarCyMul(a, b, resultado); }

HRESULT DivideCY(CY a, CY b, CY* resultado) {
  return OperaViaDecimal(a, b, VarDecDiv, resultado);
}
HRESULT MultiplicaCYDouble(CY a, double b, CY* resultado) {
  return OperaViaDecimal(a, b, VarDecMul, resultado);
}
HRESULT DivideCYDouble(CY a, double b, CY* resultado) {
  return OperaViaDecimal(a, b, VarDecDiv, resultado);
}
HRESULT DivideDoubleCY(double a, CY b, CY* resultado) {
  return OperaViaDecimal(a, b, VarDecDiv, resultado);
}

// Rounds to four decimals: 1.23456 gives the count 12346.
CY CYdeDouble(double valor) {
  return Resultado([&](CY* r) { VarCyFromR8(valor, r); });
}

CY operator+(const CY& a, const CY& b) {
  // A sum that fits is the plain sum (what VarCyAdd gives too); only an
  // overflow takes the platform's way, to its 0.
  CY soma;
  if (!__builtin_add_overflow(a.int64, b.int64, &soma.int64)) return soma;
  return Resultado([&](CY* r) { SomaCY(a, b, r); });
}
// The double is rounded before the addition, so adding 0.00004 adds nothing.
CY operator+(const CY& a, const double& b) { return a + CYdeDouble(b); }
CY operator+(const double& a, const CY& b) { return CYdeDouble(a) + b; }
CY operator+(const CY& a) { return a; }

CY operator-(const CY& a, const CY& b) {
  CY diferenca;
  // The builtin detects overflow without the undefined behaviour of a signed one; only then is the
  // platform function called.
  if (!__builtin_sub_overflow(a.int64, b.int64, &diferenca.int64)) return diferenca;
  return Resultado([&](CY* r) { SubtraiCY(a, b, r); });
}
CY operator-(const CY& a, const double& b) { return a - CYdeDouble(b); }
CY operator-(const double& a, const CY& b) { return CYdeDouble(a) - b; }
CY operator-(const CY& a) {
  CY r;
  // Negating in unsigned arithmetic wraps around, so the smallest amount, which has no positive
  // counterpart, gives itself instead of undefined behaviour.
  r.int64 = static_cast<LONGLONG>(0u - static_cast<std::uint64_t>(a.int64));
  return r;
}

CY operator*(const CY& a, const CY& b) {
  return Resultado([&](CY* r) { MultiplicaCY(a, b, r); });
}
// Here the double keeps its decimals beyond the fourth: 2.5 * 0.00004 gives 0.0001, where
// converting the factor to CY first would give 0.
CY operator*(const CY& a, const double& b) {
  return Resultado([&](CY* r) { MultiplicaCYDouble(a, b, r); });
}
// Swapping the operands is fine for a product; a quotient needs its own function for a double
// dividend.
CY operator*(const double& a, const CY& b) { return b * a; }

CY operator/(const CY& a, const CY& b) {
  return Resultado([&](CY* r) { DivideCY(a, b, r); });
}
CY operator/(const CY& a, const double& b) {
  return Resultado([&](CY* r) { DivideCYDouble(a, b, r); });
}
CY operator/(const double& a, const CY& b) {
  return Resultado([&](CY* r) { DivideDoubleCY(a, b, r); });
}

bool operator==(const CY& a, const CY& b) { return a.int64 == b.int64; }
bool operator!=(const CY& a, const CY& b) { return a.int64 != b.int64; }
bool operator<(const CY& a, const CY& b) { return a.int64 < b.int64; }
bool operator>(const CY& a, const CY& b) { return a.int64 > b.int64; }
bool operator<=(const CY& a, const CY& b) { return a.int64 <= b.int64; }
bool operator>=(const CY& a, const CY& b) { return a.int64 >= b.int64; }
// The double form of each comparison sees the converted value, so a double beyond the CY range
// compares as 0: an amount of 1 is greater than 1e300.
bool operator==(const CY& a, const double& b) { return a == CYdeDouble(b); }
bool operator!=(const CY& a, const double& b) { return a != CYdeDouble(b); }
bool operator<(const CY& a, const double& b) { return a < CYdeDouble(b); }
bool operator>(const CY& a, const double& b) { return a > CYdeDouble(b); }
bool operator<=(const CY& a, const double& b) { return a <= CYdeDouble(b); }
bool operator>=(const CY& a, const double& b) { return a >= CYdeDouble(b); }
bool operator==(const double& a, const CY& b) { return CYdeDouble(a) == b; }
bool operator!=(const double& a, const CY& b) { return CYdeDouble(a) != b; }
bool operator<(const double& a, const CY& b) { return CYdeDouble(a) < b; }
bool operator>(const double& a, const CY& b) { return CYdeDouble(a) > b; }
bool operator<=(const double& a, const CY& b) { return CYdeDouble(a) <= b; }
bool operator>=(const double& a, const CY& b) { return CYdeDouble(a) >= b; }

// The new value is complete before it is stored. When the operation fails, a becomes 0 and its
// former value is lost.
CY& operator+=(CY& a, const CY& b) { return a = a + b; }
CY& operator+=(CY& a, const double& b) { return a = a + b; }
CY& operator-=(CY& a, const CY& b) { return a = a - b; }
CY& operator-=(CY& a, const double& b) { return a = a - b; }
CY& operator*=(CY& a, const CY& b) { return a = a * b; }
CY& operator*=(CY& a, const double& b) { return a = a * b; }
CY& operator/=(CY& a, const CY& b) { return a = a / b; }
CY& operator/=(CY& a, const double& b) { return a = a / b; }
