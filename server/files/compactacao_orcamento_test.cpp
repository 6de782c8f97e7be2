/*
 * These tests write budget lines through CBaseOrManutencao objects, compact, and then check the
 * files on disk byte by byte as well as through the object. The fixture's map of lines is keyed by
 * account and holds the amounts, not record numbers or run positions, so it stays comparable when
 * compaction renumbers and moves them. The two budget kinds write to the same value file, which is
 * why one compaction is checked against both line files.
 */
#include "server/files/compactacao_orcamento.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "server/business/base_or_manutencao.h"
#include "server/business/empresa_teste.h"
#include "server/files/cy_empacotado.h"

namespace vq::server::teste {
namespace {

// The entry of branch n is at index 2 + n, so this opens branch 1 and leaves the rest at zero.
TabelaPermissoesFilial SoFilial1() {
  TabelaPermissoesFilial t{};
  t[2 + 1] = 1;
  return t;
}

class CompactacaoTest : public ::testing::Test {
 protected:
  void Prepara(CBaseOrManutencao& o, BYTE tipo) {
    // The user sees branch 1 only; the compaction must keep every branch.
    o.SetBuscaPermissoes([](const CBase&, TabelaPermissoesFilial& t) {
      t = SoFilial1();
      return S_OK;
    });
    ASSERT_EQ(o.Inicializa(std::string_view(EmpresaTeste::kEmpresa), 1, 1, tipo), S_OK);
  }

  // A line with a run of `quantidade` values tagged by the accounting account;
  // `abandonada` first writes a run that a longer one then replaces.
  LONG Linha(CBaseOrManutencao& o, USHORT filial, ULONG contabil, int quantidade, bool abandonada = false) {
    std::vector<_OR_DATA_VALORESPS> v(static_cast<std::size_t>(quantidade));
    // Account 11 with three values gives 110001, 110002 and 110003, so an amount shows both its
    // line and its place in the run.
    for (int i = 0; i < quantidade; ++i) {
      // four decimals, tagged by the account
      PoeCy(&v[static_cast<std::size_t>(i)].vValor, static_cast<LONGLONG>(contabil) * 10000 + i + 1);
      v[static_cast<std::size_t>(i)].iMesAno = static_cast<USHORT>(1900 + i);
    }
    LONG inicio = 0;
    if (abandonada) {
      EXPECT_EQ(o.GravaLista(0, 0, 1, v.data(), &inicio), S_OK);
    }
    // The start of the first run is dropped here, so no line ever points to that one value.
    inicio = 0;
    EXPECT_EQ(o.GravaLista(0, 0, static_cast<SHORT>(quantidade), v.data(), &inicio), S_OK);
    _OR_MANUTENCAOPS l{};
    l.chave = {filial, contabil, 1};
    l.ipMesAnoValor = static_cast<ULONG>(inicio);
    l.iQuantidadeMAV = static_cast<BYTE>(quantidade);
    LONG n = 0;
    // The third key member is 1 in each line, so branch and account must tell lines apart. The
    // number returned in n is what a test hands to Exclui.
    EXPECT_EQ(o.Grava(0, l, 0, &n), S_OK);
    return n;
  }

  // Every line of a file: accounting account -> the amounts of its run, as stored.
  std::map<ULONG, std::vector<LONGLONG>> Conteudo(const std::string& arquivo) {
    const auto linhas = EmpresaTeste::Le(empresa.Arquivo(arquivo));
    const auto valores = EmpresaTeste::Le(empresa.Arquivo("ORDATVAL.DAT"));
    std::map<ULONG, std::vector<LONGLONG>> r;
    // Starting at 128 skips the header record; a trailing piece shorter than a record is ignored.
    for (std::size_t o = 128; o + 128 <= linhas.size(); o += 128) {
      REG_MANUTENCAO l;
      std::memcpy(&l, &linhas[o], sizeof l);
      if (l.cFlags & kManutencaoExcluida) continue;
      // Indexing the map creates the entry even when the run is empty, so a line with no values
      // still counts as kept. Two lines with one account would be merged, so tests give each line
      // its own.
      auto& run = r[l.ipContabil];
      for (ULONG i = 0; i < l.iQuantidadeMAV; ++i) {
        REG_DATA_VALORES v;
        // A run that starts beyond the end of the value file makes at() throw instead of reading
        // stray memory.
        std::memcpy(&v, &valores.at((InicioValores(l) + i) * 16), sizeof v);
        run.push_back(CyEm(&v.vValor).int64);
      }
    }
    return r;
  }

