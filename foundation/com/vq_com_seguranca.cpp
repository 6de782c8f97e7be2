/*
 * Each function makes one COM security call and hands back its HRESULT untouched, so a refusal
 * shows only to a caller that checks it.
 */
#include "foundation/com/vq_com_seguranca.h"

HRESULT InicializaSegurancaCOM() {
  return CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_NONE,
                              RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
}

HRESULT AjustaSegurancaProxy(IUnknown* proxy) {
  return CoSetProxyBlanket(proxy, RPC_C_AUTHN_NONE, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_NONE,
                           RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
}
