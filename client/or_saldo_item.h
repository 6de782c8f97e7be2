// COrSaldoItem: one row of the budgeted/realised values grid: a month with its
// budgeted and realised amounts, and their texts as the grid shows them (month
// as MM/YY, amounts with '.' between thousands and a decimal comma).
#pragma once

#include <string>

#include "platform/currency.h"
#include "platform/win_types.h"

class COrSaldoItem {
 public:
  COrSaldoItem() = default;
  virtual ~COrSaldoItem() = default;

  void SetOrcado(CY v) { vOrcado = v; }
  void SetRealizado(CY v) { vRealizado = v; }
  void SetMesAno(WORD i) { iMesAno = i; }

  std::string GetMesAnoTexto() const;
  std::string GetOrcadoTexto() const;
  std::string GetRealizadoTexto() const;
  // Budgeted minus realised, exact on the currency integers.
  std::string GetDiferencaTexto() const;

  CY vOrcado{};
  CY vRealizado{};
  WORD iMesAno = 0;  // 0 in the total row
};
