// CArqOrManutencao: a budget-line file, "ORMANUT.DAT" (competence budgets) or
// "ORCAIXA.DAT" (cash budgets), of 128-byte REG_MANUTENCAO records, with the
// index of the lines the user may see (CIndiceManutencao) and the list of
// their record numbers (the base's record-number list).
//
// A line is deleted logically (flag bit 0); it stays in the file until a
// compaction. Appending a new line takes the file's write open before it looks
// for the key, so two writers cannot both add the same key.
//
// REQUIRES: one thread at a time; SetNomeArquivo before any file operation.
#pragma once

#include "server/files/arq_util.h"
#include "server/files/indice_manutencao.h"
#include "server/files/reg_manutencao.h"
#include "server/veksrv_records.h"

class CArqOrManutencao : public CArqUtil {
 public:
  static constexpr int kTamanhoRegistro = sizeof(REG_MANUTENCAO);

  CArqOrManutencao();
  ~CArqOrManutencao() override;

  // The line into the buffer (deleted flag clear, vTotal not stored).
  // E_INVALIDARG, buffer untouched, when its start does not fit the record.
  HRESULT SetRegistro(const _OR_MANUTENCAOPS* linha);
  // The buffer as a line: the 50 description bytes and a zero, vTotal 0.
  HRESULT GetRegistro(_OR_MANUTENCAOPS* linha) const;

  HRESULT LeRegistro(LONG n) override;
  // Rewrites record *n, which must exist, or appends when *n is 0.
  HRESULT GravaRegistro(LONG* n) override;
  // Sets the deleted flag of record n, read again under the write open.
  HRESULT Exclui(LONG n);

  // Brings the index up to date for a user with that branch table; the
  // number of visible lines.
  HRESULT MontaIndice(LONG* quantidade, const TabelaPermissoesFilial& tabela);
  // Appends the buffer as a new line unless a visible line has its key
  // (`existe` then set, nothing written).
  HRESULT AcrescentaSemRepetir(const TabelaPermissoesFilial& tabela, LONG* n, bool* existe);

  DWORD ProcuraChave(const ChaveManutencao& chave) const { return indice_.Procura(chave); }
  // After this object rewrote line n in place under the key.
  void RegistraRegravacao(const ChaveManutencao& chave, DWORD n);
  void LimpaIndice() { indice_.Limpa(registros_); }

  const REG_MANUTENCAO& Linha() const { return buffer_; }
  void SetLinha(const REG_MANUTENCAO& linha) { buffer_ = linha; }

 private:
  // MontaIndice's work on the open file; closes it on failure.
  HRESULT AtualizaIndiceAberto(LONG* quantidade, const TabelaPermissoesFilial& tabela);

  CIndiceManutencao indice_;
  REG_MANUTENCAO buffer_{};
};
