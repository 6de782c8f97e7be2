// The financial chart's accounts of the registry of customers and suppliers,
// as the chart server (IVQZB_Plano) answers for them beside its chart: the
// registry client reads an account (slot 4), finds one by its short name or
// name (16), has the chart number a new one (9) and writes one with its
// fields (5), after readying them (37). They come from the company's CFRT
// registry (cfrt_registry.h); the parameter record (7) gets the registry's
// settings (the names of imported registrations, whether a short name is
// required).
// REQUIRES: Open (on the chart's session slot) before the other operations.
#pragma once

#include <memory>
#include <string>

#include "family/cfrt_registry.h"
#include "family/company_session.h"

namespace vq::family {

class CfrtChartAccounts {
 public:
  void Open(const CompanyFixture& fixture) { registry_ = CfrtRegistry::Of(fixture); }
  void Close() { registry_.reset(); }

  // Whether the account is one of the registry's.
  bool Has(ULONG account) const;
  HRESULT LeConta(const std::string& component, ULONG account, _RegContaPS* record) const;
  HRESULT GravaConta(const std::string& component, ULONG account, const std::string& name, const std::string& short_name,
                     BYTE kinds);
  HRESULT ReservaConta(const std::string& component, ULONG* account);
  // S_FALSE (and a zeroed record) when no account holds the name.
  HRESULT BuscaContaNome(const std::string& component, const std::string& name, ULONG* account, _RegContaPS* record) const;
  HRESULT PreparaCadastros(const std::string& component) const;
  void FillParameters(_PARAMETROS_PLANOPS* record) const;

 private:
  std::shared_ptr<CfrtRegistry> registry_;
};

}  // namespace vq::family
