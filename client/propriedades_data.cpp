/*
 * Moves two settings between the master record, the members and the dialog's controls. After
 * editing, DoDataExchange(true) must run before GravaMestre, which reads only the members.
 */
#include "client/propriedades_data.h"

void CPropriedadesData::DoDataExchange(bool bSalva) {
  if (bSalva) {
    m_iFormatoData = m_iRadio;
    m_bManterTelaRelatorio = m_bCheck ? 1 : 0;
  } else {
    m_iRadio = m_iFormatoData;
    m_bCheck = m_bManterTelaRelatorio != 0;
  }
}

void CPropriedadesData::LeMestre(_OR_REG_MESTREPS mestre) {
  const BYTE c = mestre.cFormatoData;
  // Any other format byte counts as two digits, so GravaMestre would replace it.
  m_iFormatoData = (c == kFormatoDataQuatroDigitos || c == 1) ? 1 : 0;
  m_bManterTelaRelatorio = mestre.cManterTelaRelatorioAtiva == 'S' ? 1 : 0;
  DoDataExchange(false);
}

void CPropriedadesData::GravaMestre(_OR_REG_MESTREPS& mestre) const {
  mestre.cFormatoData = m_iFormatoData == 1 ? kFormatoDataQuatroDigitos : kFormatoDataDoisDigitos;
  mestre.cManterTelaRelatorioAtiva = m_bManterTelaRelatorio ? 'S' : 'N';
}
