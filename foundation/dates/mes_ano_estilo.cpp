/*
 * Turns a month and year into text in one of four layouts and reads such text back. Writing folds
 * the style aliases and widens a short year first, then settles how many digits the year takes,
 * because the room needed depends on it, and only then touches the buffer. Reading cuts the text
 * at the separator, converts two pieces and lets the style say which one is the month. Both
 * directions share the year limits 1848 and 4717.
 */
#include "foundation/dates/mes_ano_estilo.h"

#include <cstdio>
#include <cstring>
#include <string_view>

#include "foundation/dates/mes_ano.h"

namespace {

constexpr WORD kPrimeiroAno = 1848;
constexpr WORD kUltimoAno = 4717;

int EstiloEscrito(int estilo) {
  switch (estilo) {
    case 0:
    case 2:
      return 6;
    case 1:
    case 3:
      return 7;
    case 4:
      return 8;
    case 5:
      return 9;
    default:
      return estilo;
  }
}

// The bounds come out as 1950 and 2049, so 1926 is outside and 1950 inside.
bool ForaDaJanela(WORD ano) { return ano < JanelaAno(50) || ano > JanelaAno(49); }

// One piece of the text, trimmed of blanks and tabs, as a number; false when
// it is empty or holds anything but digits.
bool LeNumero(std::string_view parte, WORD& numero) {
  const auto inicio = parte.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) return false;
  parte = parte.substr(inicio, parte.find_last_not_of(" \t") - inicio + 1);
  unsigned long valor = 0;
  for (char c : parte) {
    if (c < '0' || c > '9') return false;
    // Once the value reaches 100000, further digits are checked but not added, so a long run
    // cannot overflow; the cap of 65535 below then fails the year and month limits.
    if (valor < 100000) valor = valor * 10 + static_cast<unsigned long>(c - '0');
  }
  numero = valor > 0xFFFF ? 0xFFFF : static_cast<WORD>(valor);
  return true;
}

}  // namespace

char* FormataMesAnoEstilo(WORD mes, WORD ano, char* buffer, int tamanho, int estilo,
                          char separador, bool seculo) {
  estilo = EstiloEscrito(estilo);
  const bool conhecido = estilo >= 6 && estilo <= 9;
  // Month 0 skips the window, so an empty month with year 0 prints as 00/00 and not with year
  // 2000.
  if (mes != 0 && ano < 100) ano = JanelaAno(ano);
  const bool quatro_digitos =
      estilo == 7 || estilo == 9 || (seculo && mes != 0 && ForaDaJanela(ano));
  const bool recusado = mes > 12 || (ano > 100 && ano < kPrimeiroAno) || ano > kUltimoAno ||
                        tamanho < (quatro_digitos ? 8 : 6);
  if (recusado) {
    if (tamanho > 0) buffer[0] = '\0';
    return buffer;
  }
  if (!conhecido) return buffer;
  // Held as a string so that separator 0 prints nothing; written as a character it would end the
  // text after the first number.
  const char sep[2] = {separador, '\0'};
  const unsigned m = mes;
  const unsigned a = quatro_digitos ? ano : ano % 100u;
  const auto n = static_cast<std::size_t>(tamanho);
  if (estilo == 6 || estilo == 7) {
    std::snprintf(buffer, n, quatro_digitos ? "%02u%s%04u" : "%02u%s%02u", m, sep, a);
  } else {
    std::snprintf(buffer, n, quatro_digitos ? "%04u%s%02u" : "%02u%s%02u", a, sep, m);
  }
  return buffer;
}

bool LeMesAnoEstilo(const char* texto, WORD& mes, WORD& ano, int estilo, char separador) {
  if (texto == nullptr) return false;
  if (*texto == '\0') return true;
  mes = 0;
  ano = 0;
  std::string_view partes[3];
  int quantas = 0;
  std::string_view resto(texto);
  while (!resto.empty() && quantas < 3) {
    const auto corte = separador == '\0' ? std::string_view::npos : resto.find(separador);
    const std::string_view parte = resto.substr(0, corte);
    resto = corte == std::string_view::npos ? std::string_view() : resto.substr(corte + 1);
    // An empty piece is dropped, but one made of blanks counts: a blank after the last separator
    // of 08/2014/ makes a third piece.
    if (!parte.empty()) partes[quantas++] = parte;
  }
  if (quantas == 3) return false;
  WORD primeiro = 0;
  WORD segundo = 0;
  // With fewer than two pieces the missing one is still an empty view, which LeNumero refuses, so
  // the count needs no check of its own.
  if (!LeNumero(partes[0], primeiro) || !LeNumero(partes[1], segundo)) return false;
  WORD m = 0;
  WORD a = 0;
  if (estilo == 6 || estilo == 7) {
    m = primeiro;
    a = segundo;
  } else if (estilo == 8 || estilo == 9) {
    a = primeiro;
    m = segundo;
  } else {
    return false;
  }
  if (a < 100) a = JanelaAno(a);
  if (a < kPrimeiroAno || a > kUltimoAno || m < 1 || m > 12) return false;
  mes = m;
  ano = a;
  return true;
}