  EmpresaTeste empresa;
};

// The calls write 17 values in all. Two are abandoned and four belong to the deleted line, which
// leaves 11 for the compaction to carry over.
TEST_F(CompactacaoTest, GuardaTodaLinhaNaoExcluidaDosDoisTiposComSeusValores) {
  CBaseOrManutencao competencia, caixa;
  Prepara(competencia, 0);
  Prepara(caixa, 1);
  Linha(competencia, 1, 11, 3, true);
  const LONG excluida = Linha(competencia, 1, 12, 4);
  Linha(competencia, 2, 13, 2);  // a branch the user cannot see
  Linha(caixa, 1, 21, 5, true);
  Linha(caixa, 5, 22, 1);
  Linha(caixa, 1, 23, 0);
  ASSERT_EQ(competencia.Exclui(excluida), S_OK);
  // The snapshot is taken after the deletion and before the compaction, so both sides of the later
  // comparison leave out account 12.
  auto esperadoCompetencia = Conteudo("ORMANUT.DAT");
  auto esperadoCaixa = Conteudo("ORCAIXA.DAT");
  // Without this count, two empty maps would compare equal and prove nothing.
  ASSERT_EQ(esperadoCompetencia.size(), 2u);

  ASSERT_EQ(competencia.Compacta(), S_OK);
  EXPECT_EQ(Conteudo("ORMANUT.DAT"), esperadoCompetencia);
  EXPECT_EQ(Conteudo("ORCAIXA.DAT"), esperadoCaixa);
  // Only the reachable values are left: 3 + 2 + 5 + 1, and the header.
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORDATVAL.DAT")).size(), 12u * 16);
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT")).size(), 3u * 128);
  for (const char* sobra : {"ORMANUT.DATx", "ORCAIXA.DATx", "ORDATVAL.DATx", "ORMANUT.BK", "ORDATVAL.BK"})
    EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo(sobra))) << sobra;

  // The object goes on with the renumbered lines.
  LONG q = 0;
  // Two lines remain in ORMANUT.DAT, but the one of branch 2 is hidden from this user, so the
  // object counts one.
  ASSERT_EQ(competencia.BuscaQuantidade(&q), S_OK);
  EXPECT_EQ(q, 1);
  _OR_MANUTENCAOPS lida{};
  ASSERT_EQ(competencia.Le(1, &lida), S_OK);
  // The unary plus makes a plain copy, since a packed field must not be bound to the reference
  // that EXPECT_EQ takes.
  EXPECT_EQ(+lida.chave.ipContabil, 11u);
  // 110001 + 110002 + 110003 = 330006, so the total also proves that the line found its moved run.
  EXPECT_EQ(+CyEm(&lida.vTotal).int64, 11 * 10000 * 3 + 6);
}

TEST_F(CompactacaoTest, SobrasDeUmaTrocaInterrompidaParamTudo) {
  CBaseOrManutencao o;
  Prepara(o, 0);
  Linha(o, 1, 11, 3, true);
  EmpresaTeste::Grava(empresa.Arquivo("ORDATVAL.DATx"), {1, 2, 3});
  const auto linhas = EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT"));
  const auto valores = EmpresaTeste::Le(empresa.Arquivo("ORDATVAL.DAT"));
  // 1 is kFalhaTroca. One left-over file is enough, and both data files must stay identical,
  // abandoned value included.
  EXPECT_EQ(o.Compacta(), 1);
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT")), linhas);
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORDATVAL.DAT")), valores);
}

TEST_F(CompactacaoTest, CopiasDeUmaTentativaAnteriorSaoDescartadas) {
  CBaseOrManutencao o;
  Prepara(o, 0);
  Linha(o, 1, 11, 2);
  // The stale copies are longer than the new files will be (512 bytes against 256, 144 against
  // 48), so writing over them without emptying them first would leave a tail.
  EmpresaTeste::Grava(empresa.Arquivo("ORMANUT.BK"), std::vector<unsigned char>(128 * 4, 9));
  EmpresaTeste::Grava(empresa.Arquivo("ORDATVAL.BK"), std::vector<unsigned char>(16 * 9, 9));
  const auto esperado = Conteudo("ORMANUT.DAT");
  ASSERT_EQ(o.Compacta(), S_OK);
  EXPECT_EQ(Conteudo("ORMANUT.DAT"), esperado);
  // The header and the two values of the only line.
  EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORDATVAL.DAT")).size(), 3u * 16);
}

}  // namespace
}  // namespace vq::server::teste
