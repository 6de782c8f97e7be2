/*
 * Starts the record with null pointers and zeros, so the destructor releases only an interface
 * actually stored.
 */
#include "family/accounting/moruksepral.h"

filiais_ativas_info_t::filiais_ativas_info_t()
    : pszEmpresa(nullptr), iUsuario(0), lNumeroSecao(0), hWndDono(nullptr), pDadosEmpresa(nullptr), iFilial(0) {}

filiais_ativas_info_t::~filiais_ativas_info_t() {
  if (pDadosEmpresa) pDadosEmpresa->Release();
}
