// CRelHorizontalDlgWx: the window of the operational reports' dialog (144): group
// "Período do orçamento" with the edits 1092 and 1114, the configuration-file
// button 1122, OK and Cancelar, over CRelHorizontalDlg. As the report commands
// drive it (IDialogoRelatorioOperacional), each DoModal shows the window anew with
// the options kept in the logic. In export mode the dialog confirms itself; when
// the logic refuses the configuration's values it ends with Cancel instead of
// waiting for someone.
// REQUIRES: the toolkit runs; the profile outlives the object.
#pragma once

#include <functional>

#include "client/dialogos_relatorio.h"
#include "client/rel_horizontal_dlg.h"

class wxDialog;

class CRelHorizontalDlgWx : public IDialogoRelatorioOperacional {
 public:
  explicit CRelHorizontalDlgWx(CPerfilAplicacao& perfil) : m_logica(perfil) {}

  CRelHorizontalDlg& Logica() { return m_logica; }
  INT_PTR DoModal() override;
  void GetPeriodo(USHORT* piMesAnoInicial, USHORT* piMesAnoFinal) const override {
    m_logica.GetPeriodo(piMesAnoInicial, piMesAnoFinal);
  }

  // For window tests: called with the dialog once it is shown.
  static void DefineAoMostrar(std::function<void(wxDialog&)> aoMostrar);

 private:
  CRelHorizontalDlg m_logica;
};

inline constexpr const char* kNomeDialogoRelHorizontal = "RelHorizontalDlg";
