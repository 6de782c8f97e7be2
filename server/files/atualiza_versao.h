// CAtualizaVersao: brings a company's budget-line files (ORMANUT.DAT and
// ORCAIXA.DAT) from an older format version, kept in the master record's
// iVersaoSistema, to the current one. Version 1 had 72-byte lines with 16-bit
// accounts; versions 2 and 3 have the 128-byte lines (3 also carries the base
// line's accounting account). The value file has one format in every version.
//
// The step from 1 to 2 converts each file into a ".V02" copy, keeps the old
// file as ".V01" and puts the copy in its place. It can be run again after any
// failure: a file whose ".V01" copy exists is not converted again (the ".V01"
// is the original; the file must then be its conversion, or the step fails),
// and a ".V01" copy is never replaced. The whole upgrade runs under the
// company's folder lock and reads the version again once it holds it, so two
// objects opening one company at once do not both upgrade.
//
// REQUIRES: `diretorio` is the company's data folder (ending with a
// backslash); `mestre` is initialised for the same company.
#pragma once

#include <functional>
#include <string>

#include "server/business/base_or_mestre.h"

class CAtualizaVersao {
 public:
  static constexpr USHORT kVersaoAtual = 3;
  // The result of every failed step.
  static constexpr HRESULT kFalhaAtualizacao = -1;

  CAtualizaVersao(std::string diretorio, CBaseORMestre& mestre);

  // Upgrades a company whose master record said `versaoLida`; versions other
  // than 1 and 2 are left alone. 0, kFalhaAtualizacao, or the master record's
  // failure.
  HRESULT Executa(USHORT versaoLida);

  // The file move (the platform's MoveFileA, which never replaces a file);
  // tests put a failing one in its place.
  using MoveArquivo = std::function<bool(const std::string& de, const std::string& para)>;
  void SetMoveArquivo(MoveArquivo move) { move_ = std::move(move); }

 private:
  HRESULT Passo1Para2();
  HRESULT Passo2Para3();
  bool AtualizaArquivoV1(const std::string& nome);
  bool AtualizaArquivoV2(const std::string& nome);

  std::string diretorio_;
  CBaseORMestre& mestre_;
  MoveArquivo move_;
};
