/*
 * Joins the wxWidgets frame to the window-free logic of CMainFrame and to the budget document.
 * OnCreate builds the bars and binds the menu commands; SetDocumento and SetFormulario then attach
 * the document and the form, and ActivateFrame restores the saved state and shows the window.
 * Commands from the menu and the tool bar meet in OnComando, which answers the frame's own and
 * passes the others to the document. On closing, CMainFrame calls back through CJanelaQuadro to
 * read the placement and save the bars before the document closes.
 */
#include "client/main_frame_wx.h"

#include "client/barra_ferramentas_wx.h"
#include "client/menu_principal_wx.h"
#include "client/menu_relatorios_wx.h"
#include "client/orcamento_app.h"
#include "client/orcamento_doc.h"
#include "client/orcamento_form_wx.h"
#include "clientui/ajuda_contexto.h"
#include "clientui/superficie_texto_wx.h"
#include "family/controls/vqae.h"

namespace {

// One row serves both directions, so a side saved through BarraDoLado comes back the same through
// LadoDaBarra.
struct LadoDocagem {
  int direcao;  // wxAUI_DOCK_*
  UINT barra;   // AFX_IDW_DOCKBAR_*
};

constexpr LadoDocagem kLados[] = {{wxAUI_DOCK_TOP, AFX_IDW_DOCKBAR_TOP},
                                  {wxAUI_DOCK_BOTTOM, AFX_IDW_DOCKBAR_BOTTOM},
                                  {wxAUI_DOCK_LEFT, AFX_IDW_DOCKBAR_LEFT},
                                  {wxAUI_DOCK_RIGHT, AFX_IDW_DOCKBAR_RIGHT}};

UINT BarraDoLado(int direcao) {
  for (const auto& l : kLados)
    if (l.direcao == direcao) return l.barra;
  return AFX_IDW_DOCKBAR_TOP;
}

// An unknown bar id, as a damaged profile could hold, docks at the top instead of giving the pane
// an invalid direction.
int LadoDaBarra(UINT barra) {
  for (const auto& l : kLados)
    if (l.barra == barra) return l.direcao;
  return wxAUI_DOCK_TOP;
}

// The commands the frame answers itself; the others are the document's.
bool EhDoQuadro(int iComando) {
  return iComando == ID_EXIBIR_BARRA_FERRAMENTAS || iComando == ID_VIEW_STATUS_BAR || iComando == ID_HELP ||
         iComando == ID_HELP_INDEX || iComando == ID_APP_EXIT;
}

}  // namespace

CMainFrameWx::CMainFrameWx(CPerfilAplicacao& perfil) : m_perfil(perfil), m_estado(perfil) {}

CMainFrameWx::~CMainFrameWx() {
  // The manager hooks into the frame's event handling, so it must let go while the frame still
  // exists; the wxFrame base is destroyed after this body.
  m_aui.UnInit();
  // The document keeps a pointer to this frame as its view, which would dangle once the frame is
  // gone.
  if (m_pDoc) m_pDoc->SetVisao(nullptr);
  if (m_aoDestruir) m_aoDestruir();
}

