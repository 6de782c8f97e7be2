// CLancamentosMes: one month's entry file ("CNLC") and apportionment file
// ("CNLG") of the accounting module, read as a source of entries. Both are
// opened for shared reading; a missing file is created empty (header only),
// as the record-file library does for files its folder's control file does
// not list. A file that exists but cannot be opened or measured, and a record
// that cannot be read for any reason but the end of the file, are failures.
// The records are those the files held when they were opened, so that the
// walk ends without a failing read past the end (which would mark the file
// in the registry's error key).
// REQUIRES: a folder that is not empty and ends with a backslash; Abre before
// the reads; one thread at a time.
#pragma once

#include <string>

#include "foundation/recfile/vq_arq_ex.h"
#include "server/entries/fonte_lancamentos.h"

class CLancamentosMes : public CFonteLancamentos {
 public:
  // 0, or the first failing open as an HRESULT (the file that did open is
  // closed again).
  HRESULT Abre(const std::string& pasta, WORD mesAno);
  void Fecha();

  HRESULT LeLancamento(LONG n, REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) override;
  HRESULT LeRateio(LONG n, REG_LANCAMENTO_GERENCIAL* rateio) override;

 private:
  // Opens for reading and counts the data records.
  static HRESULT AbreArquivo(CVQArqEx& arquivo, const std::string& caminho, int tamanho, LONG* quantidade);
  static HRESULT Le(CVQArqEx& arquivo, LONG quantidade, LONG n, void* registro);

  CVQArqEx lancamentos_;
  CVQArqEx rateios_;
  LONG quantidadeLancamentos_ = 0;
  LONG quantidadeRateios_ = 0;
  WORD mesAno_ = 0;
};
