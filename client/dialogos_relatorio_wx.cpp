/*
 * Copies a report command's parameters into the dialog's logic object once, at construction, and
 * then runs a window over that object. Since the logic outlives each window, a second DoModal
 * works on the object the first one left, and the command reads the filter from that same object.
 */
#include "client/dialogos_relatorio_wx.h"

#include "client/exportacao_vqae.h"
#include "client/inversao_tab_dlg_wx.h"
#include "client/rel_contabil_dlg_wx.h"

CDialogoContabilWx::CDialogoContabilWx(COrcamentoDoc& doc, CPerfilAplicacao& perfil, const std::string& strModelo,
                                       const REGISTRO_USUARIO& regUsuario, bool bHorizontal) {
  m_logica.m_pDoc = &doc;
  m_logica.m_pPerfil = &perfil;
  m_logica.m_strModelo = strModelo;
  m_logica.m_RegUsuario = regUsuario;
  m_logica.m_bHorizontal = bHorizontal ? 1 : 0;
  m_logica.m_pExportacao = LeitorDaExportacao();
}

INT_PTR CDialogoContabilWx::DoModal() {
  CRelContabilDlgWx janela(nullptr, m_logica);
  // An end other than wxID_OK counts as a cancel.
  return janela.Executa() == wxID_OK ? IDOK : IDCANCEL;
}

CDialogoGerencialWx::CDialogoGerencialWx(COrcamentoDoc& doc, CPerfilAplicacao& perfil,
                                         const REGISTRO_USUARIO& regUsuario, const DADOS_DIALOGO_GERENCIAL& dados) {
  m_logica.m_pDoc = &doc;
  m_logica.m_pPerfil = &perfil;
  m_logica.m_strModelo = dados.strModelo;
  m_logica.m_strRelatorio = dados.strRelatorio;
  m_logica.m_strTitulo = dados.strTitulo;
  m_logica.m_RegUsuario = regUsuario;
  // The three modes become two flags and a setting of the details page: kOrcado gives false, true
  // and 0, while kAcumulado gives false, false and 1.
  m_logica.m_bMensalHorizontal = dados.modo == ModoGerencial::kMensalHorizontal;
  m_logica.m_bOrcado = dados.modo == ModoGerencial::kOrcado;
  m_logica.m_bHorizontal = dados.bHorizontal ? 1 : 0;
  m_logica.m_pDetalhes->SetAcumulado(dados.modo == ModoGerencial::kAcumulado ? 1 : 0);
  m_logica.m_pExportacao = LeitorDaExportacao();
}

INT_PTR CDialogoGerencialWx::DoModal() {
  CInversaoTabDlgWx janela(nullptr, m_logica);
  return janela.Executa() == wxID_OK ? IDOK : IDCANCEL;
}
