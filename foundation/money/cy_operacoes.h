// Arithmetic on plain CY values (the platform's 64-bit count of
// ten-thousandths): the building blocks over the platform's currency and
// DECIMAL functions, and the free operators the money code computes with.
//
// The operators do not round beyond the platform's own four decimals; a
// result is rounded to two or no decimals only when it is assigned to a
// CVQCurrencyEx. A double operand of a sum, difference or comparison is first
// converted to CY (VarCyFromR8). Products with a double and every quotient go
// through DECIMAL, so they are exact before the final rounding to CY.
//
// A failed operation (overflow, a division by zero) yields 0, and a double
// operand that does not convert to CY counts as 0; the building blocks also
// return the platform's HRESULT.
#pragma once

#include "platform/currency.h"

HRESULT SomaCY(CY a, CY b, CY* resultado);
HRESULT SubtraiCY(CY a, CY b, CY* resultado);
HRESULT MultiplicaCY(CY a, CY b, CY* resultado);
// *resultado is 0 unless the whole computation succeeds.
HRESULT DivideCY(CY a, CY b, CY* resultado);
HRESULT MultiplicaCYDouble(CY a, double b, CY* resultado);
HRESULT DivideCYDouble(CY a, double b, CY* resultado);
HRESULT DivideDoubleCY(double a, CY b, CY* resultado);

// The CY of a raw count of ten-thousandths.
inline CY CYdeInt64(LONGLONG valor) {
  CY cy;
  cy.int64 = valor;
  return cy;
}

// The CY of a double (VarCyFromR8), 0 when it does not convert.
CY CYdeDouble(double valor);

CY operator+(const CY& a, const CY& b);
CY operator+(const CY& a, const double& b);
CY operator+(const double& a, const CY& b);
CY operator+(const CY& a);
CY operator-(const CY& a, const CY& b);
CY operator-(const CY& a, const double& b);
CY operator-(const double& a, const CY& b);
// Two's-complement negation of the 64-bit value.
CY operator-(const CY& a);
CY operator*(const CY& a, const CY& b);
CY operator*(const CY& a, const double& b);
CY operator*(const double& a, const CY& b);
CY operator/(const CY& a, const CY& b);
CY operator/(const CY& a, const double& b);
CY operator/(const double& a, const CY& b);

bool operator==(const CY& a, const CY& b);
bool operator!=(const CY& a, const CY& b);
bool operator<(const CY& a, const CY& b);
bool operator>(const CY& a, const CY& b);
bool operator<=(const CY& a, const CY& b);
bool operator>=(const CY& a, const CY& b);
bool operator==(const CY& a, const double& b);
bool operator!=(const CY& a, const double& b);
bool operator<(const CY& a, const double& b);
bool operator>(const CY& a, const double& b);
bool operator<=(const CY& a, const double& b);
bool operator>=(const CY& a, const double& b);
bool operator==(const double& a, const CY& b);
bool operator!=(const double& a, const CY& b);
bool operator<(const double& a, const CY& b);
bool operator>(const double& a, const CY& b);
bool operator<=(const double& a, const CY& b);
bool operator>=(const double& a, const CY& b);

CY& operator+=(CY& a, const CY& b);
CY& operator+=(CY& a, const double& b);
CY& operator-=(CY& a, const CY& b);
CY& operator-=(CY& a, const double& b);
CY& operator*=(CY& a, const CY& b);
CY& operator*=(CY& a, const double& b);
CY& operator/=(CY& a, const CY& b);
CY& operator/=(CY& a, const double& b);
