/*
 * Forwards the menu's commands to the family's global functions and shows the two dialogs as wx
 * windows. The main window is asked for at each call, so one created later is still found.
 */
#include "client/servicos_comandos_wx.h"

#include <wx/utils.h>

#include "client/propriedades_dlg_wx.h"
#include "client/valores_orcados_dlg_wx.h"
#include "clientui/ajuda_contexto.h"
#include "clientui/executa_modulo.h"
#include "clientui/vq_enter_wx.h"
#include "family/accounting/morzel.h"
#include "family/controls/vq_about_box_wx.h"

// The leading :: picks the global function; without it the method would call itself without end.
UINT CServicosComandosWx::ExecutaModulo(const std::string& comando) { return ::ExecutaModulo(comando); }

int CServicosComandosWx::ExecutaCadastroUsuario(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao) {
  return ::ExecutaCadastroUsuario(pszEmpresa, iUsuario, lNumeroSecao);
}

int CServicosComandosWx::ExecutaCadastroEmpresa(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao) {
  return ::ExecutaCadastroEmpresa(pszEmpresa, iUsuario, lNumeroSecao);
}

int CServicosComandosWx::FiliaisAtivas2(filiais_ativas_info_t* pInfo) { return ::FiliaisAtivas2(pInfo); }

// An empty function would throw when called, so it counts as no window.
HWND CServicosComandosWx::JanelaPrincipal() { return JanelaComoHwnd(m_janelaPrincipal ? m_janelaPrincipal() : nullptr); }

void CServicosComandosWx::ChamaHtmlHelp(HWND pDono, const std::string& arquivo, UINT iComando, std::uintptr_t dados) {
  ::ChamaHtmlHelp(pDono, arquivo, iComando, dados);
}

void CServicosComandosWx::VQAboutBox(const std::string& titulo, const std::string& modulo, UINT iIcone) {
  ::VQAboutBox(titulo, modulo, iIcone, m_janelaPrincipal ? m_janelaPrincipal() : nullptr);
}

// The window lives only for this call, while dlg stays with the caller. The null argument gives it
// no parent.
int CServicosComandosWx::DoModal(CValoresOrcadosDlg& dlg) {
  CValoresOrcadosDlgWx janela(nullptr, dlg);
  return janela.DoModal();
}

int CServicosComandosWx::DoModal(CPropriedadesDlg& dlg) {
  CPropriedadesDlgWx janela(nullptr, dlg);
  return janela.DoModal();
}
