// The realised monthly balance and the budgeted values through real VEKSRV
// processes: the runtime starts VEKSRV for the test, and VEKSRV starts the
// family's stand-in server program for the financial module's servers.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "family/stand_in_settings.h"
#include "foundation/dates/mes_ano.h"
#include "platform/bstr.h"
#include "platform/com/atl_module.h"
#include "platform/com/com.h"
#include "platform/process.h"
#include "platform/text_encoding.h"
#include "server/business/familia_teste.h"
#include "server/com/veksrv_processos_teste.h"
#include "server/entries/lancamentos_teste.h"
#include "server/files/cy_empacotado.h"
#include "server/veksrv.h"

namespace {

using vq::server::teste::EncerraProcesso;
using vq::server::teste::ExecutaVeksrv;
using vq::server::teste::FilhosVeksrv;
using vqteste::Lancamento;

const WORD kJaneiro = MesAnoComoMA(1, 2025);
const WORD kFevereiro = MesAnoComoMA(2, 2025);

class SaldoMensalProcessosTest : public ::testing::Test {
 protected:
  SaldoMensalProcessosTest() : root_(vqteste::EmpresaContasAltas(), "TESTE") {}

  void SetUp() override {
    ASSERT_EQ(root_.error(), "");
    auto e = ExecutaVeksrv({"-RegServer"});
    ASSERT_EQ(e.codigo, 0u) << e.saida;
    std::string saida;
    // Starts at 1 so that a run that leaves the code unset fails the check below.
    DWORD codigo = 1;
    ASSERT_EQ(vq::platform::RunAndCapture({vq::com::ProgramFolder() + "vq_family_server", "-RegServer"}, 60000,
                                          &saida, &codigo),
              ERROR_SUCCESS);
    ASSERT_EQ(codigo, 0u) << saida;
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  }
  void TearDown() override {
    CoUninitialize();
    for (pid_t pid : FilhosVeksrv()) EncerraProcesso(pid);
    std::ifstream iniciados(vq::family::StandInFolder() + "/server-starts.log");
    // Takes process ids until a read fails; without a log file the body does not run.
    for (long pid; iniciados >> pid;) EncerraProcesso(static_cast<pid_t>(pid));
  }

  // A maintenance object in a VEKSRV process, for the budget of the kind.
  IVQOR_Manutencao* Manutencao(BYTE tipo) {
    IVQOR_Manutencao* m = nullptr;
    EXPECT_EQ(CoCreateInstance(CLSID_VQOR_Manutencao, nullptr, CLSCTX_LOCAL_SERVER, IID_IVQOR_Manutencao,
                               reinterpret_cast<void**>(&m)),
              S_OK);
    // An ASSERT cannot stand in a function that returns a value, so a failed creation is only
    // recorded above and null goes back; callers check for it before use.
    if (!m) return nullptr;
    vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252("TESTE"));
    // Type 1 is set up through InicializaEx, any other through Inicializa. A failure here is
    // recorded, but the object is still returned.
    EXPECT_EQ(tipo == 1 ? m->InicializaEx(empresa.get(), 1, 7) : m->Inicializa(empresa.get(), 1, 7), S_OK);
    return m;
  }

  // Gives one element per month from mes on, as the 64-bit integer inside CY, which counts
  // ten-thousandths: 1000000 is 100.00.
  static std::vector<LONGLONG> Saldos(IVQOR_Manutencao* m, WORD mes, LONG meses, LONG conta, LONG gerencial,
                                      HRESULT esperado = S_OK) {
    std::vector<CY> cy(static_cast<std::size_t>(meses));
    EXPECT_EQ(m->GetSaldoMensalGerencial(mes, meses, conta, gerencial, cy.data()), esperado);
    std::vector<LONGLONG> r;
    for (const CY& c : cy) r.push_back(c.int64);
    return r;
  }

  vq::test::TestCompanyRoot root_;
};

