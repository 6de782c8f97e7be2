/*
 * Joins the accounting and managerial levels of an amount into one '.'-separated key, and derives
 * from a key its parent, its printed form and its depth. SeparaNiveis splits a classification and
 * LeMascaraCruzada reads the mask; MontaChaveCruzada combines the two, so a caller with many
 * amounts can prepare each part once. The functions that take a finished key know a displacement
 * level only by its characters '@' to 'Z', so the classifications themselves must not contain
 * these.
 */
#include "reports/gerencial/chave_cruzada.h"

#include <algorithm>
#include <cstring>

namespace {

// Bounds the tables of NiveisClassificacao: 30 characters, even if all are '.', give at most 31
// levels, and the displacement makes 32, which is kMaximoNiveis.
constexpr std::size_t kCaracteresClassificacao = 30;

bool EhLetraDeslocamento(char c) { return c >= '@' && c <= 'Z'; }

// 'C' selects managerial level 3. Letters without a case, such as 'R', give level 0, which later
// becomes "*".
MascaraCruzada::Selecao SelecionaNivel(char c) {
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

// An empty level does not count as asterisks, so trimming stops at it.
bool SoAsteriscos(std::string_view nivel) {
  return !nivel.empty() && nivel.find_first_not_of('*') == std::string_view::npos;
}

// The displacement's digits, each as '@' + digit, at least four; their count.
int EscreveDeslocamento(ULONG deslocamento, char* texto) {
  char digitos[16];
  int n = 0;
  // The digits come out lowest first and are turned round below: 12 gives "BA", is filled up to
  // "BA@@" and ends as "@@AB".
  for (ULONG d = deslocamento; d != 0; d /= 10) digitos[n++] = static_cast<char>('@' + d % 10);
  while (n < 4) digitos[n++] = '@';
  for (int i = 0; i < n; ++i) texto[i] = digitos[n - 1 - i];
  return n;
}

}  // namespace

std::string TextoDeslocamento(ULONG deslocamento) {
  // Zero means no displacement level; the writer itself would give "@@@@".
  if (deslocamento == 0) return {};
  char texto[16];
  return std::string(texto, static_cast<std::size_t>(EscreveDeslocamento(deslocamento, texto)));
}

void SeparaNiveis(std::string_view classificacao, ULONG deslocamento, NiveisClassificacao* n) {
  classificacao = classificacao.substr(0, std::min(classificacao.size(), kCaracteresClassificacao));
  std::memcpy(n->szTexto, classificacao.data(), classificacao.size());
  n->szTexto[classificacao.size()] = '\0';
  n->quantidade = 0;
  std::size_t inicio = 0;
  // Runs one step past the text to close the last level; an empty classification therefore has one
  // empty level, not none.
  for (std::size_t i = 0; i <= classificacao.size(); ++i) {
    if (i == classificacao.size() || classificacao[i] == '.') {
      n->inicio[n->quantidade] = static_cast<std::uint8_t>(inicio);
      n->tamanho[n->quantidade] = static_cast<std::uint8_t>(i - inicio);
      ++n->quantidade;
      inicio = i + 1;
    }
  }
  if (deslocamento != 0) {
    // Skips the '\0' after the classification. With "1.2" and 12 the new level starts at offset 4
    // as "@@AB"; it has no terminator, so it is read by its length.
    const std::size_t onde = classificacao.size() + 1;
    n->inicio[n->quantidade] = static_cast<std::uint8_t>(onde);
    n->tamanho[n->quantidade] = static_cast<std::uint8_t>(EscreveDeslocamento(deslocamento, n->szTexto + onde));
    ++n->quantidade;
  }
}

MascaraCruzada LeMascaraCruzada(std::string_view mascara) {
  MascaraCruzada m;
  std::size_t inicio = 0;
  while (true) {
    const std::size_t fim = std::min(mascara.find('.', inicio), mascara.size());
    // An empty token still takes a place in the key, as level 0.
    m.selecoes.push_back(SelecionaNivel(fim > inicio ? mascara[inicio] : '\0'));
    if (fim >= mascara.size()) break;
    inicio = fim + 1;
  }
  return m;
}

bool MontaChaveCruzada(const MascaraCruzada& mascara, const NiveisClassificacao& contabil,
                       const NiveisClassificacao& gerencial, char (&chave)[kTamanhoChaveCruzada + 1]) {
  // Room for every token of the longest mask a filter holds with the longest level.
  char rascunho[64 * (kCaracteresClassificacao + 1) + 1];
  std::size_t n = 0;
  std::size_t inicioUltimo = 0;  // where the last level written starts
  for (std::size_t t = 0; t < mascara.selecoes.size(); ++t) {
    const MascaraCruzada::Selecao s = mascara.selecoes[t];
    const NiveisClassificacao& niveis = s.gerencial ? gerencial : contabil;
    const std::string_view texto =
        s.nivel >= 1 && s.nivel <= niveis.quantidade ? niveis.Nivel(s.nivel - 1) : std::string_view("*");
    if (t > 0) rascunho[n++] = '.';
    // The limit leaves the last byte of the draft unused, so the '.' just written has room even
    // when the draft was full.
    if (n + texto.size() > sizeof rascunho - 1) return false;
    inicioUltimo = n;
    std::memcpy(rascunho + n, texto.data(), texto.size());
    n += texto.size();
  }
  // Trailing levels of only '*' go, down to the first level.
  while (inicioUltimo > 0 && SoAsteriscos(std::string_view(rascunho + inicioUltimo, n - inicioUltimo))) {
    // With mask 1.2.3 and the classification 5, "5.*.*" becomes "5.*" and then "5".
    n = inicioUltimo - 1;  // the '.' before it goes too
    std::size_t i = n;
    while (i > 0 && rascunho[i - 1] != '.') --i;
    inicioUltimo = i;
  }
  // Measured after the trimming, so dropped asterisks do not count against the limit; nothing has
  // been written to chave yet.
  if (n > kTamanhoChaveCruzada) return false;
  std::memcpy(chave, rascunho, n);
  chave[n] = '\0';
  return true;
}

bool MontaChaveCruzada(std::string_view mascara, std::string_view classificacaoContabil, ULONG deslocamentoContabil,
                       std::string_view classificacaoGerencial, ULONG deslocamentoGerencial,
                       char (&chave)[kTamanhoChaveCruzada + 1]) {
  NiveisClassificacao contabil;
  NiveisClassificacao gerencial;
  SeparaNiveis(classificacaoContabil, deslocamentoContabil, &contabil);
  SeparaNiveis(classificacaoGerencial, deslocamentoGerencial, &gerencial);
  return MontaChaveCruzada(LeMascaraCruzada(mascara), contabil, gerencial, chave);
}

std::string ChaveTotalGeral(std::string_view mascara) { return " " + std::string(mascara); }

// Counts the levels first, then cuts one or two from the end. 1.2.@@@A counts 3: the displacement
// goes, 2 remain, and the next cut leaves 1.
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
    // Keeps the first level when only it remains: 1.@@@A has the parent 1, not the grand total.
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
  // The <= lets a key that ends in '.' yield its last, empty level.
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
  // A key sorts before the longer keys that begin with it, so 1 comes before 1.2. Only the sign of
  // the result has a meaning.
  return std::strcmp(primeira->szChave, segunda->szChave);
}
