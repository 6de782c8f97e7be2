// The keyboard navigator on real windows: a dialog with a tab control of two pages.
#include "clientui/wx_teste.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>

#include "clientui/vq_enter_wx.h"

namespace {

using vq::teste_wx::Processa;

// The member initialisers run in declaration order, so dlg has to come first: the other windows
// are created as its children. Creation order also gives the tab order antes, abas, depois.
struct DialogoComAbas {
  wxDialog* dlg = new wxDialog(nullptr, wxID_ANY, "Navegador");
  wxTextCtrl* antes = new wxTextCtrl(dlg, 2001);
  wxNotebook* abas = new wxNotebook(dlg, 2002);
  wxPanel* paginas[2];
  wxTextCtrl* campos[2][2];
  wxCheckBox* marca = nullptr;
  wxButton* aplicar = nullptr;
  wxTextCtrl* depois = new wxTextCtrl(dlg, 2003);
  int aplicados = 0;

  DialogoComAbas() {
    for (int p = 0; p < 2; ++p) {
      paginas[p] = new wxPanel(abas, 3000 + p);
      auto* coluna = new wxBoxSizer(wxVERTICAL);
      for (int c = 0; c < 2; ++c) {
        // The id tells page and field: the second page's first field is 3100 + 10 * 1 + 0 = 3110.
        campos[p][c] = new wxTextCtrl(paginas[p], 3100 + 10 * p + c);
        coluna->Add(campos[p][c], 0, wxEXPAND | wxALL, 2);
      }
      // Only the second page gets these two, after its fields, so its tab order is field, field,
      // marca, aplicar.
      if (p == 1) {
        marca = new wxCheckBox(paginas[p], 3120, "Marca");
        aplicar = new wxButton(paginas[p], 3121, "Aplicar");
        coluna->Add(marca, 0, wxALL, 2);
        coluna->Add(aplicar, 0, wxALL, 2);
        aplicar->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ++aplicados; });
      }
      paginas[p]->SetSizer(coluna);
      abas->AddPage(paginas[p], p == 0 ? "Um" : "Dois");
    }
    auto* coluna = new wxBoxSizer(wxVERTICAL);
    coluna->Add(antes, 0, wxEXPAND | wxALL, 4);
    coluna->Add(abas, 1, wxEXPAND | wxALL, 4);
    coluna->Add(depois, 0, wxEXPAND | wxALL, 4);
    dlg->SetSizer(coluna);
    dlg->SetSize(wxSize(360, 320));
    dlg->Show();
    Processa();
  }
  ~DialogoComAbas() {
    // Destroying the dialog takes its child windows with it, so the raw pointers need no delete of
    // their own.
    dlg->Destroy();
    Processa();
  }

  // A key pressed in a control, as the toolkit delivers it.
  static void Tecla(wxWindow* controle, int codigo, bool shift = false, bool ctrl = false) {
    // A char hook event climbs from the control through its parents, so a handler bound on the
    // page can see it.
    wxKeyEvent evento(wxEVT_CHAR_HOOK);
    evento.m_keyCode = codigo;
    evento.m_shiftDown = shift;
    evento.m_controlDown = ctrl;
    evento.SetEventObject(controle);
    controle->GetEventHandler()->ProcessEvent(evento);
    Processa();
  }
};

// One navigator per page, each with the Enter setting on and its first control
// focused after a switch.
struct Navegadores {
  // Declared first because the navigators and their bindings refer to it. Members are destroyed in
  // reverse order, so the bindings go first, then the navigators, then this.
  CJanelasEnterWx janelas;
  std::unique_ptr<CVQEnter> enter[2];
  std::unique_ptr<CVQEnterWx> ligacao[2];
  explicit Navegadores(DialogoComAbas& d) {
    for (int p = 0; p < 2; ++p) {
      enter[p] = std::make_unique<CVQEnter>(janelas);
      enter[p]->Inicializa(JanelaComoHwnd(d.paginas[p]));
      enter[p]->SetTrataEnter(true);
      enter[p]->SetFocaPrimeiroControle(true);
      ligacao[p] = std::make_unique<CVQEnterWx>(d.paginas[p], *enter[p], janelas);
    }
  }
};

