/*
 * Drives the profiler with a hand-moved clock, so times are exact, and captures message boxes
 * instead of showing them. The fixture holds both, together with a separate machine root for the
 * registry value that one test writes. Most checks read the entries directly; the others read the
 * report as text, from the box or from the log file.
 */
#include "foundation/profiler/vq_timer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <sstream>

#include "foundation/dates/vq_relogio.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::platform::ManualTimeSource;
using vq::platform::ScopedTimeSource;

// relogio has to stay declared before fonte, which is constructed from it.
class Timer : public ::testing::Test {
 protected:
  // The third SYSTEMTIME field is the day of the week, so 4 is Thursday and 17 the day.
  Timer() : relogio(std::make_shared<ManualTimeSource>(SYSTEMTIME{2026, 12, 4, 17, 14, 30, 0, 0})), fonte(relogio) {}

  void Passa(ULONGLONG ms) { relogio->Advance(ms); }
  // The pointer is good only until a new function is marked or a report sorts the entries.
  const CTimer::STRUCT_TIMER* Entrada(const CTimer& timer, const std::string& nome) {
    for (const auto& e : timer.GetEntradas())
      if (e.strFuncao == nome) return &e;
    return nullptr;
  }

  vq::test::ScopedMachineRoot raiz;
  std::shared_ptr<ManualTimeSource> relogio;
  ScopedTimeSource fonte;
  CCapturaCaixas caixas;
};

TEST_F(Timer, OffUntilStartedScopesDoNothingAndNothingIsWritten) {
  {
    CTimer timer;
    { CTimerScope escopo(&timer, "CBaseRelatorios::RelatorioContabil"); }
    CTimerScope nulo(nullptr, "x");
    EXPECT_TRUE(timer.GetEntradas().empty());
    EXPECT_FALSE(timer.EstaAtivo());
  }
  // The destructor has run by now; since the timer was never started, its report must stay silent.
  EXPECT_TRUE(caixas.Caixas().empty());
}

// fora runs 10 ms, calls dentro for 30 ms, then runs 5 ms more and checks what it will.
void ChamaAninhado(CTimer& timer, ManualTimeSource& relogio, const char* fora, const char* dentro,
                   const std::function<void()>& depois = [] {}) {
  // This scope closes when the function returns, so depois runs while fora is still open.
  CTimerScope a(&timer, fora);
  relogio.Advance(10);
  {
    CTimerScope b(&timer, dentro);
    relogio.Advance(30);
  }
  relogio.Advance(5);
  depois();
}

TEST_F(Timer, EachFunctionCountsItsOwnTime) {
  CTimer timer;
  timer.Start();
  ChamaAninhado(timer, *relogio, "A", "B");
  const CTimer::STRUCT_TIMER* a = Entrada(timer, "A");
  const CTimer::STRUCT_TIMER* b = Entrada(timer, "B");
  ASSERT_TRUE(a && b);
  // 10 ms before the inner call plus 5 after it; the 30 ms between belong to B.
  EXPECT_EQ(a->dwTotal, 15u);
  EXPECT_EQ(b->dwTotal, 30u);
  EXPECT_EQ(a->iChamadas, 1u);
  EXPECT_EQ(b->iChamadas, 1u);
  EXPECT_EQ(b->strChamador, "A");
}

TEST_F(Timer, RecursionCountsCallsButNoExtraTime) {
  CTimer timer;
  timer.Start();
  ChamaAninhado(timer, *relogio, "R", "R", [&] {
    EXPECT_TRUE(Entrada(timer, "R")->bRodando);  // only the outermost exit stops it
  });
  const CTimer::STRUCT_TIMER* r = Entrada(timer, "R");
  EXPECT_EQ(r->iChamadas, 2u);
  // One clock runs through both levels, 10 + 30 + 5; adding the inner 30 ms again would give 75.
  EXPECT_EQ(r->dwTotal, 45u);
  EXPECT_FALSE(r->bRodando);
  timer.Mark(false, "nunca entrou");  // ignored
  // The unmatched exit must not create an entry of its own.
  EXPECT_EQ(timer.GetEntradas().size(), 1u);
}

