// Month/year texts by style, for screens and record fields:
//   6  MM<sep>YY     (MM<sep>YYYY with the century flag for a year outside
//                     the two-digit window 1950..2049)
//   7  MM<sep>YYYY
//   8  YY<sep>MM     (YYYY<sep>MM under the same rule as style 6)
//   9  YYYY<sep>MM
// Styles 0 and 2 are written as 6, 1 and 3 as 7, 4 as 8, 5 as 9; the reader
// takes styles 6 to 9 only. A separator character 0 writes none.
//
// REQUIRES: `buffer` points to `tamanho` writable bytes.
#pragma once

#include "platform/win_types.h"

// Writes the month/year text into the buffer and returns it. A month above
// 12, a year in 101..1847 or above 4717, or a buffer too small for the text
// (6 bytes for a two-digit year, 8 for a four-digit one) leaves the buffer
// empty (when tamanho > 0); an unknown style leaves it as it was. A year
// below 100 with a month other than 0 goes through the window.
char* FormataMesAnoEstilo(WORD mes, WORD ano, char* buffer, int tamanho, int estilo,
                          char separador, bool seculo);

// Reads month and year in the order of the style from a text divided at the
// separator (empty pieces skipped, each piece trimmed of blanks and tabs and
// made of digits only; a third piece is refused). A year below 100 goes
// through the window; the year must lie in 1848..4717 and the month in 1..12.
// A null text gives false and an empty text true, both leaving the outputs
// untouched; otherwise the outputs are 0 unless the text is read.
bool LeMesAnoEstilo(const char* texto, WORD& mes, WORD& ano, int estilo, char separador);
