#include "server/entries/conjunto_contas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Caso {
  const char* nome;
  std::vector<ULONG> contas;
  std::vector<ULONG> dentro;
  std::vector<ULONG> fora;
};

// Sets kept as bits and sets too wide for them answer alike, at the edges of
// their spans and of the 32-bit numbers.
TEST(ConjuntoContas, PertencemSoAsContasDoConjunto) {
  const ULONG largo = CConjuntoContas::kFaixaMapa;
  const Caso casos[] = {
      {"vazio", {}, {}, {0, 1, 0xFFFFFFFFu}},
      {"uma conta", {12}, {12}, {0, 11, 13, 12 + 65536}},
      {"a conta 0", {0}, {0}, {1, 0xFFFFFFFFu}},
      {"a maior conta", {0xFFFFFFFFu}, {0xFFFFFFFFu}, {0, 0xFFFFFFFEu}},
      {"contas espalhadas num mapa", {100, 163, 164, 1299}, {100, 163, 164, 1299}, {99, 101, 165, 1300, 36}},
      {"abaixo da menor não dá a volta", {5, 70}, {5, 70}, {4, 0xFFFFFFFFu, 0xFFFFFFC5u, 0xFFFFFFC4u}},
      {"a faixa inteira do mapa", {7, 7 + largo - 1}, {7, 7 + largo - 1}, {6, 7 + largo, 8}},
      {"larga demais para o mapa", {7, 7 + largo}, {7, 7 + largo}, {6, 8, 7 + largo - 1, 7 + largo + 1}},
      {"acima de 16 bits", {70000, 65536 + 4}, {70000, 65540}, {4, 70000 - 65536}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    CConjuntoContas um_a_um, de_uma_vez;
    for (ULONG conta : c.contas) um_a_um.Adiciona(conta);
    de_uma_vez.Adiciona(c.contas);
    for (const CConjuntoContas* s : {&um_a_um, &de_uma_vez}) {
      for (ULONG conta : c.dentro) EXPECT_TRUE(s->Contem(conta)) << conta;
      for (ULONG conta : c.fora) EXPECT_FALSE(s->Contem(conta)) << conta;
    }
  }
}

// A set that grows past its map's span, and back inside a wide set's range,
// still finds every account it was given.
TEST(ConjuntoContas, CresceAlemDaFaixaDoMapa) {
  CConjuntoContas c;
  std::vector<ULONG> dados = {500, 10, 499, 3000000, 11, 0x80000000u, 12};
  for (ULONG conta : dados) {
    c.Adiciona(conta);
    c.Adiciona(conta);  // twice: kept once
  }
  EXPECT_EQ(c.Tamanho(), dados.size());
  for (ULONG conta : dados) EXPECT_TRUE(c.Contem(conta)) << conta;
  for (ULONG conta : {9u, 13u, 498u, 501u, 2999999u, 0x7FFFFFFFu}) EXPECT_FALSE(c.Contem(conta)) << conta;
  EXPECT_EQ(c.Contas(), (std::vector<ULONG>{10, 11, 12, 499, 500, 3000000, 0x80000000u}));
}

}  // namespace
