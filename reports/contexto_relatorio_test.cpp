/*
 * Drives a CContextoRelatorio over month files that the tests write themselves, with outside
 * servers whose failures are planned through FaultPlan and whose calls are counted through
 * CallLog. The order is the same in most tests: GravaMes writes the entries, Inicializa loads what
 * the user may see, and Caminha runs a complete walk and returns the entries handed out together
 * with the ending result. The expectations then look at that list, at the error and at the files
 * found on disk. Apportionments, the report register and the index conversion are tested without
 * an entry walk.
 */
#include "reports/contexto_relatorio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "family/call_log.h"
#include "family/fault_plan.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/registry/vq_pastas.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/com/atl_object.h"
#include "platform/file.h"
#include "platform/text_encoding.h"
#include "reports/indexador.h"
#include "reports/teste_orcamento.h"
#include "server/files/cy_empacotado.h"

namespace {

using vq::family::CallLog;
using vq::family::FaultPlan;
using vq::platform::UniqueBstr;

// Sees branches 1 and 2 and has no hidden code 7, unlike the operator, so a test can tell from
// branch 2 which user's table is loaded.
constexpr USHORT kUsuarioSupervisor = 1;
constexpr USHORT kUsuarioOperador = 2;  // branch 1 only; code 7 hidden

USHORT Mes(WORD mes, WORD ano) { return MesAnoComoMA(mes, ano); }
USHORT Dia(WORD dia, WORD mes, WORD ano) { return DiaMesAnoComoDMA(dia, mes, ano); }

// The amount is in raw CY units, ten-thousandths, so 10000 stands for 1.0000. The day is always 5,
// which every period that expects entries covers.
REG_LANCAMENTO_CONTABIL Lancamento(LONGLONG valor, SHORT filial, SHORT codigo = 0, BYTE excluido = 0) {
  REG_LANCAMENTO_CONTABIL l = {};
  CY v;
  v.int64 = valor;
  PoeCy(&l.vValor, v);
  l.iFilial = filial;
  l.iCodigo = codigo;
  l.cExcluido = excluido;
  l.cDia = 5;
  return l;
}

LONGLONG ValorDe(const REG_LANCAMENTO_CONTABIL& l) {
  CY v = CyEm(&l.vValor);
  return v.int64;
}

class Contexto : public vq::reports::teste::EmpresaDeRelatorio {
 protected:
  // The company must exist before its folder is looked up. The folder is joined directly to file
  // names, so it has to come with its closing separator.
  void SetUp() override {
    EmpresaDeRelatorio::SetUp();
    pasta_ = GetDiretorioEmpresa(2, "TESTE");
    ASSERT_FALSE(pasta_.empty());
  }

  // The UniqueBstr keeps the company name alive until the call has returned.
  HRESULT Inicializa(USHORT usuario, BYTE tipo = 0, const char* empresa = "TESTE") {
    UniqueBstr nome(vq::platform::BstrFromCp1252(empresa));
    return contexto_.Inicializa(nome.get(), usuario, 77, tipo);
  }

  // A month file of the accounting module, records from 1 on.
  void GravaMes(const char* nome, const std::vector<REG_LANCAMENTO_CONTABIL>& lancamentos) {
    CVQarq arquivo;
    ASSERT_EQ(arquivo.Abre(pasta_ + nome, 'G', CContextoRelatorio::kTamanhoLancamento, 1), 0);
    for (const REG_LANCAMENTO_CONTABIL& l : lancamentos) {
      // Record number 0 makes Grava append. Declaring it inside the loop starts each write from 0
      // again, so the entries get the numbers 1, 2, 3 in the order of the vector.
      int registro = 0;
      ASSERT_EQ(arquivo.Grava(&l, registro, sizeof l), 0);
    }
    arquivo.Fecha();
  }

