/*
 * Reads and writes typed values at byte offsets of the registration's flat block. Numbers go
 * through memcpy because many offsets are unaligned, such as the u32 at 3534, where a pointer cast
 * would be undefined. Offsets and widths are not checked, so callers must stay within the 3578
 * bytes.
 */
#include "foundation/cfrt/vq_cfrt_dados.h"

void CVQCFRTDados::Limpa() {
  std::memset(m_bloco, 0, sizeof m_bloco);
  m_strTexto1.clear();
  m_strTexto2.clear();
}

std::string CVQCFRTDados::Texto(int deslocamento, int largura) const {
  const char* p = reinterpret_cast<const char*>(m_bloco + deslocamento);
  std::size_t n = 0;
  while (n < static_cast<std::size_t>(largura) && p[n] != 0) ++n;
  return std::string(p, n);
}

void CVQCFRTDados::SetTexto(int deslocamento, int largura, const std::string& texto) {
  // Clearing first removes the tail of a longer old text. A text that fills the width has no
  // terminator, so Texto also stops at the width.
  std::memset(m_bloco + deslocamento, 0, static_cast<std::size_t>(largura));
  std::memcpy(m_bloco + deslocamento, texto.data(), std::min(texto.size(), static_cast<std::size_t>(largura)));
}

DWORD CVQCFRTDados::Dword(int deslocamento) const {
  DWORD v;
  std::memcpy(&v, m_bloco + deslocamento, sizeof v);
  return v;
}

void CVQCFRTDados::SetDword(int deslocamento, DWORD valor) { std::memcpy(m_bloco + deslocamento, &valor, sizeof valor); }

WORD CVQCFRTDados::Word(int deslocamento) const {
  WORD v;
  std::memcpy(&v, m_bloco + deslocamento, sizeof v);
  return v;
}

void CVQCFRTDados::SetWord(int deslocamento, WORD valor) { std::memcpy(m_bloco + deslocamento, &valor, sizeof valor); }

CY CVQCFRTDados::Dinheiro(int deslocamento) const {
  CY v;
  std::memcpy(&v, m_bloco + deslocamento, sizeof v);
  return v;
}

void CVQCFRTDados::SetDinheiro(int deslocamento, CY valor) { std::memcpy(m_bloco + deslocamento, &valor, sizeof valor); }
