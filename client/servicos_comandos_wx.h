// CServicosComandosWx: what the menu's other commands reach, on the family's parts
// and the toolkit: the program starter, MORZel and MORUkSepral, the help viewer,
// the about box, the properties and values dialogs' windows and the wait cursor.
// REQUIRES: user-interface thread; the toolkit runs.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/window.h>

#include <functional>

#include "client/comandos_orcamento.h"

class CServicosComandosWx : public IServicosComandos {
 public:
  // janelaPrincipal gives the program's main window (null before it exists).
  explicit CServicosComandosWx(std::function<wxWindow*()> janelaPrincipal)
      : m_janelaPrincipal(std::move(janelaPrincipal)) {}

  UINT ExecutaModulo(const std::string& comando) override;
  int ExecutaCadastroUsuario(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao) override;
  int ExecutaCadastroEmpresa(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao) override;
  int FiliaisAtivas2(filiais_ativas_info_t* pInfo) override;
  HWND JanelaPrincipal() override;
  void ChamaHtmlHelp(HWND pDono, const std::string& arquivo, UINT iComando, std::uintptr_t dados) override;
  void VQAboutBox(const std::string& titulo, const std::string& modulo, UINT iIcone) override;
  int DoModal(CValoresOrcadosDlg& dlg) override;
  int DoModal(CPropriedadesDlg& dlg) override;
  void IniciaEspera() override { wxBeginBusyCursor(); }
  void TerminaEspera() override { wxEndBusyCursor(); }

 private:
  std::function<wxWindow*()> m_janelaPrincipal;
};
