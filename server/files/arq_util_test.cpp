// The common base, seen through the three budget files.
#include "server/files/arq_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "server/business/empresa_teste.h"
#include "server/files/arq_or_data_valores.h"
#include "server/files/arq_or_filtro_contabil.h"
#include "server/files/arq_or_manutencao.h"

namespace vq::server::teste {
namespace {

// One budget file of the table: its name, a factory for a fresh object of its class, and its
// record length, which is also the size of a file that holds nothing but the header.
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
    // With the create flag at its default of 0, an open for writing fails on a missing file and
    // must leave no empty file behind.
    EXPECT_EQ(arquivo->AbreGravacao(), static_cast<HRESULT>(0x80043EB7)) << a.nome;
    EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo(a.nome)));

    arquivo->SetCriaArquivo(1);
    ASSERT_EQ(arquivo->AbreGravacao(), S_OK) << a.nome;
    EXPECT_EQ(arquivo->Fecha(), S_OK);
    // Creation writes the header record and nothing else, so the three files come out as 16, 804
    // and 128 zero bytes.
    EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo(a.nome)), std::vector<unsigned char>(a.tamanho, 0)) << a.nome;
  }
}

TEST(CArqUtil, ContaRegistrosInteirosERecusaArquivoCortado) {
  EmpresaTeste empresa;
  CArqOrManutencao arquivo;
  arquivo.SetNomeArquivo(EmpresaTeste::PastaWindows() + "ORMANUT.DAT");
  constexpr HRESULT kCortado = static_cast<HRESULT>(0x80043F66);
  struct Caso {
    unsigned bytes;
    HRESULT esperado;
    LONG registros;
  };
  // 484 bytes are three whole records plus 100 bytes; the count is refused, not rounded down to 3.
  // An empty file is refused too, since even its header is missing.
  for (const Caso& c : {Caso{128u, S_OK, 1}, Caso{128u * 3, S_OK, 3}, Caso{128u * 3 + 100, kCortado, 0},
                        Caso{100u, kCortado, 0}, Caso{0u, kCortado, 0}}) {
    SCOPED_TRACE(c.bytes);
    EmpresaTeste::Grava(empresa.Arquivo("ORMANUT.DAT"), std::vector<unsigned char>(c.bytes, 0));
    // Starting from -1 shows that a refused count is set to 0 and not just left as it was.
    LONG quantidade = -1;
    ASSERT_EQ(arquivo.AbreLeitura(), S_OK);
    EXPECT_EQ(arquivo.ContaRegistros(&quantidade), c.esperado);
    EXPECT_EQ(quantidade, c.registros);
    arquivo.Fecha();
    EXPECT_EQ(arquivo.ContaDados(&quantidade), c.esperado);
    // The header is not a data record: 384 bytes give 3 records and 2 data records. The lower
    // bound of 0 covers the refused files.
    EXPECT_EQ(quantidade, std::max<LONG>(c.registros - 1, 0));
    // Nothing is appended to a cut file.
    LONG n = 0;
    EXPECT_EQ(arquivo.GravaRegistro(&n), c.esperado);
    // A successful append grows the file by one record, from 384 to 512 bytes for instance; a
    // refused one leaves the size alone.
    EXPECT_EQ(EmpresaTeste::Le(empresa.Arquivo("ORMANUT.DAT")).size(), c.esperado == S_OK ? c.bytes + 128 : c.bytes);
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
  // An open for reading would have created the missing file, so its absence shows that neither
  // call opened it.
  EXPECT_FALSE(EmpresaTeste::Existe(empresa.Arquivo("X.DAT")));
}

TEST(CArqUtil, BuscaPonteirosConfereAQuantidade) {
  SoBase base;
  LONG saida[2] = {7, 7};
  EXPECT_EQ(base.BuscaPonteiros(0, saida), S_OK);
  // The list of a new object is empty, which makes 0 the one count it accepts; the 7 in the output
  // must survive the refused calls.
  EXPECT_EQ(base.BuscaPonteiros(1, saida), E_INVALIDARG);
  EXPECT_EQ(base.BuscaPonteiros(-1, saida), E_INVALIDARG);
  EXPECT_EQ(saida[0], 7);
}

}  // namespace
}  // namespace vq::server::teste
