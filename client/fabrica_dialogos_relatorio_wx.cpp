#include "client/fabrica_dialogos_relatorio_wx.h"

#include "client/rel_horizontal_dlg_wx.h"

std::unique_ptr<IDialogoRelatorioContabil> CFabricaDialogosRelatorioWx::CriaContabil(COrcamentoDoc&,
                                                                                     const std::string&,
                                                                                     const REGISTRO_USUARIO&, bool) {
  return nullptr;
}

std::unique_ptr<IDialogoRelatorioGerencial> CFabricaDialogosRelatorioWx::CriaGerencial(
    COrcamentoDoc&, const REGISTRO_USUARIO&, const DADOS_DIALOGO_GERENCIAL&) {
  return nullptr;
}

std::unique_ptr<IDialogoRelatorioOperacional> CFabricaDialogosRelatorioWx::CriaOperacional(
    const REGISTRO_USUARIO& regUsuario, const DADOS_DIALOGO_OPERACIONAL& dados) {
  auto dialogo = std::make_unique<CRelHorizontalDlgWx>(m_perfil);
  dialogo->Logica().SetTitulo(dados.strTitulo);
  dialogo->Logica().SetDados(dados.strEmpresa, dados.strModelo, dados.strRelatorio, regUsuario);
  return dialogo;
}
