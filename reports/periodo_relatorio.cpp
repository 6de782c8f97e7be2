#include "reports/periodo_relatorio.h"

#include <algorithm>
#include <limits>

#include "foundation/dates/mes_ano.h"

CPeriodoRelatorio::CPeriodoRelatorio(const _OR_FILTRO_CONTABILPS& filtro) {
  mesInicial_ = filtro.iMesAnoInicial;
  const int sexagesimo = std::min<int>(mesInicial_ + kMeses - 1, std::numeric_limits<WORD>::max());
  mesFinal_ = static_cast<WORD>(std::min<int>(sexagesimo, filtro.iMesAnoFinal));
  primeiroDia_ = MAcomoDMA(1, mesInicial_);
  ultimoDia_ = UltimoDiaDoMes(mesFinal_);
  mesUltimoDia_ = ultimoDia_ != 0 ? DMAcomoMA(ultimoDia_) : 0;
  inicioLeitura_ = MAcomoDMA(1, filtro.iMesAnoPeriodoContabilInicial);
}

WORD CPeriodoRelatorio::UltimoDiaDoMes(WORD mesAno) {
  if (mesAno == 0) return 0;
  const WORD dia = MAcomoDMA(31, mesAno);
  return dia != 0 ? dia : std::numeric_limits<WORD>::max();
}

CPeriodoRelatorio::Situacao CPeriodoRelatorio::Classifica(WORD mesAno, BYTE dia) const {
  if (mesAno < mesInicial_) return Situacao::kAnterior;
  if (mesAno > mesFinal_) return Situacao::kPosterior;
  // Every month has its first 28 days, and the months after the first and
  // before the one of the last day lie wholly in the period.
  if (mesAno > mesInicial_ && mesAno < mesUltimoDia_ && dia >= 1 && dia <= 28) return Situacao::kNoPeriodo;
  const WORD numero = MAcomoDMA(dia, mesAno);
  // A day past the last day number cannot be numbered: it lies after the
  // period, which ends on that number at the latest.
  if (numero == 0) return dia != 0 ? Situacao::kPosterior : Situacao::kAnterior;
  if (numero < primeiroDia_) return Situacao::kAnterior;
  return numero <= ultimoDia_ ? Situacao::kNoPeriodo : Situacao::kPosterior;
}

bool CPeriodoRelatorio::PosicaoDe(WORD mesInicial, WORD mesAno, USHORT* posicao) {
  const int p = static_cast<int>(mesAno) - static_cast<int>(mesInicial);
  if (p < 0 || p >= kMeses) return false;
  *posicao = static_cast<USHORT>(p);
  return true;
}
