// CArqOrFiltroContabil: "ORFILTRO.DAT", the options of the last reports, one
// 804-byte buffer for both kinds: record 1 holds the accounting report's
// filter, record 2 the managerial report's and record 3 the rest of it (maps in
// reg_filtro.h). Buffer bytes a map does not cover keep what the buffer held:
// the bytes of the record last read through this object, or zeros.
//
// REQUIRES: one thread at a time; SetNomeArquivo before any file operation.
#pragma once

#include <array>

#include "server/files/arq_util.h"
#include "server/files/reg_filtro.h"
#include "server/veksrv_records.h"

class CArqOrFiltroContabil : public CArqUtil {
 public:
  CArqOrFiltroContabil();
  ~CArqOrFiltroContabil() override;

  HRESULT SetFiltroContabil(_OR_FILTRO_CONTABILPS filtro);
  HRESULT GetFiltroContabil(_OR_FILTRO_CONTABILPS* filtro) const;
  HRESULT SetFiltroGerencial(_OR_FILTRO_GERENCIALPS filtro);
  HRESULT GetFiltroGerencial(_OR_FILTRO_GERENCIALPS* filtro) const;
  // Record 3's layout: the managerial filter's bytes that record 2 leaves out.
  HRESULT SetComplementoGerencial(const _OR_FILTRO_GERENCIALPS& filtro);
  HRESULT GetComplementoGerencial(_OR_FILTRO_GERENCIALPS* filtro) const;

  // Reads record n into the buffer (past the end: the end-of-file code).
  HRESULT LeRegistro(LONG n) override;
  // Writes the buffer as record *n (0 appends and reports the number).
  HRESULT GravaRegistro(LONG* n) override;
  // The number of data records, creating a missing file with its header
  // when the create flag is set.
  HRESULT BuscaQuantidade(LONG* quantidade);

 private:
  std::array<BYTE, kTamanhoRegFiltro> buffer_{};
};
