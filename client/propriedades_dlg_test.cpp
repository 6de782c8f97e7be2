/*
 * Exercises the properties dialog's logic without a window, against fake services that supply the
 * stored record, inject failures and collect the records written and the errors reported. Each
 * case opens the dialog with OnInitDialog, acts on the page's controls as a user would, ends with
 * OnOK or OnCancel, and then inspects what reached the fakes.
 */
#include "client/propriedades_dlg.h"

#include <gtest/gtest.h>

#include "client/orcamento_app.h"
#include "client/orcamento_doc.h"
#include "client/servicos_falsos.h"

namespace {

using vq::client_test::ServicosFalsos;

// Fills other fields with distinct values as well, so that a write that loses or swaps one of them
// shows up in the comparison.
_OR_REG_MESTREPS Mestre(BYTE cFormato, BYTE cManter) {
  _OR_REG_MESTREPS m{};
  m.iVersaoSistema = 7;
  m.iSessaoUso = 11;
  m.iCodigoCliente = 1234;
  m.iCodigoClienteEscritorio = 56;
  m.iQtdeTerminais = 9;
  m.cProcessamentoDistribuido = 'N';
  m.cTipoSistema = 'C';
  m.cCopiaEscritorio = 'S';
  m.cFormatoData = cFormato;
  m.cManterTelaRelatorioAtiva = cManter;
  return m;
}

// The member order matters: the services come first because the application, the document and the
// dialog are built on them, and reverse destruction takes the dialog down before the things it
// refers to.
struct Dialogo {
  ServicosFalsos s;
  COrcamentoApp app{s};
  COrcamentoDoc doc{app, s};
  CPropriedadesDlg dlg{s};
  Dialogo() {
    std::snprintf(doc.m_szEmpresa, sizeof doc.m_szEmpresa, "DEMO");
    doc.m_iUsuario = 3;
    doc.m_lNumeroSecao = 4242;
    dlg.SetDocumento(&doc);
  }
};

// Opens and confirms with the page untouched, so an older byte is rewritten in the newer form:
// stored 1 shows radio 1 and is written as 4, stored 0 shows radio 0 and is written as 2. Only a
// capital 'S' checks the box; 's' and 0 both come back as 'N'.
TEST(CPropriedadesDlg, TheStoredFormatShowsAsItsRadioButtonAndIsWrittenInTheServersEncoding) {
  struct Caso {
    BYTE guardado;
    BYTE manter;
    int radio;      // shown
    bool marcado;   // shown
    BYTE gravado;   // written back, untouched page
    BYTE manterGravado;
  } casos[] = {
      {4, 'S', 1, true, 4, 'S'},     // the server's four-digit years
      {1, 'S', 1, true, 4, 'S'},     // the older dialog's four-digit years
      {2, 'N', 0, false, 2, 'N'},    // the server's two-digit years
      {0, 'N', 0, false, 2, 'N'},    // the older dialog's two-digit years
      {0xFF, 0, 0, false, 2, 'N'},   // anything else reads as the reports print it
      {7, 's', 0, false, 2, 'N'},
  };
  for (const auto& c : casos) {
    // A new fixture for each case keeps the list of written records down to this case's single
    // entry.
    Dialogo d;
    d.s.mestre = Mestre(c.guardado, c.manter);
    ASSERT_TRUE(d.dlg.OnInitDialog());
    ASSERT_NE(d.dlg.Pagina(), nullptr);
    EXPECT_EQ(d.dlg.Abas(), std::vector<std::string>{"Gerais"});
    EXPECT_EQ(d.dlg.Pagina()->GetRadioFormato(), c.radio) << int(c.guardado);
    EXPECT_EQ(d.dlg.Pagina()->GetManterTela(), c.marcado) << int(c.guardado);
    d.dlg.OnOK();
    EXPECT_EQ(d.dlg.Resultado(), IDOK);
    ASSERT_EQ(d.s.mestresGravados.size(), 1u);
    const _OR_REG_MESTREPS& g = d.s.mestresGravados[0];
    EXPECT_EQ(g.cFormatoData, c.gravado) << int(c.guardado);
    EXPECT_EQ(g.cManterTelaRelatorioAtiva, c.manterGravado);
    // Every other field as it was read.
    _OR_REG_MESTREPS esperado = Mestre(c.gravado, c.manterGravado);
    // Compares the whole record byte for byte, so a change to a field that the page does not edit
    // fails too.
    EXPECT_EQ(std::memcmp(&g, &esperado, sizeof g), 0) << int(c.guardado);
  }
}

// The four combinations of radio button and check box, each starting from a stored 2 and 'N', so
// the expected bytes come from the controls and not from the record.
TEST(CPropriedadesDlg, TheUsersChoicesReachTheRecord) {
  struct Caso {
    int radio;
    bool marcado;
    BYTE formato;
    BYTE manter;
  } casos[] = {{0, false, 2, 'N'}, {0, true, 2, 'S'}, {1, false, 4, 'N'}, {1, true, 4, 'S'}};
  for (const auto& c : casos) {
    Dialogo d;
    d.s.mestre = Mestre(2, 'N');
    d.dlg.OnInitDialog();
    d.dlg.Pagina()->SetRadioFormato(c.radio);
    d.dlg.Pagina()->SetManterTela(c.marcado);
    d.dlg.OnOK();
    ASSERT_EQ(d.s.mestresGravados.size(), 1u);
    EXPECT_EQ(d.s.mestresGravados[0].cFormatoData, c.formato);
    EXPECT_EQ(d.s.mestresGravados[0].cManterTelaRelatorioAtiva, c.manter);
    EXPECT_EQ(d.s.mestresGravados[0].iCodigoCliente, 1234);
  }
}

// Pins down which service call creates the maintenance object, and that company, user and section
// number reach Inicializa in that order.
TEST(CPropriedadesDlg, OpensThroughTheRetryingCreationWithTheDocumentsCompany) {
  Dialogo d;
  d.dlg.OnInitDialog();
  EXPECT_TRUE(d.s.log.Contem("InstanciaManutencao"));
  EXPECT_FALSE(d.s.log.Contem("CriaManutencao"));
  EXPECT_TRUE(d.s.log.Contem("Manutencao.Inicializa DEMO 3 4242"));
  EXPECT_TRUE(d.s.log.Contem("Manutencao.LeMestre"));
  EXPECT_TRUE(d.s.erros.empty());
}

TEST(CPropriedadesDlg, CancelWritesNothing) {
  Dialogo d;
  d.dlg.OnInitDialog();
  d.dlg.Pagina()->SetRadioFormato(1);
  d.dlg.OnCancel();
  EXPECT_EQ(d.dlg.Resultado(), IDCANCEL);
  EXPECT_TRUE(d.s.mestresGravados.empty());
}

// In the third case both messages are expected, in that order, because OnInitDialog goes on to
// read after a failed Inicializa. The page exists in all three cases, even without a server
// object.
TEST(CPropriedadesDlg, NothingIsWrittenOverARecordThatWasNotRead) {
  struct Caso {
    const char* caso;
    HRESULT cria, inicializa, le;
    std::vector<LONG> mensagens;
  } casos[] = {
      {"no server object", E_FAIL, S_OK, S_OK, {kMsgPropriedadesCria}},
      {"LeMestre failed", S_OK, S_OK, static_cast<HRESULT>(0x80043E8B), {kMsgPropriedadesLeMestre}},
      {"Inicializa and LeMestre failed", S_OK, static_cast<HRESULT>(0x80043F59), static_cast<HRESULT>(0x80043F59),
       {kMsgPropriedadesInicializa, kMsgPropriedadesLeMestre}},
  };
  for (const auto& c : casos) {
    Dialogo d;
    d.s.hrCriaManutencao = c.cria;
    d.s.hrInicializaManutencao = c.inicializa;
    d.s.hrLeMestre = c.le;
    EXPECT_TRUE(d.dlg.OnInitDialog()) << c.caso;
    EXPECT_FALSE(d.dlg.MestreLido()) << c.caso;
    // An edit made on the page must not cause a write either when the record was never read.
    d.dlg.Pagina()->SetRadioFormato(1);
    d.dlg.OnOK();
    EXPECT_TRUE(d.dlg.Terminado()) << c.caso;
    EXPECT_EQ(d.dlg.Resultado(), IDCANCEL) << c.caso << ": the document has nothing new to read";
    EXPECT_TRUE(d.s.mestresGravados.empty()) << c.caso;
    std::vector<LONG> mensagens;
    for (const auto& e : d.s.erros) {
      mensagens.push_back(e.mensagem);
      EXPECT_EQ(e.componente, 700);
      EXPECT_EQ(e.empresa, "DEMO");
      EXPECT_EQ(e.fonte, "PropriedadesDlg");
    }
    EXPECT_EQ(mensagens, c.mensagens) << c.caso;
  }
}

// The result stays IDOK although the write failed; the single error entry is what tells of the
// failure.
TEST(CPropriedadesDlg, AFailedWriteIsReportedAndTheDialogStillCloses) {
  Dialogo d;
  d.s.hrGravaMestre = static_cast<HRESULT>(0x80043E8B);
  d.dlg.OnInitDialog();
  d.dlg.OnOK();
  EXPECT_EQ(d.dlg.Resultado(), IDOK);
  ASSERT_EQ(d.s.erros.size(), 1u);
  EXPECT_EQ(d.s.erros[0].mensagem, kMsgPropriedadesGravaMestre);
  EXPECT_EQ(d.s.erros[0].hr, static_cast<HRESULT>(0x80043E8B));
}

// Before LeMestre the format member is -1, no choice; the values loaded afterwards survive both
// key handlers.
TEST(CPropriedadesData, EnterAndEscInThePageChangeNothing) {
  CPropriedadesData pagina;
  EXPECT_EQ(pagina.m_iFormatoData, -1);
  pagina.LeMestre(Mestre(4, 'S'));
  pagina.OnOK();
  pagina.OnCancel();
  EXPECT_EQ(pagina.GetRadioFormato(), 1);
  EXPECT_TRUE(pagina.GetManterTela());
}

}  // namespace
