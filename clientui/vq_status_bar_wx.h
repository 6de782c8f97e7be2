// CVQStatusBarWx: the family's status bar on the screen. It mirrors a
// CVQStatusBar: the panes of its flag word, the keyboard indicators, the
// owner-drawn traffic light, filter mark, user/company pane and marked-up message,
// and the animation pane's text. The bar created last receives the messages of the
// status interface (vq_interface_status.h); they are handled on the bar's thread.
//
// The animation window over pane 550 is not part of this bar yet: the pane shows
// its text only.
//
// REQUIRES: created and used on the user-interface thread; SetPaineis before Cria.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

#include <array>

#include "clientui/vq_interface_status.h"
#include "clientui/vq_status_bar.h"

class CWndBmpAnimateWx;

inline constexpr int AFX_IDW_STATUS_BAR = 59393;

class CVQStatusBarWx : public wxStatusBar, public CVQReceptorStatus {
 public:
  CVQStatusBarWx();
  ~CVQStatusBarWx() override;

  void SetPaineis(int iPaineis) { m_estado.SetPaineis(iPaineis); }
  int GetPaineis() const { return m_estado.GetPaineis(); }

  // Creates the bar at the bottom of the frame and records it as the status window.
  bool Cria(wxFrame* pFrame);

  void SetUsuarioEmpresa(const std::string& usuario, const std::string& empresa);

  const CVQStatusBar& Estado() const { return m_estado; }
  // The rectangle of a pane on the bar; empty when the bar has no such pane.
  wxRect RetanguloPainel(UINT id) const;
  // The animation window over pane 550, or null.
  CWndBmpAnimateWx* JanelaAnimacao() const { return m_pAnimacao; }

  // CVQReceptorStatus
  bool NaLinhaDoReceptor() const override;
  void TrataMensagem(const MENSAGEM_STATUS& m) override;
  void Enfileira(MENSAGEM_STATUS m, std::shared_ptr<CVQConclusaoStatus> pConclusao) override;

 protected:
  void DrawField(wxDC& dc, int i, int textHeight) override;

 private:
  void AplicaLarguras();
  void CarregaSemaforo();
  void AtualizaIndicadores();
  void OnIdle(wxIdleEvent& evento);
  void OnSysColourChanged(wxSysColourChangedEvent& evento);
  void OnSize(wxSizeEvent& evento);
  bool CriaAnimacao();
  // Pane 550's rectangle, 26 pixels wide, shrunk by one pixel on every side.
  wxRect RetanguloAnimacao() const;
  void PosicionaAnimacao();
  int MedeTexto(std::string_view texto) const;

  CVQStatusBar m_estado;
  std::array<wxBitmap, 3> m_semaforo;
  std::array<wxBitmap, 2> m_filtro;
  bool m_bCriada = false;
  CWndBmpAnimateWx* m_pAnimacao = nullptr;  // a child of the bar
};
