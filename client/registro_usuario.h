// The texts of the user record that the report dialogs hand to the export
// configuration: the alias from byte 149 and the password from byte 167, each up to
// its terminator (or the end of its field).
#pragma once

#include <string>

#include "client/servicos_familia.h"

inline std::string TextoDoRegistro(const REGISTRO_USUARIO& r, std::size_t inicio, std::size_t fim) {
  std::string texto;
  for (std::size_t i = inicio; i < fim && r[i] != 0; ++i) texto += static_cast<char>(r[i]);
  return texto;
}
inline std::string ApelidoDoRegistro(const REGISTRO_USUARIO& r) { return TextoDoRegistro(r, 149, 167); }
inline std::string SenhaDoRegistro(const REGISTRO_USUARIO& r) { return TextoDoRegistro(r, 167, r.size()); }
