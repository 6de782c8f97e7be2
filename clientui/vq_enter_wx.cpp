/*
 * Lets a keyboard navigator that speaks in window handles and messages work on toolkit windows.
 * OnTecla receives a key press, stores its window and modifiers in the CJanelasEnterWx adapter,
 * then hands CVQEnter a WM_KEYDOWN message. The adapter answers questions about focus, class,
 * style, tab order and pages from the live controls. The stored focus is shared between these
 * steps, and EnviaMensagem updates it when it moves the focus. Handles are toolkit pointers in
 * disguise, so methods that do not test for null need a live window.
 */
#include "clientui/vq_enter_wx.h"

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <vector>

namespace {

// These controls take one place in the tab order as a whole; Coleta never descends into their
// children.
bool EhFolha(wxWindow* w) {
  return dynamic_cast<wxBookCtrlBase*>(w) || dynamic_cast<wxGrid*>(w) || dynamic_cast<wxListCtrl*>(w);
}

// The controls under `w` in tab order, as the dialog manager walks them.
void Coleta(wxWindow* w, std::vector<wxWindow*>& itens) {
  for (wxWindow* filho : w->GetChildren()) {
    // A hidden container is skipped with everything in it, and a child dialog has a tab order of
    // its own.
    if (filho->IsTopLevel() || !filho->IsShown()) continue;
    if (EhFolha(filho)) {
      if (filho->IsEnabled()) itens.push_back(filho);
    } else if (!filho->GetChildren().empty() &&
               (dynamic_cast<wxPanel*>(filho) || dynamic_cast<wxStaticBox*>(filho))) {
      // The container itself is not listed, only its children. IsEnabled also reports false under
      // a disabled parent, so a disabled panel contributes nothing.
      Coleta(filho, itens);
    } else if (filho->IsEnabled() && filho->AcceptsFocusFromKeyboard()) {
      itens.push_back(filho);
    }
  }
}

// Letters, digits and Escape have the same value in both sets and pass unchanged; the page keys
// and keypad Enter do not, so they need mapping.
int Tecla(int codigo) {
  switch (codigo) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      return VK_RETURN;
    case WXK_TAB:
      return VK_TAB;
    case WXK_PAGEUP:
      return VK_PRIOR;
    case WXK_PAGEDOWN:
      return VK_NEXT;
    default:
      return codigo;
  }
}

}  // namespace

// The handle is the pointer itself, not a native window handle, so only HwndComoJanela can turn it
// back; a platform function must not receive it.
HWND JanelaComoHwnd(wxWindow* janela) { return reinterpret_cast<HWND>(janela); }
wxWindow* HwndComoJanela(HWND h) { return reinterpret_cast<wxWindow*>(h); }

// A null foco makes Foco fall back on the toolkit's current focus.
void CJanelasEnterWx::SetTeclaAtual(wxWindow* foco, bool bShift, bool bCtrl) {
  m_pFoco = foco;
  m_bShift = bShift;
  m_bCtrl = bCtrl;
}

// The window of the key press being handled (where the focus is for it), or the
// control the navigator moved the focus to since.
HWND CJanelasEnterWx::Foco() { return JanelaComoHwnd(m_pFoco ? m_pFoco : wxWindow::FindFocus()); }

// Null gives null, so a caller can climb from parent to parent without testing each step.
HWND CJanelasEnterWx::Pai(HWND janela) {
  wxWindow* w = HwndComoJanela(janela);
  return w ? JanelaComoHwnd(w->GetParent()) : nullptr;
}

int CJanelasEnterWx::IdControle(HWND janela) { return HwndComoJanela(janela)->GetId(); }

