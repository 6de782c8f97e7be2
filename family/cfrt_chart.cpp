/*
 * Answers account reads, writes and reservations from the company's CFRT registry, logging each
 * request under the component name passed in. The slot methods keep one order: a fault on the call
 * wins, then a registry that isn't open gives kSessaoNaoAberta, and only after that comes the real
 * answer. An account not found is S_FALSE, a success code, so callers must compare with S_OK to
 * know that the record was filled.
 */
#include "family/cfrt_chart.h"

#include <algorithm>
#include <cstring>

#include "family/family_results.h"

#include "foundation/system/campo_texto.h"

namespace vq::family {
namespace {

// Takes the registry as well as the account, because the code text comes from a registration that
// points at the account.
void Fill(const CfrtAccount& a, const CfrtRegistry& registry, _RegContaPS* r) {
  std::memset(r, 0, sizeof *r);
  r->iConta = a.number;
  r->cTipo = 'A';
  PoeNoCampo(r->szNome, a.name);
  PoeNoCampo(r->szCodigoReduzido, a.short_name, 12);
  // The kinds are bits: 5 (1 + 4) marks the account as customer and representative, with 'N' for
  // the other two.
  r->cCliente = (a.kinds & 1) ? 'S' : 'N';
  r->cFornecedor = (a.kinds & 2) ? 'S' : 'N';
  r->cRepresentante = (a.kinds & 4) ? 'S' : 'N';
  r->cTransportadora = (a.kinds & 8) ? 'S' : 'N';
  // The code text names the registration of the account.
  for (const CfrtRegistration& reg : registry.All()) {
    // The first registration whose main record holds this account wins; with none, szCodigo stays
    // empty from the memset.
    if (reg.main.iConta == a.number) {
      PoeNoCampo(r->szCodigo, std::to_string(reg.main.iCodigo));
      break;
    }
  }
}

}  // namespace

bool CfrtChartAccounts::Has(ULONG account) const { return registry_ && registry_->Account(account).has_value(); }

HRESULT CfrtChartAccounts::LeConta(const std::string& component, ULONG account, _RegContaPS* record) const {
  StandInCall call(component, 4, "LeConta", "account=" + std::to_string(account));
  if (call.Faulted()) return call.Result();
  if (!registry_) return call.Return(kSessaoNaoAberta);
  auto a = registry_->Account(account);
  if (!a) return call.Return(S_FALSE);
  Fill(*a, *registry_, record);
  return call.Return(S_OK);
}

HRESULT CfrtChartAccounts::GravaConta(const std::string& component, ULONG account, const std::string& name,
                                      const std::string& short_name, BYTE kinds) {
  StandInCall call(component, 5, "GravaConta", "account=" + std::to_string(account) + " name=" + name);
  if (call.Faulted()) return call.Result();
  if (!registry_) return call.Return(kSessaoNaoAberta);
  // Bits above the low five are dropped, so 37 is stored as 5. Fill reads just the lowest four.
  registry_->WriteAccount(CfrtAccount{account, name, short_name, static_cast<BYTE>(kinds & 31)});
  return call.Return(S_OK);
}

HRESULT CfrtChartAccounts::ReservaConta(const std::string& component, ULONG* account) {
  StandInCall call(component, 9, "ReservaConta");
  if (call.Faulted()) return call.Result();
  if (!registry_) return call.Return(kSessaoNaoAberta);
  *account = registry_->ReserveAccount();
  // The number is known only now, so it is added as a note and not with the call's arguments.
  call.Note("got=" + std::to_string(*account));
  return call.Return(S_OK);
}

HRESULT CfrtChartAccounts::BuscaContaNome(const std::string& component, const std::string& name, ULONG* account,
                                          _RegContaPS* record) const {
  StandInCall call(component, 16, "BuscaContaNome", "name=" + name);
  if (call.Faulted()) return call.Result();
  if (!registry_) return call.Return(kSessaoNaoAberta);
  auto a = registry_->AccountNamed(name);
  if (!a) return call.Return(S_FALSE);
  *account = a->number;
  Fill(*a, *registry_, record);
  return call.Return(S_OK);
}

HRESULT CfrtChartAccounts::PreparaCadastros(const std::string& component) const {
  StandInCall call(component, 37, "PreparaCadastros");
  if (call.Faulted()) return call.Result();
  // The answer depends on nothing but whether the registry is open.
  return call.Return(registry_ ? S_OK : kSessaoNaoAberta);
}

void CfrtChartAccounts::FillParameters(_PARAMETROS_PLANOPS* record) const {
  // Without a registry the record stays as the caller filled it. Otherwise just three fields
  // change, which is why it isn't zeroed here.
  if (!registry_) return;
  const CfrtSettings s = registry_->Settings();
  PoeNoCampo(record->szNomeImportadoCliente, s.imported_customer_name);
  PoeNoCampo(record->szNomeImportadoFornecedor, s.imported_supplier_name);
  record->cNomeReduzidoObrigatorio = s.short_name_required ? 'S' : 'N';
}

}  // namespace vq::family
