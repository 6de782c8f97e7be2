// The accounting and managerial report dialogs as the report commands drive them
// (IDialogoRelatorioContabil, IDialogoRelatorioGerencial): each owns its logic, set
// up as the command's row says, and shows its window at every DoModal. In export
// mode the logic reads the run's configuration and confirms itself.
// REQUIRES: the document and the profile outlive the dialog; user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <memory>

#include "client/dialogos_relatorio.h"
#include "client/inversao_tab_dlg.h"
#include "client/rel_contabil_dlg.h"

class CDialogoContabilWx : public IDialogoRelatorioContabil {
 public:
  CDialogoContabilWx(COrcamentoDoc& doc, CPerfilAplicacao& perfil, const std::string& strModelo,
                     const REGISTRO_USUARIO& regUsuario, bool bHorizontal);
  INT_PTR DoModal() override;
  int GetTipoOrcamento() const override { return m_logica.m_iTipoOrcamento; }
  _OR_FILTRO_CONTABILPS& Filtro() override { return m_logica.m_Filtro; }
  CRelContabilDlg& Logica() { return m_logica; }

 private:
  CRelContabilDlg m_logica;
};

class CDialogoGerencialWx : public IDialogoRelatorioGerencial {
 public:
  CDialogoGerencialWx(COrcamentoDoc& doc, CPerfilAplicacao& perfil, const REGISTRO_USUARIO& regUsuario,
                      const DADOS_DIALOGO_GERENCIAL& dados);
  INT_PTR DoModal() override;
  int GetTipoOrcamento() const override { return m_logica.TipoOrcamento(); }
  _OR_FILTRO_GERENCIALPS& Filtro() override { return m_logica.m_Filtro; }
  CInversaoTabDlg& Logica() { return m_logica; }

 private:
  CInversaoTabDlg m_logica;
};
