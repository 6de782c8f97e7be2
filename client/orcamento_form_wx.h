// COrcamentoFormWx: the form between the bars of the main frame. It shows only the
// product's background picture (resource 145, "PNG") in its picture control 1032;
// its initial update gives the status bar the user's name and the company.
// Enter moves the focus on when the company's Enter setting asks for it; Esc does
// nothing.
//
// REQUIRES: created as a child of the main frame; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/panel.h>

#include "client/orcamento_form.h"
#include "clientui/picture_ctrl_wx.h"
#include "platform/win_types.h"

class CMainFrameWx;
class COrcamentoDoc;


class COrcamentoFormWx : public wxPanel {
 public:
  bool Cria(CMainFrameWx* pFrame);
  void OnInitialUpdate(COrcamentoDoc* pDoc);
  BOOL CarregaImagemFundo();
  void OnOK();

  CPictureCtrlWx& Imagem() { return m_imagem; }

 private:
  void OnTecla(wxKeyEvent& evento);

  CMainFrameWx* m_pFrame = nullptr;
  COrcamentoDoc* m_pDoc = nullptr;
  CPictureCtrlWx m_imagem;
};
