/*
 * Checks number texts with a small state machine, run once over the integer part and once over the
 * decimals.
 */
#include "foundation/numbers/vq_valida_numero.h"

namespace {

constexpr int kRecusado = 10;

// Next state by the class of the character: digit, ".", sign, other.
constexpr int kTransicoes[11][4] = {
    {2, 10, 1, 10},  {2, 10, 10, 10}, {3, 6, 10, 10},   {4, 6, 10, 10},
    {5, 6, 10, 10},  {5, 10, 10, 10}, {7, 10, 10, 10},  {8, 10, 10, 10},
    {9, 10, 10, 10}, {10, 6, 10, 10}, {10, 10, 10, 10},
};
// States 2 to 4 hold one to three leading digits, 5 a longer plain run, and 9 a complete group
// after a dot. "1.234" walks 2, 6, 7, 8, 9.
constexpr bool kAceita[11] = {false, false, true, true, true, true, false, false, false, true, false};

bool Percorre(const std::string& parte, int estado) {
  for (char c : parte) {
    estado = kTransicoes[estado][ClasseCaractereNumero(c)];
    if (estado == kRecusado) return false;
  }
  return kAceita[estado];
}

bool SoBrancos(const std::string& s) {
  for (char c : s)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\v' && c != '\f') return false;
  return true;
}

}  // namespace

int ClasseCaractereNumero(char c) {
  if (c >= '0' && c <= '9') return 0;
  if (c == '.') return 1;
  if (c == '+' || c == '-') return 2;
  return 3;
}

bool ValidaNumero(const std::string& texto) {
  if (SoBrancos(texto)) return true;
  std::size_t separador = texto.find_last_of(",.");
  if (separador == std::string::npos || separador == 0) return Percorre(texto, 0);
  if (!Percorre(texto.substr(0, separador), 0)) return false;
  // Needed because state 4 accepts, so an empty decimal part would pass.
  if (separador == texto.size() - 1) return false;
  // Starting in state 4 lets any number of digits follow.
  return Percorre(texto.substr(separador + 1), 4);
}
