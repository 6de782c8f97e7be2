#include "foundation/money/cy_conversao.h"

#include <charconv>
#include <string>

HRESULT CYcomoFloat(CY valor, float& resultado) { return VarR4FromCy(valor, &resultado); }
HRESULT CYcomoDouble(CY valor, double& resultado) { return VarR8FromCy(valor, &resultado); }
HRESULT FloatComoCY(float valor, CY& resultado) { return VarCyFromR4(valor, &resultado); }
HRESULT DoubleComoCY(double valor, CY& resultado) { return VarCyFromR8(valor, &resultado); }
HRESULT FloatComoWORD(float valor, WORD& resultado) { return VarUI2FromR4(valor, &resultado); }

void AtribuiCY(CY valor, CVQCurrency& destino) { destino.m_cur = valor; }

double ArredondaDouble(double x, int n) {
  // No double has more than 1074 significant decimals: more change nothing.
  constexpr int kMaiorPrecisao = 1100;
  if (n < 0) n = 6;
  if (n > kMaiorPrecisao) n = kMaiorPrecisao;
  std::string texto(330 + static_cast<std::size_t>(n), '\0');
  const auto escrito =
      std::to_chars(texto.data(), texto.data() + texto.size(), x, std::chars_format::fixed, n);
  if (escrito.ec != std::errc()) return x;
  double lido = x;
  std::from_chars(texto.data(), escrito.ptr, lido);
  return lido;
}

CY ArredondaCY(CY valor, int n) {
  // Below 10^11 the double of an amount lies within 10^-5 of it, and an
  // amount that is not halfway between two of n decimals is at least 10^-4
  // from halfway: its double rounds, prints and reads back to the nearest
  // amount of n decimals (an amount with no more than n decimals to itself).
  // Only the halfway amounts depend on their double's binary error.
  constexpr LONGLONG kLimiteExato = 1000000000000000LL;
  constexpr LONGLONG kPassos[] = {10000, 1000, 100, 10, 1};
  if (n >= 0 && valor.int64 < kLimiteExato && valor.int64 > -kLimiteExato) {
    const LONGLONG passo = kPassos[n > 4 ? 4 : n];
    const LONGLONG resto = valor.int64 % passo;  // with the amount's sign
    if (resto == 0) return valor;
    const LONGLONG dobro = 2 * (resto < 0 ? -resto : resto);
    if (dobro != passo) {
      LONGLONG arredondado = valor.int64 - resto;
      if (dobro > passo) arredondado += valor.int64 < 0 ? -passo : passo;
      CY resultado;
      resultado.int64 = arredondado;
      return resultado;
    }
  }
  double d = 0;
  CYcomoDouble(valor, d);
  CY resultado = valor;
  DoubleComoCY(ArredondaDouble(d, n), resultado);
  return resultado;
}
