// CVQEnter: keyboard navigation between the controls of a dialog and between the
// pages of a tab control. A dialog owns one, attaches it to itself
// (CVQEnter::Inicializa) and hands it each key message before its own processing
// (CVQEnter::FiltraTecla): Enter then moves the focus to the next control, or
// clicks a push button; on a tab page, Ctrl+Tab, Ctrl+PgUp and Ctrl+PgDn change
// pages, and so does moving past the page's last or first control.
//
// The navigator sees the windows through IJanelasEnter, which answers as the
// platform's dialog manager does (tab order, focus, classes, tab controls);
// the toolkit's views give one for real windows (vq_enter_wx.h), tests a model.
// Pages take part through two registered messages, answered 0 by a page that
// does not know them.
//
// REQUIRES: the windows outlive the navigator's use of them; one thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/thread_queue.h"
#include "platform/win_types.h"

inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;

// Button styles (low 16 bits of a "Button" window's style).
inline constexpr LONG BS_PUSHBUTTON = 0x0;
inline constexpr LONG BS_DEFPUSHBUTTON = 0x1;
inline constexpr LONG BS_CHECKBOX = 0x2;
inline constexpr LONG BS_AUTOCHECKBOX = 0x3;
inline constexpr LONG BS_RADIOBUTTON = 0x4;
inline constexpr LONG BS_AUTO3STATE = 0x6;
inline constexpr LONG BS_GROUPBOX = 0x7;
inline constexpr LONG BS_AUTORADIOBUTTON = 0x9;
inline constexpr LONG BS_LEFTTEXT = 0x20;

// The page message's default number.
inline constexpr UINT WM_VQENTER_FOCO_PAGINA = WM_USER + 101;

// The windows as the navigator asks about them.
class IJanelasEnter {
 public:
  virtual ~IJanelasEnter() = default;
  virtual HWND Foco() = 0;
  virtual HWND Pai(HWND janela) = 0;
  virtual int IdControle(HWND janela) = 0;
  // The platform's class name: "Button", "Edit", "SysTabControl32", ...
  virtual std::string NomeClasse(HWND janela) = 0;
  virtual LONG Estilo(HWND janela) = 0;
  // Whether the window is a tab control object of the platform.
  virtual bool EhControleAbas(HWND janela) = 0;
  // The platform's next (or previous) control in the tab order of `dialogo` after
  // `controle` (null: the first one), wrapping around; null when there is none.
  virtual HWND ProximoItemTab(HWND dialogo, HWND controle, bool bAnterior) = 0;
  // Whether a key (VK_SHIFT, VK_CONTROL) is down.
  virtual bool TeclaPressionada(int iTecla) = 0;
  virtual void PostaMensagem(HWND janela, UINT mensagem, WPARAM w, LPARAM l) = 0;
  virtual LRESULT EnviaMensagem(HWND janela, UINT mensagem, WPARAM w, LPARAM l) = 0;
  // Tab control: selected page (-1 none), page count, selection (returns the
  // previous selection, -1 when refused), the page window an item carries, and
  // showing or hiding a window.
  virtual int PaginaAtual(HWND abas) = 0;
  virtual int QuantidadePaginas(HWND abas) = 0;
  virtual int SelecionaPagina(HWND abas, int iPagina) = 0;
  virtual HWND JanelaDaPagina(HWND abas, int iPagina) = 0;
  virtual void Mostra(HWND janela, bool bMostra) = 0;
};

class CVQEnter {
 public:
  // Registered at program start by their full names.
  static const UINT WM_VQENTER_EH_ULTIMA_TAB;
  static const UINT WM_VQENTER_PODE_SETAR_FOCO_TAB;

  using FuncaoPagina = std::function<void(HWND dialogo, bool bAnterior)>;

  explicit CVQEnter(IJanelasEnter& janelas) : m_janelas(janelas) {}

  // Attaches the navigator to the dialog (or tab page) once its window exists.
  void Inicializa(HWND dialogo);
  void SetTrataEnter(bool b) { m_bTrataEnter = b; }
  bool GetTrataEnter() const { return m_bTrataEnter; }
  void SetTabComoEnter(bool b) { m_bTabComoEnter = b; }
  void SetFocaPrimeiroControle(bool b) { m_bFocaPrimeiro = b; }
  void SetFuncaoPagina(FuncaoPagina funcao) { m_funcaoPagina = std::move(funcao); }
  void SetMensagemPagina(UINT mensagem) { m_iMensagemPagina = mensagem; }
  void AdicionaExcecao(int iIdControle) { m_excecoes.push_back(iIdControle); }
  // Null: the dialog's first control in tab order.
  void SetPrimeiroItem(HWND janela);
  HWND GetPrimeiroItem() const { return m_hPrimeiro; }
  bool EhPagina() const { return m_bPagina; }

  // true: the message goes on to the dialog's own processing; false: handled.
  bool FiltraTecla(const MSG& msg);

 private:
  bool TrocaPagina(bool bAnterior, bool bExplicito, bool bExterno);
  void MudaPagina(HWND abas, int iPagina, bool bAnterior, bool bVolta);
  void MudaPagina(HWND abas, int iPagina, bool bAnterior, bool bVolta, int iRestantes, int iOrigem);
  void FocaNoPai(HWND abas, bool bAnterior);
  void TrocaPaginaExterna(HWND abas, bool bAnterior);
  bool TabEhUnicoItem(bool bAnterior);
  void FocaControle(HWND janela);
  HWND PrimeiroControle();

  IJanelasEnter& m_janelas;
  bool m_bFocaPrimeiro = false;
  bool m_bTrataEnter = false;
  bool m_bPagina = false;
  bool m_bTabComoEnter = false;
  HWND m_hDialogo = nullptr;
  HWND m_hPrimeiro = nullptr;
  bool m_bPrimeiroFixo = false;
  FuncaoPagina m_funcaoPagina;
  UINT m_iMensagemPagina = WM_VQENTER_FOCO_PAGINA;
  std::vector<int> m_excecoes;
};
