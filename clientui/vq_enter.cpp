/*
 * Turns a key press into a focus move, a button click or a page switch. FiltraTecla sorts the key:
 * on a tab page, Ctrl with a page key goes straight to TrocaPagina, while Enter, or Tab acting as
 * Enter, gets there only when the move would pass the first or last control. TrocaPagina then
 * picks MudaPagina to switch inside the tab control or FocaNoPai to leave it. Inicializa has to
 * run first, as it sets the dialog and whether it is a page.
 */
#include "clientui/vq_enter.h"

#include <algorithm>

#include "platform/window_messages.h"

const UINT CVQEnter::WM_VQENTER_EH_ULTIMA_TAB = RegisterWindowMessageA("CVQEnter::WM_VQENTER_EH_ULTIMA_TAB");
const UINT CVQEnter::WM_VQENTER_PODE_SETAR_FOCO_TAB =
    RegisterWindowMessageA("CVQEnter::WM_VQENTER_PODE_SETAR_FOCO_TAB");

namespace {

bool EhCaixaMarcavel(LONG lEstilo) {
  // The low 16 bits are compared whole, so an extra flag matters: BS_AUTOCHECKBOX | BS_LEFTTEXT is
  // 0x23, matches no case, and Enter clicks that box.
  switch (lEstilo & 0xFFFF) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CVQEnter::Inicializa(HWND dialogo) {
  m_hDialogo = dialogo;
  if (!m_bPrimeiroFixo) m_hPrimeiro = m_janelas.ProximoItemTab(dialogo, nullptr, false);
  HWND pai = dialogo ? m_janelas.Pai(dialogo) : nullptr;
  m_bPagina = pai != nullptr && m_janelas.EhControleAbas(pai);
}

void CVQEnter::SetPrimeiroItem(HWND janela) {
  m_bPrimeiroFixo = janela != nullptr;
  m_hPrimeiro = janela ? janela : (m_hDialogo ? m_janelas.ProximoItemTab(m_hDialogo, nullptr, false) : nullptr);
}

HWND CVQEnter::PrimeiroControle() {
  // Unless an item was fixed, the first control is looked up again at each use, so controls shown
  // or hidden meanwhile count.
  if (!m_bPrimeiroFixo) m_hPrimeiro = m_janelas.ProximoItemTab(m_hDialogo, nullptr, false);
  return m_hPrimeiro;
}

bool CVQEnter::FiltraTecla(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return true;
  const int iTecla = static_cast<int>(msg.wParam);
  if (!m_bTrataEnter && iTecla != VK_TAB && iTecla != VK_PRIOR && iTecla != VK_NEXT) return true;

  const bool bShift = m_janelas.TeclaPressionada(VK_SHIFT);
  const bool bCtrl = m_janelas.TeclaPressionada(VK_CONTROL);

  if (m_bPagina && bCtrl) {
    // TrocaPagina answers true when it used the key, the reverse of this function's answer.
    if (iTecla == VK_NEXT) return !TrocaPagina(false, true, false);
    if (iTecla == VK_PRIOR) return !TrocaPagina(true, true, false);
    if (iTecla == VK_TAB) return !TrocaPagina(bShift, true, TabEhUnicoItem(bShift));
  }

  const bool bTabComoEnter = iTecla == VK_TAB && m_bTabComoEnter;
  if (iTecla != VK_RETURN && !bTabComoEnter) return true;

  HWND foco = m_janelas.Foco();
  if (!foco) return true;

  if (iTecla == VK_RETURN) {
    const int iId = m_janelas.IdControle(foco);
    // Tested before the button branch, so an excluded button is not clicked either.
    if (std::find(m_excecoes.begin(), m_excecoes.end(), iId) != m_excecoes.end()) return true;
    std::string classe = m_janelas.NomeClasse(foco);
    if (classe.size() > 23) classe.resize(23);  // read into 24 characters
    if (classe == "Button" && !EhCaixaMarcavel(m_janelas.Estilo(foco))) {
      m_janelas.PostaMensagem(foco, BM_CLICK, 0, 0);
      return false;
    }
  }

  HWND primeiro = PrimeiroControle();
  HWND proximo = m_janelas.ProximoItemTab(m_hDialogo, foco, bShift);
  if (!proximo) return false;
  // Arriving at the first item while going forwards means the tab order wrapped. Outside a tab
  // page TrocaPagina answers false, and the dialog gets the key.
  if (proximo == primeiro && !bShift) return !TrocaPagina(false, false, TabEhUnicoItem(false));
  if (foco == primeiro && bShift) return !TrocaPagina(true, false, TabEhUnicoItem(true));
  if (bTabComoEnter) return true;
  FocaControle(proximo);
  return false;
}

bool CVQEnter::TabEhUnicoItem(bool bAnterior) {
  HWND abas = m_hDialogo ? m_janelas.Pai(m_hDialogo) : nullptr;
  if (!abas) return false;
  HWND avo = m_janelas.Pai(abas);
  if (!avo) return false;
  // Alone in its parent, the tab control is its own neighbour in the wrapping tab order.
  return m_janelas.ProximoItemTab(avo, abas, bAnterior) == abas;
}

bool CVQEnter::TrocaPagina(bool bAnterior, bool bExplicito, bool bExterno) {
  if (!m_bPagina || !m_hDialogo) return false;
  HWND abas = m_janelas.Pai(m_hDialogo);
  if (!abas) return false;
  const int iAtual = m_janelas.PaginaAtual(abas);
  const int iQuantidade = m_janelas.QuantidadePaginas(abas);
  if (bAnterior) {
    if (bExplicito || iAtual != 0)
      MudaPagina(abas, iAtual, true, bExplicito);
    else
      FocaNoPai(abas, true);
  } else {
    if (bExplicito || iAtual != iQuantidade - 1)
      MudaPagina(abas, iAtual, false, bExplicito);
    else
      FocaNoPai(abas, false);
  }
  // With a single page, wrapping gives (0 + 1) % 1 = 0: the selection stays, and the outer tab
  // control gets its turn.
  if (m_janelas.PaginaAtual(abas) == iAtual && bExterno) TrocaPaginaExterna(abas, bAnterior);
  return true;
}

void CVQEnter::MudaPagina(HWND abas, int iPagina, bool bAnterior, bool bVolta) {
  MudaPagina(abas, iPagina, bAnterior, bVolta, m_janelas.QuantidadePaginas(abas), iPagina);
}

// iRestantes bounds the pages a switch may pass over, so that a tab control whose
// every page asks to be skipped ends on the page the switch began on (iOrigem).
void CVQEnter::MudaPagina(HWND abas, int iPagina, bool bAnterior, bool bVolta, int iRestantes, int iOrigem) {
  const int iQuantidade = m_janelas.QuantidadePaginas(abas);
  if (iQuantidade <= 0) return;
  int iAlvo = bAnterior ? iPagina - 1 : iPagina + 1;
  // Adding the count first keeps a step back from page 0 in range: with three pages, (-1 + 3) % 3
  // = 2.
  if (bVolta) iAlvo = (iAlvo + iQuantidade) % iQuantidade;

  HWND atual = m_janelas.JanelaDaPagina(abas, iPagina);
  // Asked before anything is hidden or selected, so a nonzero answer leaves the page as it was.
  if (atual && m_janelas.EnviaMensagem(atual, WM_VQENTER_EH_ULTIMA_TAB, 0, 0) != 0) return;
  if (iAlvo == iQuantidade) return;

  if (atual) m_janelas.Mostra(atual, false);
  if (iAlvo >= 0) m_janelas.SelecionaPagina(abas, iAlvo);
  const int iSelecionada = m_janelas.PaginaAtual(abas);
  if (iSelecionada == iPagina && !bVolta) {
    if (atual) m_janelas.Mostra(atual, true);
    FocaNoPai(abas, bAnterior);
    return;
  }

  HWND nova = m_janelas.JanelaDaPagina(abas, iSelecionada);
  if (nova && m_janelas.EnviaMensagem(nova, WM_VQENTER_PODE_SETAR_FOCO_TAB, 0, 0) != 0) {
    if (iRestantes > 1) {
      // The skipped page becomes the new start. If all three pages ask to be skipped, a switch
      // from 0 tries 1, 2 and 0, then the bound is used up.
      MudaPagina(abas, iSelecionada, bAnterior, bVolta, iRestantes - 1, iOrigem);
    } else {
      m_janelas.SelecionaPagina(abas, iOrigem);
      if (HWND origem = m_janelas.JanelaDaPagina(abas, iOrigem)) m_janelas.Mostra(origem, true);
    }
    return;
  }

  if (nova) m_janelas.Mostra(nova, true);
  if (m_bFocaPrimeiro) {
    HWND primeiro = nova ? m_janelas.ProximoItemTab(nova, nullptr, false) : nullptr;
    // One step back from the first control wraps to the last.
    if (primeiro && bAnterior) primeiro = m_janelas.ProximoItemTab(nova, primeiro, true);
    if (primeiro) FocaControle(primeiro);
  } else if (m_funcaoPagina) {
    m_funcaoPagina(m_hDialogo, bAnterior);
  } else {
    m_janelas.EnviaMensagem(m_hDialogo, m_iMensagemPagina, bAnterior ? 1 : 0, 0);
  }
}

void CVQEnter::FocaNoPai(HWND abas, bool bAnterior) {
  HWND pai = m_janelas.Pai(abas);
  if (!pai) return;
  HWND proximo = m_janelas.ProximoItemTab(pai, abas, bAnterior);
  if (proximo) FocaControle(proximo);
}

void CVQEnter::TrocaPaginaExterna(HWND abas, bool bAnterior) {
  HWND pagina = m_janelas.Pai(abas);
  HWND externa = pagina ? m_janelas.Pai(pagina) : nullptr;
  if (!externa || m_janelas.NomeClasse(externa).find("TabControl") == std::string::npos) return;
  MudaPagina(externa, m_janelas.PaginaAtual(externa), bAnterior, false);
}

void CVQEnter::FocaControle(HWND janela) {
  HWND pai = m_janelas.Pai(janela);
  if (!pai) return;
  // TRUE in lParam says that wParam is a window handle, not a direction.
  m_janelas.EnviaMensagem(pai, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(janela), TRUE);
}
