// CVQCurrency: the family's older money value, the class library's currency
// value extended by a decimals mode (4, or 2 after SetDuasDecimais) and a
// switch that rounds every arithmetic result through a double.
//
// Each operator returns a new value with the left operand's settings:
// sums and differences are exact, products and quotients are computed in
// double and converted back; with the switch on, the result is rounded
// through a double to the left operand's decimals; in mode 2 it is then cut
// to whole cents (toward zero). A product or quotient that does not convert
// back (a division by zero among them) gives 0 with the invalid status.
//
// A value is used by one thread at a time.
#pragma once

#include "foundation/money/ole_currency.h"

class CVQCurrency : public COleCurrency {
 public:
  CVQCurrency() = default;
  virtual ~CVQCurrency() = default;

  // There is no way back to four decimals.
  void SetDuasDecimais() { m_modoDecimais = 2; }
  void SetArredondaPorDouble(bool arredonda) { m_arredondaPorDouble = arredonda; }

  // alvo = (alvo / 100) x 100 on the raw value: the cents are kept.
  static void TruncaDuasDecimais(CVQCurrency& alvo);
  // Mode 2: d rounded to two decimals through the platform's currency
  // conversions; mode 4: to four; any other mode leaves d.
  void ArredondaDouble(double& d) const;

  CVQCurrency operator+(CVQCurrency direita) const;
  CVQCurrency operator-(CVQCurrency direita) const;
  CVQCurrency operator*(CVQCurrency direita) const;
  CVQCurrency operator/(CVQCurrency direita) const;

 private:
  CVQCurrency Combina(const CVQCurrency& direita, char op) const;
  void ConverteDouble(CVQCurrency& resultado, double valor) const;

  int m_modoDecimais = 4;
  bool m_arredondaPorDouble = false;
};

// *resultado's value = a op b for op '*', '+', '-' or '/', computed with
// *resultado's settings; any other op leaves *resultado unchanged.
void AplicaOperacao(CVQCurrency a, char op, CVQCurrency b, CVQCurrency* resultado);
void AplicaOperacao(CVQCurrency a, char op, LONG b, CVQCurrency* resultado);
