/*
 * Checks how a report period is built from its filter and how months and days are placed against
 * it, using tables of cases. Several cases sit at the top of the WORD range, where 4 June 2027 is
 * day 65535 and later days have no number.
 */
#include "reports/periodo_relatorio.h"

#include <gtest/gtest.h>

#include "foundation/dates/mes_ano.h"

namespace {

using Situacao = CPeriodoRelatorio::Situacao;

WORD Mes(WORD m, WORD a) { return MesAnoComoMA(m, a); }
WORD Dia(WORD d, WORD m, WORD a) { return DiaMesAnoComoDMA(d, m, a); }

// The filter's other fields stay zero; the constructor reads just these three.
_OR_FILTRO_CONTABILPS Filtro(WORD inicial, WORD final, WORD leitura) {
  _OR_FILTRO_CONTABILPS f{};
  f.iMesAnoInicial = inicial;
  f.iMesAnoFinal = final;
  f.iMesAnoPeriodoContabilInicial = leitura;
  return f;
}

TEST(PeriodoRelatorio, TheLastDayComesFromItsOwnMonth) {
  struct Caso {
    WORD mes;
    WORD dia;
  };
  // December 2026 is given as a plain number, so that row does not lean on Dia. Counting on from
  // 65380, 31 May 2027 is 65531 and 4 June is 65535.
  const Caso casos[] = {
      {Mes(1, 2025), Dia(31, 1, 2025)},   {Mes(2, 2024), Dia(29, 2, 2024)}, {Mes(2, 2025), Dia(28, 2, 2025)},
      {Mes(4, 2025), Dia(30, 4, 2025)},   {Mes(12, 2026), 65380},            {Mes(5, 2027), Dia(31, 5, 2027)},
      // Past the last day number: the last day that fits.
      {Mes(6, 2027), 65535},              {Mes(12, 2030), 65535},            {0, 0},
  };
  for (const Caso& c : casos) EXPECT_EQ(CPeriodoRelatorio::UltimoDiaDoMes(c.mes), c.dia) << c.mes;
}

TEST(PeriodoRelatorio, SixtySlotsFromTheFirstMonthAtMost) {
  struct Caso {
    WORD inicial, final;
    WORD mesFinal;
    WORD ultimoDia;
  };
  // January 2020 plus 59 months is December 2024, which cuts off the later final month; March 2024
  // plus 59 is February 2029, the very month asked for.
  const Caso casos[] = {
      {Mes(1, 2025), Mes(12, 2025), Mes(12, 2025), Dia(31, 12, 2025)},
      {Mes(1, 2020), Mes(12, 2025), Mes(12, 2024), Dia(31, 12, 2024)},
      {Mes(3, 2024), Mes(2, 2029), Mes(2, 2029), 65535},
  };
  for (const Caso& c : casos) {
    const CPeriodoRelatorio p(Filtro(c.inicial, c.final, c.inicial));
    EXPECT_EQ(p.GetMesFinal(), c.mesFinal);
    EXPECT_EQ(p.GetUltimoDia(), c.ultimoDia);
    EXPECT_EQ(p.GetPrimeiroDia(), MAcomoDMA(1, c.inicial));
  }
}

TEST(PeriodoRelatorio, EntriesBeforeInAndAfterThePeriod) {
  const CPeriodoRelatorio p(Filtro(Mes(1, 2027), Mes(12, 2027), Mes(11, 2026)));
  EXPECT_EQ(p.GetInicioLeitura(), Dia(1, 11, 2026));
  struct Caso {
    WORD mes;
    BYTE dia;
    Situacao situacao;
  };
  const Caso casos[] = {
      {Mes(12, 2026), 31, Situacao::kAnterior},
      {Mes(1, 2027), 0, Situacao::kAnterior},  // day 0: the last day of the month before
      {Mes(1, 2027), 1, Situacao::kNoPeriodo},
      {Mes(3, 2027), 0, Situacao::kNoPeriodo},
      {Mes(6, 2027), 4, Situacao::kNoPeriodo},
      // Days that no day number holds lie after the period, never before it.
      {Mes(6, 2027), 5, Situacao::kPosterior},
      {Mes(9, 2027), 1, Situacao::kPosterior},
      {Mes(1, 2028), 1, Situacao::kPosterior},
  };
  for (const Caso& c : casos) EXPECT_EQ(p.Classifica(c.mes, c.dia), c.situacao) << c.mes << " " << int(c.dia);
}

TEST(PeriodoRelatorio, MonthsOutsideTheSlotsHaveNone) {
  // The final month does not shorten the slots: December 2029 still gets slot 59 although this
  // period ends in December 2025.
  const CPeriodoRelatorio p(Filtro(Mes(1, 2025), Mes(12, 2025), Mes(1, 2025)));
  struct Caso {
    WORD mes;
    bool tem;
    USHORT posicao;
  };
  const Caso casos[] = {
      {Mes(1, 2025), true, 0}, {Mes(12, 2029), true, 59}, {Mes(1, 2030), false, 0}, {Mes(12, 2024), false, 0},
  };
  for (const Caso& c : casos) {
    USHORT posicao = 99;
    EXPECT_EQ(p.Posicao(c.mes, &posicao), c.tem) << c.mes;
    // PosicaoDe leaves posicao untouched when it answers false, so the slot is compared for true
    // answers alone.
    if (c.tem) {
      EXPECT_EQ(posicao, c.posicao);
    }
  }
}

}  // namespace
