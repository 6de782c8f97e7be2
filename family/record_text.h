// Texts in the fixed fields of records: filling a field from a text, and reading
// the text a caller put into one.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

namespace vq::family {

// Copies at most size - 1 bytes and a NUL; the rest of the field stays as it is
// (records are zero-filled first).
inline void PutText(char* field, std::size_t size, const std::string& text) {
  std::size_t n = text.size() < size ? text.size() : size - 1;
  std::memcpy(field, text.data(), n);
  field[n] = 0;
}

// A field that may be full without a terminator: at most size bytes.
inline void PutPaddedText(char* field, std::size_t size, const std::string& text) {
  std::memcpy(field, text.data(), text.size() < size ? text.size() : size);
}

// The text of a field up to its first NUL or its end.
inline std::string TextOf(const char* field, std::size_t size) {
  std::size_t n = 0;
  while (n < size && field[n] != 0) ++n;
  return std::string(field, n);
}

template <std::size_t N>
void PutText(char (&field)[N], const std::string& text) {
  PutText(field, N, text);
}
template <std::size_t N>
std::string TextOf(const char (&field)[N]) {
  return TextOf(field, N);
}

}  // namespace vq::family
