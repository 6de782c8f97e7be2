// The common base, seen through the three budget files.
#include "server/files/arq_util.h"

#include <gtest/gtest.h>

#include <memory>

#include "server/business/empresa_teste.h"
#include "server/files/arq_or_data_valores.h"
#include "server/files/arq_or_filtro_contabil.h"
#include "server/files/arq_or_manutencao.h"

namespace vq::server::teste {
namespace {

struct Arquivo {
  const char* nome;
  std::function<std::unique_ptr<CArqUtil>()> cria;
  std::size_t tamanho;
};

const Arquivo kArquivos[] = {
    {"ORDATVAL.DAT", [] { return std::make_unique<CArqOrDataValores>(); }, 16},
    {"ORFILTRO.DAT", [] { return std::make_unique<CArqOrFiltroContabil>(); }, 804},
    {"ORMANUT.DAT", [] { return std::make_unique<CArqOrManutencao>(); }, 128},
};

TEST(CArqUtil, GravacaoCriaOArquivoSoComACriacaoLigada) {
  for (const auto& a : kArquivos) {
    EmpresaTeste empresa;
    auto arquivo = a.cria();
    arquivo->SetNomeArquivo(EmpresaTeste::PastaWindows() + a.nome);
    EXPECT_EQ(arquivo->AbreGravacao(), static_cast<HRESULT>(0x80043EB7)) << a.nome;
    EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo(a.nome)));

    arquivo->SetCriaArquivo(1);
    ASSERT_EQ(arquivo->AbreGravacao(), S_OK) << a.nome;
    EXPECT_EQ(arquivo->Fecha(), S_OK);
    EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo(a.nome)), std::vector<unsigned char>(a.tamanho, 0)) << a.nome;
  }
}

TEST(CArqUtil, ContaSoRegistrosInteiros) {
  EmpresaTeste empresa;
  CArqOrManutencao arquivo;
  arquivo.SetNomeArquivo(EmpresaTeste::PastaWindows() + "ORMANUT.DAT");
  for (auto [bytes, registros] : {std::pair{128u, 1}, {128u * 3 + 100, 3}}) {
    EmpresaTeste::Grava(empresa.Arquivo("ORMANUT.DAT"), std::vector<unsigned char>(bytes, 0));
    LONG quantidade = -1;
    ASSERT_EQ(arquivo.AbreLeitura(), S_OK);
    EXPECT_EQ(arquivo.ContaRegistros(&quantidade), S_OK);
    EXPECT_EQ(quantidade, registros);
    arquivo.Fecha();
    EXPECT_EQ(arquivo.ContaDados(&quantidade), S_OK);
    EXPECT_EQ(quantidade, registros - 1);
  }
}

// The base's own record operations do nothing.
class SoBase : public CArqUtil {
 public:
  SoBase() : CArqUtil(16) {}
};

TEST(CArqUtil, LeituraEGravacaoDaBaseNaoFazemNada) {
  EmpresaTeste empresa;
  SoBase base;
  base.SetNomeArquivo(EmpresaTeste::PastaWindows() + "X.DAT");
  LONG n = 0;
  EXPECT_EQ(base.LeRegistro(1), S_OK);
  EXPECT_EQ(base.GravaRegistro(&n), S_OK);
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("X.DAT")));
}

TEST(CArqUtil, BuscaPonteirosConfereAQuantidade) {
  SoBase base;
  LONG saida[2] = {7, 7};
  EXPECT_EQ(base.BuscaPonteiros(0, saida), S_OK);
  EXPECT_EQ(base.BuscaPonteiros(1, saida), E_INVALIDARG);
  EXPECT_EQ(base.BuscaPonteiros(-1, saida), E_INVALIDARG);
  EXPECT_EQ(saida[0], 7);
}

}  // namespace
}  // namespace vq::server::teste
