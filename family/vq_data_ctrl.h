// The family's date-control library (DUZOZiru): CVQDataCtrl holds a month and
// a day, as month and day numbers (foundation/dates/mes_ano.h), and converts between
// them; VQTraceNulo is its debug sink, which shows nothing.
//
//   SetData (month)          the month, and its first day
//   SetDiaMesAno (day)       the day, and its month
//   GetData ()               the month
//   GetMAcomoDMA (day)       the day number of that day of the month
//   GetDMAcomoMA ()          the month of the day held (or of the day given)
#pragma once

#include "platform/win_types.h"

class CVQDataCtrl {
 public:
  CVQDataCtrl() = default;

  void SetData(WORD iMesAno);
  void SetDiaMesAno(WORD iDiaMesAno);
  void SetDiaMesAno(WORD iDia, WORD iMes, WORD iAno);

  WORD GetData() const { return m_iMesAno; }
  WORD GetDiaMesAno() const { return m_iDiaMesAno; }
  WORD GetMAcomoDMA(WORD iDia) const;
  WORD GetDMAcomoMA() const;
  WORD GetDMAcomoMA(WORD iDiaMesAno) const;

 private:
  WORD m_iMesAno = 0;
  WORD m_iDiaMesAno = 0;
};

// Takes a printf-style text and drops it.
void VQTraceNulo(const char* szFormato, ...);
