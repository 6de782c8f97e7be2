/*
 * Checks the enabling rules and the effects of the main menu's commands without real dialogs,
 * programs or libraries of the product. A fixture builds an open company with every right and
 * system, and each case changes only what it is about. The fake services write down what the
 * commands ask of them, and the tests compare those records with the expected text. Registry
 * values and environment variables belong to a scoped root created with each fixture, so cases do
 * not affect one another.
 */
#include "client/comandos_orcamento.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "client/orcamento_app.h"
#include "client/orcamento_doc.h"
#include "client/propriedades_dlg.h"
#include "client/servicos_falsos.h"
#include "client/valores_orcados_dlg.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/bstr.h"
#include "platform/com/atl_object.h"
#include "platform/process.h"
#include "platform/text_encoding.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::client_test::ServicosFalsos;
using vq::client_test::VisaoFalsa;

// The company's data interface the active-branches dialog hands back.
class DadosEmpresaFalsos : public CComObjectRootEx<CComMultiThreadModel>, public IVQZB_DadosEmpresa {
 public:
  BEGIN_COM_MAP(DadosEmpresaFalsos)
  COM_INTERFACE_ENTRY(IVQZB_DadosEmpresa)
  END_COM_MAP()
  HRESULT BuscaRazaoSocial(USHORT iFilial, BSTR* pbs, LONG) override {
    // The branch is noted before the failure check, so a test can see which branch was asked for
    // even when the call fails.
    filial = iFilial;
    if (FAILED(hr)) return hr;
    *pbs = vq::platform::BstrFromCp1252(razao);
    return S_OK;
  }
  // Held in Windows-1252 bytes, the encoding in which the tests compare the legal name and the
  // title.
  std::string razao = "NOVA RAZ\xC3O LTDA";
  HRESULT hr = S_OK;
  USHORT filial = 0;
};

// Command lines go to comandos and the other recorded calls to chamadas, each in call order.
// Asking for the main window leaves no record.
class ServicosComandosFalsos : public IServicosComandos {
 public:
  std::vector<std::string> comandos;
  std::vector<std::string> chamadas;
  // Result of the active-branches dialog; only 1 makes the fake hand out its data interface.
  int resultadoFiliais = 1;
  // The fake holds one reference from its constructor to its destructor, so tests can set and read
  // the object's fields at any time between.
  CComObject<DadosEmpresaFalsos>* dados = nullptr;
  // Stands for the user's actions in the properties dialog and returns how it ended; unless a test
  // replaces it, the dialog is cancelled.
  std::function<int(CPropriedadesDlg&)> propriedades = [](CPropriedadesDlg&) { return IDCANCEL; };
  // May stay empty, in which case the values dialog is only recorded and then cancelled.
  std::function<void(CValoresOrcadosDlg&)> valores;
  // An arbitrary value that is not null. It is only compared, to see that the owner window was
  // passed on, and is never used as a window.
  HWND janela = reinterpret_cast<HWND>(0x1234);

  ServicosComandosFalsos() {
    CComObject<DadosEmpresaFalsos>::CreateInstance(&dados);
    // CreateInstance returns the object with a count of zero, so the first reference has to be
    // taken by hand.
    dados->AddRef();
  }
  ~ServicosComandosFalsos() override { dados->Release(); }

