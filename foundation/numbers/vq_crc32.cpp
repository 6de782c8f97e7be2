/*
 * Computes the CRC a byte at a time from a table built at compile time.
 */
#include "foundation/numbers/vq_crc32.h"

#include <array>

namespace {

constexpr std::array<DWORD, 256> MontaTabela() {
  std::array<DWORD, 256> tabela{};
  for (DWORD n = 0; n < 256; ++n) {
    DWORD c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    tabela[n] = c;
  }
  return tabela;
}

constexpr std::array<DWORD, 256> kTabela = MontaTabela();

}  // namespace

DWORD CalculaCRC32(const void* dados, std::size_t tamanho, DWORD inicio) {
  DWORD crc = inicio;
  const BYTE* p = static_cast<const BYTE*>(dados);
  // The low byte of the running value, XORed with the input byte, picks the entry that stands for
  // eight single-bit steps.
  for (std::size_t i = 0; i < tamanho; ++i) crc = (crc >> 8) ^ kTabela[(p[i] ^ crc) & 0xFF];
  return crc;
}
