// The maintenance object through real VEKSRV processes: budget lines and their
// runs, the duplicate key, the master record against the file's layout, the
// date-format property, a company without a budget folder, an old company's
// upgrade, and the adjustment object.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/com/com_ptr.h"
#include "server/com/veksrv_empresa_teste.h"
#include "server/files/cy_empacotado.h"
#include "server/files/reg_manutencao_v1.h"
#include "server/files/reg_mestre_orcamento.h"

namespace vq::server::teste {
namespace {

// A file that cannot be opened gives an empty vector, so the callers' size checks fail instead of
// a read error being reported.
std::vector<unsigned char> LeArquivo(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The stream closes on return, so a VEKSRV process called next finds the
// complete contents.
void GravaArquivo(const std::string& caminho, const void* dados, std::size_t tamanho) {
  std::ofstream f(caminho, std::ios::binary | std::ios::trunc);
  f.write(static_cast<const char*>(dados), static_cast<std::streamsize>(tamanho));
}

_OR_MANUTENCAOPS Linha(USHORT filial, ULONG contabil, ULONG gerencial, LONG inicio, BYTE quantidade) {
  _OR_MANUTENCAOPS l{};
  l.chave.ipFilial = filial;
  l.chave.ipContabil = contabil;
  l.chave.ipGerencial = gerencial;
  l.ipMesAnoValor = static_cast<ULONG>(inicio);
  l.iQuantidadeMAV = quantidade;
  // Copies 15 characters without a terminator; the zeroed structure supplies it for the string
  // comparison after reading.
  std::memcpy(l.cDescricao, "Aluguel da sede", 15);
  return l;
}

// Twelve months from January 2025, 1000.0001 to 1011.0001 (four decimals).
std::vector<_OR_DATA_VALORESPS> DozeValores() {
  std::vector<_OR_DATA_VALORESPS> v(12);
  for (int i = 0; i < 12; ++i) {
    // The trailing 1 is a ten-thousandth, below one cent: i = 0 gives 10000001, that is 1000.0001.
    // It shows which results keep four decimals.
    PoeCy(&v[static_cast<std::size_t>(i)].vValor, (1000 + i) * 10000LL + 1);
    // January 2025 comes out as 1 + 24300 - 22176 = 2125 and December as 2136.
    v[static_cast<std::size_t>(i)].iMesAno = static_cast<USHORT>(1 + 12 * 2025 - 22176 + i);
  }
  return v;
}

class VeksrvManutencaoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(empresa_.Erro(), ""); }

  // Gives an object of a VEKSRV opened for the test company. Uses EXPECT because ASSERT cannot
  // return from a function with a result; when creation fails the pointer comes back null.
  CComPtr<IVQOR_Manutencao> Objeto(BYTE tipo = 0, USHORT usuario = 1) {
    CComPtr<IVQOR_Manutencao> p;
    EXPECT_EQ(EmpresaVeksrv::Cria(&p), S_OK);
    if (p) {
      EXPECT_EQ(EmpresaVeksrv::Inicializa(p, empresa_.Nome(), tipo, usuario), S_OK);
    }
    return p;
  }

