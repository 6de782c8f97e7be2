// The customers whose company name switches on sign and percentage rules of
// their own in the reports. Each rule recognises the name in its own way (from
// the first character, the whole name, anywhere in it), so each has its own
// predicate; all compare bytes exactly, with case.
#pragma once

#include <string_view>

namespace cliente_especial {

inline constexpr std::string_view kPrevidenciaQorva = "SOCIEDADE DE PREVIDENCIA COMPLEMENTAR DO SISTEMA QORVA";
// The association whose realised values of credit-nature groups keep their
// sign when the accounting report remaps onto an alternative chart.
inline constexpr std::string_view kAssociacaoLivtorena = "LIVTORENA - ASSOC. BRASILEIRA DE ENERGIA TRAMBA";

// The company name starts with the customer's name.
bool ComecaCom(std::string_view empresa, std::string_view cliente);
// The company name is the customer's name.
bool Igual(std::string_view empresa, std::string_view cliente);
// The customer's name stands somewhere in the company name.
bool Contem(std::string_view empresa, std::string_view cliente);

}  // namespace cliente_especial
