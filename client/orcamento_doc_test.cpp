/*
 * Runs the application's start and the document's company commands against fakes. Inicio joins
 * them: Inicia calls InitInstance, which gets the document from ModeloFalso, and the company is
 * opened inside OnNewDocument. A test sets its conditions in the ServicosFalsos object before
 * Inicia or a menu command, then reads the results from that object's log and lists, the view, the
 * document's fields or the captured message boxes. The log grows over the whole life of an Inicio,
 * so a check on it covers the start as well as later commands.
 */
#include "client/orcamento_doc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "client/orcamento_app.h"
#include "client/servicos_falsos.h"
#include "clientui/quebra_texto.h"
#include "family/family_results.h"
#include "foundation/errors/vq_captura_caixas_teste.h"

namespace {

using vq::client_test::ServicosFalsos;
using vq::client_test::VisaoFalsa;

// The template: makes the document, which opens the company.
class ModeloFalso : public IModeloDocumento {
 public:
  ModeloFalso(COrcamentoApp& app, ServicosFalsos& s, VisaoFalsa& v) : app_(app), s_(s), v_(v) {}
  bool CriaDocumento() override {
    doc = std::make_unique<COrcamentoDoc>(app_, s_);
    // The view is attached before OnNewDocument so that it is already there while the company
    // opens. The document stays in doc even when OnNewDocument returns false, which lets tests
    // read its fields after a failed start.
    doc->SetVisao(&v_);
    return doc->OnNewDocument();
  }
  void MostraJanelaPrincipal(const std::string& t) override {
    mostrada = true;
    v_.titulo = t;
  }
  int MostraMensagem(const std::string& texto, const std::string& titulo, UINT) override {
    // Title and text are joined with ": ", so one string shows both; the width check on wrapped
    // messages has to allow for this prefix.
    mensagens.push_back(titulo + ": " + texto);
    return 1;
  }
  std::unique_ptr<COrcamentoDoc> doc;
  bool mostrada = false;
  std::vector<std::string> mensagens;

 private:
  COrcamentoApp& app_;
  ServicosFalsos& s_;
  VisaoFalsa& v_;
};

// The order of the members matters: modelo keeps references to the three before it, and its
// document is made from app and s. Destruction runs in reverse, so the document goes before the
// objects it was made from.
struct Inicio {
  ServicosFalsos s;
  VisaoFalsa v;
  COrcamentoApp app{s};
  ModeloFalso modelo{app, s, v};

