// Files that do not hold whole records: a crash or a short write can leave a
// record cut short, or a file without its whole header. Both record-file
// classes refuse such a file with VQ_ERRO_TAMANHO_REGISTROS instead of reading
// it as whole, and never append off a record boundary.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <string>

#include "foundation/recfile/vq_arq.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/recfile/vq_arq_test_util.h"
#include "foundation/recfile/vq_erro.h"
#include "testing/forked_child.h"

namespace {

constexpr int L = 46;

class RegistrosInteiros : public vqteste::ArquivoRegistroTeste {};

struct Cortado {
  const char* caso;
  std::string bytes;
};

std::vector<Cortado> Cortados() {
  const std::string cabecalho(L, '\0');
  return {
      {"two records and a half", cabecalho + std::string(L, 'a') + std::string(L / 2, 'b')},
      {"header and one byte", cabecalho + "x"},
      {"half a header", std::string(L / 2, 'h')},
      {"empty", ""},
  };
}

TEST_F(RegistrosInteiros, CutFilesAreRefusedByBothClassesInEveryMode) {
  for (const Cortado& c : Cortados()) {
    for (char modo : {'L', 'G'}) {
      SCOPED_TRACE(std::string(c.caso) + ", mode " + modo);
      GravaBruto("CNLC0314.DAT", c.bytes);
      ApagaMarcador();
      CVQArqEx ex;
      EXPECT_EQ(ex.Abre(Caminho("CNLC0314.DAT"), modo, L, 1, true), VQ_ERRO_TAMANHO_REGISTROS);
      EXPECT_FALSE(ex.EstaAberto());
      EXPECT_EQ(Marcador(), "CNLC0314.DAT");
      int numero = 0;
      EXPECT_EQ(ex.Grava(std::string(L, 'z').data(), numero), VQ_ERRO_TAMANHO_REGISTROS);
      std::string registro(L, '?');
      EXPECT_EQ(ex.Le(1, registro.data()), VQ_ERRO_TAMANHO_REGISTROS);

      ApagaMarcador();
      CVQarq antiga;
      EXPECT_EQ(antiga.Abre(Caminho("CNLC0314.DAT"), modo, L, 1), VQ_ERRO_TAMANHO_REGISTROS);
      EXPECT_FALSE(antiga.EstaAberto());
      EXPECT_EQ(Marcador(), "CNLC0314.DAT");
      // Nothing was written or created in its place.
      EXPECT_EQ(LeBruto("CNLC0314.DAT"), c.bytes);
    }
  }
}

TEST_F(RegistrosInteiros, WholeFilesStillOpenAndAppendOnTheBoundary) {
  GravaRegistros("INTEIRO.DAT", L, 2);
  CVQArqEx ex;
  ASSERT_EQ(ex.Abre(Caminho("INTEIRO.DAT"), 'G', L, 0, true), 0);
  int numero = 0;
  ASSERT_EQ(ex.Grava(std::string(L, 'z').data(), numero), 0);
  EXPECT_EQ(numero, 3);
  ASSERT_EQ(ex.Fecha(), 0);
  CVQarq antiga;
  ASSERT_EQ(antiga.Abre(Caminho("INTEIRO.DAT"), 'G', L, 0), 0);
  numero = 0;
  ASSERT_EQ(antiga.Grava(std::string(L, 'y').data(), numero, L), 0);
  EXPECT_EQ(numero, 4);
  EXPECT_EQ(LeBruto("INTEIRO.DAT").size(), 5u * L);
}

TEST_F(RegistrosInteiros, RecordCutAfterTheOpenIsNotReadAsWhole) {
  GravaRegistros("CORTE.DAT", L, 2);
  CVQArqEx ex;
  ASSERT_EQ(ex.Abre(Caminho("CORTE.DAT"), 'G', L, 0, true), 0);
  CVQarq antiga;
  ASSERT_EQ(antiga.Abre(Caminho("CORTE.DAT"), 'L', L, 0), 0);
  // Another writer's crash leaves a third record cut short.
  GravaBruto("CORTE.DAT", LeBruto("CORTE.DAT") + std::string(L / 2, 'c'));
  std::string registro(L, '?');
  EXPECT_EQ(ex.Le(3, registro.data()), VQ_ERRO_TAMANHO_REGISTROS);
  EXPECT_EQ(antiga.Le(3, registro.data()), VQ_ERRO_TAMANHO_REGISTROS);
  int numero = 0;
  EXPECT_EQ(ex.Grava(std::string(L, 'z').data(), numero), VQ_ERRO_TAMANHO_REGISTROS);
  EXPECT_EQ(LeBruto("CORTE.DAT").size(), 3u * L + L / 2);
}

TEST_F(RegistrosInteiros, ShortAppendIsUndoneSoTheNextOneLandsOnTheBoundary) {
  GravaRegistros("CHEIO.DAT", L, 1);
  const std::size_t antes = LeBruto("CHEIO.DAT").size();
  // A file-size limit half-way into the next record stands for a disk that
  // fills during the write: the write stops after part of the record.
  vq::test::ForkedChild filho([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{static_cast<rlim_t>(antes + L / 2), static_cast<rlim_t>(antes + L / 2)};
    if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) return 1;
    for (int classe = 0; classe < 2; ++classe) {
      int numero = 0;
      int codigo = 0;
      if (classe == 0) {
        CVQArqEx ex;
        if (ex.Abre(Caminho("CHEIO.DAT"), 'G', L, 0, true) != 0) return 2;
        codigo = ex.Grava(std::string(L, 'z').data(), numero);
      } else {
        CVQarq antiga;
        if (antiga.Abre(Caminho("CHEIO.DAT"), 'G', L, 0) != 0) return 2;
        codigo = antiga.Grava(std::string(L, 'z').data(), numero, L);
      }
      if (codigo != VQ_ERRO_DISCO_CHEIO) return 3;
    }
    return 0;
  });
  ASSERT_EQ(filho.Wait(), 0);
  EXPECT_EQ(LeBruto("CHEIO.DAT").size(), antes);
  CVQArqEx ex;
  ASSERT_EQ(ex.Abre(Caminho("CHEIO.DAT"), 'G', L, 0, true), 0);
  int numero = 0;
  ASSERT_EQ(ex.Grava(std::string(L, 'w').data(), numero), 0);
  EXPECT_EQ(numero, 2);
  EXPECT_EQ(LeBruto("CHEIO.DAT").substr(2 * L), std::string(L, 'w'));
}

TEST_F(RegistrosInteiros, CreatedFilesAppearWithTheirWholeHeader) {
  // The header is in place before the name appears, so no reader or crash
  // ever finds the new file empty.
  for (int registra : {0, 1}) {
    SCOPED_TRACE(registra);
    const std::string nome = registra ? "NOVO1.DAT" : "NOVO0.DAT";
    CVQArqEx ex;
    ex.SetRegistraControle(registra);
    ASSERT_EQ(ex.Abre(Caminho(nome), 'L', L, 1, true), 0);
    EXPECT_EQ(LeBruto(nome), std::string(L, '\0'));
  }
  ASSERT_EQ(CVQArquivo::CriaComCabecalho(Caminho("DIRETO.DAT"), L, [] {}), 0);
  EXPECT_EQ(LeBruto("DIRETO.DAT"), std::string(L, '\0'));
  // An existing file is left as it is.
  GravaRegistros("EXISTE.DAT", L, 1);
  ASSERT_EQ(CVQArquivo::CriaComCabecalho(Caminho("EXISTE.DAT"), L, [] {}), 0);
  EXPECT_EQ(LeBruto("EXISTE.DAT").size(), 2u * L);
}

}  // namespace