  UINT ExecutaModulo(const std::string& c) override {
    comandos.push_back(c);
    return 33;
  }
  int ExecutaCadastroUsuario(const char* e, WORD u, LONG l) override {
    chamadas.push_back("Usuario " + std::string(e) + " " + std::to_string(u) + " " + std::to_string(l));
    return 1;
  }
  int ExecutaCadastroEmpresa(const char* e, WORD u, LONG l) override {
    chamadas.push_back("Empresa " + std::string(e) + " " + std::to_string(u) + " " + std::to_string(l));
    return 1;
  }
  int FiliaisAtivas2(filiais_ativas_info_t* p) override {
    chamadas.push_back("FiliaisAtivas2 " + std::string(p->pszEmpresa) + " " + std::to_string(p->iUsuario) + " " +
                       std::to_string(p->lNumeroSecao) + (p->hWndDono == janela ? " dono" : " sem dono"));
    // Any other result leaves the caller's structure untouched, as a cancelled dialog would.
    if (resultadoFiliais != 1) return resultadoFiliais;
    // The pointer handed out carries a reference of its own, apart from the one this fake keeps.
    dados->AddRef();
    p->pDadosEmpresa = dados;
    p->iFilial = 2;
    return 1;
  }
  HWND JanelaPrincipal() override { return janela; }
  void ChamaHtmlHelp(HWND dono, const std::string& arquivo, UINT comando, std::uintptr_t dados) override {
    // Here dados is the help call's parameter, which hides the member of the same name.
    chamadas.push_back("Ajuda " + arquivo + " " + std::to_string(comando) + " " + std::to_string(dados) +
                       (dono == janela ? " dono" : " sem dono"));
  }
  void VQAboutBox(const std::string& t, const std::string& m, UINT i) override {
    chamadas.push_back("Sobre " + t + " " + m + " " + std::to_string(i));
  }
  int DoModal(CValoresOrcadosDlg& d) override {
    chamadas.push_back("Valores " + std::to_string(d.m_cModo));
    if (valores) valores(d);
    return IDCANCEL;
  }
  int DoModal(CPropriedadesDlg& d) override {
    chamadas.push_back("Propriedades");
    return propriedades(d);
  }
  // Begin and end of the wait share the list with the other calls, so a missing end or a wrong
  // order shows up in the comparison.
  void IniciaEspera() override { chamadas.push_back("Espera"); }
  void TerminaEspera() override { chamadas.push_back("FimEspera"); }
};

// An open company "DEMO" for user 1 and session 7, with every right and system.
struct Comandos {
  // The order of these members matters. The root comes first so that it exists before the rest and
  // goes away last, and the services, view and application precede the document and commands that
  // refer to them.
  vq::test::ScopedMachineRoot raiz;
  ServicosFalsos s;
  VisaoFalsa v;
  COrcamentoApp app{s};
  COrcamentoDoc doc{app, s};
  ServicosComandosFalsos sc;
  CComandosOrcamento comandos{doc, sc};

  Comandos() {
    std::snprintf(doc.m_szEmpresa, sizeof doc.m_szEmpresa, "DEMO");
    doc.m_iUsuario = 1;
    doc.m_lNumeroSecao = 7;
    doc.m_bEmpresaAberta = 1;
    doc.m_lDireitos.fill(1);
    doc.m_iTipoSistemaContabil = doc.m_iTipoSistemaCaixa = doc.m_iTipoSistemaCompetencia = 1;
    // Any value but 'S' leaves the relationship and apportionment commands available.
    doc.m_cTipoSistemaGerencial = 'N';
    doc.m_bstrRazaoSocial.reset(vq::platform::BstrFromCp1252("Empresa de Teste Ltda"));
    doc.SetVisao(&v);
  }
  // Asks about every row of the table, so a command enabled by mistake is found as well as one
  // wrongly disabled.
  std::set<int> Habilitados() {
    std::set<int> ids;
    for (const auto& r : kRegrasComandos)
      if (comandos.Habilita(r.id)) ids.insert(r.id);
    return ids;
  }
};

// Starts from the production table, so a row added there enters each of these expectations unless
// it is excluded. An empty argument gives all the ids.
std::set<int> TodosMenos(std::set<int> fora) {
  std::set<int> ids;
  for (const auto& r : kRegrasComandos)
    if (!fora.count(r.id)) ids.insert(r.id);
  return ids;
}

