// CJanelasAjudaWx: the windowing side of the context help on the toolkit. A handle
// is a wxWindow* and counts as a window while it is one of the program's live
// windows; every window belongs to the program's own module. The help books are
// shown in the toolkit's HTML help viewer: a book is a zip archive holding one
// help project (.hhp) with its contents (.hhc), index (.hhk) and pages, under the
// file name the context-help file gives (see family/README.md). One viewer per
// book lives until the program ends, as the platform's help window does.
// REQUIRES: user-interface thread only; Instala before the first help request.
#pragma once

#include "clientui/wx_plataforma.h"

#include <map>
#include <memory>
#include <string>

#include "clientui/ajuda_contexto.h"

class wxHtmlHelpController;

class CJanelasAjudaWx : public IJanelasAjuda {
 public:
  CJanelasAjudaWx();
  ~CJanelasAjudaWx() override;

  // Installs this object as the windowing side of every later help request.
  void Instala() { DefineJanelasAjuda(this); }

  bool EhJanela(HANDLE janela) const override;
  std::string ModuloDaJanela(HANDLE janela) const override;
  std::intptr_t HtmlHelp(HANDLE dono, const std::string& arquivo, UINT comando, std::uintptr_t dados) override;

  // The viewer of a book once it was shown (for tests); null before.
  wxHtmlHelpController* Visualizador(const std::string& arquivo) const;
  // The page the viewer of the book shows now ("" when none).
  std::string PaginaAtual(const std::string& arquivo) const;

 private:
  std::map<std::string, std::unique_ptr<wxHtmlHelpController>> m_visualizadores;
};
