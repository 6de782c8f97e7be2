/*
 * Checks the date edit's parsing in both formats and the way from number to text and back. The
 * first two tests run tables of text, expected number and expected state, month texts through an
 * edit object and day texts straight through the static LeTexto. The expected numbers come mostly
 * from the same date functions the edit uses, so the tables test the reading of the text rather
 * than the numbering itself.
 */
#include "family/controls/vq_edit_data.h"

#include <gtest/gtest.h>

#include "foundation/dates/mes_ano.h"

namespace {

TEST(CVQEditDataTest, MonthTextsAndTheirStates) {
  struct Caso {
    const char* texto;
    WORD valor;
    int estado;
  };
  // 49 and 50 sit on either side of the two-digit year window: "12/49" is 2049 and "01/50" is
  // 1950.
  const Caso casos[] = {
      {"03/2025", MesAnoComoMA(3, 2025), kEstadoValido},
      {"3/25", MesAnoComoMA(3, 2025), kEstadoValido},
      {"032025", MesAnoComoMA(3, 2025), kEstadoValido},
      {"01/2027", MesAnoComoMA(1, 2027), kEstadoValido},  // beyond 2026 is its own month
      {"12/49", MesAnoComoMA(12, 2049), kEstadoValido},
      {"01/50", MesAnoComoMA(1, 1950), kEstadoValido},
      {"", 0, kEstadoVazio},
      {"   ", 0, kEstadoVazio},
      {"13/2025", 0, kEstadoInvalido},
      {"00/2025", 0, kEstadoInvalido},
      {"ab/2025", 0, kEstadoInvalido},
      {"03/225", 0, kEstadoInvalido},
  };
  for (const auto& c : casos) {
    CVQEditData ed;
    ed.SetFormato(kFormatoMesAno);
    ed.SetTexto(c.texto);
    EXPECT_EQ(ed.GetData(), c.valor) << c.texto;
    EXPECT_EQ(ed.GetEstado(), c.estado) << c.texto;
  }
}

TEST(CVQEditDataTest, DayTextsRefuseDaysThatDoNotFit) {
  struct Caso {
    const char* texto;
    WORD valor;
    int estado;
  };
  const Caso casos[] = {
      {"29/02/2024", DiaMesAnoComoDMA(29, 2, 2024), kEstadoValido},
      {"29/02/2025", 0, kEstadoInvalido},
      {"04/06/2027", 65535, kEstadoValido},
      {"05/06/2027", 0, kEstadoInvalido},  // past the last day number: refused, never wrapped
      {"31/04/2025", 0, kEstadoInvalido},
      {"01012025", DiaMesAnoComoDMA(1, 1, 2025), kEstadoValido},
  };
  for (const auto& c : casos) {
    // -1 is none of the three states, so a call that left the state unset would fail the check.
    int estado = -1;
    EXPECT_EQ(CVQEditData::LeTexto(c.texto, kFormatoDia, &estado), c.valor) << c.texto;
    EXPECT_EQ(estado, c.estado) << c.texto;
  }
}

// No format is set, so this relies on a new edit starting in the month format.
TEST(CVQEditDataTest, SetDataShowsTheTextBack) {
  CVQEditData ed;
  ed.SetData(MesAnoComoMA(7, 2031));
  EXPECT_EQ(ed.GetTexto(), "07/2031");
  EXPECT_EQ(ed.GetData(), MesAnoComoMA(7, 2031));
  ed.SetData(0);
  EXPECT_EQ(ed.GetTexto(), "");
  EXPECT_EQ(ed.GetEstado(), kEstadoVazio);
}

}  // namespace
