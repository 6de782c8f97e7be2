#include "foundation/numbers/digitos.h"

#include <cstring>

int SomenteDigitos(const char* origem, char* destino) {
  if (origem == nullptr || destino == nullptr) return 0;
  int n = 0;
  for (const char* p = origem; *p != '\0'; ++p) {
    if (*p >= '0' && *p <= '9') destino[n++] = *p;
  }
  destino[n] = '\0';
  return n;
}

char* SomenteDigitos(char* texto) {
  SomenteDigitos(texto, texto);
  return texto;
}

void CompletaComNulos(char* texto, SHORT largura) {
  if (texto == nullptr || largura <= 0) return;
  const std::size_t tamanho = strnlen(texto, static_cast<std::size_t>(largura));
  if (tamanho < static_cast<std::size_t>(largura)) {
    std::memset(texto + tamanho, 0, static_cast<std::size_t>(largura) - tamanho);
  }
}

namespace {

// Weighted sum read from the last character of the range back to the first,
// the weight starting at 2, rising by one per step and going back to 2 after
// `peso_maximo`; the digit is 11 - (sum mod 11), or 0 for a remainder 0 or 1.
int DigitoModulo11(const char* digitos, int quantos, int peso_maximo) {
  int soma = 0;
  int peso = 2;
  for (int i = quantos - 1; i >= 0; --i) {
    soma += (digitos[i] - '0') * peso;
    peso = peso == peso_maximo ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

int DigitoCNPJ(int qual, const char* digitos) {
  return DigitoModulo11(digitos, qual == 2 ? 13 : 12, 9);
}

int DigitoCPF(int qual, const char* digitos) {
  // Weights run 2..10 or 2..11 without wrapping.
  return DigitoModulo11(digitos, qual == 2 ? 10 : 9, 11);
}

DigitosDoTexto::DigitosDoTexto(const char* texto, int limite) {
  if (texto != nullptr && limite > 0) {
    std::strncpy(digitos_, texto, static_cast<std::size_t>(limite < 15 ? limite : 15));
  }
  quantos_ = SomenteDigitos(digitos_, digitos_);
}

WORD DigitosDoTexto::Numero(int inicio, int largura) const {
  WORD numero = 0;
  for (int i = inicio; i < inicio + largura; ++i) {
    numero = static_cast<WORD>(numero * 10 + (i < quantos_ ? digitos_[i] - '0' : 0));
  }
  return numero;
}
