#include "reports/gerencial/chave_cruzada.h"

#include <algorithm>
#include <cstring>

namespace {

// Levels a classification of 30 characters can have, with its displacement level.
constexpr int kMaximoNiveis = 32;
constexpr std::size_t kCaracteresClassificacao = 30;
// Room for a key under construction: every token of the longest mask a filter
// holds with the longest level.
constexpr std::size_t kRascunho = 64 * (kCaracteresClassificacao + 1) + 1;

bool EhLetraDeslocamento(char c) { return c >= '@' && c <= 'Z'; }

struct Niveis {
  std::string_view texto[kMaximoNiveis];
  int quantidade = 0;
  char deslocamento[16] = {};
};

void SeparaNiveis(std::string_view classificacao, ULONG deslocamento, Niveis* niveis) {
  classificacao = classificacao.substr(0, std::min(classificacao.size(), kCaracteresClassificacao));
  std::size_t inicio = 0;
  for (std::size_t i = 0; i <= classificacao.size(); ++i) {
    if (i == classificacao.size() || classificacao[i] == '.') {
      niveis->texto[niveis->quantidade++] = classificacao.substr(inicio, i - inicio);
      inicio = i + 1;
    }
  }
  if (deslocamento != 0) {
    const std::string texto = TextoDeslocamento(deslocamento);
    std::memcpy(niveis->deslocamento, texto.data(), texto.size());
    niveis->texto[niveis->quantidade++] = std::string_view(niveis->deslocamento, texto.size());
  }
}

// The chart and level a token's first character selects; level 0 selects none.
struct Selecao {
  bool gerencial = false;
  int nivel = 0;
};

Selecao SelecionaNivel(char c) {
  if (c >= 'A' && c <= 'Q') return {true, c - 'A' + 1};
  if (c >= '1' && c <= '9') return {false, c - '0'};
  switch (c) {
    case '0': return {false, 1};
    case 'Z': return {false, 10};
    case 'Y': return {false, 11};
    case 'X': return {false, 12};
    case 'W': return {false, 13};
    case 'V': return {false, 14};
    case 'U': return {false, 15};
    default: return {};
  }
}

bool SoAsteriscos(std::string_view nivel) {
  return !nivel.empty() && nivel.find_first_not_of('*') == std::string_view::npos;
}

}  // namespace

std::string TextoDeslocamento(ULONG deslocamento) {
  if (deslocamento == 0) return {};
  std::string digitos = std::to_string(deslocamento);
  if (digitos.size() < 4) digitos.insert(0, 4 - digitos.size(), '0');
  for (char& c : digitos) c = static_cast<char>('@' + (c - '0'));
  return digitos;
}

bool MontaChaveCruzada(std::string_view mascara, std::string_view classificacaoContabil, ULONG deslocamentoContabil,
                       std::string_view classificacaoGerencial, ULONG deslocamentoGerencial,
                       char (&chave)[kTamanhoChaveCruzada + 1]) {
  Niveis contabil;
  Niveis gerencial;
  SeparaNiveis(classificacaoContabil, deslocamentoContabil, &contabil);
  SeparaNiveis(classificacaoGerencial, deslocamentoGerencial, &gerencial);

  char rascunho[kRascunho];
  std::size_t n = 0;
  std::size_t inicioUltimo = 0;  // where the last level written starts
  std::size_t inicio = 0;
  bool primeiro = true;
  while (true) {
    const std::size_t fim = std::min(mascara.find('.', inicio), mascara.size());
    const Selecao s = SelecionaNivel(fim > inicio ? mascara[inicio] : '\0');
    const Niveis& niveis = s.gerencial ? gerencial : contabil;
    const std::string_view texto =
        s.nivel >= 1 && s.nivel <= niveis.quantidade ? niveis.texto[s.nivel - 1] : std::string_view("*");
    if (!primeiro) {
      if (n + 1 > sizeof rascunho - 1) return false;
      rascunho[n++] = '.';
    }
    if (n + texto.size() > sizeof rascunho - 1) return false;
    inicioUltimo = n;
    std::memcpy(rascunho + n, texto.data(), texto.size());
    n += texto.size();
    primeiro = false;
    if (fim >= mascara.size()) break;
    inicio = fim + 1;
  }
  // Trailing levels of only '*' go, down to the first level.
  while (inicioUltimo > 0 && SoAsteriscos(std::string_view(rascunho + inicioUltimo, n - inicioUltimo))) {
    n = inicioUltimo - 1;  // the '.' before it goes too
    std::size_t i = n;
    while (i > 0 && rascunho[i - 1] != '.') --i;
    inicioUltimo = i;
  }
  if (n > kTamanhoChaveCruzada) return false;
  std::memcpy(chave, rascunho, n);
  chave[n] = '\0';
  return true;
}

std::string ChaveTotalGeral(std::string_view mascara) { return " " + std::string(mascara); }

std::string ChavePai(std::string_view chave, std::string_view chaveTotalGeral) {
  // Levels, not counting one that a displacement level ends.
  int niveis = 1;
  bool temLetra = false;
  for (char c : chave) {
    if (c == '.') {
      if (!temLetra) ++niveis;
      temLetra = false;
    } else if (EhLetraDeslocamento(c)) {
      temLetra = true;
    }
  }
  std::string pai(chave);
  auto tiraUltimoNivel = [&pai] {
    const std::size_t ponto = pai.rfind('.');
    pai.resize(ponto == std::string::npos ? 0 : ponto);
  };
  if (!pai.empty() && EhLetraDeslocamento(pai.back())) {
    tiraUltimoNivel();
    if (--niveis == 1) niveis = 0;
  }
  if (niveis >= 1) tiraUltimoNivel();
  if (pai.empty()) return std::string(chaveTotalGeral);
  return pai;
}

bool TemDeslocamento(std::string_view chave) {
  for (char c : chave)
    if (EhLetraDeslocamento(c)) return true;
  return false;
}

std::string ChaveSemDeslocamentos(std::string_view chave) {
  std::string impressa;
  std::size_t inicio = 0;
  while (inicio <= chave.size()) {
    const std::size_t fim = std::min(chave.find('.', inicio), chave.size());
    const std::string_view nivel = chave.substr(inicio, fim - inicio);
    const bool temProximo = fim < chave.size();
    // A displacement level goes with the '.' that joins it to the next level; the
    // last one leaves the '.' before it.
    if (nivel.empty() || !TemDeslocamento(nivel)) {
      impressa.append(nivel);
      if (temProximo) impressa.push_back('.');
    }
    if (!temProximo) break;
    inicio = fim + 1;
  }
  return impressa;
}

int PontosDaChave(std::string_view chave) {
  int pontos = 0;
  for (char c : chave) pontos += c == '.';
  return pontos;
}

int ComparaChaves(const CHAVE_ORCINV_M* primeira, const CHAVE_ORCINV_M* segunda) {
  return std::strcmp(primeira->szChave, segunda->szChave);
}
