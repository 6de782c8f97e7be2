// CRelHorizontalDlg: the month range of the four operational reports (dialog 144,
// "Vorevovav Horizontal", its caption set by the command), without its window:
// the two date edits 1092 ("Inicial:") and 1114 ("Final:") in month format, the
// configuration-file button 1122, OK and Cancel. The months last confirmed are kept
// in the profile section "RelHorizontal" for all four commands. In export mode the
// edits take the configuration's "Data Inicial" and "Data Final" and the dialog
// confirms itself. CRelHorizontalDlg_wx (rel_horizontal_dlg_wx.h) is its view.
//
// REQUIRES: the profile outlives the object; user-interface thread.
#pragma once

#include <string>

#include "client/servicos_familia.h"
#include "clientui/perfil_aplicacao.h"
#include "family/controls/vq_edit_data.h"
#include "family/controls/vqae.h"

inline constexpr int IDD_REL_HORIZONTAL = 144;
inline constexpr int IDC_DATA_INICIAL = 1092;
inline constexpr int IDC_DATA_FINAL = 1114;
inline constexpr int IDC_GERA_CONFIGURACAO = 1122;

class CRelHorizontalDlg {
 public:
  explicit CRelHorizontalDlg(CPerfilAplicacao& perfil) : m_perfil(perfil) {}

  void SetTitulo(const std::string& titulo) { m_strTitulo = titulo; }
  void SetDados(const std::string& empresa, const std::string& modelo, const std::string& relatorio,
                const REGISTRO_USUARIO& regUsuario);

  // Fills the edits; true when the dialog is to confirm itself at once (export).
  bool OnInitDialog();
  // True: the dialog closes with IDOK. False: a message was shown, the focus went
  // to the offending edit and the dialog stays.
  bool OnOK();
  // Fills the configuration generator; 1.
  LRESULT OnGenerateCfgFile(VQAE::CCfgFileGenerator& gerador) const;

  // The caption the window shows ("Vorevovav Horizontal" until the command sets one).
  std::string Caption() const { return m_strTitulo.empty() ? "Vorevovav Horizontal" : m_strTitulo; }
  CVQEditData& Edit(int id) { return id == IDC_DATA_FINAL ? m_edFinal : m_edInicial; }
  int Foco() const { return m_iFoco; }
  void GetPeriodo(USHORT* piMesAnoInicial, USHORT* piMesAnoFinal) const;

 private:
  CPerfilAplicacao& m_perfil;
  std::string m_strTitulo;
  std::string m_strEmpresa;
  std::string m_strModelo;
  std::string m_strRelatorio;
  REGISTRO_USUARIO m_RegUsuario{};
  USHORT m_iMesAnoInicial = 0;
  USHORT m_iMesAnoFinal = 0;
  CVQEditData m_edInicial;
  CVQEditData m_edFinal;
  int m_iFoco = IDC_DATA_INICIAL;
};
