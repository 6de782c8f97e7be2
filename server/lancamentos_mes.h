// CLancamentosMes: one month's entry file ("CNLC") and apportionment file
// ("CNLG") of the accounting module, read as a source of entries. Both are
// opened for shared reading; a missing file is created empty (header only),
// as the record-file library does for files its folder's control file does
// not list. A file that exists but cannot be opened, and a record that cannot
// be read for any reason but the end of the file, are failures.
// REQUIRES: a folder that is not empty and ends with a backslash; Abre before
// the reads; one thread at a time.
#pragma once

#include <string>

#include "foundation/vq_arq_ex.h"
#include "server/fonte_lancamentos.h"

class CLancamentosMes : public CFonteLancamentos {
 public:
  // 0, or the first failing open as an HRESULT (the file that did open is
  // closed again).
  HRESULT Abre(const std::string& pasta, WORD mesAno);
  void Fecha();

  HRESULT LeLancamento(LONG n, REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) override;
  HRESULT LeRateio(LONG n, REG_LANCAMENTO_GERENCIAL* rateio) override;

 private:
  static HRESULT Le(CVQArqEx& arquivo, LONG n, void* registro);

  CVQArqEx lancamentos_;
  CVQArqEx rateios_;
  WORD mesAno_ = 0;
};
