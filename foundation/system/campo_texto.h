// Fixed-width text fields of records: a field's text (up to its first zero
// byte, or its whole width), and a text put into a field cut to its width
// with the rest of the field zeroed, so the field carries no leftovers.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

template <std::size_t N>
std::string TextoDoCampo(const char (&campo)[N]) {
  return std::string(campo, strnlen(campo, N));
}

template <std::size_t N>
void PoeNoCampo(char (&campo)[N], const std::string& texto, std::size_t maximo = N) {
  std::memset(campo, 0, N);
  std::memcpy(campo, texto.data(), std::min({texto.size(), maximo, N}));
}
