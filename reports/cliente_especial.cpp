/*
 * Compares company and customer names by bytes; an empty customer name matches any company in the
 * prefix and substring tests.
 */
#include "reports/cliente_especial.h"

namespace cliente_especial {

bool ComecaCom(std::string_view empresa, std::string_view cliente) { return empresa.starts_with(cliente); }

bool Igual(std::string_view empresa, std::string_view cliente) { return empresa == cliente; }

bool Contem(std::string_view empresa, std::string_view cliente) {
  return empresa.find(cliente) != std::string_view::npos;
}

}  // namespace cliente_especial
