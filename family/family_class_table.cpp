/*
 * Turns one static table of server classes into two kinds of registration: an object map for a
 * server program, and class factories registered with COM while an InProcessFamilyServers object
 * lives. Both walk the same table, so a class added there reaches both.
 */
#include "family/family_class_table.h"

#include "family/cfrt_object.h"
#include "family/family_objects.h"

namespace vq::family {

namespace {
template <class T>
FamilyClass Entry(const char* name) {
  return {&T::GetObjectCLSID(), name, &T::CreateInstance, &T::UpdateRegistry};
}
}  // namespace

// FamilyServerScript looks classes up by position, so an entry moved or inserted here would pair a
// script number with another class.
const std::vector<FamilyClass>& FamilyClasses() {
  static const std::vector<FamilyClass> classes = {
      Entry<CVQZB_Plano>("VQZB_Plano"),
      Entry<CVQZB_PlanoAlternativo>("VQZB_PlanoAlternativo"),
      Entry<CVQCN_Filial>("VQCN_Filial"),
      Entry<CVQZB_PermissaoFilial>("VQZB_PermissaoFilial"),
      Entry<CVQCN_Parametros>("VQCN_Parametros"),
      Entry<CVQCN_SaldoRealizado>("VQCN_SaldoRealizado"),
      Entry<CVQCN_SaldoInicial>("VQCN_SaldoInicial"),
      Entry<CVQFN_RecPag>("VQFN_RecPag"),
      Entry<CVQFN_Tesouraria>("VQFN_Tesouraria"),
      Entry<CVQZB_RestricaoUsuario>("VQZB_RestricaoUsuario"),
      Entry<CVQZB_Sessao>("VQZB_Sessao"),
      Entry<CVQZB_CFRT>("VQZB_CFRT"),
  };
  return classes;
}

_ATL_OBJMAP_ENTRY* FamilyObjectMap() {
  static std::vector<_ATL_OBJMAP_ENTRY> map = [] {
    std::vector<_ATL_OBJMAP_ENTRY> m;
    for (const FamilyClass& c : FamilyClasses()) m.push_back({c.clsid, c.update_registry, c.create, 0});
    m.push_back({nullptr, nullptr, nullptr, 0});
    return m;
  }();
  return map.data();
}

InProcessFamilyServers::InProcessFamilyServers() {
  for (const FamilyClass& c : FamilyClasses()) {
    auto* factory = new CComClassFactory(c.create);
    factory->AddRef();
    DWORD cookie = 0;
    HRESULT hr = CoRegisterClassObject(*c.clsid, factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    // A successful registration holds its own reference to the factory, so this one can go.
    factory->Release();
    if (FAILED(hr)) {
      // Keeps the first failure but goes on, so the remaining classes are still registered; a
      // failed one leaves no cookie to revoke.
      if (SUCCEEDED(result_)) result_ = hr;
      continue;
    }
    cookies_.push_back(cookie);
  }
}

InProcessFamilyServers::~InProcessFamilyServers() {
  for (DWORD cookie : cookies_) CoRevokeClassObject(cookie);
}

}  // namespace vq::family
