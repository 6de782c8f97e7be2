/*
 * Turns a company name into a loaded fixture and caches the outcome for the whole process. Find
 * resolves the registered folder, takes a signature of the fixture files, and reuses the cached
 * entry when folder and signature both still match; otherwise it loads the folder and replaces the
 * entry. One mutex guards the shared map. Callers get shared ownership, so a fixture in use
 * outlives its replacement or a Forget.
 */
#include "family/company_catalog.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

#include "family/family_results.h"
#include "family/fixture_reader.h"
#include "foundation/registry/vq_pastas.h"
#include "foundation/registry/vq_produtos.h"
#include "platform/path_map.h"

namespace vq::family {
namespace {

// Sizes and modification times of the fixture's files.
std::string Signature(const std::string& folder) {
  std::string signature;
  for (const char* name : kFixtureFiles) {
    struct stat st {};
    if (::stat((folder + "/" + name).c_str(), &st) == 0) {
      signature += std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
                   std::to_string(st.st_mtim.tv_nsec);
    }
    // Written for a missing file too, so creating or deleting one changes the signature: a first
    // file of 120 bytes and an absent second give "120:<seconds>.<nanoseconds>;;".
    signature += ';';
  }
  return signature;
}

std::string Key(const std::string& company) {
  std::string key;
  for (unsigned char c : company) key += static_cast<char>(vq::platform::FoldCase(c));
  return key;
}

struct Entry {
  std::string folder;
  std::string signature;
  std::shared_ptr<const CompanyFixture> fixture;
};

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

std::map<std::string, Entry>& Entries() {
  static std::map<std::string, Entry> entries;
  return entries;
}

}  // namespace

CompanyCatalog& CompanyCatalog::Instance() {
  static CompanyCatalog catalog;
  return catalog;
}

std::string CompanyCatalog::ModuleFolder(const std::string& company, const char* module) {
  if (!NomeEmpresaValido(company)) return "";
  std::string windows = GetDiretorioEmpresa(GetIndicePorSigla(module), company);
  if (windows.empty()) return "";
  std::string host;
  if (vq::platform::MapPath(windows, &host) != ERROR_SUCCESS) return "";
  while (host.size() > 1 && host.back() == '/') host.pop_back();
  return host;
}

HRESULT CompanyCatalog::Find(const std::string& company, std::shared_ptr<const CompanyFixture>* fixture,
                             std::string* error) {
  fixture->reset();
  std::string folder = ModuleFolder(company, "ZB");
  if (folder.empty()) {
    *error = "company \"" + company + "\" is not registered with a \"ZB\" folder";
    return kEmpresaNaoCadastrada;
  }
  // Taken before loading: if a file changes meanwhile, the stored signature is the older one and
  // the next Find reads again.
  std::string signature = Signature(folder);
  // Held through the load, so simultaneous callers wait instead of reading the same files twice.
  std::lock_guard<std::mutex> lock(Mutex());
  Entry& entry = Entries()[Key(company)];
  if (entry.fixture && entry.folder == folder && entry.signature == signature) {
    *fixture = entry.fixture;
    return S_OK;
  }
  FixtureLoad load = LoadCompanyFixture(folder);
  if (!load.fixture) {
    *error = load.error;
    // An emptied entry has no fixture, so the next Find tries again even with unchanged files.
    entry = {};
    return kDadosInvalidos;
  }
  entry = {folder, signature, load.fixture};
  *fixture = load.fixture;
  return S_OK;
}

void CompanyCatalog::Forget() {
  std::lock_guard<std::mutex> lock(Mutex());
  Entries().clear();
}

}  // namespace vq::family
