/*
 * Runs the idle monitor on the test's own thread against scripted waits, and compares the order of
 * its waits, suspensions and quit requests with an expected trace. Each case loads a fresh module
 * with locks and a script, and Roda lets the monitor run until it asks to quit or the script is
 * used up. A separate test checks Unlock against a real event, with no monitor running.
 */
#include "veksrv/exe_module.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace {

// A module whose waits follow a script and whose suspension and quit request are
// only noted, so the monitor runs on the test's thread, step by step.
class ModuloRoteirizado : public CExeModule {
 public:
  struct Passo {
    DWORD resultado;                                // what the wait answers
    std::function<void(ModuloRoteirizado&)> acao;   // what happens during the wait
  };
  // Thrown by the wait once the script is empty: the way out of a monitor that would otherwise go
  // on waiting, as when the count never reaches 0.
  struct FimDoRoteiro {};

  std::deque<Passo> roteiro;
  std::function<void(ModuloRoteirizado&)> ao_suspender;
  std::vector<std::string> eventos;

 protected:
  DWORD EsperaDesligamento(DWORD ms) override {
    // Noted before the script is consulted, so the wait that finds it empty still shows in the
    // trace, just before "(fim do roteiro)".
    eventos.push_back(ms == INFINITE ? "espera" : "espera " + std::to_string(ms));
    if (ms != INFINITE) {
      EXPECT_FALSE(bActivity) << "the flag is cleared before each quiet period";
    }
    if (roteiro.empty()) throw FimDoRoteiro{};
    Passo p = std::move(roteiro.front());
    roteiro.pop_front();
    if (p.acao) p.acao(*this);
    return p.resultado;
  }
  void SuspendeObjetosClasse() override {
    eventos.push_back("suspende");
    // Emptied before it is called, so it acts on the first suspension only; locking again on the
    // second would keep the count at 1 and the quit would never come.
    if (ao_suspender) std::exchange(ao_suspender, nullptr)(*this);
  }
  void PedeSaida() override { eventos.push_back("saida"); }
};

using Eventos = std::vector<std::string>;

void Roda(ModuloRoteirizado& m) {
  try {
    m.VigiaInatividade();
  } catch (const ModuloRoteirizado::FimDoRoteiro&) {
    m.eventos.push_back("(fim do roteiro)");
  }
}

constexpr DWORD kSinal = WAIT_OBJECT_0;
constexpr DWORD kPrazo = WAIT_TIMEOUT;

struct Caso {
  const char* nome;
  LONG travas;  // objects and locks alive when the monitor starts
  std::vector<ModuloRoteirizado::Passo> roteiro;
  std::function<void(ModuloRoteirizado&)> ao_suspender;
  Eventos esperados;
};

void Trava(ModuloRoteirizado& m) { m.Lock(); }
void Destrava(ModuloRoteirizado& m) { m.Unlock(); }
// An object comes and goes just as the period ends: the count is 0 again, but the
// flag says something happened.
void VaiEVolta(ModuloRoteirizado& m) {
  m.Lock();
  m.Unlock();
}

TEST(VigiaInatividade, QuitsOnlyAfterAWholeQuietPeriodWithNothingAlive) {
  // In "an object alive after the period", Trava raises the count to 1 as the 5000 ms run out, so
  // nothing is suspended and the monitor returns to the unlimited wait. Destrava brings it back to
  // 0, and the next full period suspends and quits. The last case scripts four waits, and the
  // fifth ends the run.
  const Caso casos[] = {
      {"a whole quiet period", 0, {{kSinal, nullptr}, {kPrazo, nullptr}}, nullptr,
       {"espera", "espera 5000", "suspende", "saida"}},
      {"a drop to zero during the period starts it again", 0,
       {{kSinal, nullptr}, {kSinal, nullptr}, {kSinal, nullptr}, {kPrazo, nullptr}}, nullptr,
       {"espera", "espera 5000", "espera 5000", "espera 5000", "suspende", "saida"}},
      {"an object alive after the period", 0,
       {{kSinal, nullptr}, {kPrazo, Trava}, {kSinal, Destrava}, {kPrazo, nullptr}}, nullptr,
       {"espera", "espera 5000", "espera", "espera 5000", "suspende", "saida"}},
      {"activity at the end of the period", 0,
       {{kSinal, nullptr}, {kPrazo, VaiEVolta}, {kSinal, nullptr}, {kPrazo, nullptr}}, nullptr,
       {"espera", "espera 5000", "espera", "espera 5000", "suspende", "saida"}},
      {"an object created while suspending: classes stay suspended", 0,
       {{kSinal, nullptr}, {kPrazo, nullptr}, {kSinal, Destrava}, {kPrazo, nullptr}}, Trava,
       {"espera", "espera 5000", "suspende", "espera", "espera 5000", "suspende", "saida"}},
      {"a count that stays above zero", 1,
       {{kSinal, nullptr}, {kPrazo, nullptr}, {kSinal, nullptr}, {kPrazo, nullptr}}, nullptr,
       {"espera", "espera 5000", "espera", "espera 5000", "espera", "(fim do roteiro)"}},
  };
  for (const Caso& c : casos) {
    ModuloRoteirizado m;
    for (LONG i = 0; i < c.travas; ++i) m.Lock();
    m.roteiro.assign(c.roteiro.begin(), c.roteiro.end());
    m.ao_suspender = c.ao_suspender;
    Roda(m);
    EXPECT_EQ(m.eventos, c.esperados) << c.nome;
  }
}

TEST(CExeModule, UnlockWakesTheMonitorOnlyWhenTheCountReachesZero) {
  ModuloRoteirizado m;
  // Created here because IniciaVigia is not called: a monitor thread would compete for the signal
  // that the waits below look for.
  m.hEventShutdown = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  ASSERT_NE(m.hEventShutdown, nullptr);
  EXPECT_EQ(m.Lock(), 1);
  EXPECT_EQ(m.Lock(), 2);
  EXPECT_EQ(m.Unlock(), 1);
  EXPECT_FALSE(m.bActivity);
  // A timeout of 0 only polls: the drop from 2 to 1 must have left the event unsignalled.
  EXPECT_EQ(WaitForSingleObject(m.hEventShutdown, 0), WAIT_TIMEOUT);
  EXPECT_EQ(m.Unlock(), 0);
  EXPECT_TRUE(m.bActivity);
  EXPECT_EQ(WaitForSingleObject(m.hEventShutdown, 0), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(m.hEventShutdown, 0), WAIT_TIMEOUT);  // automatic reset
  CloseHandle(m.hEventShutdown);
}

}  // namespace
