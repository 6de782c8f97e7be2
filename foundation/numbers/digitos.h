// Digit texts of the family's records: keeping only the digits of a text, the
// modulus-11 check digits of CNPJ (company) and CPF (person) registration
// numbers, and clearing the tail of a fixed-width text field.
//
// REQUIRES: texts are NUL-terminated Windows-1252 bytes; destination buffers
// hold the result and its terminator; the check-digit ranges hold digits
// only (filter them with SomenteDigitos first).
#pragma once

#include "platform/win_types.h"

// Copies the characters '0' to '9' of `origem` into `destino`, in order, and
// terminates it. Returns the count copied; a null text on either side copies
// nothing and returns 0. Both may be the same buffer.
int SomenteDigitos(const char* origem, char* destino);

// In place: keeps only the digits of `texto` and returns it.
char* SomenteDigitos(char* texto);

// When the text is shorter than `largura` bytes, sets every byte from its
// terminator up to largura - 1 to 0, so the field carries no leftovers.
// REQUIRES: `texto` points to at least `largura` bytes.
void CompletaComNulos(char* texto, SHORT largura);

// Check digit 0..9 of a CNPJ: `qual` 2 gives the second digit (over the first
// 13 characters), anything else the first (over the first 12).
int DigitoCNPJ(int qual, const char* digitos);

// Check digit 0..9 of a CPF: `qual` 2 gives the second digit (over the first
// 10 characters), anything else the first (over the first 9).
int DigitoCPF(int qual, const char* digitos);

// The digits among the first `limite` characters of a text (at most 15),
// read back as fixed-width numbers; digits past the last one read as 0.
class DigitosDoTexto {
 public:
  DigitosDoTexto(const char* texto, int limite);
  int Quantos() const { return quantos_; }
  WORD Numero(int inicio, int largura) const;

 private:
  char digitos_[16] = {};
  int quantos_ = 0;
};
