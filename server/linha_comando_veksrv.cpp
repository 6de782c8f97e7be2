#include "server/linha_comando_veksrv.h"

#include <cstring>

namespace vq::server {

namespace {

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive equality of two ASCII words, independent of the process locale.
bool IgualSemCaixa(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b)
    if (Minuscula(*a) != Minuscula(*b)) return false;
  return *a == *b;
}

// Appends one argument, quoted by the platform's rules when it needs quotes.
void AcrescentaArgumento(std::string& linha, const char* arg) {
  const bool aspas = *arg == '\0' || std::strpbrk(arg, " \t\"") != nullptr;
  if (!aspas) {
    linha += arg;
    return;
  }
  linha += '"';
  std::size_t barras = 0;
  for (const char* p = arg; *p; ++p) {
    if (*p == '\\') {
      ++barras;
      continue;
    }
    // Backslashes before a quote are doubled and the quote escaped.
    linha.append(*p == '"' ? 2 * barras + 1 : barras, '\\');
    barras = 0;
    linha += *p;
  }
  // Backslashes before the closing quote are doubled.
  linha.append(2 * barras, '\\');
  linha += '"';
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
  std::string linha;
  for (int i = 0; i < argc; ++i) {
    if (i) linha += ' ';
    AcrescentaArgumento(linha, argv[i]);
  }
  return linha;
}

}  // namespace vq::server
