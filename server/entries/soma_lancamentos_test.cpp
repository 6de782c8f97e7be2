/*
 * Checks the sums of entries and apportionments by account, month and sign, first over a source
 * held in memory and then over real month files. The local Soma helper takes the source by its
 * base type, so it runs the walk record by record even when it is given a CLancamentosMes. The
 * last test calls the month overload directly and uses that walk as the reference for its results.
 * Amounts are the integers inside CY, in ten-thousandths.
 */
#include "server/entries/soma_lancamentos.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "foundation/dates/mes_ano.h"
#include "server/entries/lancamentos_mes.h"
#include "server/entries/lancamentos_teste.h"
#include "server/files/cy_empacotado.h"

namespace {

using vqteste::Lancamento;
using vqteste::Rateio;

// Entries and apportionments held in memory, each with its month; read n
// can be made to fail.
class FonteMemoria : public CFonteLancamentos {
 public:
  std::vector<std::pair<REG_LANCAMENTO_CONTABIL, WORD>> lancamentos;
  std::vector<REG_LANCAMENTO_GERENCIAL> rateios;
  // Both walks number their reads from 1, so 0 here means that no read of a walk fails.
  LONG falhaLancamento = 0;
  LONG falhaRateio = 0;

  HRESULT LeLancamento(LONG n, REG_LANCAMENTO_CONTABIL* l, WORD* mes) override {
    // Tested before the range, so a read past the last entry can be made to fail too.
    if (n == falhaLancamento) return E_FAIL;
    // S_FALSE ends a walk over the entries, but when an apportionment asked for the entry it only
    // skips that apportionment.
    if (n < 1 || n > static_cast<LONG>(lancamentos.size())) return S_FALSE;
    *l = lancamentos[n - 1].first;
    *mes = lancamentos[n - 1].second;
    return S_OK;
  }
  HRESULT LeRateio(LONG n, REG_LANCAMENTO_GERENCIAL* r) override {
    if (n == falhaRateio) return E_FAIL;
    if (n < 1 || n > static_cast<LONG>(rateios.size())) return S_FALSE;
    *r = rateios[n - 1];
    return S_OK;
  }
};

const WORD kMarco2014 = MesAnoComoMA(3, 2014);

// Returns the amounts even when the call fails, so a test can also check what was added before the
// failure.
std::vector<LONGLONG> Soma(CFonteLancamentos& fonte, const CConjuntoContas& contabeis,
                           const CConjuntoContas* gerenciais, WORD primeiro, LONG meses, HRESULT esperado = S_OK) {
  // The sums are added to what the elements already hold, so they must start at 0.
  std::vector<CY> saldos(static_cast<std::size_t>(meses), CYdeInt64(0));
  EXPECT_EQ(SomaLancamentos(fonte, contabeis, gerenciais, primeiro, meses, saldos.data()), esperado);
  std::vector<LONGLONG> r;
  for (const CY& s : saldos) r.push_back(s.int64);
  return r;
}

struct CasoConta {
  const char* caso;
  std::vector<ULONG> conjunto;
  LONGLONG saldo;
};

// Entries of one month: 100 from 11 to 12, 30 from 12 to 13, 7 (deleted)
// from 11 to 13, 5 from 65541 to 99, 2 from 99 to 70000, 1 from 14 to 14.
TEST(SomaLancamentos, DebitosMenosCreditosDoConjunto) {
  FonteMemoria fonte;
  for (const auto& l : {Lancamento(11, 12, 1000000), Lancamento(12, 13, 300000),
                        Lancamento(11, 13, 70000, 1, 1, 1), Lancamento(65541, 99, 50000),
                        Lancamento(99, 70000, 20000), Lancamento(14, 14, 10000)})
    fonte.lancamentos.push_back({l, kMarco2014});
  // For {12}, 300000 as debit less 1000000 as credit gives -700000. 65541 is 65536 + 5, so a
  // comparison cut to 16 bits would take it for account 5.
  const CasoConta casos[] = {
      {"debit adds", {11}, 1000000},
      {"debit and credit of one account", {12}, -700000},
      {"credit subtracts, deleted entry left out", {13}, -300000},
      {"transfer inside the set nets 0", {11, 12}, 1000000 - 1000000 + 300000},
      {"both sides one account: once, as debit", {14}, 10000},
      {"65541 is not account 5", {5}, 0},
      {"65541 matches itself", {65541}, 50000},
      {"an account above 65535 as credit", {70000}, -20000},
      {"account outside every entry", {42}, 0},
  };
  for (const CasoConta& c : casos) {
    CConjuntoContas conjunto;
    conjunto.Adiciona(c.conjunto);
    EXPECT_EQ(Soma(fonte, conjunto, nullptr, kMarco2014, 1), std::vector<LONGLONG>{c.saldo}) << c.caso;
  }
}

struct CasoRateio {
  const char* caso;
  std::vector<ULONG> contabeis;
  std::vector<ULONG> gerenciais;
  LONGLONG saldo;
};

// Entry 1: 100 from 11 to 12, apportioned 60 to managerial 501 (debit side)
// and 40 to 502 (credit side 12); entry 2 (deleted): 50 from 11 to 12, all
// to 501; entry 3: 20 from 13 to 11, 20 to 501 on side 11. A further
// apportionment names entry 9, which the month does not hold, and one names
// entry 1 with high bits set.
TEST(SomaLancamentos, RateiosContamComAsDuasContasNosConjuntos) {
  FonteMemoria fonte;
  for (const auto& l : {Lancamento(11, 12, 1000000), Lancamento(11, 12, 500000, 1, 1, 1), Lancamento(13, 11, 200000)})
    fonte.lancamentos.push_back({l, kMarco2014});
  // Apportionments name entries by position from 1. 0x05000001 keeps only its low 24 bits and so
  // names entry 1, while 9 finds no entry and its 999 appears in no result.
  fonte.rateios = {Rateio(1, 501, 11, 600000), Rateio(1, 502, 12, 400000), Rateio(2, 501, 11, 500000),
                   Rateio(3, 501, 11, 200000), Rateio(9, 501, 11, 999), Rateio(0x05000001u, 503, 11, 30000)};
  // For {11} and {501}, entry 1 has 11 as debit and adds 600000, entry 2 is deleted, and entry 3
  // has 13 as debit, so its 200000 is subtracted: 400000.
  const CasoRateio casos[] = {
      {"managerial and accounting both in their sets", {11}, {501}, 600000 - 200000},
      {"sign from the debit account only", {12}, {502}, -400000},
      {"accounting account outside its set", {12}, {501}, 0},
      {"managerial account outside its set", {11}, {502}, 0},
      {"entry number masked to 24 bits", {11}, {503}, 30000},
      {"both managerial accounts", {11, 12}, {501, 502}, 600000 - 400000 - 200000},
  };
  for (const CasoRateio& c : casos) {
    CConjuntoContas contabeis;
    contabeis.Adiciona(c.contabeis);
    CConjuntoContas gerenciais;
    gerenciais.Adiciona(c.gerenciais);
    EXPECT_EQ(Soma(fonte, contabeis, &gerenciais, kMarco2014, 1), std::vector<LONGLONG>{c.saldo}) << c.caso;
  }
}

TEST(SomaLancamentos, CadaValorNoMesDoSeuLancamentoDentroDoPeriodo) {
  FonteMemoria fonte;
  // Relative to the first month these lie at 0, 2, -1 and 3. A period of three months takes 0 to
  // 2, so the last two entries fall just outside it.
  fonte.lancamentos = {{Lancamento(11, 12, 10000), kMarco2014},
                       {Lancamento(11, 12, 20000), static_cast<WORD>(kMarco2014 + 2)},
                       {Lancamento(11, 12, 40000), static_cast<WORD>(kMarco2014 - 1)},
                       {Lancamento(11, 12, 80000), static_cast<WORD>(kMarco2014 + 3)}};
  EXPECT_EQ(Soma(fonte, CConjuntoContas(11), nullptr, kMarco2014, 3), (std::vector<LONGLONG>{10000, 0, 20000}));
}

TEST(SomaLancamentos, FalhaDeLeituraEncerraComOErro) {
  FonteMemoria fonte;
  fonte.lancamentos = {{Lancamento(11, 12, 10000), kMarco2014}, {Lancamento(11, 12, 20000), kMarco2014}};
  fonte.falhaLancamento = 2;
  // The first entry was added before read 2 failed, and its 10000 stays in the result.
  EXPECT_EQ(Soma(fonte, CConjuntoContas(11), nullptr, kMarco2014, 1, E_FAIL), std::vector<LONGLONG>{10000});

  fonte.rateios = {Rateio(1, 501, 11, 10000), Rateio(2, 501, 11, 20000)};
  CConjuntoContas gerenciais(501);
  // The entry an apportionment names cannot be read.
  EXPECT_EQ(Soma(fonte, CConjuntoContas(11), &gerenciais, kMarco2014, 1, E_FAIL), std::vector<LONGLONG>{10000});
  // Entry reads work again, so the next failure can only come from reading the second
  // apportionment.
  fonte.falhaLancamento = 0;
  fonte.falhaRateio = 2;
  EXPECT_EQ(Soma(fonte, CConjuntoContas(11), &gerenciais, kMarco2014, 1, E_FAIL), std::vector<LONGLONG>{10000});
}

TEST(SomaLancamentos, ArquivosReaisDoMes) {
  vqteste::PastaLancamentos pasta;
  pasta.GravaLancamentos(kMarco2014, {Lancamento(11, 12, 1000000), Lancamento(11, 12, 70000, 1, 1, 1),
                                      Lancamento(13, 11, 200000)});
  pasta.GravaRateios(kMarco2014, {Rateio(1, 501, 11, 600000), Rateio(3, 501, 11, 200000)});
  CLancamentosMes mes;
  ASSERT_EQ(mes.Abre(pasta.pasta(), kMarco2014), S_OK);
  // 1000000 as debit less 200000 as credit; the deleted 70000 is left out.
  EXPECT_EQ(Soma(mes, CConjuntoContas(11), nullptr, kMarco2014, 1), std::vector<LONGLONG>{800000});
  CConjuntoContas gerenciais(501);
  EXPECT_EQ(Soma(mes, CConjuntoContas(11), &gerenciais, kMarco2014, 1), std::vector<LONGLONG>{400000});
}


// The month read in memory sums in 64 bits; where a partial sum leaves them
// (the money type's addition then fails and restarts the month's element at
// 0), it gives what the walk entry by entry gives, with and without
// managerial accounts; a month outside the range adds nothing.
TEST(SomaLancamentos, MesEmMemoriaSomaComoRegistroARegistro) {
  // One such amount fits in 64 signed bits, but two added together do not.
  const LONGLONG kGrande = 0x7000000000000000LL;
  struct Caso {
    const char* nome;
    std::vector<REG_LANCAMENTO_CONTABIL> lancamentos;
  };
  // In the second case the exact total would fit again at the end, but the money type restarts at
  // 0 on the second addition and ends at 77 - kGrande. Overflow must therefore be noticed at each
  // step, not from the total.
  const Caso casos[] = {
      {"pequenos", {Lancamento(11, 12, 100), Lancamento(12, 11, 30), Lancamento(11, 11, 5), Lancamento(13, 14, 9)}},
      {"estoura para cima e volta", {Lancamento(11, 12, kGrande), Lancamento(11, 12, kGrande), Lancamento(12, 11, kGrande),
                                    Lancamento(11, 12, 77)}},
      {"estoura para baixo", {Lancamento(12, 11, kGrande), Lancamento(12, 11, kGrande), Lancamento(11, 12, 5)}},
      {"excluido nao estoura", {Lancamento(11, 12, kGrande), Lancamento(11, 12, kGrande, 1, 1, 1), Lancamento(11, 12, 3)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    vqteste::PastaLancamentos pasta;
    pasta.GravaLancamentos(kMarco2014, c.lancamentos);
    std::vector<REG_LANCAMENTO_GERENCIAL> rateios;
    // Every apportionment is put on account 11, even where its entry lacks it. In the first case
    // entry 4 (13 to 14) thus subtracts 9, giving 100 - 30 + 5 - 9 = 66 against 75 without
    // managerial accounts.
    for (std::size_t i = 0; i < c.lancamentos.size(); ++i) {
      const CY valor = CyEm(&c.lancamentos[i].vValor);
      rateios.push_back(Rateio(static_cast<DWORD>(i + 1), 501, 11, valor.int64));
    }
    pasta.GravaRateios(kMarco2014, rateios);
    FonteMemoria uma_a_uma;
    for (const REG_LANCAMENTO_CONTABIL& l : c.lancamentos) uma_a_uma.lancamentos.push_back({l, kMarco2014});
    uma_a_uma.rateios = rateios;
    const CConjuntoContas gerenciais(501);
    // The cast gives both list elements one type, which the braced list needs.
    for (const CConjuntoContas* g : {static_cast<const CConjuntoContas*>(nullptr), &gerenciais}) {
      CLancamentosMes mes;
      ASSERT_EQ(mes.Abre(pasta.pasta(), kMarco2014), S_OK);
      std::vector<CY> emMemoria(2, CYdeInt64(0));
      // Called directly, since the static type CLancamentosMes selects the overload that sums in
      // memory.
      ASSERT_EQ(SomaLancamentos(mes, CConjuntoContas(11), g, kMarco2014, 2, emMemoria.data()), S_OK);
      const std::vector<LONGLONG> esperado = Soma(uma_a_uma, CConjuntoContas(11), g, kMarco2014, 2);
      EXPECT_EQ(emMemoria[0].int64, esperado[0]) << (g ? "managerial" : "accounting");
      EXPECT_EQ(emMemoria[1].int64, 0);
      // This period starts one month after the file's, so the call must succeed and add nothing.
      std::vector<CY> fora(1, CYdeInt64(0));
      ASSERT_EQ(SomaLancamentos(mes, CConjuntoContas(11), g, static_cast<WORD>(kMarco2014 + 1), 1, fora.data()), S_OK);
      EXPECT_EQ(fora[0].int64, 0);
    }
  }
}

}  // namespace
