// CVQCurrencyEx: a money value held as the platform's CY (a signed 64-bit
// count of ten-thousandths) and kept rounded to 0, 2 or 4 decimals (default 4)
// by one of three modes after every assignment and every operation of the
// class:
//   0  half away from zero
//   1  truncation toward zero (default)
//   2  half to even
// Any other mode number leaves values as they come. Copy construction copies
// the settings; assignment keeps the target's own and rounds by them.
//
// Computation on plain CY values is in cy_operacoes.h; convert an operand
// with `operator CY` to use it. A failed quotient or DECIMAL product gives 0.
// A value is used by one thread at a time.
#pragma once

#include <string>

#include "foundation/money/cy_operacoes.h"
#include "foundation/money/ole_currency.h"

class CVQCurrencyEx {
 public:
  CVQCurrencyEx();
  CVQCurrencyEx(double valor);
  CVQCurrencyEx(const CY& valor);
  CVQCurrencyEx(const CVQCurrencyEx& origem);
  // Two decimals when `duas_decimais`, else four; mode 0 when `arredonda`,
  // else truncation; then the source's value, rounded by these settings.
  CVQCurrencyEx(bool duas_decimais, bool arredonda, const CVQCurrencyEx& origem);
  CVQCurrencyEx(bool duas_decimais, int modo, const CVQCurrencyEx& origem);
  virtual ~CVQCurrencyEx() = default;

  CVQCurrencyEx& Arredonda();
  CVQCurrencyEx& SetPrecisao(bool duas_decimais, bool arredonda);
  CVQCurrencyEx& SetModoArredondamento(int modo);
  int GetModoArredondamento() const { return m_modo; }
  // 0 -> no decimals, 1 and 2 -> two, anything else -> four.
  CVQCurrencyEx& SetCasasDecimais(SHORT casas);
  CVQCurrencyEx& SetSemDecimais();
  CVQCurrencyEx& SetDuasDecimais();
  // Four decimals never change a value, so this does not round.
  CVQCurrencyEx& SetQuatroDecimais();
  CVQCurrencyEx& SetArredonda(bool arredonda);
  bool GetArredonda() const { return m_modo == 0; }
  SHORT GetCasasDecimais() const { return m_casas; }
  bool EhSemDecimais() const { return m_casas == 0; }
  bool EhDuasDecimais() const { return m_casas == 2; }
  bool EhQuatroDecimais() const { return m_casas == 4; }

  // Each takes the value only (never the settings) and rounds it.
  CVQCurrencyEx& SetValor(const COleCurrency& valor);
  CVQCurrencyEx& SetValor(double valor);
  CVQCurrencyEx& SetValor(const CY& valor);
  CVQCurrencyEx& SetValor(const CVQCurrencyEx& valor);
  CVQCurrencyEx& operator=(const COleCurrency& valor) { return SetValor(valor); }
  CVQCurrencyEx& operator=(double valor) { return SetValor(valor); }
  CVQCurrencyEx& operator=(const CY& valor) { return SetValor(valor); }
  CVQCurrencyEx& operator=(const CVQCurrencyEx& valor) { return SetValor(valor); }

  operator CY() const { return m_valor; }
  double GetDouble() const;
  LONGLONG GetInt64() const { return m_valor.int64; }
  // The value x 100, cut toward zero, as a 16-bit number (15.50 -> 1550).
  SHORT GetCentesimos() const;
  // "1.234.567,89" with the object's decimals; "Erro" when the value has no
  // text, empty when it cannot be laid out.
  std::string Formata() const;

  // value x p / 10000 for a percentage with two implied decimals (1550 means
  // 15.50 %); value x p / 100 for the others. Plain CY, not rounded.
  CY Percentual(WORD p) const;
  CY Percentual(const CY& p) const;
  CY Percentual(CVQCurrencyEx p) const;

  CVQCurrencyEx& operator+=(const CY& valor);
  CVQCurrencyEx& operator-=(const CY& valor);
  CVQCurrencyEx& operator*=(const CY& valor);
  CVQCurrencyEx& operator/=(const CY& valor);
  CVQCurrencyEx& operator+=(double valor);
  CVQCurrencyEx& operator-=(double valor);
  CVQCurrencyEx& operator*=(double valor);
  CVQCurrencyEx& operator/=(double valor);

 private:
  void ArredondaValor();
  CVQCurrencyEx& Atribui(const CY& valor);

  CY m_valor;
  SHORT m_casas;
  int m_modo;
};

// *resultado = a op b for op '*', '+', '-' or '/', rounded by *resultado's
// settings; any other op leaves *resultado unchanged.
void AplicaOperacao(CVQCurrencyEx a, char op, CVQCurrencyEx b, CVQCurrencyEx* resultado);
void AplicaOperacao(CVQCurrencyEx a, char op, LONG b, CVQCurrencyEx* resultado);
