/*
 * Turns a month of generated entries into two record files in the company's CN folder, and clears
 * earlier files out of that folder. Both public functions look the folder up first, so the company
 * has to be registered by then. Failures travel back as text, an empty string meaning success, and
 * an error in the first file keeps the second from being started.
 */
#include "tools/gen_empresa/entry_files.h"

#include <algorithm>
#include <filesystem>

#include "family/company_catalog.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/registry/vq_pastas.h"
#include "platform/path_map.h"

namespace vq::gen {
namespace {

// Records appended by one write.
constexpr std::size_t kChunk = 4096;

template <class Record>
std::string WriteFile(const std::string& path, const std::vector<Record>& records) {
  CVQArqEx file;
  int code = file.Abre(path, 'G', sizeof(Record), 1, true);
  // Each pass writes up to kChunk records in one call: 10,000 records go out as 4096, 4096 and
  // 1808. An empty vector skips the loop, so the file is just opened and closed.
  for (std::size_t i = 0; code == 0 && i < records.size(); i += kChunk) {
    std::size_t n = std::min(kChunk, records.size() - i);
    int record = 0;
    code = file.Grava(&records[i], record, static_cast<int>(n * sizeof(Record)));
  }
  int closed = file.Fecha();
  // An error from opening or writing takes precedence; the code from closing is reported only when
  // those succeeded.
  if (code == 0) code = closed;
  return code == 0 ? "" : path + ": record-file error " + std::to_string(code);
}

// Prefix test that ignores case by folding both sides, so "cnlc0325.dat" matches "CNLC".
bool Upper(std::string name, const char* prefix) {
  for (char& c : name) c = static_cast<char>(vq::platform::FoldCase(static_cast<unsigned char>(c)));
  std::string p = prefix;
  for (char& c : p) c = static_cast<char>(vq::platform::FoldCase(static_cast<unsigned char>(c)));
  return name.rfind(p, 0) == 0;
}

}  // namespace

std::string ClearEntryFiles(const std::string& company) {
  std::string folder = vq::family::CompanyCatalog::ModuleFolder(company, "CN");
  if (folder.empty()) return "company " + company + " has no accounting folder";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (Upper(name, "CNLC") || Upper(name, "CNLG") || Upper(name, "VQCTLARQ.DAT")) {
      std::filesystem::remove(entry.path(), ec);
      if (ec) return entry.path().string() + ": cannot be removed";
    }
  }
  return "";
}

std::string WriteMonthFiles(const std::string& company, std::uint16_t month, const MonthEntries& entries) {
  std::string folder = GetDiretorioEmpresa(GetIndicePorSigla("CN"), company);
  if (folder.empty()) return "company " + company + " has no accounting folder";
  WORD m = 0, y = 0;
  MAcomoMesAno(month, &m, &y);
  std::string error = WriteFile(folder + vq::family::MonthFileName("CNLC", m, y), entries.entries);
  if (error.empty()) error = WriteFile(folder + vq::family::MonthFileName("CNLG", m, y), entries.apportionments);
  return error;
}

}  // namespace vq::gen
