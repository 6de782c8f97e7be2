// Number texts in the Brazilian notation the system shows: "." between groups
// of three integer digits, "," before the decimals, "-" directly before a
// negative number. Never depends on the process locale.
#pragma once

#include <string>
#include <string_view>

// The integer digits with "." before every group of three that has more
// digits before it: "1234567" -> "1.234.567".
std::string AgrupaMilhares(std::string_view digitos);

// Lays out a plain number text (optional "-", digits, optional "." and
// decimals, as the platform writes a currency value) with exactly `decimais`
// decimals (more are rounded half away from zero, fewer padded with zeros),
// a leading zero and thousands separators: "-1234.5" with 2 -> "-1.234,50".
// A text that is not such a number gives the empty text.
std::string FormataNumeroBrasileiro(std::string_view numero, int decimais);
