// CArquivoMes: one monthly record file of the accounting module ("CNLC" entries
// or "CNLG" apportionments) read as an array of its records. It is opened for
// shared reading (a missing file is created empty, header only, as the
// record-file library does for files its folder's control file does not
// list); its records are those it held when it was opened, read into memory
// whole, in large reads past its header, by the first call that asks for
// them, into a buffer that stays for the next file this object reads. A file
// cut short between its open and its read gives the records still there.
// REQUIRES: Abre before the reads; one thread at a time.
#pragma once

#include <cstring>
#include <string>

#include "foundation/recfile/vq_arq_ex.h"
#include "server/entries/buffer_registros.h"

class CArquivoMes {
 public:
  // 0, or the open's (or the length query's) failure as an HRESULT.
  HRESULT Abre(const std::string& caminho, int tamanhoRegistro);
  void Fecha();

  // Records 1 .. *quantidade one after the other; 0 or the load's failure.
  HRESULT Registros(const BYTE** registros, LONG* quantidade) {
    *registros = nullptr;
    *quantidade = 0;
    if (!carregado_) {
      if (const HRESULT hr = Carrega()) return hr;
    }
    *registros = dados_.get();
    *quantidade = quantidade_;
    return S_OK;
  }

  // Record n: S_OK, S_FALSE outside 1 .. the count, or the load's failure.
  template <class Registro>
  HRESULT Le(LONG n, Registro* registro) {
    if (!carregado_) {
      if (const HRESULT hr = Carrega()) return hr;
    }
    if (n < 1 || n > quantidade_) return S_FALSE;  // record 0 is the header
    std::memcpy(registro, dados_.get() + static_cast<std::size_t>(n - 1) * sizeof(Registro), sizeof(Registro));
    return S_OK;
  }

 private:
  HRESULT Carrega();

  CVQArqEx arquivo_;
  int tamanho_ = 0;        // record length
  LONG quantidade_ = 0;    // data records when opened; after the load, those read
  bool carregado_ = false;
  CBufferRegistros dados_;  // records 1 .. quantidade_
};