TEST_F(SaldoMensalProcessosTest, CompetenciaPelosArquivosDeLancamentos) {
  vqteste::ArquivosLancamentos arquivos("C:\\VQ\\TESTE\\CN\\");
  arquivos.GravaLancamentos(kJaneiro, {Lancamento(12, 4, 1000000), Lancamento(13, 12, 300000),
                                       Lancamento(70000, 4, 90000)});
  arquivos.GravaLancamentos(kFevereiro, {Lancamento(4, 12, 500000, 3, 2)});
  IVQOR_Manutencao* m = Manutencao(0);
  ASSERT_NE(m, nullptr);
  // January for account 12 is 1000000 as debit less 300000 as credit, so 700000. In February it is
  // the credit side of 500000, and March, for which no file was written, gives 0.
  EXPECT_EQ(Saldos(m, kJaneiro, 3, 12, 0), (std::vector<LONGLONG>{700000, -500000, 0}));
  // Title 11 takes in both 12 and 13, so the 300000 between them nets 0 and January keeps the
  // whole 1000000.
  EXPECT_EQ(Saldos(m, kJaneiro, 2, 11, 0), (std::vector<LONGLONG>{1000000, -500000})) << "a title";
  EXPECT_EQ(Saldos(m, kJaneiro, 1, 30, 0), std::vector<LONGLONG>{90000}) << "an account above 65535";
  m->Release();
}

TEST_F(SaldoMensalProcessosTest, MesesQueONomeDoArquivoNaoDistingueSaoRecusados) {
  // January 2025's file is CNLC0125.DAT, the name January 1925 and January
  // 2125 would read too.
  vqteste::ArquivosLancamentos arquivos("C:\\VQ\\TESTE\\CN\\");
  // This file must exist: if January 1925 or 2125 were let through, its 1000000 would show up as
  // their balance.
  arquivos.GravaLancamentos(kJaneiro, {Lancamento(12, 4, 1000000)});
  IVQOR_Manutencao* m = Manutencao(0);
  ASSERT_NE(m, nullptr);
  struct Caso {
    WORD mes;
    LONG meses;
    HRESULT esperado;
  };
  // The accepted months run from January 1950 to December 2049, and the whole period must fit. Two
  // months from November 2049 pass; two from December 2049 fail by their end, and two from
  // December 1949 by their start.
  const Caso casos[] = {
      {MesAnoComoMA(1, 1925), 1, E_INVALIDARG},  {MesAnoComoMA(1, 2125), 1, E_INVALIDARG},
      {MesAnoComoMA(12, 1949), 1, E_INVALIDARG}, {MesAnoComoMA(1, 2050), 1, E_INVALIDARG},
      {MesAnoComoMA(12, 2049), 2, E_INVALIDARG}, {MesAnoComoMA(12, 1949), 2, E_INVALIDARG},
      {0xFFFF, 1, E_INVALIDARG},                 {0xFFFF, 2, E_INVALIDARG},
      {MesAnoComoMA(1, 1950), 1, S_OK},          {MesAnoComoMA(12, 2049), 1, S_OK},
      {MesAnoComoMA(11, 2049), 2, S_OK},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.mes) + " x " + std::to_string(c.meses));
    std::vector<CY> saldos(static_cast<std::size_t>(c.meses));
    // Seeded with a value other than 0, so the check below shows that a refused call clears the
    // element.
    saldos[0].int64 = 77;
    EXPECT_EQ(m->GetSaldoMensalGerencial(c.mes, c.meses, 12, 0, saldos.data()), c.esperado);
    if (c.esperado != S_OK) {
      EXPECT_EQ(saldos[0].int64, 0) << "not January 2025's amounts";
    }
  }
  // The refusals leave the object usable: the real January 2025 still answers with its own amount.
  EXPECT_EQ(Saldos(m, kJaneiro, 1, 12, 0), std::vector<LONGLONG>{1000000});
  m->Release();
  // Cash budgets take their months from the financial module, not from files.
  IVQOR_Manutencao* caixa = Manutencao(1);
  ASSERT_NE(caixa, nullptr);
  // The month refused above for type 0 returns S_OK here, with a balance of 0.
  EXPECT_EQ(Saldos(caixa, MesAnoComoMA(1, 1925), 1, 12, 0), std::vector<LONGLONG>{0});
  caixa->Release();
}

