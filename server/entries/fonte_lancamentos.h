// CFonteLancamentos: where a walk over realised entries reads them: the
// accounting module's files of one month (CLancamentosMes), or the entries
// built from the financial module. Entries and apportionments are numbered
// from 1; an apportionment names its entry by number.
#pragma once

#include "platform/win_types.h"
#include "server/entries/reg_lancamento.h"

class CFonteLancamentos {
 public:
  virtual ~CFonteLancamentos() = default;

  // S_OK with entry n and the month it belongs to; S_FALSE when there is no
  // entry n (past the last one); a negative HRESULT when it cannot be read.
  virtual HRESULT LeLancamento(LONG n, REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno) = 0;
  // The same for apportionment n.
  virtual HRESULT LeRateio(LONG n, REG_LANCAMENTO_GERENCIAL* rateio) = 0;
};