bool CMainFrameWx::OnCreate() {
  if (!Create(nullptr, wxID_ANY, kNomePerfilAplicacao)) return false;
  m_aui.SetManagedWindow(this);
  m_pBarra = new wxAuiToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxAUI_TB_DEFAULT_STYLE | wxAUI_TB_GRIPPER | wxAUI_TB_PLAIN_BACKGROUND);
  m_pBarra->SetToolBitmapSize(wxSize(16, 16));
  for (int id : kBotoesBarra) {
    // A zero in kBotoesBarra stands for a separator, not for a command.
    if (id == 0) {
      m_pBarra->AddSeparator();
    } else {
      m_pBarra->AddTool(IdComandoWx(id), wxString(), ImagemBotao(id), DicaComando(id), wxITEM_NORMAL);
      m_pBarra->SetToolLongHelp(IdComandoWx(id), PromptComando(id));
    }
  }
  if (!m_pBarra->Realize()) return false;
  m_aui.AddPane(m_pBarra, wxAuiPaneInfo()
                              .Name("Barra0")
                              .Caption(kNomeBarraFerramentas)
                              .ToolbarPane()
                              .Top()
                              .Gripper()
                              .TopDockable()
                              .BottomDockable()
                              .LeftDockable()
                              .RightDockable()
                              .Floatable());

  m_pStatus = new CVQStatusBarWx();
  m_pStatus->SetPaineis(kPaineisQuadro);
  if (!m_pStatus->Cria(this)) {
    // Resetting the pointer matters as well as the delete: the other methods take a null m_pStatus
    // to mean that there is no status bar.
    delete m_pStatus;
    m_pStatus = nullptr;
    return false;
  }
  SetStatusBar(m_pStatus);

  SetMenuBar(CriaMenuPrincipal(*this));
  // The handlers sit on the frame and go by id, so a menu entry and a tool button with the same id
  // share them. Report commands are not in this table; CriaMenuRelatorios binds those.
  for (int c : kComandosMenu) {
    Bind(wxEVT_MENU, &CMainFrameWx::OnComando, this, IdComandoWx(c));
    Bind(wxEVT_UPDATE_UI, &CMainFrameWx::OnAtualizaComando, this, IdComandoWx(c));
  }
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrameWx::OnClose, this);
  // F1 in the frame asks the module's help, as the menu's "&Ajuda do Norvo".
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    // Plain F1 stops here; every other key, F1 with a modifier included, must be skipped or it
    // would not reach the control with the focus.
    if (e.GetKeyCode() == WXK_F1 && !e.HasAnyModifiers()) {
      OnHelp();
      return;
    }
    e.Skip();
  });
  // Skip lets the frame and the docking manager handle the same event; without it the panes would
  // not follow the new size.
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) { AnotaRetanguloNormal(); e.Skip(); });
  Bind(wxEVT_MOVE, [this](wxMoveEvent& e) { AnotaRetanguloNormal(); e.Skip(); });
  m_aui.Update();
  // AnotaRetanguloNormal ignores a hidden window, so the first normal rectangle is taken here by
  // hand.
  m_rectNormal = GetRect();
  return true;
}

void CMainFrameWx::SetFormulario(COrcamentoFormWx* pForm) {
  m_pForm = pForm;
  // Adding the pane depends on this test, so setting the same form again does not add it twice. A
  // null form clears the pointer and leaves the pane alone.
  if (pForm && !m_aui.GetPane(pForm).IsOk()) {
    m_aui.AddPane(pForm, wxAuiPaneInfo().Name("Formulario").CenterPane().PaneBorder(false).BestSize(pForm->GetSize()));
    m_aui.Update();
  }
}

// Adds the bar's thickness on the side where it is docked. For a form of 600 by 400, a bar 28 high
// at the top gives a client area of 600 by 428, and one 28 wide at the left gives 628 by 400. A
// hidden or floating bar takes no room.
void CMainFrameWx::AjustaAoFormulario(const wxSize& tamanho) {
  wxSize cliente = tamanho;
  wxAuiPaneInfo& barra = m_aui.GetPane(m_pBarra);
  if (barra.IsOk() && barra.IsShown() && barra.IsDocked()) {
    const wxSize b = m_pBarra->GetBestSize();
    if (barra.dock_direction == wxAUI_DOCK_TOP || barra.dock_direction == wxAUI_DOCK_BOTTOM)
      cliente.y += b.y;
    else
      cliente.x += b.x;
  }
  SetClientSize(cliente);
  m_aui.Update();
}

// Keeps the last rectangle the window had while neither maximised nor iconised, for GetPlacement
// to save when it closes in one of those states.
void CMainFrameWx::AnotaRetanguloNormal() {
  if (!IsMaximized() && !IsIconized() && IsShown()) m_rectNormal = GetRect();
}

void CMainFrameWx::ActivateFrame(UINT nCmdShow) {
  m_estado.ActivateFrame(nCmdShow, *this, VQAE::IsExporting(), [this] { DisparaRelatorioExportacao(); });
}

void CMainFrameWx::DisparaRelatorioExportacao() {
  CMainFrame::DisparaRelatorioExportacao([this](int id) { EnviaComando(id); });
}

void CMainFrameWx::EnviaComando(int iComando) {
  wxCommandEvent comando(wxEVT_MENU, IdComandoWx(iComando));
  comando.SetEventObject(this);
  // Handled before this returns, so an export's report command has been processed by the time
  // ActivateFrame posts the close.
  ProcessWindowEvent(comando);
}

bool CMainFrameWx::BotaoHabilitado(int iComando) {
  if (!m_pBarra) return false;
  // Update handlers normally run when the program is idle; forcing them here makes the answer
  // reflect the document's state now.
  m_pBarra->UpdateWindowUI(wxUPDATE_UI_RECURSE);
  return m_pBarra->GetToolEnabled(IdComandoWx(iComando));
}

