// CLancamentosMes: one month's entry file ("CNLC") and apportionment file
// ("CNLG") of the accounting module, read as a source of entries. Both are
// opened for shared reading; a missing file is created empty (header only),
// as the record-file library does for files its folder's control file does
// not list. A file that exists but cannot be opened or measured, and a read
// that fails for any reason but the end of the file, are failures.
//
// The records are those the files held when they were opened: each file is
// read into memory whole, in large reads past its header, by the first read
// of one of its records (a walk over the entries alone never reads the
// apportionments). The walk thus ends without a failing read past the end
// (which would mark the file in the registry's error key), and the buffers
// are kept for the next month.
// REQUIRES: a folder that is not empty and ends with a backslash; Abre before
// the reads; one thread at a time.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "foundation/recfile/vq_arq_ex.h"
#include "server/entries/buffer_registros.h"
#include "server/entries/fonte_lancamentos.h"

class CLancamentosMes final : public CFonteLancamentos {
 public:
  // 0, or the first failing open as an HRESULT (the file that did open is
  // closed again).
  HRESULT Abre(const std::string& pasta, WORD mesAno);
  void Fecha();

  HRESULT LeLancamento(LONG n, REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) override {
    *mesAno = mesAno_;
    return Le(lancamentos_, n, lancamento);
  }
  HRESULT LeRateio(LONG n, REG_LANCAMENTO_GERENCIAL* rateio) override { return Le(rateios_, n, rateio); }

  // The month's entries (apportionments) in memory: records 1 .. *quantidade
  // one after the other, loaded by the first read. 0 or the load's failure.
  HRESULT Lancamentos(const BYTE** registros, LONG* quantidade) { return Registros(lancamentos_, registros, quantidade); }
  HRESULT Rateios(const BYTE** registros, LONG* quantidade) { return Registros(rateios_, registros, quantidade); }
  WORD MesAno() const { return mesAno_; }

 private:
  struct Arquivo {
    CVQArqEx arquivo;
    int tamanho = 0;         // record length
    LONG quantidade = 0;     // data records when opened; after Carrega, those read
    bool carregado = false;
    CBufferRegistros dados;  // records 1 .. quantidade
  };

  // Opens for reading and counts the data records.
  static HRESULT AbreArquivo(Arquivo& a, const std::string& caminho, int tamanho);
  // Reads the data records into memory.
  static HRESULT Carrega(Arquivo& a);

  static HRESULT Registros(Arquivo& a, const BYTE** registros, LONG* quantidade) {
    *registros = nullptr;
    *quantidade = 0;
    if (!a.carregado) {
      if (const HRESULT hr = Carrega(a)) return hr;
    }
    *registros = a.dados.get();
    *quantidade = a.quantidade;
    return S_OK;
  }

  template <class Registro>
  static HRESULT Le(Arquivo& a, LONG n, Registro* registro) {
    if (!a.carregado) {
      if (const HRESULT hr = Carrega(a)) return hr;
    }
    if (n < 1 || n > a.quantidade) return S_FALSE;  // record 0 is the header
    std::memcpy(registro, a.dados.get() + static_cast<std::size_t>(n - 1) * sizeof(Registro), sizeof(Registro));
    return S_OK;
  }

  Arquivo lancamentos_;
  Arquivo rateios_;
  WORD mesAno_ = 0;
};