  // Declared before com_ on purpose: its constructor has to run while the process is
  // single-threaded, and COM for this thread ends before the destructor ends the servers.
  EmpresaVeksrv empresa_;
  ComDaThread com_;
};

TEST_F(VeksrvManutencaoTest, GravaLeListaEExcluiLinhasComSeusValores) {
  CComPtr<IVQOR_Manutencao> p = Objeto();
  ASSERT_TRUE(p);
  auto valores = DozeValores();
  LONG inicio = 0, n = 0;
  // Position 1 is the first one handed out, so this run takes values 1 to 12.
  ASSERT_EQ(p->GravaLista(0, 0, 12, valores.data(), &inicio), S_OK);
  EXPECT_EQ(inicio, 1);
  ASSERT_EQ(p->Grava(0, Linha(1, 22, 2, inicio, 12), 0, &n), S_OK);
  EXPECT_EQ(n, 1);
  LONG m = 0;
  ASSERT_EQ(p->Grava(0, Linha(1, 23, 2, 0, 0), 0, &m), S_OK);
  EXPECT_EQ(m, 2);
  LONG repetida = 99;
  EXPECT_EQ(p->Grava(0, Linha(1, 22, 2, 0, 0), 0, &repetida), -10);
  EXPECT_EQ(LeArquivo(empresa_.Arquivo("ORMANUT.DAT")).size(), 3u * 128);

  LONG quantidade = 0;
  ASSERT_EQ(p->BuscaQuantidade(&quantidade), S_OK);
  ASSERT_EQ(quantidade, 2);
  LONG ponteiros[2] = {};
  ASSERT_EQ(p->BuscaPonteiros(2, ponteiros), S_OK);
  EXPECT_EQ(ponteiros[0], 1);
  EXPECT_EQ(ponteiros[1], 2);
  LONG encontrada = 0;
  // The order here is ipContabil, ipGerencial, branch, whereas Linha takes the branch first.
  ASSERT_EQ(p->ExisteChave(22, 2, 1, &encontrada), S_OK);
  EXPECT_EQ(encontrada, 1);

  _OR_MANUTENCAOPS linhas[2];
  ASSERT_EQ(p->BuscaRegistrosManutencao(2, ponteiros, linhas), S_OK);
  // The unary + gives the macro a copy of the field instead of a reference to it.
  EXPECT_EQ(+linhas[0].chave.ipContabil, 22u);
  // The total comes from the values as written, not from cents: 1000 to 1011 add up to 12066, and
  // twelve ten-thousandths make it 12066.0012.
  EXPECT_EQ(CyEm(&linhas[0].vTotal).int64, (12 * 1000 + 66) * 10000LL + 12);
  EXPECT_EQ(+linhas[1].chave.ipContabil, 23u);
  EXPECT_STREQ(reinterpret_cast<const char*>(linhas[0].cDescricao), "Aluguel da sede");

  std::vector<_OR_DATA_VALORESPS> lidos(12);
  // Reading the run back gives 1011.0000 for the stored 1011.0001, so a list that is read and
  // written again loses the last two decimals.
  ASSERT_EQ(p->LeLista(inicio, 12, lidos.data()), S_OK);
  EXPECT_EQ(CyEm(&lidos[11].vValor).int64, 1011 * 10000LL);  // cents
  EXPECT_EQ(+lidos[11].iMesAno, +valores[11].iMesAno);

  // A longer run goes to the end of the file; the line takes it with a rewrite.
  std::vector<_OR_DATA_VALORESPS> treze(13);
  LONG novoInicio = 0;
  // Thirteen values do not fit in the twelve places at 1, so the run moves to 13 and takes 13 to
  // 25.
  ASSERT_EQ(p->GravaLista(1, inicio, 13, treze.data(), &novoInicio), S_OK);
  EXPECT_EQ(novoInicio, 13);
  ASSERT_EQ(p->Grava(1, Linha(1, 22, 2, novoInicio, 13), 0, &n), S_OK);
  _OR_MANUTENCAOPS lida{};
  ASSERT_EQ(p->Le(1, &lida), S_OK);
  EXPECT_EQ(+lida.ipMesAnoValor, 13u);
  // The total follows the new run, whose thirteen values are zero.
  EXPECT_EQ(CyEm(&lida.vTotal).int64, 0);

  ASSERT_EQ(p->Exclui(2), S_OK);
  CComPtr<IVQOR_Manutencao> outro = Objeto();
  ASSERT_EQ(outro->BuscaQuantidade(&quantidade), S_OK);
  EXPECT_EQ(quantidade, 1);
  EXPECT_EQ(outro->Le(2, &lida), S_OK);  // still readable
  EXPECT_EQ(outro->Le(3, &lida), static_cast<HRESULT>(0x80043E95));
  EXPECT_EQ(outro->Exclui(-1), E_INVALIDARG);

  // The cash budget has its own lines and shares the values.
  CComPtr<IVQOR_Manutencao> caixa = Objeto(1);
  ASSERT_EQ(caixa->BuscaQuantidade(&quantidade), S_OK);
  EXPECT_EQ(quantidade, 0);
  ASSERT_EQ(caixa->GravaLista(0, 0, 12, valores.data(), &inicio), S_OK);
  // Follows the 25 values written through the other kind of object, which shows that both use one
  // values file.
  EXPECT_EQ(inicio, 26);
  EXPECT_EQ(p->GetValoresOrcados(0, nullptr, nullptr), S_OK);
}

TEST_F(VeksrvManutencaoTest, FiliaisQueOUsuarioNaoVeFicamDeFora) {
  CComPtr<IVQOR_Manutencao> supervisor = Objeto(0, 1);
  LONG n = 0;
  ASSERT_EQ(supervisor->Grava(0, Linha(2, 22, 2, 0, 0), 0, &n), S_OK);
  // Same accounts as the line before but another branch, so the key is new and the line gets
  // number 2.
  ASSERT_EQ(supervisor->Grava(0, Linha(1, 22, 2, 0, 0), 0, &n), S_OK);
  // User 2 of the test company sees branch 1 only.
  CComPtr<IVQOR_Manutencao> operador = Objeto(0, 2);
  LONG quantidade = 0, ponteiro = 0;
  ASSERT_EQ(operador->BuscaQuantidade(&quantidade), S_OK);
  ASSERT_EQ(quantidade, 1);
  ASSERT_EQ(operador->BuscaPonteiros(1, &ponteiro), S_OK);
  // The pointer is the line's number in the file, not its place among the visible ones: the hidden
  // line keeps number 1.
  EXPECT_EQ(ponteiro, 2);
}

TEST_F(VeksrvManutencaoTest, MestreByteAByteNoArquivo) {
  CComPtr<IVQOR_Manutencao> p = Objeto();
  // The file as another program left it: every byte says where it is.
  std::vector<unsigned char> antes(202);
  // Byte i holds i + 1, so a byte that is moved or overwritten can be recognised by its value.
  for (std::size_t i = 0; i < antes.size(); ++i) antes[i] = static_cast<unsigned char>(i + 1);
  // The first two bytes are the version, low byte first: 3.
  antes[0] = 3;
  antes[1] = 0;
  GravaArquivo(empresa_.Arquivo("Ormestre.dat"), antes.data(), antes.size());

  _OR_REG_MESTREPS m{};
  m.iVersaoSistema = 1;  // kept as stored
  m.iSessaoUso = 0x1234;
  m.iCodigoCliente = 0x5678;
  m.iCodigoClienteEscritorio = 0x9ABC;
  m.iQtdeTerminais = 0xDEF0;
  m.cProcessamentoDistribuido = 'D';
  m.cTipoSistema = 'T';
  m.cCopiaEscritorio = 'C';
  m.cFormatoData = 2;
  m.cManterTelaRelatorioAtiva = 'S';
  ASSERT_EQ(p->GravaMestre(m), S_OK);
  auto depois = LeArquivo(empresa_.Arquivo("Ormestre.dat"));
  ASSERT_EQ(depois.size(), 202u);
  // Numbers are stored low byte first, 0x1234 as 34 12. The version stays 3 despite the 1 passed
  // in, and bytes 8 to 11 keep their old 9 to 12 because no field of the structure goes there.
  const unsigned char esperado[19] = {3, 0, 0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 9, 10, 11, 12, 0xF0, 0xDE,
                                      'D', 'T', 'C', 2, 'S'};
  EXPECT_EQ(std::memcmp(depois.data(), esperado, sizeof esperado), 0);
  // Everything from byte 19 on has to survive the write.
  EXPECT_TRUE(std::equal(depois.begin() + 19, depois.end(), antes.begin() + 19));

  _OR_REG_MESTREPS lido;
  // The filler makes a field that LeMestre leaves unwritten differ from the expected one.
  std::memset(&lido, 0xEE, sizeof lido);
  ASSERT_EQ(p->LeMestre(&lido), S_OK);
  m.iVersaoSistema = 3;
  EXPECT_EQ(std::memcmp(&lido, &m, 15), 0);

  LONG quatro = -1;
  // Any non-zero value means four-digit years: 7 is stored as 4 in byte 17 and read back as 1,
  // while 0 is stored as 2.
  ASSERT_EQ(p->put_UsaAno4Casas(7), S_OK);
  EXPECT_EQ(LeArquivo(empresa_.Arquivo("Ormestre.dat"))[17], 4);
  ASSERT_EQ(p->get_UsaAno4Casas(&quatro), S_OK);
  EXPECT_EQ(quatro, 1);
  ASSERT_EQ(p->put_UsaAno4Casas(0), S_OK);
  EXPECT_EQ(LeArquivo(empresa_.Arquivo("Ormestre.dat"))[17], 2);
  ASSERT_EQ(p->get_UsaAno4Casas(&quatro), S_OK);
  EXPECT_EQ(quatro, 0);
  depois = LeArquivo(empresa_.Arquivo("Ormestre.dat"));
  depois[17] = 9;  // any other byte reads as two-digit years
  GravaArquivo(empresa_.Arquivo("Ormestre.dat"), depois.data(), depois.size());
  ASSERT_EQ(p->get_UsaAno4Casas(&quatro), S_OK);
  EXPECT_EQ(quatro, 0);
}

TEST_F(VeksrvManutencaoTest, EmpresaSemPastaDeDados) {
  CComPtr<IVQOR_Manutencao> nunca;
  ASSERT_EQ(EmpresaVeksrv::Cria(&nunca), S_OK);
  _OR_REG_MESTREPS m{};
  LONG quatro = 0;
  // An object that was never initialised answers with the same code as one whose company has no
  // budget folder.
  EXPECT_EQ(nunca->LeMestre(&m), static_cast<HRESULT>(0x80043F59));
  EXPECT_EQ(nunca->get_UsaAno4Casas(&quatro), static_cast<HRESULT>(0x80043F59));

  CComPtr<IVQOR_Manutencao> p;
  ASSERT_EQ(EmpresaVeksrv::Cria(&p), S_OK);
  EXPECT_EQ(EmpresaVeksrv::Inicializa(p, "SEM PASTA"), static_cast<HRESULT>(0x80043F59));
  // After the failed Inicializa the object still answers, and each call repeats the error.
  EXPECT_EQ(p->LeMestre(&m), static_cast<HRESULT>(0x80043F59));
  EXPECT_EQ(p->GravaMestre(m), static_cast<HRESULT>(0x80043F59));
  EXPECT_EQ(p->put_UsaAno4Casas(1), static_cast<HRESULT>(0x80043F59));
}

TEST_F(VeksrvManutencaoTest, EmpresaDaVersao1EAtualizadaAoAbrir) {
  _OR_REG_MESTREPS m{};
  m.iVersaoSistema = 1;
  REG_MESTRE_ORCAMENTO mestre{};
  // The file image is made with the conversion function, so the version 1 lands where the opening
  // looks for it.
  MestreParaArquivo(m, mestre);
  GravaArquivo(empresa_.Arquivo("Ormestre.dat"), &mestre, sizeof mestre);
  // Element 0 stays zero because lines are numbered from 1.
  REG_MANUTENCAO_V1 v1[2] = {};
  v1[1].ipContabil = 12;
  v1[1].ipGerencial = 3;
  v1[1].ipFilial = 1;
  v1[1].ipContabilOrcamento = 13;
  std::memcpy(v1[1].cDescricao, "Vendas", 6);
  GravaArquivo(empresa_.Arquivo("ORMANUT.DAT"), v1, sizeof v1);

  // Both files have to be in place by now: initialising the object is what upgrades them.
  CComPtr<IVQOR_Manutencao> p = Objeto();
  _OR_MANUTENCAOPS lida{};
  ASSERT_EQ(p->Le(1, &lida), S_OK);
  EXPECT_EQ(+lida.chave.ipContabil, 12u);
  EXPECT_EQ(+lida.chave.ipGerencial, 3u);
  // The flat ipContabilOrcamento of the old record becomes part of the budget key.
  EXPECT_EQ(+lida.chaveOrcamento.ipContabil, 13u);
  EXPECT_STREQ(reinterpret_cast<const char*>(lida.cDescricao), "Vendas");
  ASSERT_EQ(p->LeMestre(&m), S_OK);
  EXPECT_EQ(m.iVersaoSistema, 3);
  // The old lines are kept under another name with their size unchanged.
  EXPECT_EQ(LeArquivo(empresa_.Arquivo("ORMANUT.V01")).size(), sizeof v1);
}

TEST_F(VeksrvManutencaoTest, ReajusteAceitaTudoESempreDaZero) {
  CComPtr<IVQOR_Reajuste> r;
  ASSERT_EQ(CoCreateInstance(CLSID_VQOR_Reajuste, nullptr, CLSCTX_LOCAL_SERVER, IID_IVQOR_Reajuste,
                             reinterpret_cast<void**>(&r)),
            S_OK);
  _OR_REAJUSTEPS reajuste{};
  _OR_TRANSFERENCIA_ANUALPS transferencia{};
  // The calls succeed even before Inicializa, and Inicializa itself accepts the company that the
  // maintenance object refuses.
  EXPECT_EQ(r->Reajustar(reajuste), S_OK);
  EXPECT_EQ(r->RealizarLimpeza(), S_OK);
  EXPECT_EQ(r->Transferencia_Anual(transferencia), S_OK);
  platform::UniqueBstr nome(platform::BstrFromCp1252("SEM PASTA"));
  EXPECT_EQ(r->Inicializa(nome.get(), 1, 1), S_OK);
}

}  // namespace
}  // namespace vq::server::teste
