// CPropriedadesData: the "Gerais" page of the properties dialog: the reports' date
// format (radio buttons 1053 two-digit and 1054 four-digit years) and whether the
// report dialog stays on the screen after a report (check box 1113). The page's
// controls are held here by id; its view (propriedades_data_wx.h) mirrors them.
//
// The master record keeps the date format as the server writes it: 4 four-digit
// years, 2 two-digit; the older forms 1 (four) and 0 (two) read the same way, and
// so does any other byte as two-digit years, which is what the reports print for
// it. Enter and Esc typed in the page do not close it.
#pragma once

#include "server/veksrv_records.h"

inline constexpr int IDD_PROPRIEDADES_DATA = 142;
inline constexpr int IDC_DATA_DOIS_DIGITOS = 1053;
inline constexpr int IDC_DATA_QUATRO_DIGITOS = 1054;
inline constexpr int IDC_MANTER_TELA_RELATORIO = 1113;

inline constexpr BYTE kFormatoDataQuatroDigitos = 4;
inline constexpr BYTE kFormatoDataDoisDigitos = 2;

class CPropriedadesData {
 public:
  // The controls from the members (bSalva false) or the members from the controls.
  void DoDataExchange(bool bSalva);
  void LeMestre(_OR_REG_MESTREPS mestre);
  void GravaMestre(_OR_REG_MESTREPS& mestre) const;
  // Enter and Esc in the page: nothing.
  void OnOK() {}
  void OnCancel() {}

  // The controls: the checked radio button's index (-1 none) and the check box.
  int GetRadioFormato() const { return m_iRadio; }
  void SetRadioFormato(int i) { m_iRadio = i; }
  bool GetManterTela() const { return m_bCheck; }
  void SetManterTela(bool b) { m_bCheck = b; }

  int m_iFormatoData = -1;  // 0 two digits, 1 four digits
  int m_bManterTelaRelatorio = 0;

 private:
  int m_iRadio = -1;
  bool m_bCheck = false;
};
