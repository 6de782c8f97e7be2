// CFabricaDialogosRelatorioWx: the report dialogs the report commands create, on
// the toolkit: the operational dialog CRelHorizontalDlgWx, the accounting dialog
// CDialogoContabilWx and the managerial dialog CDialogoGerencialWx.
// REQUIRES: the profile outlives the factory.
#pragma once

#include "client/dialogos_relatorio.h"
#include "clientui/perfil_aplicacao.h"

class CFabricaDialogosRelatorioWx : public IFabricaDialogosRelatorio {
 public:
  explicit CFabricaDialogosRelatorioWx(CPerfilAplicacao& perfil) : m_perfil(perfil) {}

  std::unique_ptr<IDialogoRelatorioContabil> CriaContabil(COrcamentoDoc& doc, const std::string& strModelo,
                                                          const REGISTRO_USUARIO& regUsuario,
                                                          bool bHorizontal) override;
  std::unique_ptr<IDialogoRelatorioGerencial> CriaGerencial(COrcamentoDoc& doc, const REGISTRO_USUARIO& regUsuario,
                                                            const DADOS_DIALOGO_GERENCIAL& dados) override;
  std::unique_ptr<IDialogoRelatorioOperacional> CriaOperacional(const REGISTRO_USUARIO& regUsuario,
                                                                const DADOS_DIALOGO_OPERACIONAL& dados) override;

 private:
  CPerfilAplicacao& m_perfil;
};
