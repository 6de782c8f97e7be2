// Amount texts: reading an amount typed in the Brazilian or the plain
// notation, and writing one as "[-]integer,decimals" with or without "."
// between groups of three integer digits. Never depends on the process locale.
#pragma once

#include <string>

#include "platform/currency.h"

// Bytes CYcomoDigitos writes at most, terminator included.
inline constexpr int kTamanhoDigitosCY = 24;

// Reads an amount: the first "-" anywhere makes it negative; of the first 25
// characters only the digits count; the decimals are those after the last
// ",", or without a "," after the leftmost "." (so 1234.56 has two decimals
// and 1.234.567 seven). Decimals beyond four are cut, not rounded. An amount
// beyond the CY range is held at its limit and gives DISP_E_OVERFLOW; a null
// text reads as empty.
HRESULT TextoComoCY(const char* texto, CY& resultado);

// The digits of the absolute amount with exactly four decimals and no
// separator: 1234.5 -> "12345000", 0.05 -> "00500", -7 -> "70000".
// REQUIRES: `digitos` holds kTamanhoDigitosCY bytes.
void CYcomoDigitos(CY valor, char* digitos);

// "-1234567,891", "0,05", "1000,00": two to four decimals, trailing zeros
// beyond two dropped.
void CYcomoTexto(CY valor, std::string& texto);

// The same with "." between groups of three integer digits: "1.234.567,891".
std::string CYcomoTextoMilhar(CY valor);