bool CMainFrameWx::ItemHabilitado(int iComando) {
  UpdateWindowUI(wxUPDATE_UI_RECURSE);
  wxMenuBar* barra = GetMenuBar();
  // FindItem comes first so that a command without a menu entry answers false instead of asking
  // IsEnabled about an unknown id.
  return barra && barra->FindItem(IdComandoWx(iComando)) && barra->IsEnabled(IdComandoWx(iComando));
}

bool CMainFrameWx::ItemMarcado(int iComando) {
  UpdateWindowUI(wxUPDATE_UI_RECURSE);
  wxMenuBar* barra = GetMenuBar();
  wxMenuItem* item = barra ? barra->FindItem(IdComandoWx(iComando)) : nullptr;
  return item && item->IsCheckable() && item->IsChecked();
}

void CMainFrameWx::OnClose(wxCloseEvent& evento) {
  // Placement and bar state are read from the live window, so they are saved before the document
  // closes and the frame is destroyed.
  m_estado.OnClose(*this);
  if (m_pDoc) m_pDoc->OnCloseDocument();
  evento.Skip();  // the frame is destroyed, and with the last window the program ends
}

void CMainFrameWx::OnComando(wxCommandEvent& evento) {
  const int iComando = ComandoDoIdWx(evento.GetId());
  switch (iComando) {
    case ID_EXIBIR_BARRA_FERRAMENTAS:
      OnExibirBarraDeFerramentas();
      return;
    case ID_VIEW_STATUS_BAR:
      OnExibirBarraStatus();
      return;
    case ID_HELP:
      OnHelp();
      return;
    case ID_HELP_INDEX:
      OnHelpIndex();
      return;
    case ID_APP_EXIT:
      Close();
      return;
    default:
      if (m_pDoc) m_pDoc->OnComando(iComando);
      return;
  }
}

void CMainFrameWx::OnAtualizaComando(wxUpdateUIEvent& evento) {
  const int iComando = ComandoDoIdWx(evento.GetId());
  if (EhDoQuadro(iComando)) {
    evento.Enable(true);
    if (iComando == ID_EXIBIR_BARRA_FERRAMENTAS) evento.Check(BarraFerramentasVisivel());
    if (iComando == ID_VIEW_STATUS_BAR) evento.Check(m_pStatus && m_pStatus->IsShown());
    return;
  }
  // Without a document, every command that is not the frame's own is greyed.
  evento.Enable(m_pDoc && m_pDoc->HabilitaComando(iComando));
}

bool CMainFrameWx::BarraFerramentasVisivel() {
  wxAuiPaneInfo& barra = m_aui.GetPane(m_pBarra);
  return barra.IsOk() && barra.IsShown();
}

void CMainFrameWx::OnExibirBarraDeFerramentas() {
  wxAuiPaneInfo& barra = m_aui.GetPane(m_pBarra);
  if (!barra.IsOk()) return;
  barra.Show(!barra.IsShown());
  // Changing the pane's record moves nothing on screen until the manager updates.
  m_aui.Update();
}

void CMainFrameWx::OnExibirBarraStatus() {
  if (!m_pStatus) return;
  m_pStatus->Show(!m_pStatus->IsShown());
  // The frame lays out its client area again, giving the form the room of a hidden status bar or
  // taking it back.
  SendSizeEvent();
}

void CMainFrameWx::OnHelp() { MostraAjuda("OR"); }

void CMainFrameWx::OnHelpIndex() { MostraConteudoIndice("OR"); }

void CMainFrameWx::SetTextoJanelaPrincipal(const std::string& texto) { SetTitle(TextoWx(texto)); }

bool CMainFrameWx::FormularioHabilitado() const { return m_pForm && m_pForm->IsEnabled(); }

void CMainFrameWx::HabilitaFormulario(bool bHabilita) {
  if (m_pForm) m_pForm->Enable(bHabilita);
}

void CMainFrameWx::SetUsuarioEmpresa(const std::string& usuario, const std::string& empresa) {
  if (m_pStatus) m_pStatus->SetUsuarioEmpresa(usuario, empresa);
}

void CMainFrameWx::MostraJanela(UINT nCmdShow) {
  switch (nCmdShow) {
    case SW_HIDE:
      Hide();
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      Show();
      Iconize(true);
      break;
    case SW_SHOWMAXIMIZED:
      Show();
      Maximize(true);
      break;
    default:
      // A plain show does not bring back an iconised window, so that state is undone first.
      if (IsIconized()) Iconize(false);
      Show();
      break;
  }
}

