/*
 * Pins CVQData and the free date functions with tables of inputs and expected results, and runs
 * once through the whole range of day numbers to hold Separa and Compoe as inverses. Data builds
 * inputs through Compoe, and Partes turns a result into day/month/year text, where 0/0/0 stands
 * for a value without a date. One test puts a manual source in place of the clock; the others do
 * not depend on the current time.
 */
#include "foundation/dates/vq_data.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "foundation/dates/mes_ano.h"
#include "foundation/dates/vq_mes_ano.h"
#include "platform/time_source.h"

namespace {

// A year below 100 is completed and a day too high is cut on the way: Data(31, 4, 10) is 30 April
// 2010.
CVQData Data(WORD dia, WORD mes, WORD ano) {
  CVQData d;
  d.Compoe(dia, mes, ano);
  return d;
}

// An empty date gives 0/0/0, since Separa clears the three parts before it checks the value.
std::string Partes(const CVQData& d) {
  WORD dia, mes, ano;
  d.Separa(dia, mes, ano);
  return std::to_string(dia) + "/" + std::to_string(mes) + "/" + std::to_string(ano);
}

// Takes the raw amount in ten-thousandths, so 1.5 is written 15000 and no floating-point rounding
// enters the tables.
CY Quatro(long long dezMilesimos) {
  CY c;
  c.int64 = dezMilesimos;
  return c;
}

TEST(CVQData, ComposesDayNumbers) {
  struct Caso {
    WORD dia, mes, ano;
    DWORD valor;
  };
  // Holds both ends of the range and the first year outside each. 29 February 1900 is cut to the
  // 28th (19053), next to 1 March (19054), and 4 and 5 June 2027 are 65535 and 65536, where the
  // number outgrows 16 bits. The window reads 49 as 2049 and 50 as 1950, while year 100 is past
  // the window and before 1848, so it gives 0.
  const Caso casos[] = {
      {1, 1, 1848, 2},          {31, 12, 4717, 1048247}, {1, 1, 1927, 28856},   {31, 12, 2026, 65380},
      {29, 2, 1900, 19053},     {1, 3, 1900, 19054},     {31, 4, 10, 59291},    {29, 2, 2000, 55578},
      {4, 6, 2027, 65535},      {5, 6, 2027, 65536},     {1, 1, 2030, 66477},   {5, 3, 49, 73480},
      {5, 3, 50, 37320},        {1, 1, 1847, 0},         {1, 1, 4718, 0},       {0, 1, 2000, 0},
      {1, 0, 2000, 0},          {1, 13, 2000, 0},        {31, 2, 2012, 59961},  {1, 1, 100, 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Data(c.dia, c.mes, c.ano).GetValor(), c.valor) << c.dia << "/" << c.mes << "/" << c.ano;
  }
}

TEST(CVQData, SplitsEveryValueBackToItsComposition) {
  // Covers all 1048246 valid values: composing the parts must return the number, and the day must
  // follow the previous one or be 1. The ASSERT forms stop at the first bad value instead of
  // reporting each later one too.
  for (DWORD v = CVQData::Minimo; v <= CVQData::Maximo; ++v) {
    CVQData d;
    ASSERT_TRUE(d.SetValor(v));
    WORD dia, mes, ano;
    d.Separa(dia, mes, ano);
    ASSERT_EQ(Data(dia, mes, ano).GetValor(), v) << v;
    // Minimo has no valid day before it; SetValor would refuse 1.
    if (v > CVQData::Minimo) {
      CVQData antes;
      antes.SetValor(v - 1);
      // Consecutive values are consecutive days.
      ASSERT_TRUE((antes.GetDia() + 1 == dia) || (dia == 1)) << v;
    }
  }
  EXPECT_EQ(Partes(CVQData::DataMinima), "1/1/1848");
  EXPECT_EQ(Partes(CVQData::DataMaxima), "31/12/4717");
  CVQData um;
  um.SetValor(1);
  EXPECT_EQ(Partes(um), "0/0/0");
}

TEST(CVQData, KeepsOnlyValuesOfItsRange) {
  struct Caso {
    DWORD valor;
    bool aceito;
    DWORD guardado;
    int situacao;
  };
  const Caso casos[] = {{0, true, 0, 2},       {1, false, 0, 2},      {2, true, 2, 0},
                        {1048247, true, 1048247, 0}, {1048248, false, 0, 2}, {0xFFFFFFFF, false, 0, 2}};
  for (const auto& c : casos) {
    CVQData d;
    // Starts from a stored date, so a refused value that left the old one in place would show in
    // GetValor.
    d.SetValor(1000);
    EXPECT_EQ(d.SetValor(c.valor), c.aceito) << c.valor;
    EXPECT_EQ(d.GetValor(), c.guardado);
    EXPECT_EQ(d.Situacao(), c.situacao);
  }
}

TEST(CVQData, ArithmeticAcrossMonthsAndYears) {
  struct Caso {
    const char* nome;
    CVQData inicio;
    void (*operacao)(CVQData&);
    std::string esperado;
  };
  // Many rows stand on an edge: -162 years lands on 1848, the first year, and +2708 on 4718, one
  // past the last. +1.25 years is 3 months, which cut 31 January to 30 April, and then 1 year.
  // +47.9 hours holds one whole day. The largest 64-bit amount must be refused before the weeks
  // are multiplied by 7.
  const Caso casos[] = {
      {"+1 month from 31 Jan 2012", Data(31, 1, 2012), [](CVQData& d) { d.AdicionaMeses(1); }, "29/2/2012"},
      {"-1 month from 31 Mar 2011", Data(31, 3, 2011), [](CVQData& d) { d.AdicionaMeses(-1); }, "28/2/2011"},
      {"+13 months across a year", Data(15, 12, 2026), [](CVQData& d) { d.AdicionaMeses(13); }, "15/1/2028"},
      {"-1 month from Jan 1848", Data(1, 1, 1848), [](CVQData& d) { d.AdicionaMeses(-1); }, "0/0/0"},
      {"+1 month from Dec 4717", Data(1, 12, 4717), [](CVQData& d) { d.AdicionaMeses(1); }, "0/0/0"},
      {"-3 days from 1 Jan 1848", Data(1, 1, 1848), [](CVQData& d) { d.AdicionaDias(-3); }, "0/0/0"},
      {"+1 day over the leap day", Data(28, 2, 2024), [](CVQData& d) { d.AdicionaDias(1); }, "29/2/2024"},
      {"+1 day over 1900", Data(28, 2, 1900), [](CVQData& d) { d.AdicionaDias(1); }, "1/3/1900"},
      {"+1 year from a leap day", Data(29, 2, 2024), [](CVQData& d) { d.AdicionaAnos(1); }, "28/2/2025"},
      {"+1000 years", Data(5, 3, 2010), [](CVQData& d) { d.AdicionaAnos(1000); }, "5/3/3010"},
      // A computed year is a year: 2010 - 1950 is 60, not 2060.
      {"-1950 years", Data(5, 3, 2010), [](CVQData& d) { d.AdicionaAnos(-1950); }, "0/0/0"},
      {"-162 years", Data(5, 3, 2010), [](CVQData& d) { d.AdicionaAnos(-162); }, "5/3/1848"},
      {"+2708 years", Data(5, 3, 2010), [](CVQData& d) { d.AdicionaAnos(2708); }, "0/0/0"},
      {"+1.5 months", Data(1, 1, 2010), [](CVQData& d) { d.Adiciona(Quatro(15000), 2); }, "16/2/2010"},
      {"+1.25 years", Data(31, 1, 2010), [](CVQData& d) { d.Adiciona(Quatro(12500), 1); }, "30/4/2011"},
      {"-1.0 years in the amount form", Data(5, 3, 2010), [](CVQData& d) { d.AdicionaAnos(Quatro(-10000)); },
       "5/3/2009"},
      // 70000 years never wraps to 4464 years.
      {"+70000 years in the amount form", Data(5, 3, 2010),
       [](CVQData& d) { d.AdicionaAnos(Quatro(700000000)); }, "0/0/0"},
      {"+2 weeks", Data(25, 12, 2026), [](CVQData& d) { d.Adiciona(Quatro(20000), 3); }, "8/1/2027"},
      {"+3.9 days", Data(1, 1, 2030), [](CVQData& d) { d.Adiciona(Quatro(39000), 4); }, "4/1/2030"},
      {"+47.9 hours", Data(1, 1, 2030), [](CVQData& d) { d.Adiciona(Quatro(479000), 5); }, "2/1/2030"},
      {"-25 hours", Data(1, 1, 2030), [](CVQData& d) { d.AdicionaHoras(-25); }, "31/12/2029"},
      {"unknown unit", Data(1, 1, 2030), [](CVQData& d) { d.Adiciona(Quatro(10000), 9); }, "1/1/2030"},
      {"a huge amount of days", Data(1, 1, 2030), [](CVQData& d) { d.Adiciona(Quatro(0x7FFFFFFFFFFFFFFF), 3); },
       "0/0/0"},
      {"end of month", Data(10, 2, 2100), [](CVQData& d) { d.FimDoMes(); }, "28/2/2100"},
      {"start of month", Data(10, 2, 2100), [](CVQData& d) { d.InicioDoMes(); }, "1/2/2100"},
      {"set year on 29 Feb", Data(29, 2, 2000), [](CVQData& d) { d.SetAno(2001); }, "28/2/2001"},
      {"set a two-digit year", Data(29, 2, 2000), [](CVQData& d) { d.SetAno(30); }, "28/2/2030"},
      {"set day on an empty date", CVQData(), [](CVQData& d) { d.SetDia(3); }, "0/0/0"},
  };
  for (const auto& c : casos) {
    CVQData d = c.inicio;
    c.operacao(d);
    EXPECT_EQ(Partes(d), c.esperado) << c.nome;
  }
}

TEST(CVQData, AddingToEmptyAndInvalidValues) {
  CVQData vazia;
  vazia.AdicionaMeses(5);
  EXPECT_EQ(vazia.GetValor(), 0u) << "an empty date stays empty under months";
  vazia.AdicionaDias(40000);
  EXPECT_EQ(vazia.GetValor(), 40000u) << "days count from 0";
  // Needed before the next step: the date now holds 40000, and adding a year to that would give a
  // real date.
  vazia.Limpa();
  vazia.AdicionaAnos(1);
  EXPECT_TRUE(vazia.EhNula()) << "an empty date stays empty under years";
}

TEST(CVQData, WeekdaysAndTheirNames) {
  struct Caso {
    CVQData data;
    int dia;
    const char* nome;
    const char* curto;
  };
  // Takes in both ends of the week, 1 and 7, and both ends of the range.
  const Caso casos[] = {
      {Data(1, 1, 2000), 7, "S\xE1" "bado", "S\xE1" "b"}, {Data(1, 1, 1848), 7, "S\xE1" "bado", "S\xE1" "b"},
      {Data(2, 1, 2000), 1, "Domingo", "Dom"},          {Data(4, 1, 2000), 3, "Ter\xE7" "a-feira", "Ter"},
      {Data(31, 12, 4717), 2, "Segunda-feira", "Seg"},  {CVQData(), 0, "", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.data.DiaSemana(), c.dia) << Partes(c.data);
    EXPECT_EQ(c.data.NomeDiaSemana(false), c.nome);
    EXPECT_EQ(c.data.NomeDiaSemana(true), c.curto);
  }
  // The full name is asked for, but four bytes hold three letters and the end.
  char pequeno[4];
  EXPECT_STREQ(Data(2, 1, 2000).FormataNomeDiaSemana(pequeno, sizeof pequeno, false), "Dom");
}

TEST(CVQData, TextsByStyle) {
  struct Caso {
    CVQData data;
    int estilo;
    char separador;
    int tamanho;
    const char* texto;
  };
  const CVQData marco = Data(5, 3, 2010);
  // Size 10 is one byte short of the 11 that style 1 needs, and size 8 one short of the 9 for
  // style 0. Separator 0 joins the parts directly, as in 100305, and year 4717 shortens to 17.
  const Caso casos[] = {
      {marco, 0, '/', 12, "05/03/10"},   {marco, 1, '/', 12, "05/03/2010"}, {marco, 2, '-', 12, "03-05-10"},
      {marco, 3, '.', 12, "03.05.2010"}, {marco, 4, 0, 12, "100305"},       {marco, 5, '/', 12, "2010/03/05"},
      {marco, 6, '/', 12, "03/10"},      {marco, 7, '/', 12, "03/2010"},    {marco, 9, 0, 12, "201003"},
      {CVQData(), 1, '/', 12, "00/00/0000"}, {marco, 1, '/', 10, ""},        {marco, 0, '/', 8, ""},
      {Data(1, 1, 4717), 0, '/', 12, "01/01/17"}, {marco, -1, '/', 12, ""},
  };
  for (const auto& c : casos) {
    char buffer[16];
    // Filled with x, so a buffer left unwritten or without its end does not match the expected
    // text.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_STREQ(c.data.FormataTexto(buffer, c.tamanho, c.estilo, c.separador), c.texto)
        << c.estilo << " size " << c.tamanho;
  }
  EXPECT_EQ(marco.Texto(1, '/'), "05/03/2010");

  char buffer[12];
  EXPECT_STREQ(FormataDataEstilo(5, 3, 30, buffer, sizeof buffer, 1, '/'), "05/03/2030") << "two-digit year";
  EXPECT_STREQ(FormataDataEstilo(32, 3, 2010, buffer, sizeof buffer, 1, '/'), "");
  EXPECT_STREQ(FormataDataEstilo(5, 13, 2010, buffer, sizeof buffer, 1, '/'), "");
  // 1000 lies between the short years, which end at 100, and 1848, so the text is empty.
  EXPECT_STREQ(FormataDataEstilo(5, 3, 1000, buffer, sizeof buffer, 1, '/'), "");
}

TEST(CVQData, ReadsTypedDates) {
  struct Caso {
    const char* texto;
    bool lido;
    WORD dia, mes, ano;
  };
  // Refusals come from two stages. While reading, the order of characters fails: a blank inside a
  // field, a fourth field, a trailing slash, dashes. Afterwards the values fail: 29 February 1900,
  // 31 April, month 13, year 1847, and 010, whose three digits keep it out of the window. 03/2010
  // reads well but lacks the day asked for.
  const Caso casos[] = {
      {" 5 / 3 / 10 ", true, 5, 3, 2010}, {"05/03/2010", true, 5, 3, 2010},  {"5/3/49", true, 5, 3, 2049},
      {"5/3/50", true, 5, 3, 1950},       {"\t31/12/4717\t", true, 31, 12, 4717}, {"5/3/10/1", false, 0, 0, 0},
      {"1 5/03/2010", false, 0, 0, 0},    {"29/02/1900", false, 0, 0, 0}, {"29/02/2000", true, 29, 2, 2000},
      {"31/04/2010", false, 0, 0, 0},     {"5/13/2010", false, 0, 0, 0},  {"5/3/1847", false, 0, 0, 0},
      {"5/3/010", false, 0, 0, 0},        {"123/3/2010", false, 0, 0, 0}, {"5-3-2010", false, 0, 0, 0},
      {"", false, 0, 0, 0},               {"03/2010", false, 0, 0, 0},    {"5/3/", false, 0, 0, 0},
      {"0/3/2010", false, 0, 0, 0},
  };
  for (const auto& c : casos) {
    // Set to 9 so that the zeros after a refused text prove the outputs were cleared.
    WORD dia = 9, mes = 9, ano = 9;
    EXPECT_EQ(LeDataTexto(c.texto, &dia, &mes, &ano), c.lido) << "'" << c.texto << "'";
    EXPECT_EQ(dia, c.dia) << c.texto;
    EXPECT_EQ(mes, c.mes) << c.texto;
    EXPECT_EQ(ano, c.ano) << c.texto;
  }
  WORD mes = 0, ano = 0;
  EXPECT_TRUE(LeDataTexto("03/2010", nullptr, &mes, &ano)) << "month and year without a day output";
  EXPECT_EQ(mes, 3);
  EXPECT_EQ(ano, 2010);
  EXPECT_FALSE(LeDataTexto(nullptr, nullptr, &mes, &ano));

  CVQData d = Data(1, 1, 2000);
  EXPECT_TRUE(d.LeTexto("29/2/2012"));
  EXPECT_EQ(Partes(d), "29/2/2012");
  // Follows a good reading on purpose: the failure must empty d, not leave 29/2/2012 in it.
  EXPECT_FALSE(d.LeTexto("30/2/2012"));
  EXPECT_TRUE(d.EhNula());
}

TEST(CVQData, ConvertsFromOtherDayCounts) {
  struct Caso {
    const char* nome;
    CVQData data;
    std::string esperado;
  };
  // The setters return a reference to the temporary they are called on, and each row copies it
  // before that temporary ends. Counts 18321 and 18322 meet on 28 February 1900, as 18321 + 732
  // and 18322 + 731 are both 19053. 65535 is the highest number a WORD holds.
  const Caso casos[] = {
      {"DMA of 1 Jan 1927", CVQData().SetDMA(DiaMesAnoComoDMA(1, 1, 1927)), "1/1/1927"},
      {"DMA of 4 Jun 2027", CVQData().SetDMA(65535), "4/6/2027"},
      {"DMA of 1 Jan 1848", CVQData().SetDMA(1), "1/1/1848"},
      {"DMA of the extra 29 Feb 1900", CVQData().SetDMA(DiaMesAnoComoDMA(29, 2, 1900)), "28/2/1900"},
      {"DMA 0", CVQData().SetDMA(0), "0/0/0"},
      {"1850 count 1", CVQData().SetDias1850(1), "1/1/1850"},
      {"1850 count of 28 Feb 1900", CVQData().SetDias1850(18321), "28/2/1900"},
      {"1850 count of its 29 Feb 1900", CVQData().SetDias1850(18322), "28/2/1900"},
      {"1850 count of 1 Mar 1900", CVQData().SetDias1850(18323), "1/3/1900"},
      {"1850 count 0", CVQData().SetDias1850(0), "0/0/0"},
      {"1850 count past the range", CVQData().SetDias1850(0xFFFFFFFF), "0/0/0"},
      {"day 31 of February 2012", CVQData().SetMesAnoDia(CVQMesAno().SetMesAno(2, 2012), 31), "29/2/2012"},
  };
  for (const auto& c : casos) EXPECT_EQ(Partes(c.data), c.esperado) << c.nome;
  // The day numbers agree with the foundation's from March 1900 on.
  for (WORD dma : {DiaMesAnoComoDMA(1, 3, 1900), WORD{28856}, WORD{65380}, WORD{65535}}) {
    EXPECT_EQ(CVQData().SetDMA(dma).GetValor(), dma);
  }
  EXPECT_EQ(Data(17, 8, 2030).GetMesAno().GetValor(), CVQMesAno().SetMesAno(8, 2030).GetValor());
}

TEST(CVQData, TodayComesFromTheLocalClock) {
  SYSTEMTIME inicio{};
  inicio.wYear = 2031;
  inicio.wMonth = 12;
  inicio.wDay = 31;
  inicio.wHour = 23;
  inicio.wMinute = 59;
  // The clock stands at 23:59 on the last day of 2031, three hours behind UTC. The test keeps
  // relogio so that it can move the time past midnight below.
  auto relogio = std::make_shared<vq::platform::ManualTimeSource>(inicio, -180);
  vq::platform::ScopedTimeSource guarda(relogio);
  EXPECT_EQ(Partes(CVQData::Hoje()), "31/12/2031");
  EXPECT_EQ(CVQMesAno::MesAtual().GetValor(), CVQMesAno().SetMesAno(12, 2031).GetValor());
  relogio->Advance(60 * 1000);
  EXPECT_EQ(Partes(CVQData().DefineHoje()), "1/1/2032");
  // Calendar times in the local time three hours behind UTC.
  EXPECT_EQ(Partes(CVQData().SetTempo(0x7FFFFFFF)), "19/1/2038");
  // 02:00 less three hours is 23:00 of the day before, so the local date is still in February.
  EXPECT_EQ(Partes(CVQData().SetTempo(1267408800)), "28/2/2010") << "1 March 2010 02:00 UTC";
  EXPECT_EQ(Partes(CVQData().SetTempo(0)), "0/0/0");
  EXPECT_EQ(Partes(CVQData().SetTempo(-1)), "0/0/0");
}

TEST(CVQData, ToThePlatformDateTime) {
  COleDateTime dt;
  EXPECT_TRUE(Data(5, 3, 2010).ParaDataHora(dt));
  EXPECT_EQ(dt.GetYear(), 2010);
  EXPECT_EQ(dt.GetMonth(), 3);
  EXPECT_EQ(dt.GetDay(), 5);
  EXPECT_EQ(dt.GetHour(), 0);
  // The empty date counts as a success too, and must replace the 2010 date still in dt.
  EXPECT_TRUE(CVQData().ParaDataHora(dt));
  EXPECT_EQ(dt.m_dt, 0.0);
}

}  // namespace
