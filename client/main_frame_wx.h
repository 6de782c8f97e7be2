// CMainFrameWx: VEKGUI's main window: tool bar 128 at the top, the family's status bar
// (user/company pane and keyboard indicators) at the bottom, the form in between.
// It mirrors CMainFrame (placement in the profile) and is the window that the
// document and the application object reach through IVisaoOrcamento.
//
// REQUIRES: the application object outlives the frame; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/frame.h>
#include <wx/toolbar.h>

#include <functional>

#include "client/main_frame.h"
#include "client/visao_orcamento.h"
#include "clientui/vq_status_bar_wx.h"

class COrcamentoDoc;
class COrcamentoFormWx;

inline constexpr int kPaineisQuadro = 135;

class CMainFrameWx : public wxFrame, public IVisaoOrcamento, public CJanelaQuadro {
 public:
  explicit CMainFrameWx(CPerfilAplicacao& perfil);
  ~CMainFrameWx() override;

  // Creates the window hidden with its tool bar and status bar; false when either
  // cannot be built.
  bool OnCreate();
  // The first activation: placement restored and the window shown.
  void ActivateFrame(UINT nCmdShow);

  void SetDocumento(COrcamentoDoc* pDoc) { m_pDoc = pDoc; }
  COrcamentoDoc* GetDocumento() const { return m_pDoc; }
  void SetFormulario(COrcamentoFormWx* pForm) { m_pForm = pForm; }
  COrcamentoFormWx* GetFormulario() const { return m_pForm; }
  CVQStatusBarWx* GetStatusBarVQ() const { return m_pStatus; }
  wxToolBar* GetBarraFerramentas() const { return m_pBarra; }
  // From now on the application's main window exists.
  void MarcaPrincipal() { m_bPrincipal = true; }
  // Called when the window object goes away; empty: nothing.
  void SetAoDestruir(std::function<void()> aoDestruir) { m_aoDestruir = std::move(aoDestruir); }

  void OnExibirBarraDeFerramentas();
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

  CPerfilAplicacao& m_perfil;
  CMainFrame m_estado;
  COrcamentoDoc* m_pDoc = nullptr;
  COrcamentoFormWx* m_pForm = nullptr;
  CVQStatusBarWx* m_pStatus = nullptr;
  wxToolBar* m_pBarra = nullptr;
  wxRect m_rectNormal;
  bool m_bPrincipal = false;
  std::function<void()> m_aoDestruir;
};
