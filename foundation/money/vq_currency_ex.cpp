/*
 * Keeps a CY value rounded to the object's own decimals and mode. Values assigned to an object
 * pass through Atribui or SetValor(double), and both end in ArredondaValor, which rounds the
 * magnitude in integers and lets ComSinal restore the sign within the 64-bit range. Operators
 * compute on plain CY values and round once, on assignment. Rounding changes the stored value, so
 * digits it removes do not return when the settings are widened later.
 */
#include "foundation/money/vq_currency_ex.h"

#include <cstdint>

#include "foundation/money/numero_brasileiro.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace {

// These numbers are part of the interface: callers pass them as int, and GetArredonda compares
// with 0 directly.
constexpr int kModoMeioAfastado = 0;
constexpr int kModoTrunca = 1;
constexpr int kModoMeioPar = 2;

// This locale writes "." as the decimal separator, which FormataNumeroBrasileiro expects;
// LOCALE_NOUSEROVERRIDE keeps a user's own regional settings out of the text.
constexpr LCID kInglesEstadosUnidos = 1033;
constexpr std::size_t kTamanhoTexto = 100;

// 10^(4 - decimals), decimals 0..4.
constexpr LONGLONG kDivisor[5] = {10000, 1000, 100, 10, 1};

// Brings a rounded magnitude back into the 64-bit range: one step of the
// divisor toward zero when rounding up went past the largest value.
LONGLONG ComSinal(unsigned __int128 magnitude, bool negativo, LONGLONG divisor) {
  // Negative values reach one unit further than positive ones, down to -2^63.
  const unsigned __int128 limite =
      negativo ? static_cast<unsigned __int128>(INT64_MAX) + 1 : INT64_MAX;
  // The largest value rounded up to whole units is 9223372036854780000, past the limit; one
  // divisor of 10000 less gives 9223372036854770000, still a multiple of the divisor.
  if (magnitude > limite) magnitude -= static_cast<unsigned __int128>(divisor);
  const auto m = static_cast<std::uint64_t>(magnitude);
  // Negating in unsigned arithmetic also works for the magnitude 2^63, which has no positive
  // signed counterpart.
  return static_cast<LONGLONG>(negativo ? 0u - m : m);
}

}  // namespace

CVQCurrencyEx::CVQCurrencyEx() : m_valor(CYdeInt64(0)), m_casas(4), m_modo(kModoTrunca) {}

// The delegated constructor sets 0 and the settings first, so a double that does not convert
// leaves a zero value.
CVQCurrencyEx::CVQCurrencyEx(double valor) : CVQCurrencyEx() { SetValor(valor); }

CVQCurrencyEx::CVQCurrencyEx(const CY& valor)
    : m_valor(valor), m_casas(4), m_modo(kModoTrunca) {}

CVQCurrencyEx::CVQCurrencyEx(const CVQCurrencyEx& origem)
    : m_valor(origem.m_valor), m_casas(origem.m_casas), m_modo(origem.m_modo) {}

// The type of the second argument chooses the constructor: true means mode 0 here, while the int 1
// in the next one means truncation.
CVQCurrencyEx::CVQCurrencyEx(bool duas_decimais, bool arredonda, const CVQCurrencyEx& origem)
    : CVQCurrencyEx(duas_decimais, arredonda ? kModoMeioAfastado : kModoTrunca, origem) {}

CVQCurrencyEx::CVQCurrencyEx(bool duas_decimais, int modo, const CVQCurrencyEx& origem)
    : m_valor(origem.m_valor), m_casas(duas_decimais ? 2 : 4), m_modo(modo) {
  ArredondaValor();
}

CVQCurrencyEx& CVQCurrencyEx::Arredonda() {
  ArredondaValor();
  return *this;
}

// Both settings change before the single rounding. Setting two decimals first under truncation
// would cut 1.2351 to 1.23, and a later change of mode could not bring back 1.24.
CVQCurrencyEx& CVQCurrencyEx::SetPrecisao(bool duas_decimais, bool arredonda) {
  m_casas = duas_decimais ? 2 : 4;
  m_modo = arredonda ? kModoMeioAfastado : kModoTrunca;
  return Arredonda();
}

