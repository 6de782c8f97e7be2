#include "client/main_frame_wx.h"

#include "client/barra_ferramentas_wx.h"
#include "client/menu_relatorios_wx.h"
#include "family/controls/vqae.h"
#include "client/orcamento_app.h"
#include "client/orcamento_doc.h"
#include "client/orcamento_form_wx.h"
#include "clientui/superficie_texto_wx.h"

CMainFrameWx::CMainFrameWx(CPerfilAplicacao& perfil) : m_perfil(perfil), m_estado(perfil) {}

CMainFrameWx::~CMainFrameWx() {
  if (m_pDoc) m_pDoc->SetVisao(nullptr);
  if (m_aoDestruir) m_aoDestruir();
}

bool CMainFrameWx::OnCreate() {
  if (!Create(nullptr, wxID_ANY, kNomePerfilAplicacao)) return false;
  m_pBarra = CreateToolBar(wxTB_FLAT | wxTB_HORIZONTAL | wxTB_TOP, wxID_ANY, "Barra de Ferramentas");
  if (!m_pBarra) return false;
  m_pBarra->SetToolBitmapSize(wxSize(16, 16));
  for (int id : kBotoesBarra) {
    if (id == 0) {
      m_pBarra->AddSeparator();
    } else {
      m_pBarra->AddTool(id, wxString(), ImagemBotao(id), DicaComando(id), wxITEM_NORMAL);
      m_pBarra->SetToolLongHelp(id, PromptComando(id));
    }
  }
  if (!m_pBarra->Realize()) return false;

  m_pStatus = new CVQStatusBarWx();
  m_pStatus->SetPaineis(kPaineisQuadro);
  if (!m_pStatus->Cria(this)) {
    delete m_pStatus;
    m_pStatus = nullptr;
    return false;
  }
  SetStatusBar(m_pStatus);

  AdicionaMenuRelatorios(*this);
  Bind(wxEVT_CLOSE_WINDOW, &CMainFrameWx::OnClose, this);
  for (int id : kBotoesBarra) {
    if (id == 0) continue;
    Bind(wxEVT_TOOL, &CMainFrameWx::OnComando, this, id);
    Bind(wxEVT_UPDATE_UI, &CMainFrameWx::OnAtualizaComando, this, id);
  }
  Bind(wxEVT_MENU, [this](wxCommandEvent&) { OnExibirBarraDeFerramentas(); }, ID_EXIBIR_BARRA_FERRAMENTAS);
  Bind(wxEVT_SIZE, [this](wxSizeEvent& e) { AnotaRetanguloNormal(); e.Skip(); });
  Bind(wxEVT_MOVE, [this](wxMoveEvent& e) { AnotaRetanguloNormal(); e.Skip(); });
  m_rectNormal = GetRect();
  return true;
}

void CMainFrameWx::AnotaRetanguloNormal() {
  if (!IsMaximized() && !IsIconized() && IsShown()) m_rectNormal = GetRect();
}

void CMainFrameWx::ActivateFrame(UINT nCmdShow) {
  m_estado.ActivateFrame(nCmdShow, *this, VQAE::IsExporting(), [this] { DisparaRelatorioExportacao(); });
}

void CMainFrameWx::DisparaRelatorioExportacao() {
  CMainFrame::DisparaRelatorioExportacao([this](int id) {
    wxCommandEvent comando(wxEVT_MENU, IdMenuWx(id));
    comando.SetEventObject(this);
    ProcessWindowEvent(comando);
  });
}

void CMainFrameWx::OnClose(wxCloseEvent& evento) {
  m_estado.OnClose(*this);
  if (m_pDoc) m_pDoc->OnCloseDocument();
  evento.Skip();  // the frame is destroyed, and with the last window the program ends
}

void CMainFrameWx::OnComando(wxCommandEvent& evento) {
  if (!m_pDoc) return;
  switch (evento.GetId()) {
    case ID_ARQUIVO_ABRIR_EMPRESA:
      m_pDoc->OnArquivoAbrirEmpresa();
      break;
    case ID_ARQUIVO_FECHAR_EMPRESA:
      m_pDoc->OnArquivoFecharEmpresa();
      break;
    default:
      break;
  }
}

void CMainFrameWx::OnAtualizaComando(wxUpdateUIEvent& evento) {
  bool habilita = false;
  if (m_pDoc) {
    switch (evento.GetId()) {
      case ID_ARQUIVO_ABRIR_EMPRESA:
        habilita = m_pDoc->HabilitaAbrirEmpresa();
        break;
      case ID_ARQUIVO_FECHAR_EMPRESA:
        habilita = m_pDoc->HabilitaFecharEmpresa();
        break;
      default:
        break;  // commands without a handler yet stay disabled
    }
  }
  evento.Enable(habilita);
}

void CMainFrameWx::OnExibirBarraDeFerramentas() {
  if (!m_pBarra) return;
  m_pBarra->Show(!m_pBarra->IsShown());
  SendSizeEvent();
}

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
  wxRect r = (IsMaximized() || IsIconized()) ? m_rectNormal : GetRect();
  wp.rcNormalPosition = {r.GetLeft(), r.GetTop(), r.GetLeft() + r.GetWidth(), r.GetTop() + r.GetHeight()};
  return true;
}

void CMainFrameWx::SetPlacement(const WINDOWPLACEMENT& wp) {
  const auto& r = wp.rcNormalPosition;
  if (r.right > r.left && r.bottom > r.top) {
    m_rectNormal = wxRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    SetSize(m_rectNormal);
  }
}

void CMainFrameWx::CarregaEstadoBarras(const std::string& perfil) {
  CPerfilAplicacao& p = m_perfil;
  if (m_pBarra) m_pBarra->Show(p.GetProfileInt(perfil + "-Bar0", "Visible", 1) != 0);
  if (m_pStatus) m_pStatus->Show(p.GetProfileInt(perfil + "-Bar1", "Visible", 1) != 0);
  SendSizeEvent();
}

void CMainFrameWx::GravaEstadoBarras(const std::string& perfil) {
  CPerfilAplicacao& p = m_perfil;
  p.WriteProfileInt(perfil + "-Summary", "Bars", 2);
  p.WriteProfileInt(perfil + "-Bar0", "BarID", AFX_IDW_TOOLBAR);
  p.WriteProfileInt(perfil + "-Bar0", "Visible", m_pBarra && m_pBarra->IsShown() ? 1 : 0);
  p.WriteProfileInt(perfil + "-Bar1", "BarID", AFX_IDW_STATUS_BAR);
  p.WriteProfileInt(perfil + "-Bar1", "Visible", m_pStatus && m_pStatus->IsShown() ? 1 : 0);
}

void CMainFrameWx::PostaFechamento() {
  CallAfter([this] { Close(); });
}