TEST_F(Timer, ReportIsATableSortedByTime) {
  CTimer timer;
  timer.Start();
  for (int i = 0; i < 2; ++i) {
    CTimerScope curta(&timer, "Curta");
    Passa(100);
  }
  {
    CTimerScope longa(&timer, "Longa");
    Passa(61001);
  }
  { CTimerScope zero(&timer, "Zero"); }
  { CTimerScope zero(&timer, "Alfa"); }
  // Idle time counts in the total only: 200 + 61001 + 99 = 61300 ms, or 01:01:300, though the
  // functions add up to 61201.
  Passa(99);
  timer.Report();
  EXPECT_FALSE(timer.EstaAtivo());
  ASSERT_EQ(caixas.Caixas().size(), 1u);
  EXPECT_EQ(caixas.Caixas()[0].estilo, MB_OK);
  std::istringstream linhas(caixas.Caixas()[0].texto);
  std::string linha;
  std::vector<std::string> todas;
  while (std::getline(linhas, linha)) todas.push_back(linha);
  // Heading, total and four functions.
  ASSERT_EQ(todas.size(), 6u);
  EXPECT_EQ(todas[0], "TIME           T/C   %     CALLED     FUNCTION");
  // Five calls in 61300 ms is far more than one millisecond each, so the T/C column falls back to
  // 00.
  EXPECT_EQ(todas[1].substr(0, 31), "01:01:300 - 00 - 100 - 00000005");
  EXPECT_NE(todas[1].find("Total"), std::string::npos);
  EXPECT_EQ(todas[2].substr(0, 30), "01:01:001 - 00 - 099 - 0000000");
  EXPECT_NE(todas[2].find("Longa"), std::string::npos);
  EXPECT_NE(todas[3].find("Curta"), std::string::npos);
  // 163 x 200 = 32600, and divided by 100000 that is 0 percent.
  EXPECT_EQ(todas[3].substr(0, 22), "00:00:200 - 00 - 000 -");
  EXPECT_NE(todas[4].find("Alfa"), std::string::npos);  // equal times and calls: by name
  EXPECT_NE(todas[5].find("Zero"), std::string::npos);
  // The report runs once; the destructor writes nothing more.
  timer.Report();
  EXPECT_EQ(caixas.Caixas().size(), 1u);
}

TEST_F(Timer, EntriesKeepTheirCountsAfterTheyAreSortedByAReport) {
  CTimer timer;
  timer.Start();
  { CTimerScope a(&timer, "A"); }
  {
    CTimerScope b(&timer, "B");
    Passa(10);
  }
  // B takes the place A had; with an old index the next mark of A would count on B's entry.
  timer.Report();  // sorts B before A
  timer.Start();
  { CTimerScope a(&timer, "A"); }
  // Start keeps the entries, so the calls of both runs add up.
  EXPECT_EQ(Entrada(timer, "A")->iChamadas, 2u);
  EXPECT_EQ(Entrada(timer, "B")->iChamadas, 1u);
  timer.Report();
}

TEST_F(Timer, FormatsOfTimeAndTimePerCall) {
  EXPECT_EQ(CTimer::FormatTime(61001), "01:01:001");
  EXPECT_EQ(CTimer::FormatTime(0), "00:00:000");
  // 15000 hundredths do not fit two digits, so 00 is printed.
  EXPECT_EQ(CTimer::FormatPerCall(150, 1), "00");
  EXPECT_EQ(CTimer::FormatPerCall(1, 2), "50");
  EXPECT_EQ(CTimer::FormatPerCall(99, 100), "99");
  EXPECT_EQ(CTimer::FormatPerCall(5, 0), "00");
}

TEST_F(Timer, LogFileIsAppendedWithTheClocksDate) {
  std::string log = (std::filesystem::path(raiz.path()) / "perfil.log").string();
  // The date line is expected to show the second and third fields of this value, not the manual
  // clock's time, and without leading zeros.
  GravaRegistroString(HKEY_LOCAL_MACHINE, kChaveAmbienteMaquina, kValorDataHora,
                      "1;05/03/2027;08:07:00:000;17/12/2026;14:30:00:000");
  for (int vez = 0; vez < 2; ++vez) {
    CTimer timer;
    timer.SetLogToFile(true);
    timer.SetLogFile(log);
    timer.Start();
    // Declared after the timer, so it is destroyed first: its exit is marked before the timer's
    // destructor writes the log.
    CTimerScope a(&timer, "A");
  }
  {
    CTimer vazio;  // no entries, and told not to write then
    vazio.SetLogToFile(true);
    vazio.SetLogWhenEmpty(false);
    vazio.SetLogFile(log);
    vazio.Start();
  }
  std::ifstream arquivo(log);
  std::string linha;
  int datas = 0, totais = 0;
  while (std::getline(arquivo, linha)) {
    if (linha == "5/3/2027 8:7") ++datas;
    if (linha.find("Total") != std::string::npos) ++totais;
  }
  // Two dates prove that the second timer appended, and that the empty one added nothing.
  EXPECT_EQ(datas, 2);
  EXPECT_EQ(totais, 2);
  EXPECT_TRUE(caixas.Caixas().empty());
}

TEST_F(Timer, DefaultLogNameFollowsTheProgram) {
  std::string nome = CTimer::NomeLogPadrao();
  // The name is the test program's own, with "t.log" put directly after it.
  EXPECT_EQ(std::filesystem::path(nome).filename(), "vq_foundation_testst.log");
}

}  // namespace
