/*
 * Runs the upgrade on files written byte for byte into a test company, then reads back the files,
 * their ".V01" copies and the stored version. The fixture sets the version in the master record
 * and builds first-format files whose values sit at the limits of the old fields. The cases cover
 * a full upgrade, a missing file, versions to be left alone, the second step by itself, a retry
 * after a failed move, a foreign ".V01" and several objects starting at once.
 */
#include "server/files/atualiza_versao.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "server/business/base_or_manutencao.h"
#include "server/business/empresa_teste.h"
#include "server/files/reg_manutencao_v1.h"

namespace vq::server::teste {
namespace {

template <typename T>
std::vector<unsigned char> Bytes(const std::vector<T>& registros) {
  std::vector<unsigned char> b(registros.size() * sizeof(T));
  std::memcpy(b.data(), registros.data(), b.size());
  return b;
}

// The division drops a tail shorter than one record, so the vector holds whole records only.
template <typename T>
std::vector<T> Registros(const std::vector<unsigned char>& bytes) {
  std::vector<T> r(bytes.size() / sizeof(T));
  std::memcpy(r.data(), bytes.data(), r.size() * sizeof(T));
  return r;
}

// Builds a first-format line with a different value in nearly every field, so that a conversion
// that swaps two fields shows up.
REG_MANUTENCAO_V1 LinhaV1(USHORT contabil, USHORT gerencial, ULONG inicio, const char* descricao) {
  REG_MANUTENCAO_V1 r{};
  r.ipContabil = contabil;
  r.ipGerencial = gerencial;
  r.ipPercentualctContabil = 0xFFFF;
  r.ipFilial = 7;
  r.iQuantidadeMAV = 12;
  REG_MANUTENCAO par{};
  // The start of the values is spread over two fields; encoding it in a current-format record and
  // copying both fields gives the old line the same encoding.
  CodificaInicioValores(inicio, par);
  r.ipMesAnoValorBaixo = par.ipMesAnoValorBaixo;
  r.ipMesAnoValorAlto = par.ipMesAnoValorAlto;
  // Copies at most 50 bytes and no terminator of its own: a shorter text is followed by the zeros
  // of the record, a 50-character one fills the field.
  std::memcpy(r.cDescricao, descricao, std::min<std::size_t>(std::strlen(descricao), 50));
  // The cast wraps at 16 bits: 1001 gives 1002, and 65535 gives 0.
  r.ipContabilOrcamento = static_cast<USHORT>(contabil + 1);
  r.ipGerencialOrcamento = 0x8000;
  r.ipFilialOrcamento = 9;
  return r;
}

class AtualizaVersaoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(mestre.Inicializa(EmpresaTeste::kEmpresa, 1, 1), S_OK); }

  void Versao(USHORT v) { ASSERT_EQ(mestre.SetVersaoSistema(v), S_OK); }
  USHORT VersaoGravada() {
    _OR_REG_MESTREPS m{};
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_EQ(mestre.LeMestre(&m), S_OK);
    return m.iVersaoSistema;
  }

  // A first-format file: a header and two lines.
  std::vector<REG_MANUTENCAO_V1> EscreveV1(const std::string& nome) {
    std::vector<REG_MANUTENCAO_V1> v1(3);
    v1[0].ipContabil = 0xABCD;  // the header is converted like a line
    v1[1] = LinhaV1(1001, 2002, 70000, "Aluguel");
    // Values at the edge: 65535 and 40000 would turn negative if widened as signed 16-bit numbers,
    // and the description leaves no room for a terminator.
    v1[2] = LinhaV1(65535, 40000, 65535, "12345678901234567890123456789012345678901234567890");
    EmpresaTeste::Grava(empresa.Arquivo(nome), Bytes(v1));
    return v1;
  }

