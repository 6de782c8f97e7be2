// CWndBmpAnimateWx: the animation window on the screen, a hidden child of its
// owner (the status bar) that shows the frame of its CWndBmpAnimate, drawn
// from an image list it owns; without an image list or a frame it shows the
// face colour. Its window class is "WNDBMPANIMATE" (vq_classes_janela.h).
//
// The toolkit draws only on its own thread: the worker's new frame reaches the
// window as a queued repaint, never as a call that waits, so the user-interface
// thread may wait on the animation's gate without a deadlock.
// REQUIRES: created, driven and destroyed on the user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/imaglist.h>
#include <wx/window.h>

#include <memory>

#include "clientui/wnd_bmp_animate.h"

class CWndBmpAnimateWx : public wxWindow, public CVQJanelaAnimacao {
 public:
  CWndBmpAnimateWx();
  ~CWndBmpAnimateWx() override;

  // Creates the window hidden at that place of the parent.
  bool Cria(wxWindow* pPai, const wxRect& retangulo);
  // Takes ownership of the list; the previous one is deleted.
  bool SetImageList(std::unique_ptr<wxImageList> pLista);

  CWndBmpAnimate& Animacao() { return m_animacao; }

  // CVQJanelaAnimacao
  bool Existe() const override { return m_bCriada; }
  int QuantidadeImagens() const override { return m_pImagens ? m_pImagens->GetImageCount() : 0; }
  void Mostra(bool bMostra) override { Show(bMostra); }
  void Invalida() override { Refresh(true); }
  void MostraQuadro(int iQuadro) override;

 private:
  void OnPaint(wxPaintEvent& evento);

  std::unique_ptr<wxImageList> m_pImagens;
  CWndBmpAnimate m_animacao{this};
  bool m_bCriada = false;
};
