// CArqMestreOrcamento: the file "Ormestre.dat" of a company's budget, whose
// header record (202 bytes, REG_MESTRE_ORCAMENTO) is the budget master record.
// It holds one record buffer and maps it to and from _OR_REG_MESTREPS; bytes
// of the buffer that the mapping does not cover keep what was read.
//
// Every operation returns 0 or the record-file code or-ed with 0x80040000.
// REQUIRES: SetNomeArquivo before the file operations; one thread at a time.
#pragma once

#include <string>
#include <string_view>

#include "foundation/recfile/vq_arq.h"
#include "server/files/reg_mestre_orcamento.h"
#include "server/veksrv_records.h"

class CArqMestreOrcamento {
 public:
  static constexpr int kTamanhoRegistro = sizeof(REG_MESTRE_ORCAMENTO);

  CArqMestreOrcamento() = default;
  virtual ~CArqMestreOrcamento();
  CArqMestreOrcamento(const CArqMestreOrcamento&) = delete;
  CArqMestreOrcamento& operator=(const CArqMestreOrcamento&) = delete;

  HRESULT SetNomeArquivo(std::string_view caminho);
  // Read-only and shared; a missing file is created with a zeroed record.
  HRESULT AbreLeitura();
  // Read and write, other writers kept out; a missing file is created.
  HRESULT AbreGravacao();
  // Creates the missing file with its zeroed record in one step (one that
  // another process made meanwhile is kept) and opens it for writing.
  HRESULT Cria();
  HRESULT LeRegistro();
  HRESULT GravaRegistro();
  HRESULT Fecha();
  HRESULT SetRegistro(const _OR_REG_MESTREPS& mestre);
  HRESULT GetRegistro(_OR_REG_MESTREPS& mestre) const;

 private:
  std::string caminho_;
  REG_MESTRE_ORCAMENTO buffer_{};
  CVQarq arquivo_;
};