TEST(CVQEnterWx, EnterMovesThroughTheFieldsAndOnToTheNextPage) {
  DialogoComAbas d;
  // Declared after d, so the navigators are gone before the dialog's windows are destroyed.
  Navegadores n(d);
  EXPECT_TRUE(n.enter[0]->EhPagina());
  d.campos[0][0]->SetFocus();
  Processa();
  DialogoComAbas::Tecla(d.campos[0][0], WXK_RETURN);
  EXPECT_EQ(n.janelas.Foco(), JanelaComoHwnd(d.campos[0][1]));
  // This field is the page's last control, so the next in tab order is the first one again, which
  // the navigator takes as leaving the page.
  DialogoComAbas::Tecla(d.campos[0][1], WXK_RETURN);
  EXPECT_EQ(d.abas->GetSelection(), 1) << "past the page's last field the next page is shown";
  EXPECT_EQ(n.janelas.Foco(), JanelaComoHwnd(d.campos[1][0]));
  vq::teste_wx::SalvaCaptura(d.dlg, "vq_enter_pagina_dois");

  // Enter on the check box moves on without toggling it; on the button it clicks.
  DialogoComAbas::Tecla(d.marca, WXK_RETURN);
  EXPECT_FALSE(d.marca->GetValue());
  EXPECT_EQ(n.janelas.Foco(), JanelaComoHwnd(d.aplicar));
  DialogoComAbas::Tecla(d.aplicar, WXK_RETURN);
  EXPECT_EQ(d.aplicados, 1);

  // Shift+Enter on the second page's first field goes back to the first page's last.
  DialogoComAbas::Tecla(d.campos[1][0], WXK_RETURN, true);
  EXPECT_EQ(d.abas->GetSelection(), 0);
  // Going backwards, the navigator finds the page's first control and steps back once from it,
  // which wraps to the last.
  EXPECT_EQ(n.janelas.Foco(), JanelaComoHwnd(d.campos[0][1]));
}

TEST(CVQEnterWx, CtrlAndThePageKeysSwitchPagesAndWrap) {
  DialogoComAbas d;
  Navegadores n(d);
  DialogoComAbas::Tecla(d.campos[0][0], WXK_PAGEDOWN, false, true);
  EXPECT_EQ(d.abas->GetSelection(), 1);
  DialogoComAbas::Tecla(d.campos[1][1], WXK_PAGEDOWN, false, true);
  EXPECT_EQ(d.abas->GetSelection(), 0) << "Ctrl+PgDn on the last page wraps to the first";
  // With two pages the step back from page 0 gives (-1 + 2) % 2 = 1.
  DialogoComAbas::Tecla(d.campos[0][0], WXK_PAGEUP, false, true);
  EXPECT_EQ(d.abas->GetSelection(), 1);
  DialogoComAbas::Tecla(d.campos[1][0], WXK_TAB, false, true);
  EXPECT_EQ(d.abas->GetSelection(), 0);
}

TEST(CVQEnterWx, APageThatAsksToBeSkippedIsPassedOver) {
  DialogoComAbas d;
  // Added before the navigators exist and given none of its own: it only has to be landed on.
  d.abas->AddPage(new wxPanel(d.abas, 3002), "Tres");
  Navegadores n(d);
  // Only the question about taking the focus is answered 1. Any other message gets 0, so the page
  // does not refuse to be left.
  n.janelas.SetResposta(d.paginas[1], [](UINT m, WPARAM, LPARAM) -> LRESULT {
    return m == CVQEnter::WM_VQENTER_PODE_SETAR_FOCO_TAB ? 1 : 0;
  });
  DialogoComAbas::Tecla(d.campos[0][0], WXK_PAGEDOWN, false, true);
  // The switch steps from 0 to 1, is asked to skip it, and goes on to 2.
  EXPECT_EQ(d.abas->GetSelection(), 2);
}

TEST(CVQEnterWx, WithoutTheEnterSettingEnterIsTheDialogs) {
  DialogoComAbas d;
  Navegadores n(d);
  n.enter[0]->SetTrataEnter(false);
  d.campos[0][0]->SetFocus();
  Processa();
  DialogoComAbas::Tecla(d.campos[0][0], WXK_RETURN);
  EXPECT_EQ(d.abas->GetSelection(), 0);
  // What the dialog does with Enter is left open; the check is only that the focus did not move to
  // the next field.
  EXPECT_NE(n.janelas.Foco(), JanelaComoHwnd(d.campos[0][1]));
}

}  // namespace
