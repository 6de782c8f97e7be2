#include "family/company_registration.h"

#include <filesystem>

#include "family/company_catalog.h"
#include "family/fixture_writer.h"
#include "foundation/vq_pastas.h"
#include "platform/path_map.h"
#include "platform/registry.h"

namespace vq::family {

const char* const kCompanyModules[4] = {"ZB", "CN", "FN", "OR"};

std::string RegisterCompany(const std::string& company, const std::string& windows_root) {
  if (!NomeEmpresaValido(company)) return "\"" + company + "\" cannot name a company";
  std::string key = "SOFTWARE\\VQ Davevuzi\\Empresas\\" + company;
  HKEY hkey = nullptr;
  LSTATUS status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hkey,
                                   nullptr);
  if (status != ERROR_SUCCESS) return "HKLM\\" + key + ": cannot be created (error " + std::to_string(status) + ")";
  std::string root = windows_root;
  if (!root.empty() && root.back() != '\\') root += '\\';
  std::string error;
  for (const char* module : kCompanyModules) {
    std::string folder = root + module + "\\";
    status = RegSetValueExA(hkey, module, 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                            static_cast<DWORD>(folder.size() + 1));
    std::string host;
    std::error_code ec;
    if (status != ERROR_SUCCESS) {
      error = "HKLM\\" + key + " value " + module + ": cannot be written (error " + std::to_string(status) + ")";
    } else if (vq::platform::MapPath(folder, &host) != ERROR_SUCCESS ||
               (std::filesystem::create_directories(host, ec), ec)) {
      error = folder + ": cannot be created on this machine";
    }
    if (!error.empty()) break;
  }
  RegCloseKey(hkey);
  return error;
}

std::string RegisterCompany(const std::string& company, const std::string& windows_root,
                            const CompanyFixture& fixture) {
  std::string error = RegisterCompany(company, windows_root);
  if (!error.empty()) return error;
  return SaveCompanyFixture(fixture, CompanyCatalog::ModuleFolder(company, "ZB"));
}

}  // namespace vq::family
