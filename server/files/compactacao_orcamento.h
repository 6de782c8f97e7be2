// CCompactacaoOrcamento: rewrites a company's budget files without what no
// line reaches any more: deleted lines and the value runs that only deleted
// lines or abandoned places held. Both budget kinds are rewritten together,
// since their lines share ORDATVAL.DAT, and every line that is not deleted is
// kept, whatever its branch, with its run copied as stored. The kept lines are
// renumbered in file order, ORMANUT.DAT's before ORCAIXA.DAT's runs.
//
// The new files are written beside the old ones ("ORMANUT.BK", "ORCAIXA.BK",
// "ORDATVAL.BK", emptied first) and swapped in by moves: each old file goes to
// its name followed by "x", the new one takes its name, and the "x" files are
// deleted. A failed move puts back what was moved. Left-over "x" files from an
// interrupted swap stop the compaction before it touches anything. It runs
// under the company's folder lock, so no upgrade or other compaction runs
// meanwhile; other writers must keep away from the company while it runs.
//
// REQUIRES: `diretorio` is the company's data folder, ending with a backslash.
#pragma once

#include <string>

#include "platform/win_types.h"

class CCompactacaoOrcamento {
 public:
  // The result when the files could not be swapped.
  static constexpr HRESULT kFalhaTroca = 1;

  explicit CCompactacaoOrcamento(std::string diretorio);

  // 0, a read or write failure, or kFalhaTroca.
  HRESULT Executa();

 private:
  std::string diretorio_;
};
