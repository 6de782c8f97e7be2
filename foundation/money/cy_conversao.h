// Conversions between the platform's CY and floating point, and rounding of
// amounts to a number of decimals. The wrappers return the platform's result
// code and write their output only on success.
//
// Rounding goes through the decimal text of the double, so it rounds the
// value as written ("%.*f", read back), independent of the process locale.
#pragma once

#include "foundation/money/vq_currency.h"
#include "platform/currency.h"

HRESULT CYcomoFloat(CY valor, float& resultado);
HRESULT CYcomoDouble(CY valor, double& resultado);
HRESULT FloatComoCY(float valor, CY& resultado);
HRESULT DoubleComoCY(double valor, CY& resultado);
HRESULT FloatComoWORD(float valor, WORD& resultado);

// Stores the CY as the value of the money value, without rounding.
void AtribuiCY(CY valor, CVQCurrency& destino);

// x written in fixed-point notation with n decimals and read back. A negative
// n means six decimals, as the C formatting does.
double ArredondaDouble(double x, int n);

// The amount rounded to n decimals through a double (callers use n = 2).
CY ArredondaCY(CY valor, int n);