  struct Visto {
    USHORT mes;
    LONG registro;
    LONGLONG valor;
    bool operator==(const Visto&) const = default;
  };
  // Every entry of the walk, and its ending result in *fim.
  std::vector<Visto> Caminha(USHORT primeiroDia, USHORT ultimoDia, LONG* fim) {
    std::vector<Visto> vistos;
    // SetPeriodo starts every walk anew, so one context can be walked several times in a test.
    contexto_.SetPeriodo(primeiroDia, ultimoDia);
    REG_LANCAMENTO_CONTABIL l;
    USHORT mes = 0;
    LONG registro = 0;
    // The result is stored before it is compared, so *fim keeps the nonzero value that ended the
    // loop, be it the end of the period or an error.
    while ((*fim = contexto_.ProximoLancamentoContabil(&l, &mes, &registro)) == 0)
      vistos.push_back({mes, registro, ValorDe(l)});
    // Closes after an error as well as after a full walk, as the protocol of the context asks.
    contexto_.FechaLancamentosContabeis();
    return vistos;
  }

  // The accounting folder as a host path for std::filesystem; pasta_ is the form that CVQarq and
  // CreateFileA take.
  std::filesystem::path Host(const std::string& nome) const { return raiz_.Folder("CN") + "/" + nome; }