  void ConfereConvertido(const std::string& nome, const std::vector<REG_MANUTENCAO_V1>& v1) {
    const auto novo = Registros<REG_MANUTENCAO>(EmpresaTeste::Le(empresa.Arquivo(nome)));
    ASSERT_EQ(novo.size(), v1.size());
    // This loop compares with the production converter, so it cannot notice a mistake in the
    // converter itself; the literal values after it do that.
    for (std::size_t i = 0; i < v1.size(); ++i) {
      const REG_MANUTENCAO esperado = ConverteManutencaoV1(v1[i]);
      EXPECT_EQ(std::memcmp(&novo[i], &esperado, sizeof esperado), 0) << nome << " " << i;
    }
    // The unary plus yields a temporary, so the macro binds no reference to a field inside the
    // record.
    EXPECT_EQ(+novo[1].ipContabil, 1001u);
    EXPECT_EQ(+novo[1].ipGerencial, 2002u);
    EXPECT_EQ(+novo[1].ipPercentualctContabil, 0xFFFFu);
    EXPECT_EQ(InicioValores(novo[1]), 70000u);
    EXPECT_EQ(+novo[1].ipFilial, 7);
    EXPECT_EQ(+novo[1].iQuantidadeMAV, 12);
    EXPECT_EQ(+novo[1].ipContabilOrcamento, 1002u);
    EXPECT_EQ(+novo[1].ipGerencialOrcamento, 0x8000u);
    EXPECT_EQ(+novo[1].ipFilialOrcamento, 9);
    // The length is given because a full description has no terminator to stop at.
    EXPECT_EQ(std::string(novo[2].cDescricao, 50), "12345678901234567890123456789012345678901234567890");
    EXPECT_EQ(+novo[2].ipContabil, 65535u);
  }

  // Declared before `mestre`, so the test company is built first and destroyed last.
  EmpresaTeste empresa;
  CBaseORMestre mestre;
};

TEST_F(AtualizaVersaoTest, Versao1ViraVersao3EGuardaOsOriginais) {
  Versao(1);
  const auto manut = EscreveV1("ORMANUT.DAT");
  const auto caixa = EscreveV1("ORCAIXA.DAT");
  const auto originalManut = EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT"));
  ASSERT_EQ(CAtualizaVersao(EmpresaTeste::PastaWindows(), mestre).Executa(1), S_OK);
  ConfereConvertido("ORMANUT.DAT", manut);
  ConfereConvertido("ORCAIXA.DAT", caixa);
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORMANUT.V01")), originalManut);
  EXPECT_TRUE(EmpresaTeste::Existe(empresa.Arquivo("ORCAIXA.V01")));
  // The converted copy is moved, not duplicated, so no ".V02" remains after a success.
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("ORMANUT.V02")));
  EXPECT_EQ(VersaoGravada(), 3);
}

TEST_F(AtualizaVersaoTest, SoOArquivoQueExisteEConvertido) {
  Versao(1);
  EscreveV1("ORMANUT.DAT");
  ASSERT_EQ(CAtualizaVersao(EmpresaTeste::PastaWindows(), mestre).Executa(1), S_OK);
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("ORCAIXA.DAT")));
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("ORCAIXA.V01")));
  // A missing file counts as done: it does not hold back the version, nor is it created.
  EXPECT_EQ(VersaoGravada(), 3);
}

TEST_F(AtualizaVersaoTest, OutrasVersoesFicamComoEstao) {
  // The file is in the first format each time, yet it must stay as it is: the version alone
  // decides, not the content.
  for (USHORT v : {USHORT{0}, USHORT{3}, USHORT{4}}) {
    Versao(v);
    EscreveV1("ORMANUT.DAT");
    const auto antes = EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT"));
    ASSERT_EQ(CAtualizaVersao(EmpresaTeste::PastaWindows(), mestre).Executa(v), S_OK);
    EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT")), antes);
    EXPECT_EQ(VersaoGravada(), v);
  }
}

TEST_F(AtualizaVersaoTest, Versao2TomaAContaDaLinhaBaseDaCopiaV01) {
  Versao(2);
  std::vector<REG_MANUTENCAO_V1> v1(6);
  v1[5].ipContabilOrcamento = 1234;
  EmpresaTeste::Grava(empresa.Arquivo("ORMANUT.V01"), Bytes(v1));
  std::vector<REG_MANUTENCAO> v2(7);
  v2[5].ipContabilOrcamento = 99;
  v2[6].ipContabilOrcamento = 55;  // past the copy's end: untouched
  EmpresaTeste::Grava(empresa.Arquivo("ORMANUT.DAT"), Bytes(v2));
  // A version-2 file without its copy is left as it is.
  EmpresaTeste::Grava(empresa.Arquivo("ORCAIXA.DAT"), Bytes(v2));
  ASSERT_EQ(CAtualizaVersao(EmpresaTeste::PastaWindows(), mestre).Executa(2), S_OK);
  const auto novo = Registros<REG_MANUTENCAO>(EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT")));
  EXPECT_EQ(+novo[5].ipContabilOrcamento, 1234u);
  EXPECT_EQ(+novo[4].ipContabilOrcamento, 0u);
  EXPECT_EQ(+novo[6].ipContabilOrcamento, 55u);
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORCAIXA.DAT")), Bytes(v2));
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("ORCAIXA.V01")));
  EXPECT_EQ(VersaoGravada(), 3);
}

