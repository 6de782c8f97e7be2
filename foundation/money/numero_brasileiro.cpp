/*
 * Rounds and lays out a decimal number text purely on its characters, so no floating-point step or
 * integer width limits it. FormataNumeroBrasileiro checks the text, rounds the fraction with
 * SomaUm, lets a carry run into the integer digits and trims leading zeros. AgrupaMilhares comes
 * last, because the dots depend on the final number of digits.
 */
#include "foundation/money/numero_brasileiro.h"

#include <algorithm>

namespace {

// An empty text passes too, so "5." and ".5" both count as numbers.
bool SoDigitos(std::string_view texto) {
  return std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Adds one unit to the last digit of a digit text, carrying to the left;
// returns whether the carry ran out of digits.
bool SomaUm(std::string& digitos) {
  for (auto i = digitos.size(); i > 0; --i) {
    if (digitos[i - 1] != '9') {
      ++digitos[i - 1];
      return false;
    }
    digitos[i - 1] = '0';
  }
  // An empty text also ends here, which is how rounding to no decimals hands its carry straight to
  // the integer digits.
  return true;
}

}  // namespace

std::string AgrupaMilhares(std::string_view digitos) {
  std::string texto;
  texto.reserve(digitos.size() + digitos.size() / 3);
  for (std::size_t i = 0; i < digitos.size(); ++i) {
    if (i > 0 && (digitos.size() - i) % 3 == 0) texto += '.';
    texto += digitos[i];
  }
  return texto;
}

std::string FormataNumeroBrasileiro(std::string_view numero, int decimais) {
  if (decimais < 0) return {};
  const bool negativo = !numero.empty() && numero.front() == '-';
  if (negativo) numero.remove_prefix(1);
  const auto ponto = numero.find('.');
  std::string inteiro(numero.substr(0, ponto));
  std::string fracao(ponto == std::string_view::npos ? std::string_view() : numero.substr(ponto + 1));
  if ((inteiro.empty() && fracao.empty()) || !SoDigitos(inteiro) || !SoDigitos(fracao)) return {};

  const auto casas = static_cast<std::size_t>(decimais);
  if (fracao.size() > casas) {
    const bool sobe = fracao[casas] >= '5';
    fracao.resize(casas);
    // "9.995" with 2 decimals: "99" becomes "00", the carry turns "9" into "0", and the "1" put in
    // front gives "10,00".
    if (sobe && SomaUm(fracao) && SomaUm(inteiro)) inteiro.insert(inteiro.begin(), '1');
  }
  fracao.resize(casas, '0');
  // For digits that are all zeros the search gives npos, so min limits the erase to the whole text
  // and the next line puts one "0" back.
  inteiro.erase(0, std::min(inteiro.find_first_not_of('0'), inteiro.size()));
  if (inteiro.empty()) inteiro.push_back('0');

  // Tested after rounding, so "-0.004" with 2 decimals gives "0,00" without a sign.
  const bool zero = inteiro == "0" && fracao.find_first_not_of('0') == std::string::npos;
  std::string texto = negativo && !zero ? "-" : "";
  texto += AgrupaMilhares(inteiro);
  if (casas > 0) texto += ',' + fracao;
  return texto;
}