// Needs a non-null window. Four kinds of control share the name "Button"; Estilo tells them apart.
std::string CJanelasEnterWx::NomeClasse(HWND janela) {
  wxWindow* w = HwndComoJanela(janela);
  if (dynamic_cast<wxButton*>(w) || dynamic_cast<wxCheckBox*>(w) || dynamic_cast<wxRadioButton*>(w) ||
      dynamic_cast<wxStaticBox*>(w))
    return "Button";
  if (dynamic_cast<wxTextCtrl*>(w)) return "Edit";
  if (dynamic_cast<wxBookCtrlBase*>(w)) return "SysTabControl32";
  if (dynamic_cast<wxComboBox*>(w)) return "ComboBox";
  if (dynamic_cast<wxListCtrl*>(w)) return "SysListView32";
  if (dynamic_cast<wxGrid*>(w)) return "GXWND";
  // A panel counts as a dialog only when its direct parent is a tab control, that is, when it is a
  // page; any other panel keeps its toolkit class name.
  if (dynamic_cast<wxDialog*>(w) || (dynamic_cast<wxPanel*>(w) && EhControleAbas(Pai(janela)))) return "#32770";
  return wxString(w->GetClassInfo()->GetClassName()).utf8_string();
}

LONG CJanelasEnterWx::Estilo(HWND janela) {
  wxWindow* w = HwndComoJanela(janela);
  if (auto* b = dynamic_cast<wxButton*>(w)) {
    auto* tlw = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(b));
    // Worked out at each call, so a change of the dialog's default button shows at once.
    return tlw && tlw->GetDefaultItem() == b ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  }
  if (auto* c = dynamic_cast<wxCheckBox*>(w)) {
    LONG estilo = c->Is3State() ? BS_AUTO3STATE : BS_AUTOCHECKBOX;
    if (c->HasFlag(wxALIGN_RIGHT)) estilo |= BS_LEFTTEXT;
    return estilo;
  }
  if (dynamic_cast<wxRadioButton*>(w)) return BS_AUTORADIOBUTTON;
  if (dynamic_cast<wxStaticBox*>(w)) return BS_GROUPBOX;
  return 0;
}

bool CJanelasEnterWx::EhControleAbas(HWND janela) {
  return janela && dynamic_cast<wxBookCtrlBase*>(HwndComoJanela(janela)) != nullptr;
}

// Returns null when there is nothing to tab to, when dialogo is itself a tab control, or when
// controle is not in the list, as with a control inside a tab page. A null controle asks for the
// first item, or the last when going backwards.
HWND CJanelasEnterWx::ProximoItemTab(HWND dialogo, HWND controle, bool bAnterior) {
  std::vector<wxWindow*> itens;
  if (wxWindow* d = HwndComoJanela(dialogo); d && !EhControleAbas(dialogo)) Coleta(d, itens);
  if (itens.empty()) return nullptr;
  if (!controle) return JanelaComoHwnd(bAnterior ? itens.back() : itens.front());
  auto it = std::find(itens.begin(), itens.end(), HwndComoJanela(controle));
  if (it == itens.end()) return nullptr;
  const std::size_t i = static_cast<std::size_t>(it - itens.begin()), n = itens.size();
  // Wraps at both ends: with n = 3, going back from 0 gives (0 + 3 - 1) % 3 = 2 and going on from
  // 2 gives 0. Adding n first keeps the unsigned index from dropping below zero.
  return JanelaComoHwnd(itens[bAnterior ? (i + n - 1) % n : (i + 1) % n]);
}

// Answers from the modifiers stored with the key press, not from the live keyboard; every other
// key counts as released.
bool CJanelasEnterWx::TeclaPressionada(int iTecla) {
  if (iTecla == VK_SHIFT) return m_bShift;
  if (iTecla == VK_CONTROL) return m_bCtrl;
  return false;
}

void CJanelasEnterWx::PostaMensagem(HWND janela, UINT mensagem, WPARAM, LPARAM) {
  if (mensagem != BM_CLICK) return;
  wxWindow* w = HwndComoJanela(janela);
  // After the key press, as a posted click is.
  w->CallAfter([w] {
    if (auto* c = dynamic_cast<wxCheckBox*>(w)) {
      // SetValue changes the box without raising an event, so the event is built by hand for the
      // dialog's handlers to run.
      c->SetValue(!c->GetValue());
      wxCommandEvent evento(wxEVT_CHECKBOX, c->GetId());
      evento.SetEventObject(c);
      // IsChecked on the event reads this integer, so it must hold the new value.
      evento.SetInt(c->GetValue() ? 1 : 0);
      c->GetEventHandler()->ProcessEvent(evento);
      return;
    }
    wxCommandEvent evento(wxEVT_BUTTON, w->GetId());
    evento.SetEventObject(w);
    w->GetEventHandler()->ProcessEvent(evento);
  });
}