  std::string pasta_;
  CContextoRelatorio contexto_;
};

TEST_F(Contexto, TheWalkHandsOutOnlyWhatTheUserMaySee) {
  GravaMes("CNLC0125.DAT", {
                               Lancamento(10000, 1),         // 1 visible
                               Lancamento(20000, 1, 0, 1),   // 2 deleted
                               Lancamento(30000, 2),         // 3 a branch the user may not see
                               Lancamento(40000, 1, 7),      // 4 a restricted code
                               Lancamento(50000, 1, -7),     // 5 a code below 1 is never hidden
                               Lancamento(60000, 1000),      // 6 outside the branch table
                               Lancamento(70000, -1),        // 7 outside the branch table
                               Lancamento(80000, 1, 8),      // 8 visible
                           });
  GravaMes("CNLC0325.DAT", {Lancamento(90000, 1)});
  ASSERT_EQ(Inicializa(kUsuarioOperador), S_OK);
  EXPECT_TRUE(contexto_.Pronto());
  EXPECT_EQ(contexto_.GetAno4CasasContabil(), 1);
  ASSERT_NE(contexto_.GetCodigosRestritos(), nullptr);
  EXPECT_EQ(contexto_.GetCodigosRestritos()[0], 7);

  LONG fim = 0;
  std::vector<Visto> vistos = Caminha(Dia(1, 1, 2025), Dia(31, 3, 2025), &fim);
  EXPECT_EQ(fim, CContextoRelatorio::kFimPeriodo);
  // The record number is the position in the month file with the hidden entries counted, hence 1,
  // 5, 8. It starts again at 1 in the March file.
  EXPECT_EQ(vistos, (std::vector<Visto>{{Mes(1, 2025), 1, 10000},
                                        {Mes(1, 2025), 5, 50000},
                                        {Mes(1, 2025), 8, 80000},
                                        {Mes(3, 2025), 1, 90000}}));
  // February had no file: the walk made an empty one (its header only) in the
  // accounting folder.
  ASSERT_TRUE(std::filesystem::exists(Host("CNLC0225.DAT")));
  // The header takes the room of one record, 46 bytes, which is why entries count from 1. A file
  // with two entries would have 3 * 46 = 138 bytes.
  EXPECT_EQ(std::filesystem::file_size(Host("CNLC0225.DAT")), 46u);
  // Files are created only for months the walk enters, and April lies past the period.
  EXPECT_FALSE(std::filesystem::exists(Host("CNLC0425.DAT")));

  // A period that starts after it ends opens nothing.
  vistos = Caminha(Dia(1, 5, 2025), Dia(1, 4, 2025), &fim);
  EXPECT_EQ(fim, CContextoRelatorio::kFimPeriodo);
  EXPECT_TRUE(vistos.empty());
  EXPECT_FALSE(std::filesystem::exists(Host("CNLC0525.DAT")));
}

// The four entries differ in one point each: a code hidden from the operator, branch 2, branch 0
// and a branch that does not exist.
TEST_F(Contexto, SupervisorAndCashBudgetSeeMore) {
  GravaMes("CNLC0125.DAT", {Lancamento(1, 1, 7), Lancamento(2, 2), Lancamento(3, 0), Lancamento(4, 3)});
  LONG fim = 0;
  ASSERT_EQ(Inicializa(kUsuarioSupervisor), S_OK);
  // Branch 0 stands for none and is visible; branch 3 does not exist.
  EXPECT_EQ(Caminha(Dia(1, 1, 2025), Dia(31, 1, 2025), &fim).size(), 3u);

  // A cash budget loads no restricted codes and no year format.
  CallLog::Instance().Clear();
  ASSERT_EQ(Inicializa(kUsuarioOperador, 1), S_OK);
  EXPECT_EQ(contexto_.GetCodigosRestritos(), nullptr);
  EXPECT_EQ(contexto_.GetAno4CasasContabil(), 0);
  // The log was cleared just before this set-up, so both counts cover it alone.
  EXPECT_EQ(CallLog::Instance().Count("user_restriction", 5), 0u);
  EXPECT_EQ(CallLog::Instance().Count("accounting_parameters", 21), 0u);
  // Code 7 is no longer hidden, so entry 1 appears, but the branch permissions still hold: the
  // operator gets neither branch 2 nor branch 0, which the supervisor did see.
  EXPECT_EQ(Caminha(Dia(1, 1, 2025), Dia(31, 1, 2025), &fim), (std::vector<Visto>{{Mes(1, 2025), 1, 1}}));
}

TEST_F(Contexto, AMonthFileThatCannotBeOpenedEndsTheWalkWithItsError) {
  GravaMes("CNLC0125.DAT", {Lancamento(1, 1)});
  GravaMes("CNLC0225.DAT", {Lancamento(2, 1)});
  GravaMes("CNLC0325.DAT", {Lancamento(3, 1)});
  ASSERT_EQ(Inicializa(kUsuarioOperador), S_OK);
  // Share mode 0 refuses every other opening while the handle lives, so it must stay open for the
  // whole walk.
  HANDLE trava = CreateFileA((pasta_ + "CNLC0225.DAT").c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(trava, INVALID_HANDLE_VALUE);
  LONG fim = 0;
  std::vector<Visto> vistos = Caminha(Dia(1, 1, 2025), Dia(31, 3, 2025), &fim);
  CloseHandle(trava);
  // March has a good file but is not reached: the walk stops at the failing month and does not
  // skip it.
  EXPECT_EQ(vistos, (std::vector<Visto>{{Mes(1, 2025), 1, 1}}));
  EXPECT_EQ(fim, VQ_ERRO_COMPARTILHAMENTO);
  EXPECT_NE(CContextoRelatorio::GetArquivoErro().find("CNLC0225.DAT"), std::string::npos);
}

TEST_F(Contexto, AMonthFileWithoutItsHeaderOrCutShortEndsTheWalkWithItsError) {
  // What a crash of the accounting module leaves is not read as a month
  // without entries.
  GravaMes("CNLC0125.DAT", {Lancamento(1, 1)});
  GravaMes("CNLC0225.DAT", {Lancamento(2, 1), Lancamento(2, 2)});
  // Length 0 lacks even the header; 2 * 46 + 5 = 97 bytes is no multiple of the record length.
  for (std::uintmax_t tamanho : {std::uintmax_t{0}, std::uintmax_t{CContextoRelatorio::kTamanhoLancamento * 2 + 5}}) {
    SCOPED_TRACE(tamanho);
    std::filesystem::resize_file(Host("CNLC0225.DAT"), tamanho);
    ASSERT_EQ(Inicializa(kUsuarioOperador), S_OK);
    LONG fim = 0;
    std::vector<Visto> vistos = Caminha(Dia(1, 1, 2025), Dia(28, 2, 2025), &fim);
    // January was handed out before February was opened, so its entry stands; nothing at all comes
    // from February.
    EXPECT_EQ(vistos, (std::vector<Visto>{{Mes(1, 2025), 1, 1}}));
    EXPECT_EQ(fim, VQ_ERRO_TAMANHO_REGISTROS);
    EXPECT_NE(CContextoRelatorio::GetArquivoErro().find("CNLC0225.DAT"), std::string::npos);
  }
}

TEST_F(Contexto, WithoutAnAccountingFolderThereAreNoEntriesAndNoFiles) {
  ASSERT_EQ(ExcluiRegistroValor(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Empresas\\TESTE", "CN"), 0);
  // A file name without a folder would resolve against the working directory, so that directory is
  // watched for stray files. It has to be in place before the context does anything.
  vq::reports::teste::PastaDeTrabalhoVazia trabalho(raiz_.path());
  ASSERT_EQ(Inicializa(kUsuarioOperador), S_OK);
  EXPECT_EQ(contexto_.GetCodigosRestritos(), nullptr);  // nothing to hide without entries
  LONG fim = 0;
  EXPECT_TRUE(Caminha(Dia(1, 1, 2025), Dia(31, 3, 2025), &fim).empty());
  EXPECT_EQ(fim, CContextoRelatorio::kFimPeriodo);
  BYTE cadastro[CContextoRelatorio::kTamanhoCadastro] = {};
  EXPECT_NE(contexto_.LeRegistroCadastro(1, cadastro), 0);
  EXPECT_TRUE(trabalho.Vazia());
}

// Each case makes one step of the set-up fail. The server's own result must come back unchanged,
// and the walk afterwards must end with an error.
TEST_F(Contexto, AFailedSetUpLeavesAContextThatWalksNothing) {
  GravaMes("CNLC0125.DAT", {Lancamento(1, 1)});
  struct Caso {
    const char* componente;
    int slot;
  } casos[] = {{"user_restriction", 5}, {"user_restriction", 4}, {"accounting_parameters", 21},
               {"branch_permission", 3}, {"branch_permission", 8}};
  for (const Caso& c : casos) {
    const HRESULT falha = MakeHresult(0x80070005);
    // Clears the previous case's failure, so that exactly one slot fails per round.
    FaultPlan::Instance().Clear();
    FaultPlan::Instance().FailSlot(c.componente, c.slot, falha);
    EXPECT_EQ(Inicializa(kUsuarioOperador), falha) << c.componente << " " << c.slot;
    EXPECT_FALSE(contexto_.Pronto());
    LONG fim = 0;
    EXPECT_TRUE(Caminha(Dia(1, 1, 2025), Dia(31, 1, 2025), &fim).empty());
    // A failed set-up ends the walk with a negative result, which a caller can tell from
    // kFimPeriodo, 1, the ending of a period without entries.
    EXPECT_LT(fim, 0);
  }
  FaultPlan::Instance().Clear();
  // The slots whose results are not looked at.
  FaultPlan::Instance().FailSlot("accounting_parameters", 28, E_FAIL);
  FaultPlan::Instance().FailSlot("accounting_parameters", 23, E_FAIL);
  EXPECT_EQ(Inicializa(kUsuarioOperador), S_OK);
  EXPECT_TRUE(contexto_.Pronto());
}

TEST_F(Contexto, ARepeatedSetUpReplacesWhatTheLastOneHeld) {
  ASSERT_EQ(Inicializa(kUsuarioOperador), S_OK);
  ASSERT_NE(contexto_.GetCodigosRestritos(), nullptr);
  ASSERT_EQ(Inicializa(kUsuarioSupervisor, 1), S_OK);
  // The second set-up is of kind 1 and loads no codes, so a list still present here would be the
  // first user's.
  EXPECT_EQ(contexto_.GetCodigosRestritos(), nullptr);
  EXPECT_EQ(contexto_.GetUsuario(), kUsuarioSupervisor);
  ASSERT_NE(contexto_.GetPermissaoFiliais(), nullptr);
  EXPECT_TRUE(contexto_.FilialVisivel(2));
  contexto_.LiberaBuffers();
  contexto_.LiberaBuffers();  // twice is harmless
  EXPECT_EQ(contexto_.GetPermissaoFiliais(), nullptr);
  // Without a branch table no branch is visible; the null table is an ordinary state after
  // LiberaBuffers.
  EXPECT_FALSE(contexto_.FilialVisivel(2));
}

TEST_F(Contexto, ACompanyNameTooLongForTheBranchPermissionsIsRefused) {
  std::string longo(32, 'E');
  EXPECT_EQ(Inicializa(kUsuarioOperador, 0, longo.c_str()), E_INVALIDARG);
  EXPECT_FALSE(contexto_.Pronto());
  // The name is refused before the permission server is asked.
  EXPECT_EQ(CallLog::Instance().Count("branch_permission", 3), 0u);
}

TEST_F(Contexto, ApportionmentsOfOneEntryAtATime) {
  auto rateio = [](DWORD entrada) {
    REG_LANCAMENTO_GERENCIAL r = {};
    r.iLancamento = entrada;
    return r;
  };
  CVQarq arquivo;
  ASSERT_EQ(arquivo.Abre(pasta_ + "CNLG0125.DAT", 'G', CContextoRelatorio::kTamanhoRateio, 1), 0);
  // 0xF0000005 has the low 28 bits 5, so records 1 and 2 form one group and record 3 another.
  for (DWORD entrada : {5u, 0xF0000005u, 6u}) {  // the key is the low 28 bits
    REG_LANCAMENTO_GERENCIAL r = rateio(entrada);
    int registro = 0;
    ASSERT_EQ(arquivo.Grava(&r, registro, sizeof r), 0);
  }
  arquivo.Fecha();
  ASSERT_EQ(Inicializa(kUsuarioOperador), S_OK);
  // Setting the period is enough to choose the month of the apportionment file; no entry has to be
  // walked first.
  contexto_.SetPeriodo(Dia(1, 1, 2025), Dia(31, 1, 2025));
  REG_LANCAMENTO_GERENCIAL r;
  // The caller repeats the same first record on every call; the context remembers how far it has
  // got within the group.
  EXPECT_EQ(contexto_.ProximoLancamentoGerencial(&r, 1), 0);
  EXPECT_EQ(contexto_.ProximoLancamentoGerencial(&r, 1), 0);
  EXPECT_EQ(r.iLancamento, 0xF0000005u);
  EXPECT_EQ(contexto_.ProximoLancamentoGerencial(&r, 1), -1);  // record 3 belongs to entry 6
  EXPECT_EQ(contexto_.ProximoLancamentoGerencial(&r, 1), 0);   // starts again at the first record
  EXPECT_EQ(r.iLancamento, 5u);
  EXPECT_EQ(contexto_.ProximoLancamentoGerencial(&r, 1), 0);
  EXPECT_EQ(contexto_.ProximoLancamentoGerencial(&r, 1), -1);
  EXPECT_EQ(contexto_.ProximoLancamentoGerencial(&r, 3), 0);  // entry 6's group
  EXPECT_EQ(r.iLancamento, 6u);
  // The last group ends at the end of the file, not at another entry's record, so the result is
  // the file error and not -1. A caller's loop has to stop on both.
  EXPECT_EQ(contexto_.ProximoLancamentoGerencial(&r, 3), VQ_ERRO_FIM_ARQUIVO);
  EXPECT_EQ(contexto_.FechaLancamentosGerenciais(), 0);
}

TEST_F(Contexto, TheReportRegisterOfTheAccountingModule) {
  ASSERT_EQ(Inicializa(kUsuarioOperador), S_OK);
  BYTE registro[CContextoRelatorio::kTamanhoCadastro];
  std::memset(registro, 'x', sizeof registro);
  // Number 0 appends here too, and in the new file the record becomes number 1.
  EXPECT_EQ(contexto_.GravaRegistroCadastro(0, registro), 0);
  BYTE lido[CContextoRelatorio::kTamanhoCadastro] = {};
  EXPECT_EQ(contexto_.LeRegistroCadastro(1, lido), 0);
  EXPECT_EQ(std::memcmp(lido, registro, sizeof lido), 0);
  EXPECT_EQ(contexto_.LeRegistroCadastro(2, lido), VQ_ERRO_FIM_ARQUIVO);
  EXPECT_TRUE(std::filesystem::exists(Host("CNRELCAD.DAT")));
}

// The index-value server: the value of position p is p + 1 (in whole units).
class Indexador : public CComObjectRootEx<CComMultiThreadModel>,
                  public CComCoClass<Indexador, &CLSID_VQZB_Indexador>,
                  public IVQZB_Indexador {
 public:
  BEGIN_COM_MAP(Indexador)
  COM_INTERFACE_ENTRY(IVQZB_Indexador)
  END_COM_MAP()
  HRESULT Inicializa(BSTR) override { return S_OK; }
  HRESULT BuscaValores(USHORT* primeira, USHORT* ultima, LONG quantidade, CY* valores) override {
    // The range includes both ends: positions 10 to 13 are 4 values.
    if (quantidade != *ultima - *primeira + 1) return E_INVALIDARG;
    for (LONG i = 0; i < quantidade; ++i) valores[i].int64 = (*primeira + i + 1) * 10000LL;
    // A table that starts at position 3 gets a zero first value, for the case where dividing is
    // impossible.
    if (*primeira == 3) valores[0].int64 = 0;
    return S_OK;
  }
};

TEST_F(Contexto, IndexValuesConvertAmounts) {
  auto* fabrica = new CComClassFactory(&Indexador::CreateInstance);
  // Holds the factory until CoRegisterClassObject has taken its own reference; after the Release
  // below, the registration alone keeps it alive.
  fabrica->AddRef();
  DWORD cookie = 0;
  ASSERT_EQ(CoRegisterClassObject(CLSID_VQZB_Indexador, fabrica, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
            S_OK);
  fabrica->Release();
  UniqueBstr empresa(vq::platform::BstrFromCp1252("TESTE"));
  // The index table works without Inicializa; SetIndexador fetches all its values in one call.
  ASSERT_EQ(contexto_.SetIndexador(empresa.get(), 10, 13), S_OK);  // values 11, 12, 13, 14
  EXPECT_EQ(contexto_.GetIndexador(), 1);
  // Amounts and results are raw CY units. For position 5 the first value, 11, applies: 110 / 11 =
  // 10, or 100000. In the last case 10 / 13 = 0.769 becomes 0.76, not 0.77.
  struct Caso {
    USHORT posicao;
    LONGLONG valor;
    LONGLONG convertido;
  } casos[] = {
      {11, 1200000, 100000},  // 120 / 12
      {5, 1100000, 100000},   // before the table: its first value
      {40, 1400000, 100000},  // beyond it: its last value
      {12, 100000, 7600},     // 10 / 13 = 0.76 (two decimals, cut)
  };
  for (const Caso& c : casos) {
    CY valor;
    valor.int64 = c.valor;
    contexto_.ConverteValorIndexador(c.posicao, &valor);
    EXPECT_EQ(valor.int64, c.convertido) << c.posicao;
  }
  // A position whose index value is 0 keeps its amount.
  ASSERT_EQ(contexto_.SetIndexador(empresa.get(), 3, 4), S_OK);
  CY valor;
  valor.int64 = 55000;
  contexto_.ConverteValorIndexador(3, &valor);
  EXPECT_EQ(valor.int64, 55000);
  // The registration holds for the process, so it is withdrawn before other tests run.
  CoRevokeClassObject(cookie);
}

}  // namespace
