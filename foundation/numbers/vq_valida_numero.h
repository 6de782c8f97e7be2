// Validation of number texts in the family's notation: an optional sign, an integer
// part of plain digits or of groups of three digits after "." (1.234), and an
// optional decimal part after the last "," or "." (1.234,56 or 1234,5).
// Blanks around a number make it invalid; an empty or all-blank text is valid.
#pragma once

#include <string>

// 0 for a digit, 1 for ".", 2 for "+" or "-", 3 for anything else.
int ClasseCaractereNumero(char c);

bool ValidaNumero(const std::string& texto);
