/*
 * Records a company's module folders in the machine's registry and creates them on disk, with a
 * fixture saved on request. The fixture overload of RegisterCompany runs the plain one, which
 * calls RegisterModuleFolder for each module code. The first error text travels up and ends the
 * work; whatever was registered before it stays.
 */
#include "family/company_registration.h"

#include <filesystem>

#include "family/company_catalog.h"
#include "family/fixture_writer.h"
#include "foundation/registry/vq_pastas.h"
#include "platform/path_map.h"
#include "platform/registry.h"

namespace vq::family {

const char* const kCompanyModules[4] = {"ZB", "CN", "FN", "OR"};

std::string RegisterModuleFolder(const std::string& company, const std::string& module,
                                 const std::string& windows_folder) {
  if (!NomeEmpresaValido(company)) return "\"" + company + "\" cannot name a company";
  std::string key = "SOFTWARE\\VQ Davevuzi\\Empresas\\" + company;
  HKEY hkey = nullptr;
  LSTATUS status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey,
                                   nullptr);
  if (status != ERROR_SUCCESS) return "HKLM\\" + key + ": cannot be created (error " + std::to_string(status) + ")";
  // The size of a REG_SZ value includes the terminating null: "C:\X\" has 5 characters and is
  // stored as 6 bytes.
  status = RegSetValueExA(hkey, module.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(windows_folder.c_str()),
                          static_cast<DWORD>(windows_folder.size() + 1));
  RegCloseKey(hkey);
  if (status != ERROR_SUCCESS)
    return "HKLM\\" + key + " value " + module + ": cannot be written (error " + std::to_string(status) + ")";
  std::string host;
  std::error_code ec;
  // create_directories returns false for a folder that already exists, so the comma expression
  // drops that result and tests only the error code.
  if (vq::platform::MapPath(windows_folder, &host) != ERROR_SUCCESS ||
      (std::filesystem::create_directories(host, ec), ec))
    return windows_folder + ": cannot be created on this machine";
  return "";
}

std::string RegisterCompany(const std::string& company, const std::string& windows_root) {
  std::string root = windows_root;
  // Makes "C:\VQ" and "C:\VQ\" both yield "C:\VQ\ZB\" for the first module.
  if (!root.empty() && root.back() != '\\') root += '\\';
  for (const char* module : kCompanyModules) {
    std::string error = RegisterModuleFolder(company, module, root + module + "\\");
    if (!error.empty()) return error;
  }
  return "";
}

std::string RegisterCompany(const std::string& company, const std::string& windows_root,
                            const CompanyFixture& fixture) {
  std::string error = RegisterCompany(company, windows_root);
  if (!error.empty()) return error;
  // The folder is looked up again through the registry, so the fixture lands where
  // CompanyCatalog::Find will read it.
  return SaveCompanyFixture(fixture, CompanyCatalog::ModuleFolder(company, "ZB"));
}

}  // namespace vq::family
