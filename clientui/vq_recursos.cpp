/*
 * Holds two lookup tables, byte blocks by number and type and texts by number, behind one mutex
 * that each register and find call takes.
 */
#include "clientui/vq_recursos.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

// Folds only a to z, so accented letters in a type still compare by case.
std::string Maiusculas(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::mutex g_trava;
// Built on first call, so a static initialiser in another file can register before this file's own
// have run.
std::map<std::pair<UINT, std::string>, std::span<const BYTE>>& Tabela() {
  static std::map<std::pair<UINT, std::string>, std::span<const BYTE>> tabela;
  return tabela;
}

}  // namespace

void RegistraRecurso(UINT iId, const std::string& tipo, std::span<const BYTE> dados) {
  std::lock_guard<std::mutex> t(g_trava);
  Tabela()[{iId, Maiusculas(tipo)}] = dados;
}

std::optional<std::span<const BYTE>> EncontraRecurso(UINT iId, const std::string& tipo) {
  std::lock_guard<std::mutex> t(g_trava);
  auto it = Tabela().find({iId, Maiusculas(tipo)});
  if (it == Tabela().end()) return std::nullopt;
  return it->second;
}

namespace {

std::map<UINT, std::string>& Textos() {
  static std::map<UINT, std::string> textos;
  return textos;
}

}  // namespace

void RegistraTexto(UINT iId, const std::string& texto) {
  std::lock_guard<std::mutex> t(g_trava);
  Textos()[iId] = texto;
}

std::string CarregaTextoRecurso(UINT iId) {
  std::lock_guard<std::mutex> t(g_trava);
  auto it = Textos().find(iId);
  return it == Textos().end() ? std::string() : it->second;
}