TEST(CComandosOrcamento, EachCommandFollowsItsRightsAndSystems) {
  // The only two commands that need neither an open company nor a right.
  const std::set<int> sempre = {ID_AJUDA_ATUALIZACOES, ID_APP_ABOUT};
  // These six commands share the chart of accounts right. Three of them need nothing more than
  // that and an open company, and the other three have further conditions.
  const std::set<int> planos = {ID_PLANO_EMPRESARIAL_CONTABIL, ID_PLANO_EMPRESARIAL_GERENCIAL,
                                ID_CADASTROS_PLANO_ALTERNATIVO, ID_PLANO_EMPRESARIAL_RELACIONAMENTO,
                                ID_PLANO_EMPRESARIAL_RATEIO_AUTOMATICO, ID_PLANO_EMPRESARIAL_RATEIO_SO_DEFINIR};
  struct Caso {
    const char* caso;
    std::function<void(COrcamentoDoc&)> prepara;
    std::set<int> habilitados;
  } casos[] = {
      {"every right and system", [](COrcamentoDoc&) {}, TodosMenos({})},
      {"company closed", [](COrcamentoDoc& d) { d.m_bEmpresaAberta = 0; }, sempre},
      {"no right at all", [](COrcamentoDoc& d) { d.m_lDireitos.fill(0); }, sempre},
      {"no budget entry (OR 1)", [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoLancamento] = 0; },
       TodosMenos({ID_MOVIMENTOS_COMPETENCIA, ID_MOVIMENTOS_CAIXA})},
      {"no properties (OR 3)", [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoPropriedades] = 0; },
       TodosMenos({ID_ARQUIVO_PROPRIEDADES})},
      {"no budgeted/realised (OR 4)", [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoValoresOrcados] = 0; },
       TodosMenos({ID_ORCADO_REALIZADO_COMPETENCIA, ID_ORCADO_REALIZADO_CAIXA})},
      {"no charts (ZB 8), whatever rights 11 and 12 say",
       [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoPlanoContas] = 0; }, TodosMenos(planos)},
      {"no active branches (ZB 33)", [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoEmpresaAtiva] = 0; },
       TodosMenos({ID_EXIBIR_EMPRESA_FILIAIS})},
      {"no user registration (ZB 2)", [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoCadastroUsuario] = 0; },
       TodosMenos({ID_CADASTROS_USUARIOS})},
      {"company registration by ZB 42 alone", [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoCadastroEmpresa] = 0; },
       TodosMenos({})},
      {"company registration by ZB 3 alone",
       [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoCadastroEmpresaAlt] = 0; }, TodosMenos({})},
      {"neither ZB 3 nor ZB 42",
       [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoCadastroEmpresa] = d.m_lDireitos[kDireitoCadastroEmpresaAlt] = 0; },
       TodosMenos({ID_CADASTROS_EMPRESA_FILIAIS})},
      {"no standard descriptions (ZB 9)", [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoDescricoesPadrao] = 0; },
       TodosMenos({ID_CADASTROS_HISTORICOS})},
      {"no relationship (ZB 31)", [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoRelacionamento] = 0; },
       TodosMenos({ID_PLANO_EMPRESARIAL_RELACIONAMENTO})},
      {"no apportionment (ZB 30)", [](COrcamentoDoc& d) { d.m_lDireitos[kDireitoRateio] = 0; },
       TodosMenos({ID_PLANO_EMPRESARIAL_RATEIO_AUTOMATICO, ID_PLANO_EMPRESARIAL_RATEIO_SO_DEFINIR})},
      {"managerial system 'S', every right", [](COrcamentoDoc& d) { d.m_cTipoSistemaGerencial = 'S'; },
       TodosMenos({ID_PLANO_EMPRESARIAL_RELACIONAMENTO, ID_PLANO_EMPRESARIAL_RATEIO_AUTOMATICO,
                   ID_PLANO_EMPRESARIAL_RATEIO_SO_DEFINIR})},
      {"no cash system", [](COrcamentoDoc& d) { d.m_iTipoSistemaCaixa = 0; },
       TodosMenos({ID_ORCADO_REALIZADO_CAIXA, ID_MOVIMENTOS_CAIXA})},
      {"competence entry by the competence system alone", [](COrcamentoDoc& d) { d.m_iTipoSistemaContabil = 0; },
       TodosMenos({ID_ORCADO_REALIZADO_COMPETENCIA})},
      {"neither accounting nor competence system",
       [](COrcamentoDoc& d) { d.m_iTipoSistemaContabil = d.m_iTipoSistemaCompetencia = 0; },
       TodosMenos({ID_ORCADO_REALIZADO_COMPETENCIA, ID_MOVIMENTOS_COMPETENCIA})},
      {"a system byte of -1 counts as installed", [](COrcamentoDoc& d) { d.m_iTipoSistemaCaixa = -1; },
       TodosMenos({})},
  };
  for (const auto& c : casos) {
    // A new fixture for each case keeps one case's missing right from carrying over to the next.
    Comandos k;
    c.prepara(k.doc);
    EXPECT_EQ(k.Habilitados(), c.habilitados) << c.caso;
  }
  Comandos k;
  // An id outside the table is disabled even though this document has every right and system.
  EXPECT_FALSE(k.comandos.Habilita(32823)) << "a report command is not one of these";
  EXPECT_FALSE(CComandosOrcamento::EhComando(32771));
  EXPECT_TRUE(CComandosOrcamento::EhComando(ID_CADASTROS_HISTORICOS));
}

