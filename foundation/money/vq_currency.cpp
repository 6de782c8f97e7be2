/*
 * Does the arithmetic of the older money value. The four operators go through Combina, which
 * starts from a copy of the left operand, computes, optionally rounds through a double and finally
 * cuts to cents in mode 2. AplicaOperacao reuses those operators but makes the result object play
 * the left operand, so that its settings govern.
 */
#include "foundation/money/vq_currency.h"

namespace {

double ComoDouble(CY valor) {
  double d = 0;
  VarR8FromCy(valor, &d);
  return d;
}

}  // namespace

void CVQCurrency::TruncaDuasDecimais(CVQCurrency& alvo) {
  alvo.m_cur.int64 = alvo.m_cur.int64 / 100 * 100;
}

void CVQCurrency::ArredondaDouble(double& d) const {
  // The platform conversion rounds to four decimals, so dividing by 100 first makes it round at
  // the second: 10.009 becomes 0.10009, then 0.1001, and scaled back 10.01.
  const double escala = m_modoDecimais == 2 ? 100.0 : 1.0;
  if (m_modoDecimais != 2 && m_modoDecimais != 4) return;
  CY cy;
  // A value too large for a CY does not convert and leaves d as it was.
  if (SUCCEEDED(VarCyFromR8(d / escala, &cy))) d = ComoDouble(cy) * escala;
}

// Sets the result from a double, rounded through a double first when the
// switch is on; a double that does not convert gives 0, invalid.
void CVQCurrency::ConverteDouble(CVQCurrency& resultado, double valor) const {
  if (m_arredondaPorDouble) ArredondaDouble(valor);
  if (FAILED(VarCyFromR8(valor, &resultado.m_cur))) {
    resultado.m_cur.int64 = 0;
    resultado.SetStatus(invalid);
  }
}

CVQCurrency CVQCurrency::Combina(const CVQCurrency& direita, char op) const {
  CVQCurrency resultado = *this;
  // Assigning through the base reference replaces only the value and status; the left operand's
  // mode and switch stay in resultado.
  COleCurrency& valor = resultado;
  switch (op) {
    case '+':
      valor = COleCurrency::operator+(direita);
      if (m_arredondaPorDouble) ConverteDouble(resultado, ComoDouble(resultado.m_cur));
      break;
    case '-':
      valor = COleCurrency::operator-(direita);
      if (m_arredondaPorDouble) ConverteDouble(resultado, ComoDouble(resultado.m_cur));
      break;
    case '*':
      ConverteDouble(resultado, ComoDouble(m_cur) * ComoDouble(direita.m_cur));
      break;
    default:
      // A zero divisor gives an infinity or a NaN in double, which ConverteDouble then fails to
      // convert.
      ConverteDouble(resultado, ComoDouble(m_cur) / ComoDouble(direita.m_cur));
      break;
  }
  // The cut has to follow the rounding: 10.009 rounded through a double is 10.01 and stays so,
  // while without the switch it becomes 10.00.
  if (m_modoDecimais == 2) TruncaDuasDecimais(resultado);
  return resultado;
}

CVQCurrency CVQCurrency::operator+(CVQCurrency direita) const { return Combina(direita, '+'); }
CVQCurrency CVQCurrency::operator-(CVQCurrency direita) const { return Combina(direita, '-'); }
CVQCurrency CVQCurrency::operator*(CVQCurrency direita) const { return Combina(direita, '*'); }
CVQCurrency CVQCurrency::operator/(CVQCurrency direita) const { return Combina(direita, '/'); }

void AplicaOperacao(CVQCurrency a, char op, CVQCurrency b, CVQCurrency* resultado) {
  // The operators follow their left operand, so temporario combines the settings of *resultado
  // with the value and status of a.
  CVQCurrency temporario = *resultado;
  static_cast<COleCurrency&>(temporario) = static_cast<const COleCurrency&>(a);
  switch (op) {
    case '*':
      temporario = temporario * b;
      break;
    case '+':
      temporario = temporario + b;
      break;
    case '-':
      temporario = temporario - b;
      break;
    case '/':
      temporario = temporario / b;
      break;
    default:
      // Leaving here skips the copy below, so *resultado keeps its value.
      return;
  }
  static_cast<COleCurrency&>(*resultado) = static_cast<const COleCurrency&>(temporario);
}

void AplicaOperacao(CVQCurrency a, char op, LONG b, CVQCurrency* resultado) {
  CVQCurrency direita;
  // The conversion scales by 10000, so 3 is stored as 30000.
  VarCyFromI4(b, &direita.m_cur);
  AplicaOperacao(a, op, direita, resultado);
}
