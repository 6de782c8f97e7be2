// Cross keys of the managerial reports. The cross mask picks, level by level, a
// level of the accounting or of the managerial classification of an amount:
// its tokens are separated by '.', and only a token's first character counts:
//   'A' to 'Q'                managerial level 1 to 17
//   '1' to '9' ('0' = 1)      accounting level 1 to 9
//   'Z' 'Y' 'X' 'W' 'V' 'U'   accounting level 10 to 15
//   anything else             a level beyond every classification ("*")
// A classification's levels are its '.'-separated parts (of its first 30
// characters); an account with a non-zero displacement has one level more, the
// displacement written with at least four digits, each digit d as '@' + d
// (12 -> "@@AB"). Such levels sort after the digits, '*' and '.' before them.
//
// Pure functions, callable from any thread.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"
#include "reports/gerencial/registros_inversao.h"

// The displacement level of an account ("" for 0).
std::string TextoDeslocamento(ULONG deslocamento);

// The levels of one account's classification, split once: the text (the
// unpacked classification, then the displacement level) and where each level
// stands in it.
struct NiveisClassificacao {
  static constexpr int kMaximoNiveis = 32;
  char szTexto[64];
  std::uint8_t inicio[kMaximoNiveis];
  std::uint8_t tamanho[kMaximoNiveis];
  int quantidade = 0;

  std::string_view Nivel(int n) const { return std::string_view(szTexto + inicio[n], tamanho[n]); }
};
void SeparaNiveis(std::string_view classificacao, ULONG deslocamento, NiveisClassificacao* niveis);

// A cross mask read once: per token the chart and the level it selects (0 none).
struct MascaraCruzada {
  struct Selecao {
    bool gerencial = false;
    int nivel = 0;
  };
  std::vector<Selecao> selecoes;
};
MascaraCruzada LeMascaraCruzada(std::string_view mascara);

// The key of an amount: per token the text of the level it selects, or "*" where
// that classification has no such level, joined by '.'; trailing levels of
// only '*' are dropped (the first level always stays, so an empty mask gives
// "*"). False, with `chave` untouched, when the key has more than
// kTamanhoChaveCruzada characters.
bool MontaChaveCruzada(std::string_view mascara, std::string_view classificacaoContabil, ULONG deslocamentoContabil,
                       std::string_view classificacaoGerencial, ULONG deslocamentoGerencial,
                       char (&chave)[kTamanhoChaveCruzada + 1]);
// The same from a mask read and levels split before.
bool MontaChaveCruzada(const MascaraCruzada& mascara, const NiveisClassificacao& contabil,
                       const NiveisClassificacao& gerencial, char (&chave)[kTamanhoChaveCruzada + 1]);

// The key of the grand total: a blank and the mask (sorts before every key).
std::string ChaveTotalGeral(std::string_view mascara);

// The key one level up: the last level goes; a displacement level goes together
// with the level before it (1.2.@@@A -> 1, but 1.@@@A.2 -> 1.@@@A); a key of
// one level has the grand total above it. Always shorter than the key, or the
// grand total.
std::string ChavePai(std::string_view chave, std::string_view chaveTotalGeral);

// The key as a line prints it, without its displacement levels: a level that
// follows is joined on (1.@@@A.2 -> 1.2), a last one leaves its '.' (1.2.@@@A ->
// 1.2.), a first one goes with its '.' (@@@A.1 -> 1).
std::string ChaveSemDeslocamentos(std::string_view chave);
// Whether the key has a displacement level.
bool TemDeslocamento(std::string_view chave);

// The number of '.' in a key.
int PontosDaChave(std::string_view chave);

// Order of the key table: the texts compared as the C library compares strings.
int ComparaChaves(const CHAVE_ORCINV_M* primeira, const CHAVE_ORCINV_M* segunda);