// Covers folder, program, company, user, session and mode in one comparison. The managerial chart
// differs from the accounting one only by -TG, and the two budget entries only by -TO against -TA.
TEST(CComandosOrcamento, ProgramsStartWithTheirCommandLines) {
  struct Caso {
    int id;
    const char* esperado;
  } casos[] = {
      {ID_PLANO_EMPRESARIAL_CONTABIL, "C:\\Norvo\\ZB\\KEVMIR.EXE -E\"DEMO\" -U1 -L7"},
      {ID_PLANO_EMPRESARIAL_GERENCIAL, "C:\\Norvo\\ZB\\KEVMIR.EXE -E\"DEMO\" -U1 -L7 -TG"},
      {ID_CADASTROS_PLANO_ALTERNATIVO, "C:\\Norvo\\ZB\\KEVBUN.EXE -E\"DEMO\" -U1 -L7"},
      {ID_CADASTROS_HISTORICOS, "C:\\Norvo\\ZB\\KEVSOT.EXE -E\"DEMO\" -U1 -L7"},
      {ID_MOVIMENTOS_COMPETENCIA, "C:\\Norvo\\OR\\VEKLAN.EXE -E\"DEMO\" -U1 -L7 -TO"},
      {ID_MOVIMENTOS_CAIXA, "C:\\Norvo\\OR\\VEKLAN.EXE -E\"DEMO\" -U1 -L7 -TA"},
  };
  for (const auto& c : casos) {
    Comandos k;
    // Two different folders make it visible which product's key each command reads.
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Zivadadorer", "Path", "C:\\Norvo\\ZB");
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Vorevovav", "Path", "C:\\Norvo\\OR");
    EXPECT_TRUE(k.comandos.Executa(c.id));
    EXPECT_EQ(k.sc.comandos, std::vector<std::string>{c.esperado}) << c.id;
    // Only the budget entries show the wait cursor; the other programs must leave the call list
    // empty.
    const bool espera = c.id == ID_MOVIMENTOS_COMPETENCIA || c.id == ID_MOVIMENTOS_CAIXA;
    const std::vector<std::string> esperadas =
        espera ? std::vector<std::string>{"Espera", "FimEspera"} : std::vector<std::string>{};
    EXPECT_EQ(k.sc.chamadas, esperadas) << c.id;
  }
}