TEST_F(AtualizaVersaoTest, RepetirDepoisDeUmaMudancaQueFalhouNaoPerdeNada) {
  Versao(1);
  const auto manut = EscreveV1("ORMANUT.DAT");
  const auto caixa = EscreveV1("ORCAIXA.DAT");
  const auto originalCaixa = EmpresaTeste::Le(empresa.Arquivo("ORCAIXA.DAT"));
  // Each file takes two moves, original to ".V01" and then ".V02" to the file, so moves 1 and 2
  // belong to ORMANUT and the fourth is the last one of ORCAIXA.
  int moves = 0;
  CAtualizaVersao primeira(EmpresaTeste::PastaWindows(), mestre);
  primeira.SetMoveArquivo([&](const std::string& de, const std::string& para) {
    // ORMANUT goes through; ORCAIXA's copy fails to take the file's place.
    return ++moves != 4 && MoveFileA(de.c_str(), para.c_str());
  });
  EXPECT_EQ(primeira.Executa(1), -1);
  EXPECT_EQ(VersaoGravada(), 1);
  // At this point the cash file exists only as its ".V01" and ".V02" copies, the state from which
  // the next run has to recover.
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("ORCAIXA.DAT")));

  // The first pass checks ORMANUT against its copy and converts ORCAIXA again from its ".V01"; the
  // second finds both in place and only compares them.
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    ASSERT_EQ(CAtualizaVersao(EmpresaTeste::PastaWindows(), mestre).Executa(1), S_OK);
    ConfereConvertido("ORMANUT.DAT", manut);
    ConfereConvertido("ORCAIXA.DAT", caixa);
    EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORCAIXA.V01")), originalCaixa);
    EXPECT_EQ(VersaoGravada(), 3);
    Versao(1);  // as if writing the version had failed: the retry converts nothing twice
  }
}

TEST_F(AtualizaVersaoTest, CopiaV01AlheiaNuncaESubstituida) {
  Versao(1);
  EscreveV1("ORMANUT.DAT");
  const auto original = EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT"));
  // 144 bytes are two whole first-format records, so the copy opens and reads normally and is
  // refused because it does not match the file.
  const std::vector<unsigned char> alheia(72 * 2, 0x33);
  EmpresaTeste::Grava(empresa.Arquivo("ORMANUT.V01"), alheia);
  EXPECT_EQ(CAtualizaVersao(EmpresaTeste::PastaWindows(), mestre).Executa(1), -1);
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORMANUT.V01")), alheia);
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT")), original);
  EXPECT_EQ(VersaoGravada(), 1);
}

TEST_F(AtualizaVersaoTest, DoisObjetosAbrindoAMesmaEmpresaAtualizamUmaVez) {
  Versao(1);
  const auto manut = EscreveV1("ORMANUT.DAT");
  const auto original = EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT"));
  constexpr int kObjetos = 6;
  // Starting from E_FAIL makes a thread that never stored its result count as a failure.
  std::vector<HRESULT> resultados(kObjetos, E_FAIL);
  std::vector<std::thread> threads;
  for (int i = 0; i < kObjetos; ++i) {
    threads.emplace_back([&, i] {
      CBaseOrManutencao o;
      // Each thread writes only its own element and the results are read after the joins, so the
      // vector needs no lock.
      resultados[static_cast<std::size_t>(i)] = o.Inicializa(std::string_view(EmpresaTeste::kEmpresa), 1, 1, 0);
    });
  }
  for (auto& t : threads) t.join();
  for (HRESULT r : resultados) EXPECT_EQ(r, S_OK);
  ConfereConvertido("ORMANUT.DAT", manut);
  // A second conversion would have put 128-byte lines in the ".V01"; equality with the first bytes
  // shows that this did not happen.
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORMANUT.V01")), original);
  EXPECT_EQ(VersaoGravada(), 3);
}

}  // namespace
}  // namespace vq::server::teste
