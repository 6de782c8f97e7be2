/*
 * Packs text into half-bytes and back, two characters per byte.
 */
#include "foundation/numbers/bcd.h"

namespace {

constexpr BYTE kFimDeTexto = 0xA;

}  // namespace

void CompactaBCD(const char* texto, BYTE* bytes, int n) {
  bool acabou = texto == nullptr;
  for (int i = 0; i < 2 * n; ++i) {
    BYTE meio = kFimDeTexto;
    // Once set, the flag short-circuits both tests, so nothing after the terminator is read.
    if (!acabou && texto[i] == '\0') acabou = true;
    if (!acabou && texto[i] != ' ') meio = static_cast<BYTE>(texto[i] & 0x0F);
    if (i % 2 == 0) {
      // Assigning the whole byte clears its old contents; the odd step can then OR in the low
      // half.
      bytes[i / 2] = static_cast<BYTE>(meio << 4);
    } else {
      bytes[i / 2] = static_cast<BYTE>(bytes[i / 2] | meio);
    }
  }
}

void DescompactaBCD(char* texto, const BYTE* bytes, int n) {
  static constexpr char kCaractere[16] = {'0', '1', '2', '3', '4', '5', '6', '7',
                                          '8', '9', '\0', ';', '<', '-', '.', '/'};
  for (int i = 0; i < 2 * n; ++i) {
    const BYTE b = bytes[i / 2];
    texto[i] = kCaractere[i % 2 == 0 ? b >> 4 : b & 0x0F];
  }
  texto[n > 0 ? 2 * n : 0] = '\0';
}