// The two folder lookups differ when Path already ends in a backslash: BuscaPathSistema adds
// another one, while the lookup used for the accounting chart ends with a single one. They also
// differ in what happens when the product is absent.
TEST(CComandosOrcamento, WhereTheProductsFolderComesFrom) {
  struct Caso {
    const char* caso;
    const char* pathZb;  // null: no key
    int id;
    std::vector<std::string> esperado;
  } casos[] = {
      {"a Path ending in a backslash gives two to the managerial chart", "C:\\Norvo\\ZB\\",
       ID_PLANO_EMPRESARIAL_GERENCIAL, {"C:\\Norvo\\ZB\\\\KEVMIR.EXE -E\"DEMO\" -U1 -L7 -TG"}},
      {"... and one to the accounting chart", "C:\\Norvo\\ZB\\", ID_PLANO_EMPRESARIAL_CONTABIL,
       {"C:\\Norvo\\ZB\\KEVMIR.EXE -E\"DEMO\" -U1 -L7"}},
      {"no core product: the accounting chart starts nothing", nullptr, ID_PLANO_EMPRESARIAL_CONTABIL, {}},
      {"no core product: the alternative chart without a folder", nullptr, ID_CADASTROS_PLANO_ALTERNATIVO,
       {"KEVBUN.EXE -E\"DEMO\" -U1 -L7"}},
      {"no core product: the managerial chart without a folder", nullptr, ID_PLANO_EMPRESARIAL_GERENCIAL,
       {"KEVMIR.EXE -E\"DEMO\" -U1 -L7 -TG"}},
      {"a folder with blanks is quoted", "C:\\Program Files\\Norvo", ID_CADASTROS_HISTORICOS,
       {"\"C:\\Program Files\\Norvo\\KEVSOT.EXE\" -E\"DEMO\" -U1 -L7"}},
  };
  for (const auto& c : casos) {
    Comandos k;
    // A null path writes nothing, so the product's key does not exist in that case.
    if (c.pathZb) GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Zivadadorer", "Path", c.pathZb);
    // Captures message boxes, so that the check below can show that a missing folder is never
    // reported to the user.
    CCapturaCaixas caixas;
    k.comandos.Executa(c.id);
    EXPECT_EQ(k.sc.comandos, c.esperado) << c.caso;
    EXPECT_TRUE(caixas.Caixas().empty()) << c.caso;
  }
  EXPECT_EQ(CComandosOrcamento::BuscaPathSistema("Norvo Nenhum"), "");
}

// Uses the cash entry command as the sample, since all programs are started through the same line
// builder.
TEST(CComandosOrcamento, TheCompanyReachesTheProgramAsOneArgumentOrIsRefused) {
  struct Caso {
    const char* empresa;
    bool passa;
  } casos[] = {{"EMPRESA UM", true},  {"CONSTRU\xC7\xC3O & CIA", true}, {"EMP\"X", false},
               {"EMPRESA\\", false},  {"TAB\tX", false},               {"LINHA\nX", false}};
  for (const auto& c : casos) {
    Comandos k;
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Vorevovav", "Path", "C:\\Norvo\\OR");
    // The name goes through "%s" and the buffer's size, so it is copied as plain text and cut if
    // it is too long.
    std::snprintf(k.doc.m_szEmpresa, sizeof k.doc.m_szEmpresa, "%s", c.empresa);
    CCapturaCaixas caixas;
    k.comandos.Executa(ID_MOVIMENTOS_CAIXA);
    EXPECT_EQ(EmpresaPodeSerPassada(c.empresa), c.passa) << c.empresa;
    if (c.passa) {
      ASSERT_EQ(k.sc.comandos.size(), 1u) << c.empresa;
      // Splitting the line again shows what the program receives: its file, company, user, session
      // and mode, five arguments in all. EMPRESA UM contains a blank and must still arrive whole
      // in the second one.
      auto argumentos = vq::platform::SplitCommandLine(k.sc.comandos[0]);
      ASSERT_EQ(argumentos.size(), 5u) << k.sc.comandos[0];
      EXPECT_EQ(argumentos[1], std::string("-E") + c.empresa);
      EXPECT_EQ(argumentos[4], "-TA");
      EXPECT_TRUE(caixas.Caixas().empty());
    } else {
      // A refusal has two sides: nothing is started, and exactly one message appears under the
      // application's title.
      EXPECT_TRUE(k.sc.comandos.empty()) << c.empresa;
      ASSERT_EQ(caixas.Caixas().size(), 1u) << c.empresa;
      EXPECT_EQ(caixas.Caixas()[0].texto, kMsgEmpresaNaoPassa);
      EXPECT_EQ(caixas.Caixas()[0].titulo, "Norvo Vorevovav");
    }
  }
}

