// CArqOrDataValores: "ORDATVAL.DAT", the monthly values of the budget lines of
// both budget kinds, 16-byte REG_DATA_VALORES records. A line's values are a
// run of consecutive records; the object holds one run in memory (SetValores or
// LeLista fill it, GravaLista writes it).
//
// A run is written under one write open, which keeps every other writer out
// until it is whole: an appended run is one write at the end of the file, so
// runs of concurrent writers never interleave.
//
// REQUIRES: one thread at a time; SetNomeArquivo before any file operation.
#pragma once

#include <vector>

#include "platform/currency.h"
#include "server/files/arq_util.h"
#include "server/files/reg_data_valores.h"
#include "server/veksrv_records.h"

class CArqOrDataValores : public CArqUtil {
 public:
  static constexpr int kTamanhoRegistro = sizeof(REG_DATA_VALORES);
  // A run is as long as a budget line's byte count of values allows.
  static constexpr int kMaiorQuantidade = 255;

  CArqOrDataValores();
  ~CArqOrDataValores() override;

  // The run length for the next SetValores or LeLista.
  HRESULT SetQuantidade(SHORT quantidade);
  // Replaces the run by the run length's values (E_INVALIDARG for a length
  // outside 0..255).
  HRESULT SetValores(const _OR_DATA_VALORESPS* valores);
  // The run as interface values, amounts rounded to 2 decimals.
  HRESULT GetValores(_OR_DATA_VALORESPS* valores) const;
  // Writes the run: *inicio 0 appends it and reports its first record; another
  // start rewrites from there, and must name a record of the file.
  HRESULT GravaLista(LONG* inicio);
  // Replaces the run by the run length's records from *inicio on.
  HRESULT LeLista(const LONG* inicio);
  // The sum of `quantidade` stored values from `inicio` on, four decimals as
  // stored; *total is left as it was on failure. A start of 0 is no run.
  HRESULT SomaValores(LONG inicio, USHORT quantidade, CY* total);
  HRESULT Exclui(LONG n);

  HRESULT LeRegistro(LONG n) override;
  HRESULT GravaRegistro(LONG* n) override;

  // The run exactly as stored, for copying runs between files.
  const std::vector<REG_DATA_VALORES>& Valores() const { return valores_; }
  void SetValoresGravados(std::vector<REG_DATA_VALORES> valores);

 private:
  REG_DATA_VALORES buffer_{};
  std::vector<REG_DATA_VALORES> valores_;
  SHORT quantidade_ = 0;
};