CVQCurrencyEx& CVQCurrencyEx::SetModoArredondamento(int modo) {
  m_modo = modo;
  return Arredonda();
}

CVQCurrencyEx& CVQCurrencyEx::SetCasasDecimais(SHORT casas) {
  if (casas == 0) return SetSemDecimais();
  if (casas == 1 || casas == 2) return SetDuasDecimais();
  return SetQuatroDecimais();
}

CVQCurrencyEx& CVQCurrencyEx::SetSemDecimais() {
  m_casas = 0;
  return Arredonda();
}

CVQCurrencyEx& CVQCurrencyEx::SetDuasDecimais() {
  m_casas = 2;
  return Arredonda();
}

CVQCurrencyEx& CVQCurrencyEx::SetQuatroDecimais() {
  m_casas = 4;
  return *this;
}

CVQCurrencyEx& CVQCurrencyEx::SetArredonda(bool arredonda) {
  m_modo = arredonda ? kModoMeioAfastado : kModoTrunca;
  return Arredonda();
}

// The shared way in for CY values: it replaces the value, leaves the settings alone and rounds by
// them.
CVQCurrencyEx& CVQCurrencyEx::Atribui(const CY& valor) {
  m_valor = valor;
  return Arredonda();
}

CVQCurrencyEx& CVQCurrencyEx::SetValor(const COleCurrency& valor) { return Atribui(valor.m_cur); }

CVQCurrencyEx& CVQCurrencyEx::SetValor(double valor) {
  // A double that does not convert leaves the value as it was.
  VarCyFromR8(valor, &m_valor);
  // This is a second rounding, after the conversion's own to four decimals: 1.23996 arrives as
  // 1.2400, so cutting to two decimals gives 1.24.
  return Arredonda();
}

CVQCurrencyEx& CVQCurrencyEx::SetValor(const CY& valor) { return Atribui(valor); }

CVQCurrencyEx& CVQCurrencyEx::SetValor(const CVQCurrencyEx& valor) {
  return Atribui(valor.m_valor);
}

double CVQCurrencyEx::GetDouble() const {
  double d = 0;
  VarR8FromCy(m_valor, &d);
  return d;
}

// The raw value counts ten-thousandths, so dividing by 100 leaves hundredths; 16 bits hold amounts
// from -327.68 to 327.67.
SHORT CVQCurrencyEx::GetCentesimos() const { return static_cast<SHORT>(m_valor.int64 / 100); }

std::string CVQCurrencyEx::Formata() const {
  vq::platform::UniqueBstr texto;
  if (FAILED(VarBstrFromCy(m_valor, kInglesEstadosUnidos, LOCALE_NOUSEROVERRIDE,
                           texto.receive()))) {
    return "Erro";
  }
  std::string numero = vq::platform::Cp1252FromBstr(texto.get());
  if (numero.size() > kTamanhoTexto) numero.resize(kTamanhoTexto);
  // A value already at its decimals only loses zeros here; one held unrounded under an unknown
  // mode is rounded half away from zero in the text, not in the object.
  std::string formatado = FormataNumeroBrasileiro(numero, m_casas);
  return formatado.size() < kTamanhoTexto ? formatado : std::string();
}

// Taken as a raw CY, 1550 is 0.1550, so the product already includes the division: 200 x 0.1550 =
// 31.
CY CVQCurrencyEx::Percentual(WORD p) const { return m_valor * CYdeInt64(p); }

// Here p is the percentage itself, so the division is explicit: 200 x 15.5 / 100 = 31.
CY CVQCurrencyEx::Percentual(const CY& p) const { return (m_valor * p) / 100.0; }

CY CVQCurrencyEx::Percentual(CVQCurrencyEx p) const { return Percentual(p.m_valor); }