TEST(CComandosOrcamento, TheAccountingModulesRegistrationsGetCompanyUserAndSession) {
  Comandos k;
  k.comandos.Executa(ID_CADASTROS_USUARIOS);
  k.comandos.Executa(ID_CADASTROS_EMPRESA_FILIAIS);
  EXPECT_EQ(k.sc.chamadas, (std::vector<std::string>{"Usuario DEMO 1 7", "Empresa DEMO 1 7"}));
}

// Only the first case may change anything. The others cover a cancelled dialog, an unexpected
// result and a data interface that fails after a branch was chosen.
TEST(CComandosOrcamento, TheActiveBranchesReplaceTheLegalNameAndTheTitle) {
  struct Caso {
    const char* caso;
    int resultado;
    // What BuscaRazaoSocial returns; it matters only when the dialog's result is 1.
    HRESULT hrSlot11;
    const char* razao;
    const char* titulo;
  } casos[] = {
      {"a branch made active", 1, S_OK, "NOVA RAZ\xC3O LTDA", "Norvo Vorevovav - NOVA RAZ\xC3O LTDA"},
      {"cancelled", 0, S_OK, "Empresa de Teste Ltda", ""},
      {"another result", 2, S_OK, "Empresa de Teste Ltda", ""},
      {"the data interface fails", 1, E_FAIL, "Empresa de Teste Ltda", ""},
  };
  for (const auto& c : casos) {
    Comandos k;
    k.sc.resultadoFiliais = c.resultado;
    k.sc.dados->hr = c.hrSlot11;
    // Emptied first, so that an unchanged title can be told from a newly built one.
    k.app.m_strTitulo = "";
    k.comandos.Executa(ID_EXIBIR_EMPRESA_FILIAIS);
    EXPECT_EQ(k.sc.chamadas, std::vector<std::string>{"FiliaisAtivas2 DEMO 1 7 dono"}) << c.caso;
    EXPECT_EQ(k.doc.RazaoSocial(), c.razao) << c.caso;
    EXPECT_EQ(k.app.m_strTitulo, c.titulo) << c.caso;
    // The view must receive the same title the application holds, and nothing when the name was
    // not replaced.
    EXPECT_EQ(k.v.titulo, c.titulo) << c.caso;
    // The name is asked for only after result 1, and then for branch 2, the one the fake reports.
    // This includes the case in which the call fails.
    if (c.resultado == 1) {
      EXPECT_EQ(k.sc.dados->filial, 2) << c.caso;
    }
  }
}

TEST(CComandosOrcamento, TheUpdatesHelpAndTheAboutBox) {
  Comandos k;
  // Run before the help folder is registered, so the file is asked for by name alone; the second
  // call finds the folder and puts it in front.
  k.comandos.Executa(ID_AJUDA_ATUALIZACOES);
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Ajuda", "C:\\Ajuda");
  k.comandos.Executa(ID_AJUDA_ATUALIZACOES);
  // The about box must still open with the company closed.
  k.doc.m_bEmpresaAberta = 0;
  k.comandos.Executa(ID_APP_ABOUT);
  EXPECT_EQ(k.sc.chamadas, (std::vector<std::string>{"Ajuda atualizacoes.chm 0 0 dono",
                                                     "Ajuda C:\\Ajuda\\atualizacoes.chm 0 0 dono",
                                                     "Sobre Norvo Vorevovav OR 128"}));
}

TEST(CComandosOrcamento, PropertiesReadTheMasterRecordAgainOnlyAfterOK) {
  struct Caso {
    int resultado;
    bool releu;
  } casos[] = {{IDOK, true}, {IDCANCEL, false}};
  for (const auto& c : casos) {
    Comandos k;
    // The services start with format 4, the document holds 0 and the dialog writes 2. Three
    // different values show whether the document really read the record after the write.
    k.s.mestre.cFormatoData = 4;
    // Drives the real dialog in place of the user: it is initialised, the first format is chosen,
    // and it ends by OK or by cancel.
    k.sc.propriedades = [&](CPropriedadesDlg& d) {
      d.OnInitDialog();
      d.Pagina()->SetRadioFormato(0);
      if (c.resultado == IDOK)
        d.OnOK();
      else
        d.OnCancel();
      return d.Resultado();
    };
    k.comandos.Executa(ID_ARQUIVO_PROPRIEDADES);
    // This log entry marks the renewed reading, so it must be absent after a cancel.
    EXPECT_EQ(k.s.log.Contem("CriaManutencao"), c.releu);
    EXPECT_EQ(k.doc.m_RegMestre.cFormatoData, c.releu ? 2 : 0) << "the document holds what was written";
  }
}

