// CLancamentosFinanceiro: the entries CFinanceiro built from the financial
// module, read as a source of entries: each entry with its own month, and
// with managerial splits its managerial part as apportionment n of entry n.
// REQUIRES: the CFinanceiro outlives the source and was loaded.
#pragma once

#include "server/entries/fonte_lancamentos.h"
#include "server/financial/financeiro.h"

class CLancamentosFinanceiro : public CFonteLancamentos {
 public:
  explicit CLancamentosFinanceiro(const CFinanceiro& financeiro) : financeiro_(financeiro) {}

  HRESULT LeLancamento(LONG n, REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) override {
    return financeiro_.BuscaLancamento(n, lancamento, mesAno) == 0 ? S_OK : S_FALSE;
  }
  HRESULT LeRateio(LONG n, REG_LANCAMENTO_GERENCIAL* rateio) override {
    return financeiro_.BuscaRateioGerencial(n, rateio) == 0 ? S_OK : S_FALSE;
  }

 private:
  const CFinanceiro& financeiro_;
};
