// CMainFrameWx: VEKGUI's main window: the main menu, tool bar 128 (docked at the
// top by default; it can be docked on any side or float, and its place is kept in
// the profile with the status bar's), the family's status bar (user/company pane
// and keyboard indicators) at the bottom, the form in between. It mirrors
// CMainFrame (placement in the profile), runs and enables every command of the
// menu and the tool bar through the document, and is the window that the
// document and the application object reach through IVisaoOrcamento. F1 asks the
// module's help (as "&Ajuda do Norvo").
//
// REQUIRES: the application object outlives the frame; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/aui/aui.h>
#include <wx/frame.h>

#include <functional>

#include "client/main_frame.h"
#include "client/visao_orcamento.h"
#include "clientui/estado_barras.h"
#include "clientui/vq_status_bar_wx.h"

class COrcamentoDoc;
class COrcamentoFormWx;

inline constexpr int kPaineisQuadro = 135;
inline constexpr const char* kNomeBarraFerramentas = "Barra de Ferramentas";

class CMainFrameWx : public wxFrame, public IVisaoOrcamento, public CJanelaQuadro {
 public:
  explicit CMainFrameWx(CPerfilAplicacao& perfil);
  ~CMainFrameWx() override;

  // Creates the window hidden with its menu, tool bar and status bar; false when a
  // bar cannot be built.
  bool OnCreate();
  // The first activation: placement restored and the window shown.
  void ActivateFrame(UINT nCmdShow);

  void SetDocumento(COrcamentoDoc* pDoc) { m_pDoc = pDoc; }
  COrcamentoDoc* GetDocumento() const { return m_pDoc; }
  // The form takes the middle of the frame.
  void SetFormulario(COrcamentoFormWx* pForm);
  COrcamentoFormWx* GetFormulario() const { return m_pForm; }
  // Sizes the frame so that the form shows whole beside the docked tool bar.
  void AjustaAoFormulario(const wxSize& tamanho);
  CVQStatusBarWx* GetStatusBarVQ() const { return m_pStatus; }
  wxAuiToolBar* GetBarraFerramentas() const { return m_pBarra; }
  wxAuiManager& Gerenciador() { return m_aui; }
  // From now on the application's main window exists.
  void MarcaPrincipal() { m_bPrincipal = true; }
  // Called when the window object goes away; empty: nothing.
  void SetAoDestruir(std::function<void()> aoDestruir) { m_aoDestruir = std::move(aoDestruir); }

  // Runs a command of the menu or the tool bar (by its command id), as a click does.
  void EnviaComando(int iComando);
  // Whether the tool bar's button of the command is enabled, after the update handlers ran.
  bool BotaoHabilitado(int iComando);
  // Whether the menu entry of the command is enabled / checked, after the update handlers ran.
  bool ItemHabilitado(int iComando);
  bool ItemMarcado(int iComando);

  void OnExibirBarraDeFerramentas();
  bool BarraFerramentasVisivel();
  void OnExibirBarraStatus();
  // "&Ajuda do Norvo" and "&Conteúdo e Índice": the module's help.
  void OnHelp();
  void OnHelpIndex();
  // Sends the frame the report command of the export configuration.
  void DisparaRelatorioExportacao();

  // IVisaoOrcamento
  bool JanelaPrincipalExiste() const override { return m_bPrincipal; }
  void SetTextoJanelaPrincipal(const std::string& texto) override;
  bool FormularioExiste() const override { return m_pForm != nullptr; }
  bool FormularioHabilitado() const override;
  void HabilitaFormulario(bool bHabilita) override;
  void SetUsuarioEmpresa(const std::string& usuario, const std::string& empresa) override;

  // CJanelaQuadro
  void MostraJanela(UINT nCmdShow) override;
  bool GetPlacement(WINDOWPLACEMENT& wp) const override;
  void SetPlacement(const WINDOWPLACEMENT& wp) override;
  bool EstaMaximizada() const override { return IsMaximized(); }
  void CarregaEstadoBarras(const std::string& perfil) override;
  void GravaEstadoBarras(const std::string& perfil) override;
  void PostaFechamento() override;

 private:
  void OnClose(wxCloseEvent& evento);
  void OnComando(wxCommandEvent& evento);
  void OnAtualizaComando(wxUpdateUIEvent& evento);
  void AnotaRetanguloNormal();
  ESTADO_BARRA EstadoBarraFerramentas();
  void AplicaEstadoBarraFerramentas(const ESTADO_BARRA& estado);

  CPerfilAplicacao& m_perfil;
  CMainFrame m_estado;
  wxAuiManager m_aui;
  COrcamentoDoc* m_pDoc = nullptr;
  COrcamentoFormWx* m_pForm = nullptr;
  CVQStatusBarWx* m_pStatus = nullptr;
  wxAuiToolBar* m_pBarra = nullptr;
  wxRect m_rectNormal;
  bool m_bPrincipal = false;
  std::function<void()> m_aoDestruir;
};