bool CMainFrameWx::GetPlacement(WINDOWPLACEMENT& wp) const {
  wp.length = sizeof wp;
  wp.flags = 0;
  wp.showCmd = IsIconized() ? SW_SHOWMINIMIZED : IsMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  wp.ptMinPosition = {-1, -1};
  wp.ptMaxPosition = {-1, -1};
  // A maximised or iconised window would give its present rectangle, not the one to return to, so
  // the remembered one is used.
  wxRect r = (IsMaximized() || IsIconized()) ? m_rectNormal : GetRect();
  // Right and bottom are left plus width and top plus height, because wxRect's own GetRight is one
  // less. A window at 10,20 of 600 by 400 gives 10,20,610,420, which SetPlacement turns back into
  // the same size.
  wp.rcNormalPosition = {r.GetLeft(), r.GetTop(), r.GetLeft() + r.GetWidth(), r.GetTop() + r.GetHeight()};
  return true;
}

void CMainFrameWx::SetPlacement(const WINDOWPLACEMENT& wp) {
  const auto& r = wp.rcNormalPosition;
  // An empty or inverted rectangle is ignored and the window keeps its size. The show command is
  // not applied here; MostraJanela does that.
  if (r.right > r.left && r.bottom > r.top) {
    m_rectNormal = wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    SetSize(m_rectNormal);
  }
}

ESTADO_BARRA CMainFrameWx::EstadoBarraFerramentas() {
  ESTADO_BARRA estado;
  estado.iBarId = AFX_IDW_TOOLBAR;
  wxAuiPaneInfo& barra = m_aui.GetPane(m_pBarra);
  if (!barra.IsOk()) return estado;
  estado.bVisivel = barra.IsShown();
  estado.bFlutuante = barra.IsFloating();
  wxPoint posicao = barra.floating_pos;
  // While the bar floats, its own small frame knows where the user has dragged it, so that
  // position replaces the pane's stored one.
  if (barra.IsFloating() && barra.frame) posicao = barra.frame->GetPosition();
  estado.xFlutuante = posicao.x;
  estado.yFlutuante = posicao.y;
  estado.iDocagem = BarraDoLado(barra.dock_direction);
  estado.iLinha = barra.dock_row;
  estado.iPosicao = barra.dock_pos;
  return estado;
}

void CMainFrameWx::AplicaEstadoBarraFerramentas(const ESTADO_BARRA& estado) {
  wxAuiPaneInfo& barra = m_aui.GetPane(m_pBarra);
  if (!barra.IsOk()) return;
  // The docking place is set for a floating bar too, so it has a side, row and position to return
  // to. The caller must update the manager afterwards.
  barra.Direction(LadoDaBarra(estado.iDocagem)).Row(estado.iLinha).Position(estado.iPosicao);
  if (estado.bFlutuante) {
    barra.Float().FloatingPosition(estado.xFlutuante, estado.yFlutuante);
  } else {
    barra.Dock();
  }
  barra.Show(estado.bVisivel);
}

void CMainFrameWx::CarregaEstadoBarras(const std::string& perfil) {
  ESTADO_BARRA padrao;
  padrao.iBarId = AFX_IDW_TOOLBAR;
  AplicaEstadoBarraFerramentas(LeEstadoBarra(m_perfil, perfil, AFX_IDW_TOOLBAR, padrao));
  ESTADO_BARRA status;
  status.iBarId = AFX_IDW_STATUS_BAR_ID;
  status.iDocagem = AFX_IDW_DOCKBAR_BOTTOM;
  if (m_pStatus) m_pStatus->Show(LeEstadoBarra(m_perfil, perfil, AFX_IDW_STATUS_BAR_ID, status).bVisivel);
  // One update covers all the pane changes made above; the size event then makes room for the
  // status bar as it now stands.
  m_aui.Update();
  SendSizeEvent();
}

// Saves both bars in one call. The free function needs its leading :: because this method has the
// same name and would hide it.
void CMainFrameWx::GravaEstadoBarras(const std::string& perfil) {
  ESTADO_BARRA status;
  status.iBarId = AFX_IDW_STATUS_BAR_ID;
  status.iDocagem = AFX_IDW_DOCKBAR_BOTTOM;
  status.bVisivel = m_pStatus && m_pStatus->IsShown();
  ::GravaEstadoBarras(m_perfil, perfil, {EstadoBarraFerramentas(), status});
}

void CMainFrameWx::PostaFechamento() {
  // Close runs from the event loop after the current handler ends, so the activation that asked
  // for it can finish on a live window.
  CallAfter([this] { Close(); });
}
