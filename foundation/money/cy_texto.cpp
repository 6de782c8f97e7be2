/*
 * Reads amounts from text and writes them as text, using digits and integers without floating
 * point. Reading settles the sign and the number of decimals, brings the digits to four decimals
 * and builds the count digit by digit against a limit. Writing splits the magnitude by 10000 into
 * integer and decimal parts; only the bare digits are taken from the platform's own text.
 */
#include "foundation/money/cy_texto.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace {

constexpr LCID kPortuguesBrasil = 1046;
constexpr std::size_t kMaximoCaracteres = 25;
constexpr std::size_t kCasas = 4;

// The text straight from the amount's magnitude: the integer digits (grouped
// by three when asked), ',' and the four decimals less trailing zeros beyond
// two. Reports write one per amount, so no text goes through the platform's
// wide string on the way.
std::string CYcomoTextoBrasileiro(CY valor, bool milhar) {
  // The magnitude is unsigned because that of the smallest amount, 2^63, does not fit a signed
  // 64-bit value.
  const std::uint64_t magnitude =
      valor.int64 < 0 ? 0u - static_cast<std::uint64_t>(valor.int64) : static_cast<std::uint64_t>(valor.int64);
  char inteiro[24];
  const std::size_t n =
      static_cast<std::size_t>(std::to_chars(inteiro, inteiro + sizeof inteiro, magnitude / 10000).ptr - inteiro);
  // The longest text has a sign, 15 integer digits, 4 points, a comma and 4 decimals: 25
  // characters.
  char texto[48];
  std::size_t t = 0;
  if (valor.int64 < 0) texto[t++] = '-';
  for (std::size_t i = 0; i < n; ++i) {
    // A point goes in where the digits still to come form whole groups of three: with seven
    // digits, before the second and the fifth.
    if (milhar && i > 0 && (n - i) % 3 == 0) texto[t++] = '.';
    texto[t++] = inteiro[i];
  }
  texto[t++] = ',';
  unsigned fracao = static_cast<unsigned>(magnitude % 10000);
  char decimais[kCasas];
  // Filling from the right keeps leading zeros: 500 gives "0500", which is then cut to "05".
  for (std::size_t i = kCasas; i-- > 0; fracao /= 10) decimais[i] = static_cast<char>('0' + fracao % 10);
  std::size_t casas = kCasas;
  while (casas > 2 && decimais[casas - 1] == '0') --casas;
  for (std::size_t i = 0; i < casas; ++i) texto[t++] = decimais[i];
  return std::string(texto, t);
}

}  // namespace

HRESULT TextoComoCY(const char* texto, CY& resultado) {
  std::string t = texto == nullptr ? std::string() : std::string(texto);
  const auto menos = t.find('-');
  const bool negativo = menos != std::string::npos;
  if (negativo) t.erase(menos, 1);
  // The sign is already gone, so it does not use up one of the characters.
  if (t.size() > kMaximoCaracteres) t.resize(kMaximoCaracteres);

  std::size_t decimais = 0;
  const auto virgula = t.rfind(',');
  const auto ponto = t.find('.');
  // A comma takes precedence, which leaves the points as group marks: "1.234,56" has two decimals.
  if (virgula != std::string::npos) {
    decimais = t.size() - virgula - 1;
  } else if (ponto != std::string::npos) {
    decimais = t.size() - ponto - 1;
  }

  std::string digitos;
  for (char c : t) {
    if (c >= '0' && c <= '9') digitos += c;
  }
  if (decimais < kCasas) {
    digitos.append(kCasas - decimais, '0');
  } else {
    // "12,34567" has five decimals, so one digit is dropped and 123456 remains. The minimum keeps
    // the size from going below zero when the text holds fewer digits than there are to drop.
    digitos.resize(digitos.size() - std::min(digitos.size(), decimais - kCasas));
  }

  // The magnitude may reach 2^63 for a negative amount.
  const std::uint64_t limite =
      static_cast<std::uint64_t>(std::numeric_limits<LONGLONG>::max()) + (negativo ? 1 : 0);
  std::uint64_t magnitude = 0;
  bool estourou = false;
  for (char c : digitos) {
    const auto digito = static_cast<std::uint64_t>(c - '0');
    // Testing before the multiplication keeps the magnitude from ever passing the limit or
    // wrapping.
    if (magnitude > (limite - digito) / 10) {
      estourou = true;
      magnitude = limite;
      break;
    }
    magnitude = magnitude * 10 + digito;
  }
  resultado.int64 = static_cast<LONGLONG>(negativo ? 0u - magnitude : magnitude);
  return estourou ? DISP_E_OVERFLOW : S_OK;
}

void CYcomoDigitos(CY valor, char* digitos) {
  vq::platform::UniqueBstr bstr;
  std::string texto;
  if (SUCCEEDED(VarBstrFromCy(valor, kPortuguesBrasil, 0, bstr.receive()))) {
    texto = vq::platform::Cp1252FromBstr(bstr.get());
  }
  // The last character that is neither a digit nor "-" is taken as the decimal separator. "1234,5"
  // shows one decimal and gets three zeros; "-7" has no separator and gets four.
  const auto separador = texto.find_last_not_of("0123456789-");
  const std::size_t mostradas = separador == std::string::npos ? 0 : texto.size() - separador - 1;
  if (mostradas < kCasas) texto.append(kCasas - mostradas, '0');
  std::size_t n = 0;
  for (char c : texto) {
    // The condition keeps one byte free for the terminator.
    if (c >= '0' && c <= '9' && n + 1 < kTamanhoDigitosCY) digitos[n++] = c;
  }
  digitos[n] = '\0';
}

void CYcomoTexto(CY valor, std::string& texto) { texto = CYcomoTextoBrasileiro(valor, false); }

std::string CYcomoTextoMilhar(CY valor) { return CYcomoTextoBrasileiro(valor, true); }
