// Inter-process marks of the record-file library: between objects of one
// process, between real processes, and after a holder is killed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/recfile/vq_arq_test_util.h"
#include "foundation/recfile/vq_erro.h"

namespace {

// The base fixture supplies the folder on disk, the child processes and relogio_, a test clock
// that counts the sleeps.
class Marca : public vqteste::ArquivoRegistroTeste {
 protected:
  static constexpr const char* kPasta = "C:\\EMPRESA\\";
};

TEST(CodigoMarcaOcupada, EachMarkHasItsBusyCode) {
  struct Caso {
    int marca, codigo;
  };
  // Besides listed marks, the cases take gaps (24, 54) and numbers outside the table (214, 0, -1),
  // which must all fall back to 17396.
  const Caso casos[] = {{1, 16225},  {3, 16241},   {9, 16357},  {10, 80021}, {23, 80233}, {24, 17396},
                        {25, 996},   {29, 310468}, {31, 31},    {50, 243612}, {54, 17396}, {55, 54},
                        {56, 55},    {200, 32000}, {213, 32131}, {214, 17396}, {0, 17396},  {-1, 17396}};
  for (const auto& c : casos) EXPECT_EQ(IVQArqMarcaEnum::CodigoMarcaOcupada(c.marca), c.codigo) << c.marca;
}

TEST_F(Marca, SecondObjectWaitsOutTheMarkThenGetsItOnceReleased) {
  CVQArqEx primeiro, segundo;
  ASSERT_EQ(primeiro.PegaMarca(kPasta, 3), 0);
  EXPECT_TRUE(Existe("XXMARCA3.DAT"));

  const ULONGLONG antes = relogio_->SleptMilliseconds();
  EXPECT_EQ(segundo.PegaMarca("C:\\EMPRESA", 3), 16241) << "the folder without its backslash names the same mark";
  const ULONGLONG esperou = relogio_->SleptMilliseconds() - antes;
  // The wait ends at the first failed try at or after 50000 ms, and one pause is at most 39 ms, so
  // a margin of 40 covers the overrun.
  EXPECT_GE(esperou, CVQArqEx::kEsperaMarcaMs - 40);
  EXPECT_LE(esperou, CVQArqEx::kEsperaMarcaMs + 40);
  EXPECT_FALSE(segundo.TemMarca());

  EXPECT_EQ(primeiro.PegaMarca(kPasta, 4), VQ_ERRO_MARCA_OCUPADA) << "one mark per object";
  // The refusal must come before the file is created, so no trace of mark 4 may appear.
  EXPECT_FALSE(Existe("XXMARCA4.DAT"));

  primeiro.LiberaMarca();
  const ULONGLONG depois = relogio_->SleepCount();
  EXPECT_EQ(segundo.PegaMarca(kPasta, 3), 0);
  EXPECT_EQ(relogio_->SleepCount(), depois) << "a free mark is taken at once";
  EXPECT_TRUE(Existe("XXMARCA3.DAT")) << "the file stays on disk";

  CVQArqEx outra;
  EXPECT_EQ(outra.PegaMarca(kPasta, 4), 0) << "other numbers are other marks";
}

TEST_F(Marca, DestroyingTheHolderReleasesTheMark) {
  {
    CVQArqEx dono;
    ASSERT_EQ(dono.PegaMarca(kPasta, 12), 0);
  }
  CVQArqEx outro;
  EXPECT_EQ(outro.PegaMarca(kPasta, 12), 0);
}

TEST_F(Marca, FailuresOfTheFolder) {
  CVQArqEx arq;
  // 3 is the system's "path not found". It is not a sharing violation, so it returns without the
  // wait.
  EXPECT_EQ(arq.PegaMarca("C:\\NAO_EXISTE\\", 1), static_cast<int>(0x80070003)) << "a missing folder";
  EXPECT_FALSE(arq.TemMarca());
}

TEST_F(Marca, AnotherProcessHoldsThenReleases) {
  vqteste::Sinal segurando, solta;
  // The child reports through segurando only once it holds the mark; if it cannot take it, it ends
  // with 2 and the parent's wait is what fails.
  const Filho dono = NovoFilho([&] {
    CVQArqEx arq;
    if (arq.PegaMarca(kPasta, 7) != 0) return 2;
    segurando.Envia();
    solta.Espera();
    arq.LiberaMarca();
    return 0;
  });
  ASSERT_TRUE(segurando.Espera());

  CVQArqEx arq;
  EXPECT_EQ(arq.PegaMarca(kPasta, 7), 16284) << "busy for the whole wait";

  // On the machine's own clock: the other process lets go while we wait.
  vq::platform::SetTimeSource(nullptr);
  // The parent will be blocked inside PegaMarca, so a second child has to send the release.
  const Filho soltaDepois = NovoFilho([&] {
    ::usleep(300 * 1000);
    solta.Envia();
    return 0;
  });
  const auto inicio = std::chrono::steady_clock::now();
  // The holder lets go well inside the 50 s limit, so a retry must succeed instead of returning
  // the busy code.
  EXPECT_EQ(arq.PegaMarca(kPasta, 7), 0);
  EXPECT_GE(std::chrono::steady_clock::now() - inicio, std::chrono::milliseconds(300)) << "it waited for the holder";
  EXPECT_EQ(Espera(dono), 0);
  EXPECT_EQ(Espera(soltaDepois), 0);
}

TEST_F(Marca, AKilledHolderLeavesNoMark) {
  // Nobody sends nunca, so the child keeps the mark until it is killed.
  vqteste::Sinal segurando, nunca;
  Filho dono = NovoFilho([&] {
    CVQArqEx arq;
    if (arq.PegaMarca(kPasta, 5) != 0) return 2;
    segurando.Envia();
    nunca.Espera();
    return 0;
  });
  ASSERT_TRUE(segurando.Espera());
  {
    CVQArqEx ocupado;
    // Proves the mark is really held before the kill; otherwise the later success would show
    // nothing.
    EXPECT_EQ(ocupado.PegaMarca(kPasta, 5), 16268);
  }
  dono->End();  // SIGKILL: no destructor, no release of its own

  // Counted after the kill, so an equal count later means the first try succeeded, without a
  // single pause.
  const ULONGLONG antes = relogio_->SleepCount();
  CVQArqEx arq;
  EXPECT_EQ(arq.PegaMarca(kPasta, 5), 0);
  EXPECT_EQ(relogio_->SleepCount(), antes) << "taken at once";
  EXPECT_TRUE(Existe("XXMARCA5.DAT"));
}

}  // namespace
