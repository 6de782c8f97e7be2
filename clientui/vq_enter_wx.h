// The keyboard navigator on the toolkit's windows: CJanelasEnterWx answers what
// CVQEnter asks of the windows as the platform's dialog manager would (a window's
// handle is its toolkit window; buttons, check boxes and radio buttons are of the
// class "Button" with their styles, edits "Edit", tab controls "SysTabControl32";
// the tab order is the children's order, not entering tab controls), and
// CVQEnterWx hands a dialog's key presses to the navigator before the dialog sees
// them. Pages answer the registered messages through handlers set here; a page
// without one answers 0.
// REQUIRES: the windows outlive the objects; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/event.h>
#include <wx/window.h>

#include <functional>
#include <map>

#include "clientui/vq_enter.h"

HWND JanelaComoHwnd(wxWindow* janela);
wxWindow* HwndComoJanela(HWND h);

class CJanelasEnterWx : public IJanelasEnter {
 public:
  using Resposta = std::function<LRESULT(UINT mensagem, WPARAM w, LPARAM l)>;
  // What a window answers to the messages sent to it (page queries, page message).
  void SetResposta(wxWindow* janela, Resposta resposta) { m_respostas[janela] = std::move(resposta); }

  // The key press being filtered: its window and modifiers.
  void SetTeclaAtual(wxWindow* foco, bool bShift, bool bCtrl);

  HWND Foco() override;
  HWND Pai(HWND janela) override;
  int IdControle(HWND janela) override;
  std::string NomeClasse(HWND janela) override;
  LONG Estilo(HWND janela) override;
  bool EhControleAbas(HWND janela) override;
  HWND ProximoItemTab(HWND dialogo, HWND controle, bool bAnterior) override;
  bool TeclaPressionada(int iTecla) override;
  void PostaMensagem(HWND janela, UINT mensagem, WPARAM w, LPARAM l) override;
  LRESULT EnviaMensagem(HWND janela, UINT mensagem, WPARAM w, LPARAM l) override;
  int PaginaAtual(HWND abas) override;
  int QuantidadePaginas(HWND abas) override;
  int SelecionaPagina(HWND abas, int iPagina) override;
  HWND JanelaDaPagina(HWND abas, int iPagina) override;
  void Mostra(HWND janela, bool bMostra) override;

 private:
  std::map<wxWindow*, Resposta> m_respostas;
  wxWindow* m_pFoco = nullptr;
  bool m_bShift = false, m_bCtrl = false;
};

class CVQEnterWx {
 public:
  // From now on the dialog's key presses go to the navigator first.
  CVQEnterWx(wxWindow* dialogo, CVQEnter& enter, CJanelasEnterWx& janelas);
  ~CVQEnterWx();
  CVQEnterWx(const CVQEnterWx&) = delete;
  CVQEnterWx& operator=(const CVQEnterWx&) = delete;

 private:
  void OnTecla(wxKeyEvent& evento);

  wxWindow* m_pDialogo;
  CVQEnter& m_enter;
  CJanelasEnterWx& m_janelas;
};
