/*
 * Keeps a month number and a day number in step: setting one derives the other.
 */
#include "family/vq_data_ctrl.h"

#include "foundation/dates/mes_ano.h"

void CVQDataCtrl::SetData(WORD iMesAno) {
  m_iMesAno = iMesAno;
  // Month 0 stands for no month, so the day becomes 0 too instead of being converted; GetMAcomoDMA
  // applies the same rule.
  m_iDiaMesAno = iMesAno ? MAcomoDMA(1, iMesAno) : 0;
}

void CVQDataCtrl::SetDiaMesAno(WORD iDiaMesAno) {
  m_iDiaMesAno = iDiaMesAno;
  m_iMesAno = DMAcomoMA(iDiaMesAno);
}

void CVQDataCtrl::SetDiaMesAno(WORD iDia, WORD iMes, WORD iAno) { SetDiaMesAno(DiaMesAnoComoDMA(iDia, iMes, iAno)); }

WORD CVQDataCtrl::GetMAcomoDMA(WORD iDia) const { return m_iMesAno ? MAcomoDMA(iDia, m_iMesAno) : 0; }

WORD CVQDataCtrl::GetDMAcomoMA() const { return DMAcomoMA(m_iDiaMesAno); }

WORD CVQDataCtrl::GetDMAcomoMA(WORD iDiaMesAno) const { return DMAcomoMA(iDiaMesAno); }

void VQTraceNulo(const char*, ...) {}
