// Registers a company with the family the way its installation does: the key
// "SOFTWARE\VQ Davevuzi\Empresas\<company>" of the machine, holding one data
// folder per module ("ZB" the core product, whose folder holds the stand-ins'
// fixture; "CN" the accounting module's monthly files; "FN" the financial
// module; "OR" the budget), each <root>\<code>\ and created on this machine.
// Used by the sample-company generator and by tests.
#pragma once

#include <string>

#include "family/company_fixture.h"

namespace vq::family {

// The module codes registered for every company.
extern const char* const kCompanyModules[4];

// Registers one module's data folder (a Windows path) of the company and creates
// the folder on this machine. "" on success, else what failed.
std::string RegisterModuleFolder(const std::string& company, const std::string& module,
                                 const std::string& windows_folder);

// `windows_root` is a Windows path such as "C:\VQ\Empresas\DEMO". "" on success,
// else what failed.
std::string RegisterCompany(const std::string& company, const std::string& windows_root);

// RegisterCompany, then the fixture written into the "ZB" folder.
std::string RegisterCompany(const std::string& company, const std::string& windows_root,
                            const CompanyFixture& fixture);

}  // namespace vq::family