CVQCurrencyEx& CVQCurrencyEx::operator+=(const CY& valor) { return Atribui(m_valor + valor); }
CVQCurrencyEx& CVQCurrencyEx::operator-=(const CY& valor) { return Atribui(m_valor - valor); }
CVQCurrencyEx& CVQCurrencyEx::operator*=(const CY& valor) { return Atribui(m_valor * valor); }
CVQCurrencyEx& CVQCurrencyEx::operator/=(const CY& valor) { return Atribui(m_valor / valor); }
CVQCurrencyEx& CVQCurrencyEx::operator+=(double valor) { return Atribui(m_valor + valor); }
CVQCurrencyEx& CVQCurrencyEx::operator-=(double valor) { return Atribui(m_valor - valor); }
CVQCurrencyEx& CVQCurrencyEx::operator*=(double valor) { return Atribui(m_valor * valor); }
CVQCurrencyEx& CVQCurrencyEx::operator/=(double valor) { return Atribui(m_valor / valor); }

// Splits the magnitude into whole steps of the divisor and a rest, lets the mode decide whether to
// go one step up, and multiplies back. Working on the magnitude makes the modes symmetric around
// zero: -12350 in mode 0 gives -12400, as 12350 gives 12400.
void CVQCurrencyEx::ArredondaValor() {
  // Protects the index into kDivisor.
  if (m_casas < 0 || m_casas > 4) return;
  const LONGLONG divisor = kDivisor[m_casas];
  if (divisor == 1) return;
  const LONGLONG v = m_valor.int64;
  const bool negativo = v < 0;
  // The magnitude (at most 2^63) and the rounded one (at most 2^63 + d) fit
  // 64 unsigned bits: no division of 128.
  const std::uint64_t magnitude = negativo ? 0u - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  const auto d = static_cast<std::uint64_t>(divisor);
  // Each divisor a constant: the compiler multiplies instead of dividing.
  std::uint64_t inteiros, resto;
  switch (m_casas) {
    case 0: inteiros = magnitude / 10000, resto = magnitude % 10000; break;
    case 1: inteiros = magnitude / 1000, resto = magnitude % 1000; break;
    case 2: inteiros = magnitude / 100, resto = magnitude % 100; break;
    default: inteiros = magnitude / 10, resto = magnitude % 10; break;
  }
  if (resto == 0) return;  // already at its decimals, in every mode
  bool sobe = false;
  switch (m_modo) {
    case kModoMeioAfastado:
      // Each divisor above 1 is even, so d / 2 is the exact tie: 12350 with two decimals leaves a
      // rest of 50 and goes up to 12400.
      sobe = resto >= d / 2;
      break;
    case kModoTrunca:
      break;
    case kModoMeioPar:
      // The platform's half to even is defined for no and two decimals only.
      if (m_casas != 0 && m_casas != 2) return;
      // A tie goes up only from an odd count: 12350 has 123 steps and becomes 12400, while 12450
      // has 124 and becomes 12400 too.
      sobe = resto > d / 2 || (resto == d / 2 && inteiros % 2 == 1);
      break;
    default:
      return;
  }
  m_valor.int64 = ComSinal(static_cast<unsigned __int128>((inteiros + (sobe ? 1 : 0)) * d), negativo, divisor);
}

// The operands are copies, so resultado may point to the object passed as a or b. They are reduced
// to CY values, which leaves their settings out; assigning to *resultado then rounds by its own.
void AplicaOperacao(CVQCurrencyEx a, char op, CVQCurrencyEx b, CVQCurrencyEx* resultado) {
  const CY x = a;
  const CY y = b;
  switch (op) {
    case '*':
      *resultado = x * y;
      break;
    case '+':
      *resultado = x + y;
      break;
    case '-':
      *resultado = x - y;
      break;
    case '/':
      *resultado = x / y;
      break;
    default:
      break;
  }
}

void AplicaOperacao(CVQCurrencyEx a, char op, LONG b, CVQCurrencyEx* resultado) {
  CY y;
  y.int64 = 0;
  VarCyFromI4(b, &y);
  // Wrapping y gives four decimals, so the operand is not rounded on its way to the other
  // overload.
  AplicaOperacao(a, op, CVQCurrencyEx(y), resultado);
}
