/*
 * Checks the alphabetical order on small charts written out in the tests. Plano turns a list of
 * accounts into both inputs of the sort, the packed entries and a reader of the matching records,
 * and Ordem runs the sort and reduces the result to account numbers. Accounts are listed in chart
 * order, which the sort relies on to find enclosing titles.
 */
#include "reports/ordem_alfabetica.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "foundation/numbers/bcd.h"
#include "platform/text_encoding.h"

namespace {

struct Conta {
  ULONG numero;
  const char* classificacao;
  const char* nome;  // UTF-8
  char tipo;
};

// The entries of the accounts in the order given, and a reader of their records.
class Plano {
 public:
  explicit Plano(std::vector<Conta> contas) : contas_(std::move(contas)) {
    for (const Conta& c : contas_) {
      _RegContaPS r{};
      r.iConta = c.numero;
      // Copying one byte less than the field leaves the last zero of r{} as terminator, however
      // long the text is.
      std::strncpy(r.szClassificacao, c.classificacao, sizeof r.szClassificacao - 1);
      const std::string nome = vq::platform::Cp1252FromUtf8(c.nome);
      std::strncpy(r.szNome, nome.c_str(), sizeof r.szNome - 1);
      r.cTipo = c.tipo;
      registros_[c.numero] = r;
    }
  }
  std::vector<_REGCON_INDEXPS> Entradas() const {
    std::vector<_REGCON_INDEXPS> e;
    for (const Conta& c : contas_) {
      _REGCON_INDEXPS x{};
      // Entries other than titles carry the mark in the number, the same form the sort writes
      // back.
      x.iConta = c.numero | (c.tipo == 'T' ? 0u : kContaNaoTitulo);
      CompactaBCD(c.classificacao, x.ClassificacaoCompactada, sizeof x.ClassificacaoCompactada);
      e.push_back(x);
    }
    return e;
  }
  // The reader keeps a pointer to this Plano, which must outlive it. An unknown number gives a
  // zeroed record, as the sort requires.
  std::function<_RegContaPS(ULONG)> Leitor() const {
    return [this](ULONG n) {
      auto it = registros_.find(n);
      return it == registros_.end() ? _RegContaPS{} : it->second;
    };
  }

 private:
  std::vector<Conta> contas_;
  std::map<ULONG, _RegContaPS> registros_;
};

std::vector<ULONG> Ordem(const Plano& plano) {
  std::vector<_REGCON_INDEXPS> e = plano.Entradas();
  OrdenaContasAlfabeticamente(&e, plano.Leitor());
  std::vector<ULONG> numeros;
  for (const _REGCON_INDEXPS& x : e) numeros.push_back(x.iConta & kMascaraNumeroConta);
  return numeros;
}

TEST(OrdemAlfabetica, NamesFoldedToPlainCapitals) {
  // "\xD1" stands apart from "ANDU" because the A would otherwise be read as another hex digit of
  // the escape.
  const std::pair<const char*, const char*> casos[] = {
      {"ação", "ACAO"},           {"Água e esgoto", "AGUA E ESGOTO"}, {"Índice ÉÊÍÓÔÕÚ", "INDICE EEIOOOU"},
      {"çãõáéíóú", "CAOAEIOU"},   {"À vista", "\xC0 VISTA"},          {"Ñandu Ü", "\xD1" "ANDU \xDC"},
  };
  for (const auto& [nome, dobrado] : casos)
    EXPECT_EQ(DobraNome(vq::platform::Cp1252FromUtf8(nome)), std::string(dobrado)) << nome;
}

TEST(OrdemAlfabetica, AccountsSortByNameUnderTheirOwnTitle) {
  struct Caso {
    const char* nome;
    std::vector<Conta> contas;
    std::vector<ULONG> ordem;
  };
  // In the second case Alfa and Zeta are keyed "1.01.01.A", Aplicações and Caixa "1.01.A", which
  // gives 5, 4, 7, 6. In the last, Zinco is keyed "MERCADOA" and so comes before "NABO".
  const Caso casos[] = {
      {"names without case or accents",
       {{1, "1", "DESPESAS", 'T'}, {2, "1.01", "ação", 'A'}, {3, "1.02", "Abacaxi", 'A'}, {4, "1.03", "Zebra", 'A'}},
       {1, 3, 2, 4}},
      // Caixa lies directly under 1.01, after the accounts of 1.01.01: it sorts
      // after the sub-title and what lies under it, never among them.
      {"an account after a sub-title's accounts",
       {{1, "1", "ATIVO", 'T'},
        {2, "1.01", "CIRCULANTE", 'T'},
        {3, "1.01.01", "BANCOS", 'T'},
        {4, "1.01.01.001", "Zeta", 'A'},
        {5, "1.01.01.002", "Alfa", 'A'},
        {6, "1.01.05", "Caixa", 'A'},
        {7, "1.01.06", "Aplicações", 'A'}},
       {1, 2, 3, 5, 4, 7, 6}},
      {"titles keep the order of their classifications",
       {{1, "1", "Z TITULO", 'T'}, {2, "1.1", "Y", 'T'}, {3, "1.1.01", "b", 'A'}, {4, "1.2", "A", 'T'}, {5, "1.2.01", "a", 'A'}},
       {1, 2, 3, 4, 5}},
      {"a kind-S account sorts right behind its group",
       {{1, "1", "T", 'T'}, {2, "1.01", "Mercado", 'G'}, {3, "1.02", "Zinco", 'S'}, {4, "1.03", "Nabo", 'A'}},
       {1, 2, 3, 4}},
  };
  for (const Caso& c : casos) EXPECT_EQ(Ordem(Plano(c.contas)), c.ordem) << c.nome;
}

TEST(OrdemAlfabetica, EntriesArePackedAgainWithTheirKind) {
  Plano plano({{1, "3", "RECEITAS", 'T'}, {12, "3.01", "Vendas", 'A'}, {11, "3.02", "Aluguéis", 'A'}});
  std::vector<_REGCON_INDEXPS> e = plano.Entradas();
  OrdenaContasAlfabeticamente(&e, plano.Leitor());
  ASSERT_EQ(e.size(), 3u);
  // The unary plus hands EXPECT_EQ a copy of the number instead of a reference into the record.
  EXPECT_EQ(+e[0].iConta, 1u);
  // "ALUGUEIS" sorts before "VENDAS", so account 11 moves ahead of 12 and must bring its own
  // classification, "3.02", with it.
  EXPECT_EQ(+e[1].iConta, 11u | kContaNaoTitulo);
  // Fourteen packed bytes give up to 28 characters, plus the terminator.
  char texto[29] = {};
  DescompactaBCD(texto, e[1].ClassificacaoCompactada, 14);
  EXPECT_STREQ(texto, "3.02");
}

}  // namespace