// The checks run inside the fake's modal call, the moment at which the dialog would appear, so
// whatever they find was set before that.
TEST(CComandosOrcamento, TheValuesDialogGetsTheDocumentTheModeAndItsServerBeforeItShows) {
  struct Caso {
    int id;
    BYTE modo;
    // Mode 0 starts the server with Inicializa and mode 1 with InicializaEx.
    const char* inicializa;
  } casos[] = {{ID_ORCADO_REALIZADO_COMPETENCIA, 0, "Manutencao.Inicializa DEMO 1 7"},
               {ID_ORCADO_REALIZADO_CAIXA, 1, "Manutencao.InicializaEx DEMO 1 7"}};
  for (const auto& c : casos) {
    Comandos k;
    // Without this flag the test would pass even if the dialog were never shown, because the other
    // checks sit inside the callback.
    bool visto = false;
    k.sc.valores = [&](CValoresOrcadosDlg& d) {
      visto = true;
      EXPECT_EQ(d.m_pDoc, &k.doc);
      EXPECT_EQ(d.m_cModo, c.modo);
      EXPECT_TRUE(k.s.log.Contem(c.inicializa));
    };
    k.comandos.Executa(c.id);
    EXPECT_TRUE(visto);
  }
}

// "MORPAX.dll" is loaded by name: a stand-in of the test's own records each call.
TEST(CComandosOrcamento, TheRelationshipAndApportionmentsCallMorpaxByName) {
  struct Caso {
    int id;
    const char* exportacao;
  } casos[] = {{ID_PLANO_EMPRESARIAL_RELACIONAMENTO, "PedeRelacionamento"},
               {ID_PLANO_EMPRESARIAL_RATEIO_AUTOMATICO, "PedePercentualRateio"},
               {ID_PLANO_EMPRESARIAL_RATEIO_SO_DEFINIR, "PedePercentualSoDefinir"}};
  for (const auto& c : casos) {
    Comandos k;
    // The file lies under this fixture's own root, so its first line can only come from the
    // present case.
    const std::string registro = k.raiz.path() + "/morpax.log";
    k.raiz.SetVariable("VQ_LIB_DIR", VQ_MORPAX_TESTE_DIR);
    k.raiz.SetVariable("VQ_MORPAX_REGISTRO", registro.c_str());
    k.comandos.Executa(c.id);
    std::ifstream arquivo(registro);
    std::string linha;
    std::getline(arquivo, linha);
    EXPECT_EQ(linha, std::string(c.exportacao) + " DEMO 1 7");
  }
  // A missing library or export calls nothing and shows nothing.
  Comandos k;
  // An empty folder makes the load itself fail.
  const std::string vazia = k.raiz.Folder("sem-bibliotecas");
  k.raiz.SetVariable("VQ_LIB_DIR", vazia.c_str());
  CCapturaCaixas caixas;
  k.comandos.ExecutaFuncaoExterna("PedeRelacionamento");
  k.raiz.SetVariable("VQ_LIB_DIR", VQ_MORPAX_TESTE_DIR);
  const std::string registro = k.raiz.path() + "/morpax.log";
  k.raiz.SetVariable("VQ_MORPAX_REGISTRO", registro.c_str());
  k.comandos.ExecutaFuncaoExterna("PedeOutraCoisa");
  EXPECT_FALSE(std::filesystem::exists(registro));
  EXPECT_TRUE(caixas.Caixas().empty());
}

}  // namespace
