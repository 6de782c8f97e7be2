// ConvertePeso: an amount converted between weight units, on money values with four
// decimals (truncated), through the milligram.
//
// Unit codes: 2 (x100 mg), 3 (x10 mg), 4 the milligram, 5 the gram, 6 the pound; any
// other code the kilogram.
#pragma once

#include "foundation/money/vq_currency_ex.h"

CVQCurrencyEx ConvertePeso(const CVQCurrencyEx& quantidade, int iUnidadeDe, int iUnidadePara);
