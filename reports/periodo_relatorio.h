// CPeriodoRelatorio: the period of one accounting report, from its filter: the
// 60 month slots that start at iMesAnoInicial, the days the realised amounts
// are gathered over and the first day of the walk over the entry files.
//
// The last day comes from its own month (the month's length, leap years
// included); a month that ends past the last day number (4 June 2027) ends on
// that last day number, the last day that fits. Months are compared as months
// first, so an entry of the period's last months is placed right even where
// its day cannot be numbered.
#pragma once

#include "platform/win_types.h"
#include "server/veksrv_records.h"

class CPeriodoRelatorio {
 public:
  // Month slots of the report.
  static constexpr int kMeses = 60;

  enum class Situacao { kAnterior, kNoPeriodo, kPosterior };

  // From the filter's iMesAnoInicial, iMesAnoFinal and
  // iMesAnoPeriodoContabilInicial.
  explicit CPeriodoRelatorio(const _OR_FILTRO_CONTABILPS& filtro);

  // The last day of the month, from the month itself; the last day number for
  // a month that ends past it; 0 for the month 0.
  static WORD UltimoDiaDoMes(WORD mesAno);

  WORD GetMesInicial() const { return mesInicial_; }
  // The month of the last day: the 60th month, or iMesAnoFinal when earlier.
  WORD GetMesFinal() const { return mesFinal_; }
  WORD GetPrimeiroDia() const { return primeiroDia_; }
  WORD GetUltimoDia() const { return ultimoDia_; }
  WORD GetInicioLeitura() const { return inicioLeitura_; }

  // Whether an entry of that day of that month lies before, in or after the period.
  Situacao Classifica(WORD mesAno, BYTE dia) const;
  // The slot of a month: true with 0..59, false for a month outside the slots.
  bool Posicao(WORD mesAno, USHORT* posicao) const { return PosicaoDe(mesInicial_, mesAno, posicao); }
  static bool PosicaoDe(WORD mesInicial, WORD mesAno, USHORT* posicao);

 private:
  WORD mesInicial_ = 0;
  WORD mesFinal_ = 0;
  WORD primeiroDia_ = 0;
  WORD ultimoDia_ = 0;
  WORD mesUltimoDia_ = 0;  // the month the last day falls in
  WORD inicioLeitura_ = 0;
};
