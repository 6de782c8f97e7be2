// CInversaoTabDlg: the managerial report dialog. Two pages, "Contas"
// (CRelGerencialDlg) and "Detalhes" (CInversaoDlgTab2), fill its filter; on OK it
// checks the periods, the relationship, the accounts and the inversion mask and
// completes the _OR_FILTRO_GERENCIALPS that the report command hands to VEKSRV.
// In export mode the pages read their keys and the dialog presses OK by itself.
//
// The dialog lives for the whole report command; each opening makes a new "Contas"
// page and opens the details page again, and the filter starts from the stored one.
// REQUIRES: as its pages (COM on the thread; document and profile outlive it).
#pragma once

#include <memory>
#include <string>

#include "client/inversao_dlg_tab2.h"
#include "client/rel_gerencial_dlg.h"

namespace tab_gerencial {
inline constexpr int kTab = 1033;
inline constexpr int kGeraConfiguracao = 1109;
inline constexpr int kPaginaContas = 0;
inline constexpr int kPaginaDetalhes = 1;
}  // namespace tab_gerencial

class CInversaoTabDlg : public CDialogoLogico, public ITabGerencial, public ITabContas {
 public:
  CInversaoTabDlg();

  // Set by the command before the dialog is shown.
  COrcamentoDoc* m_pDoc = nullptr;
  int m_bMensalHorizontal = 0;
  int m_bOrcado = 0;
  BYTE m_bHorizontal = 0;
  std::string m_strTitulo;
  std::string m_strRelatorio;
  std::string m_strModelo;
  REGISTRO_USUARIO m_RegUsuario = {};
  CPerfilAplicacao* m_pPerfil = nullptr;
  const ILeitorExportacao* m_pExportacao = nullptr;
  std::function<bool(MultiploRelacionamento&)> m_mostraMultiplos;

  _OR_FILTRO_GERENCIALPS m_Filtro{};
  std::unique_ptr<CRelGerencialDlg> m_pContas;
  std::unique_ptr<CInversaoDlgTab2> m_pDetalhes;
  std::string m_strMascaraInvertida;

  BOOL OnInitDialog();
  void OnSelchangeTab(int pagina);
  int Pagina() const { return m_iPagina; }
  void OnOK() override;
  void OnCancel() override { EndDialog(kIdCancelar); }
  // Writes both pages' keys; 0 when a page's data exchange failed.
  BOOL OnGenerateCfgFile(IGravadorExportacao& gravador);

  // The budget kind of the "Contas" page (1 selects InicializaEx).
  int TipoOrcamento() const override { return m_pContas ? m_pContas->m_iTipoOrcamento : -1; }
  _OR_FILTRO_GERENCIALPS& Filtro() override { return m_Filtro; }
  bool Horizontal() const override { return m_bHorizontal != 0; }
  bool SoOrcado() const override { return m_bOrcado != 0; }
  CInversaoDlgTab2& Detalhes() override { return *m_pDetalhes; }

 private:
  bool Verifica();
  void Completa();
  void MostraAviso(const std::string& texto, int idFoco);

  int m_iPagina = tab_gerencial::kPaginaContas;
};