  // Takes the list by value because the program name is inserted at the front, as argv[0];
  // {"-EDEMO", "-U1"} thus gives an argument count of 3, and the caller's list stays as it was.
  BOOL Inicia(std::vector<const char*> args) {
    args.insert(args.begin(), "VEKGUI");
    return app.InitInstance(static_cast<int>(args.size()), args.data(), modelo);
  }
  // Valid only once CriaDocumento has run. Where the arguments are refused no document exists, so
  // those tests look at modelo.doc itself.
  COrcamentoDoc& Doc() { return *modelo.doc; }
};

TEST(Inicio, CompanyFromTheCommandLine) {
  Inicio i;
  i.s.dados.razaoSocial = "DEMONSTRA\xC7\xC3O LTDA";
  i.s.dados.lNumeroSecao = 4242;
  ASSERT_TRUE(i.Inicia({"-EDEMO", "-U1", "-L7"}));
  // With -E on the command line the picker must not be asked.
  EXPECT_FALSE(i.s.log.Contem("GetEmpresa OR"));
  ASSERT_EQ(i.s.parametrosRecebidos.size(), 1u);
  EXPECT_EQ(i.s.parametrosRecebidos[0].empresa, "DEMO");
  // The library is sent the 7 from -L as it was given; its answer, 4242, is what the later calls
  // must use.
  EXPECT_EQ(i.s.parametrosRecebidos[0].lNumeroSecao, 7);
  EXPECT_EQ(i.s.parametrosRecebidos[0].iUsuario, 1);
  EXPECT_EQ(i.s.parametrosRecebidos[0].lZero, 0);
  EXPECT_EQ(i.s.parametrosRecebidos[0].iValor999, 999);
  EXPECT_TRUE(i.s.log.Contem("BuscaDados DEMO 010"));
  // The library's session number replaces the one given with -L.
  EXPECT_EQ(i.Doc().m_lNumeroSecao, 4242);
  EXPECT_TRUE(i.s.log.Contem("Manutencao.Inicializa DEMO 1 4242"));
  EXPECT_TRUE(i.s.log.Contem("Manutencao.LeMestre"));
  EXPECT_TRUE(i.modelo.mostrada);
  EXPECT_EQ(i.v.titulo, "Norvo Vorevovav - DEMONSTRA\xC7\xC3O LTDA");
  EXPECT_EQ(i.Doc().RazaoSocial(), "DEMONSTRA\xC7\xC3O LTDA");
  EXPECT_TRUE(i.Doc().m_bEmpresaAberta);
  // A company given on the command line is fixed for the run, so neither opening nor closing is
  // offered although one is open.
  EXPECT_FALSE(i.Doc().HabilitaAbrirEmpresa());
  EXPECT_FALSE(i.Doc().HabilitaFecharEmpresa());
}

TEST(Inicio, CompanyOnlyAndIgnoredNumbers) {
  // Negative numbers differ by switch: -U-3 falls back to user 0, while -L-5 is passed on as -5.
  // The last row shows that "/" introduces a switch as well as "-".
  struct {
    std::vector<const char*> args;
    WORD usuario;
    LONG secao;
  } casos[] = {
      {{"-EDEMO"}, 0, 0},
      {{"-EDEMO", "-U0", "-L0"}, 0, 0},
      {{"-EDEMO", "-U-3", "-L-5"}, 0, -5},
      {{"-EDEMO", "/U12", "/L3456"}, 12, 3456},
  };
  for (const auto& c : casos) {
    Inicio i;
    ASSERT_TRUE(i.Inicia(c.args));
    ASSERT_EQ(i.s.parametrosRecebidos.size(), 1u);
    EXPECT_EQ(i.s.parametrosRecebidos[0].iUsuario, c.usuario);
    EXPECT_EQ(i.s.parametrosRecebidos[0].lNumeroSecao, c.secao);
  }
}

TEST(Inicio, PickerCancelledEndsSilently) {
  Inicio i;
  // No arguments and no queued choice: the picker is asked, returns without a company, and the
  // start ends before the maintenance server is created, with no message and no reported error.
  EXPECT_FALSE(i.Inicia({}));
  EXPECT_TRUE(i.s.log.Contem("GetEmpresa OR"));
  EXPECT_FALSE(i.modelo.mostrada);
  EXPECT_TRUE(i.modelo.mensagens.empty());
  EXPECT_TRUE(i.s.erros.empty());
  EXPECT_FALSE(i.s.log.Contem("CriaManutencao"));
}

TEST(Inicio, CompanyThatDoesNotFitIsRefused) {
  Inicio i;
  // The name has 28 characters and the limit is 23, so it is refused rather than cut, and the
  // message quotes it whole.
  EXPECT_FALSE(i.Inicia({"-EEMPRESA DE NOME LONGO DEMAIS", "-U1"}));
  ASSERT_EQ(i.modelo.mensagens.size(), 1u);
  EXPECT_NE(i.modelo.mensagens[0].find("EMPRESA DE NOME LONGO DEMAIS"), std::string::npos);
  // rfind with position 0 can match only at the start, which makes this a prefix test.
  EXPECT_EQ(i.modelo.mensagens[0].rfind("Norvo Vorevovav: ", 0), 0u);
  EXPECT_FALSE(i.modelo.doc);
  EXPECT_TRUE(i.s.parametrosRecebidos.empty());
}

TEST(Inicio, ArgumentsThatCannotBeUsedAreRefusedWithAMessage) {
  const std::string longo(300, 'X');
  struct Caso {
    std::vector<std::string> args;
    std::string motivo;  // in the message
    std::string valor;   // shown in the message, whole
  };
  // Each row must be refused before a document exists. 65537 is the telling user code: cut to 16
  // bits it would become 1, another user's code, so the range has to be checked before the value
  // is narrowed. In the name row, the byte C3 followed by a plain O is no valid UTF-8 sequence.
  const std::vector<Caso> casos = {
      {{"-E" + longo, "-U1"}, "mais de 23 caracteres", longo},
      {{"-EEMPRESA J\xC3O"}, "UTF-8", "EMPRESA J\xC3O"},  // Windows-1252 bytes, not UTF-8
      {{"-EDEMO", "-U65537"}, "maior que 65535", "65537"},
      {{"-EDEMO", "/U99999999999"}, "maior que 65535", "99999999999"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.args.back());
    Inicio i;
    std::vector<const char*> args;
    for (const auto& a : c.args) args.push_back(a.c_str());
    EXPECT_FALSE(i.Inicia(args));
    ASSERT_EQ(i.modelo.mensagens.size(), 1u);
    const std::string& m = i.modelo.mensagens[0];
    std::string espacado = m;  // a break at a blank stands for the blank
    std::replace(espacado.begin(), espacado.end(), '\n', ' ');
    EXPECT_NE(espacado.find(c.motivo), std::string::npos) << m;
    std::string junto;  // the message without its line breaks
    // Walks the message once, measuring its longest line and joining the pieces. The loop runs to
    // k == m.size() so that the last line, which has no break after it, is measured too: "ab\ncde"
    // gives lengths 2 and 3, so larga is 3 and junto is "abcde".
    std::size_t larga = 0, inicio = 0;
    for (std::size_t k = 0; k <= m.size(); ++k) {
      if (k == m.size() || m[k] == '\n') {
        larga = std::max(larga, k - inicio);
        inicio = k + 1;
      } else {
        junto += m[k];
      }
    }
    // A long value may be broken in the middle, so it is looked for in the joined text; the reason
    // is looked for in espacado, where a break between two words counts as a blank.
    EXPECT_NE(junto.find(c.valor), std::string::npos) << m;
    // The first line carries the 17 characters of title and separator that MostraMensagem puts in
    // front, so the limit is kLarguraMensagem plus that length.
    EXPECT_LE(larga, std::string("Norvo Vorevovav: ").size() + kLarguraMensagem) << "wrapped";
    EXPECT_FALSE(i.modelo.doc) << "no company is opened";
    EXPECT_TRUE(i.s.parametrosRecebidos.empty());
  }
  // A UTF-8 name from the terminal is the system's Windows-1252 text.
  Inicio i;
  // The UTF-8 pair C3 83 becomes the single byte C3. 65535 is the largest user code a WORD holds
  // and must still be accepted, one row of the limit below the refused values.
  ASSERT_TRUE(i.Inicia({"-EJO\xC3\x83O", "-U65535"}));
  EXPECT_EQ(i.s.parametrosRecebidos[0].empresa, "JO\xC3O");
  EXPECT_EQ(i.s.parametrosRecebidos[0].iUsuario, 65535);
}

TEST(Inicio, FailedComStartIsReportedOnce) {
  Inicio i;
  // A failed COM start does not end the program: InitInstance still returns TRUE and the window is
  // shown. The fields of the single report are pinned one by one, line number 59 included, so a
  // change in the reporting code must keep them.
  i.s.hrCom = E_FAIL;
  ASSERT_TRUE(i.Inicia({"-EDEMO"}));
  ASSERT_EQ(i.s.erros.size(), 1u);
  EXPECT_EQ(i.s.erros[0].hr, E_FAIL);
  EXPECT_EQ(i.s.erros[0].mensagem, 239925);
  EXPECT_EQ(i.s.erros[0].componente, 0);
  EXPECT_EQ(i.s.erros[0].empresa, "(null)");
  EXPECT_EQ(i.s.erros[0].fonte, "Orcamento");
  EXPECT_EQ(i.s.erros[0].linha, 59);
  EXPECT_TRUE(i.modelo.mostrada);
  i.app.ExitInstance();
  EXPECT_TRUE(i.s.log.Contem("CoUninitialize"));
}

TEST(COrcamentoDoc, RightsGoToTheirFields) {
  for (std::size_t k = 0; k < kTabelaDireitos.size(); ++k) {
    SCOPED_TRACE(k);
    Inicio i;
    // Grants one right per round, on a new fixture. Checking all fields each time shows that right
    // k sets field k and leaves the others at 0, so two swapped table rows would be caught.
    i.s.direitosConcedidos = {{kTabelaDireitos[k].sistema, kTabelaDireitos[k].opcao}};
    ASSERT_TRUE(i.Inicia({"-EDEMO", "-U5"}));
    for (std::size_t j = 0; j < kTabelaDireitos.size(); ++j)
      EXPECT_EQ(i.Doc().m_lDireitos[j], j == k ? 1 : 0) << j;
  }
  // Asked in the table's order with the document's user code; a supervisor gets
  // nothing beyond what the server grants.
  Inicio i;
  i.s.dados.bSupervisor = TRUE;
  ASSERT_TRUE(i.Inicia({"-EDEMO", "-U5"}));
  // Keeps only the rights requests from the log. Comparing the whole list fixes their order and
  // their number, twelve: four for OR, then eight for ZB.
  std::vector<std::string> pedidos;
  for (const auto& c : i.s.log.chamadas)
    if (c.rfind("Direito ", 0) == 0) pedidos.push_back(c);
  EXPECT_EQ(pedidos, (std::vector<std::string>{"Direito 5 OR 1", "Direito 5 OR 2", "Direito 5 OR 3", "Direito 5 OR 4",
                                               "Direito 5 ZB 8", "Direito 5 ZB 33", "Direito 5 ZB 2", "Direito 5 ZB 3",
                                               "Direito 5 ZB 9", "Direito 5 ZB 42", "Direito 5 ZB 31",
                                               "Direito 5 ZB 30"}));
  for (LONG d : i.Doc().m_lDireitos) EXPECT_EQ(d, 0);
}

TEST(COrcamentoDoc, CompanyTypesAndFlags) {
  Inicio i;
  // The types arrive as plain bytes and the document picks its fields by offset: 12, 20, 21 and
  // 31. The byte 0xFF at offset 20 must come out as -1, so that value is read as signed.
  i.s.dados.tiposDavevuzi.assign(40, 0);
  i.s.dados.tiposDavevuzi[12] = 1;
  i.s.dados.tiposDavevuzi[20] = 0xFF;
  i.s.dados.tiposDavevuzi[21] = 2;
  i.s.dados.tiposDavevuzi[31] = 'S';
  i.s.dados.bTestarEnter = TRUE;
  i.s.mestre.cFormatoData = 4;
  ASSERT_TRUE(i.Inicia({"-EDEMO", "-U1"}));
  EXPECT_EQ(i.Doc().m_iTipoSistemaContabil, 1);
  EXPECT_EQ(i.Doc().m_iTipoSistemaCaixa, -1);
  EXPECT_EQ(i.Doc().m_iTipoSistemaCompetencia, 2);
  EXPECT_EQ(i.Doc().m_cTipoSistemaGerencial, 'S');
  EXPECT_TRUE(i.Doc().m_bTestarEnter);
  EXPECT_EQ(i.Doc().m_RegMestre.cFormatoData, 4);
  EXPECT_EQ(i.Doc().m_RegUsuario[0], 1);
}

TEST(COrcamentoDoc, OpenAndCloseCommands) {
  // The rows show what each command depends on. Opening needs an empty company name and closing a
  // filled one, and both are off when the company came as a parameter. Properties depend instead
  // on the open flag and the right, whatever the parameter says. The last row separates the two
  // conditions: a name without the open flag allows closing but not properties.
  struct {
    BOOL parametro;
    bool empresa;
    bool aberta;
    bool direito3;
    bool abrir, fechar, propriedades;
  } casos[] = {
      {0, false, false, false, true, false, false}, {0, true, true, true, false, true, true},
      {0, true, true, false, false, true, false},  {1, true, true, true, false, false, true},
      {1, false, false, false, false, false, false}, {0, true, false, true, false, true, false},
  };
  for (const auto& c : casos) {
    ServicosFalsos s;
    COrcamentoApp app(s);
    // The fields are set directly, without InitInstance, because some of these combinations are
    // not reached by a normal start.
    app.m_bEmpresaParametro = c.parametro;
    COrcamentoDoc doc(app, s);
    if (c.empresa) std::snprintf(doc.m_szEmpresa, sizeof doc.m_szEmpresa, "DEMO");
    doc.m_bEmpresaAberta = c.aberta;
    doc.m_lDireitos[kDireitoPropriedades] = c.direito3;
    EXPECT_EQ(doc.HabilitaAbrirEmpresa(), c.abrir);
    EXPECT_EQ(doc.HabilitaFecharEmpresa(), c.fechar);
    EXPECT_EQ(doc.HabilitaPropriedades(), c.propriedades);
  }
}

TEST(COrcamentoDoc, CloseReleasesTheSessionAndOpenTakesANewOne) {
  Inicio i;
  // Choices are used up in order: the start takes ALFA and the later menu command takes BETA.
  i.s.escolhas = {{"ALFA", 3}, {"BETA", 4}};
  i.s.dados.razaoSocial = "ALFA S/A";
  i.s.dados.bSupervisor = TRUE;
  ASSERT_TRUE(i.Inicia({}));
  COrcamentoDoc& doc = i.Doc();
  EXPECT_EQ(std::string(doc.m_szEmpresa), "ALFA");
  EXPECT_EQ(doc.m_iUsuario, 3);
  EXPECT_EQ(doc.m_lNumeroSecao, 7001);
  EXPECT_TRUE(doc.HabilitaFecharEmpresa());
  i.v.formulario = true;

  doc.OnArquivoFecharEmpresa();
  EXPECT_TRUE(i.s.log.Contem("Sessao.Inicializa ALFA"));
  EXPECT_TRUE(i.s.log.Contem("Sessao.LiberaSecao 7001"));
  EXPECT_EQ(doc.m_lNumeroSecao, 0);
  EXPECT_FALSE(doc.m_bEmpresaAberta);
  EXPECT_FALSE(i.v.habilitado);
  // Closing takes the company out of the window title, while the application's m_strTitulo still
  // holds the title of the last company opened.
  EXPECT_EQ(i.v.titulo, "Norvo Vorevovav");
  EXPECT_EQ(i.app.m_strTitulo, "Norvo Vorevovav - ALFA S/A");
  EXPECT_TRUE(doc.HabilitaAbrirEmpresa());
  EXPECT_FALSE(doc.HabilitaFecharEmpresa());
  EXPECT_EQ(doc.m_iUsuario, 0);
  EXPECT_FALSE(doc.m_bSupervisor);

  i.s.dados.razaoSocial = "BETA LTDA";
  doc.OnArquivoAbrirEmpresa();
  EXPECT_EQ(std::string(doc.m_szEmpresa), "BETA");
  EXPECT_EQ(doc.m_lNumeroSecao, 7002);
  // Closing set the number to 0, so the next request carries no old session and the library
  // answers with a new one, 7002.
  EXPECT_EQ(i.s.parametrosRecebidos.back().lNumeroSecao, 0);
  EXPECT_EQ(i.v.usuario, "MARIA");
  EXPECT_EQ(i.v.empresa, "BETA");
  EXPECT_EQ(i.v.titulo, "Norvo Vorevovav - BETA LTDA");
  // Supervisor, but nothing sets the second condition: the form stays disabled.
  EXPECT_FALSE(i.v.habilitado);
  // Supplies the condition that was lacking, then closes and opens again: since closing clears the
  // flag, the form is still disabled for GAMA.
  doc.m_bHabilitaFormulario = TRUE;
  doc.OnArquivoFecharEmpresa();
  i.s.escolhas = {{"GAMA", 1}};
  doc.OnArquivoAbrirEmpresa();
  EXPECT_FALSE(i.v.habilitado);  // closing cleared it again
}

TEST(COrcamentoDoc, PickerCancelledFromTheMenuKeepsTheState) {
  Inicio i;
  i.s.escolhas = {{"ALFA", 3}};
  ASSERT_TRUE(i.Inicia({}));
  COrcamentoDoc& doc = i.Doc();
  doc.OnArquivoFecharEmpresa();
  // Marker values put in after closing: a cancelled picker that wrote to the document or cleared
  // it would change them.
  std::snprintf(doc.m_szEmpresa, sizeof doc.m_szEmpresa, "ANTES");
  doc.m_iUsuario = 9;
  const auto chamadas = i.s.log.chamadas.size();
  doc.OnArquivoAbrirEmpresa();
  EXPECT_EQ(std::string(doc.m_szEmpresa), "ANTES");
  EXPECT_EQ(doc.m_iUsuario, 9);
  EXPECT_EQ(i.s.log.chamadas.size(), chamadas + 1);  // only the picker
}

TEST(COrcamentoDoc, OpeningWhileOpenReleasesTheOldSessionFirst) {
  Inicio i;
  i.s.escolhas = {{"ALFA", 3}, {"BETA", 4}};
  ASSERT_TRUE(i.Inicia({}));
  i.Doc().OnArquivoAbrirEmpresa();
  EXPECT_TRUE(i.s.log.Contem("Sessao.Inicializa ALFA"));
  EXPECT_TRUE(i.s.log.Contem("Sessao.LiberaSecao 7001"));
  EXPECT_EQ(i.s.parametrosRecebidos.back().empresa, "BETA");
  // The 0 shows the order of steps: had ALFA's session been released after this request, it would
  // still have carried 7001.
  EXPECT_EQ(i.s.parametrosRecebidos.back().lNumeroSecao, 0);
  EXPECT_EQ(i.Doc().m_lNumeroSecao, 7002);
}

TEST(COrcamentoDoc, SessionReleaseFailures) {
  // A session object that cannot be created gives one report and no further calls. A failure in
  // slot 3 does not stop the release, so a failure in slot 6 is reported after it, as the last row
  // shows with two messages.
  struct {
    HRESULT cria, slot3, slot6;
    std::vector<LONG> mensagens;
    bool chamaSlots;
  } casos[] = {
      {S_OK, S_OK, S_OK, {}, true},
      {REGDB_E_CLASSNOTREG, S_OK, S_OK, {239938}, false},
      {S_OK, E_FAIL, S_OK, {239940}, true},
      {S_OK, S_OK, E_FAIL, {239950}, true},
      {S_OK, E_FAIL, E_INVALIDARG, {239940, 239950}, true},
  };
  for (const auto& c : casos) {
    Inicio i;
    i.s.escolhas = {{"ALFA", 3}};
    ASSERT_TRUE(i.Inicia({}));
    // The failures are set after Inicia so that the company opens normally and only the release
    // meets them.
    i.s.hrCriaSessao = c.cria;
    i.s.hrSlot3 = c.slot3;
    i.s.hrSlot6 = c.slot6;
    i.Doc().OnArquivoFecharEmpresa();
    std::vector<LONG> mensagens;
    for (const auto& e : i.s.erros) {
      mensagens.push_back(e.mensagem);
      EXPECT_EQ(e.componente, 0);
      EXPECT_EQ(e.empresa, "ALFA");
      EXPECT_EQ(e.fonte, "OrcamentoDoc");
    }
    EXPECT_EQ(mensagens, c.mensagens);
    EXPECT_EQ(i.s.log.Contem("Sessao.LiberaSecao 7001"), c.chamaSlots);
    // The number is cleared even when the release failed, so the document does not go on using the
    // old session.
    EXPECT_EQ(i.Doc().m_lNumeroSecao, 0);
  }
  // No session number: nothing to release.
  Inicio i;
  ServicosFalsos& s = i.s;
  // This document never opened a company, so its number is 0 and LiberaSecao returns before
  // creating a session object.
  COrcamentoDoc doc(i.app, s);
  doc.LiberaSecao();
  EXPECT_FALSE(s.log.Contem("CriaSessao"));
}

TEST(COrcamentoDoc, CompanyThatCannotBeOpenedIsNotLeftOpen) {
  // The company library, VEKSRV's creation, or VEKSRV's opening of the budget
  // fails: the user reads why, the session is given back, no company is open.
  struct Caso {
    const char* nome;
    std::function<void(ServicosFalsos&)> falha;
    const char* motivo;
    bool sessaoAberta;
  };
  // sessaoAberta is false where the company library itself fails, as no session was obtained, and
  // true where a later step fails and the session must be released. The error number in a message
  // is the low 16 bits of the HRESULT: 0x80043F66 gives 0x3F66, which is 16230, and 0x80043E95
  // gives 16021. The split literal in the fourth row keeps "de" from being read as part of the hex
  // escape before it.
  const Caso casos[] = {
      {"company not registered", [](ServicosFalsos& s) { s.dados.hrResultado = vq::family::kEmpresaNaoCadastrada; },
       "n\xE3o est\xE1 cadastrada", false},
      {"broken fixture", [](ServicosFalsos& s) { s.dados.hrResultado = vq::family::kDadosInvalidos; },
       "n\xE3o puderam ser lidos", false},
      {"VEKSRV not registered", [](ServicosFalsos& s) { s.hrCriaManutencao = REGDB_E_CLASSNOTREG; },
       "VEKSRV n\xE3o est\xE1 registrado", true},
      {"VEKSRV does not start", [](ServicosFalsos& s) { s.hrCriaManutencao = CO_E_SERVER_EXEC_FAILURE; },
       "n\xE3o p\xF4" "de ser iniciado", true},
      {"budget files refused",
       [](ServicosFalsos& s) { s.hrInicializaManutencao = static_cast<HRESULT>(0x80043F66); }, "(erro 16230)", true},
      {"master record unreadable", [](ServicosFalsos& s) { s.hrLeMestre = static_cast<HRESULT>(0x80043E95); },
       "(erro 16021)", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Declared before the fixture so that boxes are captured for as long as the fixture lives.
    // These failures appear as message boxes, not in modelo.mensagens.
    CCapturaCaixas caixas;
    Inicio i;
    i.s.dados.lNumeroSecao = 4242;
    c.falha(i.s);
    EXPECT_FALSE(i.Inicia({"-EDEMO", "-U1"}));
    ASSERT_EQ(caixas.Caixas().size(), 1u);
    const std::string& texto = caixas.Caixas()[0].texto;
    EXPECT_EQ(texto.rfind("N\xE3o foi poss\xEDvel abrir a empresa \"DEMO\": ", 0), 0u) << texto;
    EXPECT_NE(texto.find(c.motivo), std::string::npos) << texto;
    EXPECT_EQ(caixas.Caixas()[0].titulo, "Norvo Vorevovav");
    EXPECT_FALSE(i.modelo.mostrada) << "no window that looks like an open company";
    EXPECT_FALSE(i.Doc().m_bEmpresaAberta);
    EXPECT_STREQ(i.Doc().GetEmpresa(), "");
    EXPECT_EQ(i.s.log.Contem("Sessao.LiberaSecao 4242"), c.sessaoAberta);
    EXPECT_EQ(i.app.m_strTitulo, "Norvo Vorevovav");
  }
  // From the menu: the document stays without a company, and may open another.
  CCapturaCaixas caixas;
  Inicio i;
  i.s.escolhas = {{"ALFA", 1}};
  ASSERT_TRUE(i.Inicia({}));
  i.Doc().OnArquivoFecharEmpresa();
  // Two choices, because the failed attempt uses up BETA; the second command, with the failure
  // lifted, must then open GAMA.
  i.s.escolhas = {{"BETA", 1}, {"GAMA", 1}};
  i.s.hrInicializaManutencao = static_cast<HRESULT>(0x80043F66);
  i.Doc().OnArquivoAbrirEmpresa();
  EXPECT_EQ(caixas.Caixas().size(), 1u);
  EXPECT_FALSE(i.Doc().m_bEmpresaAberta);
  EXPECT_STREQ(i.Doc().GetEmpresa(), "");
  EXPECT_EQ(i.v.titulo, "Norvo Vorevovav");
  EXPECT_TRUE(i.Doc().HabilitaAbrirEmpresa());
  EXPECT_FALSE(i.Doc().HabilitaPropriedades());
  i.s.hrInicializaManutencao = S_OK;
  i.Doc().OnArquivoAbrirEmpresa();
  EXPECT_TRUE(i.Doc().m_bEmpresaAberta);
  EXPECT_STREQ(i.Doc().GetEmpresa(), "GAMA");
}

TEST(COrcamentoDoc, MissingServersAreReportedAndSkipped) {
  {
    // VEKSRV that cannot be created is reported as before (and now also keeps
    // the company from looking open).
    CCapturaCaixas caixas;
    Inicio i;
    i.s.hrCriaManutencao = REGDB_E_CLASSNOTREG;
    EXPECT_FALSE(i.Inicia({"-EDEMO", "-U1"}));
    ASSERT_EQ(i.s.erros.size(), 1u);
    EXPECT_EQ(i.s.erros[0].hr, REGDB_E_CLASSNOTREG);
    EXPECT_EQ(i.s.erros[0].componente, 700);
    EXPECT_FALSE(i.s.log.Contem("Manutencao.LeMestre"));
  }
  {
    Inicio i;
    i.s.hrCriaUsuario = E_FAIL;
    // The right is granted on purpose: it must still read 0, since without the user server nothing
    // can be asked. The start itself succeeds.
    i.s.direitosConcedidos = {{"OR", 3}};
    ASSERT_TRUE(i.Inicia({"-EDEMO", "-U1"}));
    EXPECT_FALSE(i.s.erros.empty());
    for (const auto& e : i.s.erros) EXPECT_EQ(e.mensagem, kMsgCriaServidorUsuario);
    for (LONG d : i.Doc().m_lDireitos) EXPECT_EQ(d, 0);
    EXPECT_FALSE(i.s.log.Contem("Usuario.Le 1"));
    EXPECT_EQ(i.Doc().LeNomeUsuario(), "");
  }
  {
    // The user interface comes only with the server: it is created before the rights.
    Inicio i;
    i.s.interfaceSemCriar = false;
    i.s.direitosConcedidos = {{"OR", 2}};
    ASSERT_TRUE(i.Inicia({"-EDEMO", "-U1"}));
    EXPECT_TRUE(i.s.erros.empty());
    EXPECT_EQ(i.Doc().GetDireito(kDireitoRelatorios), 1);
  }
}

}  // namespace
