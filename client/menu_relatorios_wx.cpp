/*
 * Builds the report submenus and connects each report command to the document of the frame. The
 * entries take their prompts from the report table, and the handlers are bound from the same
 * table, so an entry whose id is missing there would have neither prompt nor handler.
 */
#include "client/menu_relatorios_wx.h"

#include "clientui/wx_plataforma.h"

#include <wx/menu.h>

#include "client/comandos_relatorio.h"
#include "client/main_frame_wx.h"
#include "client/orcamento_doc.h"

namespace {

wxString U(const char* texto) { return wxString::FromUTF8(texto); }

void Item(wxMenu* menu, int id, const char* texto) {
  // An id without a row in the table still gets its entry, with an empty prompt.
  const COMANDO_RELATORIO* c = ComandoRelatorio(id);
  menu->Append(IdMenuWx(id), U(texto), c ? U(c->pszPrompt) : wxString());
}

}  // namespace

// The caller must put the returned menu into a menu bar, which then owns it. Each call binds
// another set of handlers, so call it once for a frame.
wxMenu* CriaMenuRelatorios(CMainFrameWx& quadro) {
  auto* menu = new wxMenu();
  auto* contabil = new wxMenu();
  Item(contabil, ID_RELATORIO_CONTABIL_VERTICAL, "&Vertical...");
  Item(contabil, ID_RELATORIO_CONTABIL_HORIZONTAL, "&Horizontal...");
  menu->AppendSubMenu(contabil, U("&Contábil/Financeiro"));
  menu->AppendSeparator();
  auto* gerenciais = new wxMenu();
  auto* acumulado = new wxMenu();
  Item(acumulado, ID_RELATORIO_GERENCIAL_ACUMULADO_VERTICAL, "&Vertical...");
  Item(acumulado, ID_RELATORIO_GERENCIAL_ACUMULADO_HORIZONTAL, "&Horizontal...");
  gerenciais->AppendSubMenu(acumulado, U("Mensal &Acumulado"));
  Item(gerenciais, ID_RELATORIO_GERENCIAL_MENSAL_HORIZONTAL, "Mensal &Horizontal...");
  Item(gerenciais, ID_RELATORIO_GERENCIAL_ORCADO, "&Orçado...");
  menu->AppendSubMenu(gerenciais, U("&Gerenciais"));
  menu->AppendSeparator();
  auto* operacionais = new wxMenu();
  auto* competencia = new wxMenu();
  Item(competencia, ID_RELATORIO_OPERACIONAL_COMPETENCIA_VERTICAL, "&Vertical...");
  Item(competencia, ID_RELATORIO_OPERACIONAL_COMPETENCIA_HORIZONTAL, "&Horizontal...");
  operacionais->AppendSubMenu(competencia, U("&Orçamentos por Competência"));
  auto* caixa = new wxMenu();
  Item(caixa, ID_RELATORIO_OPERACIONAL_CAIXA_VERTICAL, "&Vertical...");
  Item(caixa, ID_RELATORIO_OPERACIONAL_CAIXA_HORIZONTAL, "&Horizontal...");
  operacionais->AppendSubMenu(caixa, U("Orçamentos por &Caixa"));
  menu->AppendSubMenu(operacionais, U("&Operacionais"));

  for (const auto& c : kComandosRelatorio) {
    // Copied so that each handler keeps its own id. The frame can be captured by reference because
    // it holds the handlers itself.
    const int id = c.id;
    quadro.Bind(
        wxEVT_MENU,
        [&quadro, id](wxCommandEvent&) {
          // The document is looked up when the event arrives, not when the menu is built, so it
          // may be attached later or be absent.
          if (COrcamentoDoc* doc = quadro.GetDocumento()) doc->OnRelatorio(id);
        },
        IdMenuWx(id));
    quadro.Bind(
        wxEVT_UPDATE_UI,
        [&quadro, id](wxUpdateUIEvent& e) {
          COrcamentoDoc* doc = quadro.GetDocumento();
          // With no document the entry is greyed; otherwise the document decides for each report.
          e.Enable(doc && doc->HabilitaRelatorio(id));
        },
        IdMenuWx(id));
  }
  return menu;
}

void AdicionaMenuRelatorios(CMainFrameWx& quadro) {
  wxMenuBar* barra = quadro.GetMenuBar();
  // A frame without a menu bar gets one first; with an existing bar the reports go after its last
  // menu.
  if (!barra) {
    barra = new wxMenuBar();
    quadro.SetMenuBar(barra);
  }
  barra->Append(CriaMenuRelatorios(quadro), U(kTituloMenuRelatorios));
}
