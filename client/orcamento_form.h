// COrcamentoForm: the form between the bars of the main frame. It shows only the
// product's background picture (resource 145, "PNG") in its picture control 1032;
// its initial update gives the status bar the user's name and the company.
// Enter moves the focus on when the company's Enter setting asks for it; Esc does
// nothing.
//
// REQUIRES: created as a child of the main frame; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/panel.h>

#include "clientui/picture_ctrl.h"
#include "platform/win_types.h"

class CMainFrame;
class COrcamentoDoc;

inline constexpr int IDC_IMAGEM_FUNDO = 1032;

// Whether Enter in the form moves the focus to the next field.
bool AvancaComEnter(BOOL bTestarEnter, int iIdFoco, bool bBotaoEsquerdo);

class COrcamentoForm : public wxPanel {
 public:
  bool Cria(CMainFrame* pFrame);
  void OnInitialUpdate(COrcamentoDoc* pDoc);
  BOOL CarregaImagemFundo();
  void OnOK();

  CPictureCtrl& Imagem() { return m_imagem; }

 private:
  void OnTecla(wxKeyEvent& evento);

  CMainFrame* m_pFrame = nullptr;
  COrcamentoDoc* m_pDoc = nullptr;
  CPictureCtrl m_imagem;
};
