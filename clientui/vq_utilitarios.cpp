/*
 * Builds temporary file names, trims and filters small texts, and packs or splits integer keys.
 * GeraNomeArquivoTemporario passes a steady-clock reading, the process id and the shared counter
 * to two functions that depend only on their arguments, so a name can be reproduced from its seed.
 * That counter is the one piece of state kept between calls. The month-key functions build on one
 * another: the text form calls the one that writes the month, which calls the one that splits the
 * bits.
 */
#include "clientui/vq_utilitarios.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>

#include "foundation/dates/mes_ano_texto.h"
#include "foundation/numbers/digitos.h"

namespace {

LONG g_contador = 1;

bool CaractereAceito(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::uint64_t SementeNomeTemporario(std::uint64_t relogioNs, std::uint32_t pid) {
  // splitmix64 over the clock and the process id: nearby inputs give unrelated
  // seeds.
  std::uint64_t x = relogioNs ^ (static_cast<std::uint64_t>(pid) << 40) ^ pid;
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

std::string NomeArquivoTemporario(const std::string& prefixo, std::uint64_t semente, LONG contador) {
  std::mt19937_64 gerador(semente);
  std::string nome = prefixo;
  int aceitos = 0;
  while (aceitos < 3) {
    auto c = static_cast<unsigned char>(gerador() & 0xFFu);
    // Bytes outside the set are drawn again instead of reduced modulo 36, which would favour some
    // characters because 256 is no multiple of 36.
    if (!CaractereAceito(c)) continue;
    nome.push_back(static_cast<char>(c));
    ++aceitos;
  }
  return nome + std::to_string(contador) + ".tmp";
}

std::string GeraNomeArquivoTemporario(const std::string& prefixo) {
  auto agora = std::chrono::steady_clock::now().time_since_epoch();
  auto ns = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(agora).count());
  std::string nome =
      NomeArquivoTemporario(prefixo, SementeNomeTemporario(ns, static_cast<std::uint32_t>(::getpid())), g_contador);
  ++g_contador;
  return nome;
}

LONG ContadorNomeTemporario() { return g_contador; }
void DefineContadorNomeTemporario(LONG valor) { g_contador = valor; }

std::string RemoveBrancosFinais(std::string texto) {
  while (!texto.empty() && texto.back() == ' ') texto.pop_back();
  return texto;
}

char* RemoveAspas(char* texto) {
  if (!texto) return texto;
  char* p = texto;
  while (*p) {
    if (*p == '"') {
      // The + 1 moves the terminating zero as well; p stays where it is because the next character
      // may also be a quote.
      std::memmove(p, p + 1, std::strlen(p + 1) + 1);
    } else {
      ++p;
    }
  }
  return texto;
}

std::string ApenasDigitos(std::string texto) {
  // Filters within one buffer; the returned count then cuts off what is left behind the digits.
  int n = SomenteDigitos(texto.data(), texto.data());
  texto.resize(static_cast<std::size_t>(n));
  return texto;
}

CHAVE_QUEMGEROU_COMPACTA* MontaChaveCompacta(CHAVE_QUEMGEROU_COMPACTA* pChave, DWORD numero, DWORD modulo, WORD data) {
  // The shift drops the number's top 8 bits: 0x1FFFFFF with module 1 gives 0xFFFFFF01. A module
  // above 255 would overlap the number.
  pChave->dwPalavra1 = static_cast<DWORD>(numero << 8) | modulo;
  pChave->wPalavra2 = data;
  return pChave;
}

void SeparaChaveMesNumeroValores(DWORD chave, WORD* pMesAno, DWORD* pNumero) {
  *pMesAno = static_cast<WORD>(chave & 0xFFFu);
  *pNumero = chave >> 12;
}

void SeparaChaveMesNumero(DWORD chave, char* szMes, DWORD* pNumero) {
  WORD ma = 0;
  SeparaChaveMesNumeroValores(chave, &ma, pNumero);
  MAcomoTexto(ma, szMes, false);
}

std::string TextoChaveMesNumero(DWORD chave) {
  char mes[kTamanhoTextoData] = {};
  DWORD numero = 0;
  SeparaChaveMesNumero(chave, mes, &numero);
  std::string mmaa = mes;
  if (mmaa.size() >= 3) mmaa.erase(2, 1);
  char texto[32];
  std::snprintf(texto, sizeof texto, "%s-%06u", mmaa.c_str(), static_cast<unsigned>(numero));
  return texto;
}
