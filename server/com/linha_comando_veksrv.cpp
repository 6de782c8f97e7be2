#include "server/com/linha_comando_veksrv.h"

#include <cstring>
#include <vector>

#include "platform/process.h"

namespace vq::server {

namespace {

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive equality of two ASCII words, independent of the process locale.
bool IgualSemCaixa(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (Minuscula(*a) != Minuscula(*b)) return false;
  return *a == *b;
}

}  // namespace

const char* ProcuraSeparador(const char* texto, const char* separadores) {
  if (!texto || !separadores || !*separadores) return nullptr;
  // The system's 8-bit code page is single-byte, so each byte is one character.
  for (const char* p = texto; *p; ++p)
    if (std::strchr(separadores, *p)) return p + 1;
  return nullptr;
}

AcaoLinhaComando AnalisaLinhaComando(const char* linha) {
  static constexpr char kSeparadores[] = "-/";
  for (const char* p = ProcuraSeparador(linha, kSeparadores); p; p = ProcuraSeparador(p, kSeparadores)) {
    if (IgualSemCaixa(p, "UnregServer")) return AcaoLinhaComando::Desregistrar;
    if (IgualSemCaixa(p, "RegServer")) return AcaoLinhaComando::Registrar;
  }
  return AcaoLinhaComando::Servir;
}

std::string LinhaComandoDoProcesso(int argc, const char* const* argv) {
  return vq::platform::JoinCommandLine(std::vector<std::string>(argv, argv + argc));
}

}  // namespace vq::server
