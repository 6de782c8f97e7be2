// CLancamentosMes: one month's entry file ("CNLC") and apportionment file
// ("CNLG") of the accounting module, read as a source of entries (each a
// CArquivoMes: opened for shared reading, a missing file created empty, its
// records those it held when opened, read whole by the first read of one of
// them). A file that exists but cannot be opened or measured, and a read that
// fails for any reason but the end of the file, are failures.
//
// A walk over the entries alone never reads the apportionments, and ends
// without a failing read past the end (which would mark the file in the
// registry's error key); the buffers are kept for the next month.
// REQUIRES: a folder that is not empty and ends with a backslash; Abre before
// the reads; one thread at a time.
#pragma once

#include <string>

#include "server/entries/arquivo_mes.h"
#include "server/entries/fonte_lancamentos.h"

class CLancamentosMes final : public CFonteLancamentos {
 public:
  // 0, or the first failing open as an HRESULT (the file that did open is
  // closed again).
  HRESULT Abre(const std::string& pasta, WORD mesAno);
  void Fecha();

  HRESULT LeLancamento(LONG n, REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) override {
    *mesAno = mesAno_;
    return lancamentos_.Le(n, lancamento);
  }
  HRESULT LeRateio(LONG n, REG_LANCAMENTO_GERENCIAL* rateio) override { return rateios_.Le(n, rateio); }

  // The month's entries (apportionments) in memory: records 1 .. *quantidade
  // one after the other, loaded by the first read. 0 or the load's failure.
  HRESULT Lancamentos(const BYTE** registros, LONG* quantidade) { return lancamentos_.Registros(registros, quantidade); }
  HRESULT Rateios(const BYTE** registros, LONG* quantidade) { return rateios_.Registros(registros, quantidade); }
  WORD MesAno() const { return mesAno_; }

 private:
  CArquivoMes lancamentos_;
  CArquivoMes rateios_;
  WORD mesAno_ = 0;
};
