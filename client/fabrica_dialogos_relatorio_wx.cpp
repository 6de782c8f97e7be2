/*
 * Builds the report dialog asked for and returns it as an owning pointer to its interface, so
 * callers need not name a toolkit class. The creators share one piece of state, the application
 * profile, which they pass to each dialog they construct.
 */
#include "client/fabrica_dialogos_relatorio_wx.h"

#include "client/dialogos_relatorio_wx.h"
#include "client/rel_horizontal_dlg_wx.h"

std::unique_ptr<IDialogoRelatorioContabil> CFabricaDialogosRelatorioWx::CriaContabil(COrcamentoDoc& doc,
                                                                                     const std::string& strModelo,
                                                                                     const REGISTRO_USUARIO& regUsuario,
                                                                                     bool bHorizontal) {
  return std::make_unique<CDialogoContabilWx>(doc, m_perfil, strModelo, regUsuario, bHorizontal);
}

std::unique_ptr<IDialogoRelatorioGerencial> CFabricaDialogosRelatorioWx::CriaGerencial(
    COrcamentoDoc& doc, const REGISTRO_USUARIO& regUsuario, const DADOS_DIALOGO_GERENCIAL& dados) {
  return std::make_unique<CDialogoGerencialWx>(doc, m_perfil, regUsuario, dados);
}

std::unique_ptr<IDialogoRelatorioOperacional> CFabricaDialogosRelatorioWx::CriaOperacional(
    const REGISTRO_USUARIO& regUsuario, const DADOS_DIALOGO_OPERACIONAL& dados) {
  // The constructor of this dialog takes the profile alone, so the title and the report data go in
  // through Logica() before the dialog is handed over.
  auto dialogo = std::make_unique<CRelHorizontalDlgWx>(m_perfil);
  dialogo->Logica().SetTitulo(dados.strTitulo);
  dialogo->Logica().SetDados(dados.strEmpresa, dados.strModelo, dados.strRelatorio, regUsuario);
  return dialogo;
}