LRESULT CJanelasEnterWx::EnviaMensagem(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
  // A nonzero l means that w carries the handle of the control to focus. With l zero the message
  // goes on to the registered handlers.
  if (mensagem == WM_NEXTDLGCTL && l) {
    if (wxWindow* alvo = HwndComoJanela(reinterpret_cast<HWND>(w))) {
      alvo->SetFocus();
      // Keeps Foco right for the rest of this key press, since it prefers the stored window to the
      // real focus.
      m_pFoco = alvo;
    }
    return 0;
  }
  auto it = m_respostas.find(HwndComoJanela(janela));
  return it == m_respostas.end() ? 0 : it->second(mensagem, w, l);
}

// The cast is unchecked: abas must have passed EhControleAbas. Without a selected page the result
// is -1, which JanelaDaPagina turns into null.
int CJanelasEnterWx::PaginaAtual(HWND abas) {
  return static_cast<wxBookCtrlBase*>(HwndComoJanela(abas))->GetSelection();
}

int CJanelasEnterWx::QuantidadePaginas(HWND abas) {
  return static_cast<int>(static_cast<wxBookCtrlBase*>(HwndComoJanela(abas))->GetPageCount());
}

int CJanelasEnterWx::SelecionaPagina(HWND abas, int iPagina) {
  auto* livro = static_cast<wxBookCtrlBase*>(HwndComoJanela(abas));
  if (iPagina < 0 || static_cast<std::size_t>(iPagina) >= livro->GetPageCount()) return -1;
  // The toolkit's tab control selects only a page that is shown.
  livro->GetPage(static_cast<std::size_t>(iPagina))->Show();
  // ChangeSelection, unlike SetSelection, sends no page-change events. It returns the page that
  // was selected before.
  return livro->ChangeSelection(static_cast<std::size_t>(iPagina));
}

HWND CJanelasEnterWx::JanelaDaPagina(HWND abas, int iPagina) {
  auto* livro = static_cast<wxBookCtrlBase*>(HwndComoJanela(abas));
  if (iPagina < 0 || static_cast<std::size_t>(iPagina) >= livro->GetPageCount()) return nullptr;
  return JanelaComoHwnd(livro->GetPage(static_cast<std::size_t>(iPagina)));
}

// The toolkit's tab control shows its selected page and hides the others itself.
void CJanelasEnterWx::Mostra(HWND janela, bool bMostra) {
  wxWindow* w = HwndComoJanela(janela);
  // Only hiding is ignored for a page; showing one still goes through.
  if (!bMostra && dynamic_cast<wxBookCtrlBase*>(w->GetParent())) return;
  w->Show(bMostra);
}

CVQEnterWx::CVQEnterWx(wxWindow* dialogo, CVQEnter& enter, CJanelasEnterWx& janelas)
    : m_pDialogo(dialogo), m_enter(enter), m_janelas(janelas) {
  // The toolkit sends this event to the focused window first and passes it up through the parents,
  // so one handler here sees the keys of the dialog's children.
  m_pDialogo->Bind(wxEVT_CHAR_HOOK, &CVQEnterWx::OnTecla, this);
}

// Unbinding touches the dialog, so it must still exist here; afterwards no key can reach a
// destroyed object.
CVQEnterWx::~CVQEnterWx() { m_pDialogo->Unbind(wxEVT_CHAR_HOOK, &CVQEnterWx::OnTecla, this); }

void CVQEnterWx::OnTecla(wxKeyEvent& evento) {
  // Must come before FiltraTecla, so that Foco and TeclaPressionada answer for this key and not
  // the previous one.
  m_janelas.SetTeclaAtual(dynamic_cast<wxWindow*>(evento.GetEventObject()), evento.ShiftDown(),
                          evento.ControlDown());
  MSG msg{JanelaComoHwnd(dynamic_cast<wxWindow*>(evento.GetEventObject())), WM_KEYDOWN,
          static_cast<WPARAM>(Tecla(evento.GetKeyCode())), 0, 0, {0, 0}};
  // True lets the key go on to its normal handling; without Skip the toolkit treats it as
  // consumed.
  if (m_enter.FiltraTecla(msg)) evento.Skip();
}