TEST_F(SaldoMensalProcessosTest, CaixaPelosServidoresDoFinanceiro) {
  IVQOR_Manutencao* m = Manutencao(1);
  ASSERT_NE(m, nullptr);
  // The small company's receivable settled in February (credit side of 12,
  // 600.00 of it to managerial 2) and treasury entry of January (22, reversed).
  EXPECT_EQ(Saldos(m, kJaneiro, 2, 12, 0), (std::vector<LONGLONG>{0, -10000000}));
  EXPECT_EQ(Saldos(m, kJaneiro, 2, 12, 2), (std::vector<LONGLONG>{0, -6000000}));
  EXPECT_EQ(Saldos(m, kJaneiro, 2, 22, 0), (std::vector<LONGLONG>{-2000000, 0}));
  // One object needs one VEKSRV process, and the three queries did not start another.
  EXPECT_EQ(FilhosVeksrv().size(), 1u);
  std::ifstream iniciados(vq::family::StandInFolder() + "/server-starts.log");
  long pid = 0;
  EXPECT_TRUE(iniciados >> pid) << "the financial servers answered from the stand-in server program";
  m->Release();
}

TEST_F(SaldoMensalProcessosTest, ValoresOrcados) {
  IVQOR_Manutencao* m = Manutencao(0);
  ASSERT_NE(m, nullptr);
  _OR_DATA_VALORESPS valores[2] = {};
  PoeCy(&valores[0].vValor, 3333300);  // 333.33
  valores[0].iMesAno = kJaneiro;
  PoeCy(&valores[1].vValor, 100000);  // 10 %
  valores[1].iMesAno = kJaneiro;
  LONG inicio[2] = {};
  // The lists are stored first because each call returns the position that the matching record
  // must carry in ipMesAnoValor.
  ASSERT_EQ(m->GravaLista(0, 0, 1, &valores[0], &inicio[0]), S_OK);
  ASSERT_EQ(m->GravaLista(0, 0, 1, &valores[1], &inicio[1]), S_OK);
  _OR_MANUTENCAOPS base{};
  base.chave = {1, 12, 0};
  base.ipMesAnoValor = static_cast<ULONG>(inicio[0]);
  base.iQuantidadeMAV = 1;
  _OR_MANUTENCAOPS percentual{};
  percentual.chave = {1, 13, 0};
  // Ties account 13 to account 12, so its stored 10 is taken as a percentage of 12's value.
  percentual.chaveOrcamento = {0, 12, 0};
  percentual.ipMesAnoValor = static_cast<ULONG>(inicio[1]);
  percentual.iQuantidadeMAV = 1;
  LONG registro = 0;
  ASSERT_EQ(m->Grava(0, base, 0, &registro), S_OK);
  ASSERT_EQ(m->Grava(0, percentual, 0, &registro), S_OK);
  _REG_ORC pedidos[2] = {};
  pedidos[0].iContaContabil = 11;  // the title: 333.33 + 33.33
  pedidos[0].iMesAno = kJaneiro;
  pedidos[0].cFiller[3] = 7;
  pedidos[1].iContaContabil = 13;
  // Account 13 has a value for January only, so this request must come back marked as not
  // existing.
  pedidos[1].iMesAno = kFevereiro;
  _REG_ORC respostas[2] = {};
  ASSERT_EQ(m->GetValoresOrcados(2, pedidos, respostas), S_OK);
  const CY v = CyEm(&respostas[0].vValor);
  // 10 % of 333.33 is 33.333, which counts as 33.33: 3333300 + 333300 = 3666600, not 3666630.
  EXPECT_EQ(v.int64, 3666600);
  // The unary plus makes an int of the small field, so a failure prints a number and not a
  // character.
  EXPECT_EQ(+respostas[0].cExiste, 1);
  EXPECT_EQ(+respostas[0].cFiller[3], 7) << "the request's bytes come back";
  EXPECT_EQ(+respostas[1].cExiste, 0);
  m->Release();
}

}  // namespace
