// Finds a company's fixture from the company name that callers pass: the
// company's folder of the core product ("ZB") under the family's registry key
// "SOFTWARE\VQ Davevuzi\Empresas\<company>", mapped onto this machine, holds its
// JSON files (fixture_reader.h). A fixture is read once and read again when one
// of its files changes. Thread-safe.
#pragma once

#include <memory>
#include <string>

#include "family/company_fixture.h"
#include "platform/win_types.h"

namespace vq::family {

class CompanyCatalog {
 public:
  static CompanyCatalog& Instance();

  // 0 and the fixture; kEmpresaNaoCadastrada or kDadosInvalidos with *error
  // saying why (the file and the place for bad data).
  HRESULT Find(const std::string& company, std::shared_ptr<const CompanyFixture>* fixture, std::string* error);

  // The company's data folder of a module as a host path ("" when not
  // registered): "ZB" its fixture, "CN" the accounting module's entry files.
  static std::string ModuleFolder(const std::string& company, const char* module);

  void Forget();  // drops every cached fixture

 private:
  CompanyCatalog() = default;
};

}  // namespace vq::family
