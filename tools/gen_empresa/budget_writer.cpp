/*
 * Empties a company's budget folder and writes budget lines through the VEKSRV COM object.
 * WriteBudget clears nothing itself, and ClearBudgetFiles removes files without regard to kind, so
 * call it once before the first kind is written, not between the two. Each function stops at its
 * first failure and returns it as text; lines written before that stay.
 */
#include "tools/gen_empresa/budget_writer.h"

#include <cstdio>
#include <filesystem>

#include "family/company_catalog.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"

namespace vq::gen {
namespace {

std::string Failed(const char* call, HRESULT hr) {
  char text[80];
  std::snprintf(text, sizeof text, "%s failed with 0x%08X", call, static_cast<unsigned>(hr));
  return text;
}

}  // namespace

std::string ClearBudgetFiles(const std::string& company) {
  std::string folder = vq::family::CompanyCatalog::ModuleFolder(company, "OR");
  if (folder.empty()) return "company " + company + " has no budget folder";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file()) continue;
    std::filesystem::remove(entry.path(), ec);
    if (ec) return entry.path().string() + ": cannot be removed";
  }
  return "";
}

std::string WriteBudget(const std::string& company, USHORT user, BYTE kind, const std::vector<BudgetLine>& lines) {
  IVQOR_Manutencao* budget = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_VQOR_Manutencao, nullptr, CLSCTX_LOCAL_SERVER, IID_IVQOR_Manutencao,
                                reinterpret_cast<void**>(&budget));
  if (FAILED(hr)) return Failed("creating VQOR_Manutencao", hr);
  vq::platform::UniqueBstr name(vq::platform::BstrFromCp1252(company));
  hr = kind == 0 ? budget->Inicializa(name.get(), user, 1) : budget->InicializaEx(name.get(), user, 1);
  std::string error = FAILED(hr) ? Failed(kind == 0 ? "Inicializa" : "InicializaEx", hr) : "";
  for (const BudgetLine& b : lines) {
    // Leaving the loop instead of the function lets a failed Inicializa or Grava still reach
    // Release below.
    if (!error.empty()) break;
    std::vector<_OR_DATA_VALORESPS> values = b.values;
    LONG start = 0;
    hr = budget->GravaLista(0, 0, static_cast<SHORT>(values.size()), values.data(), &start);
    if (FAILED(hr)) {
      error = Failed("GravaLista", hr);
      break;
    }
    _OR_MANUTENCAOPS line = b.line;
    // GravaLista has to run first, because the line stores the start it returned. The count goes
    // into a byte, so a run can have at most 255 values.
    line.ipMesAnoValor = static_cast<ULONG>(start);
    line.iQuantidadeMAV = static_cast<BYTE>(values.size());
    LONG position = 0;
    hr = budget->Grava(0, line, 1, &position);
    if (FAILED(hr)) error = Failed("Grava", hr);
  }
  budget->Release();
  return error;
}

}  // namespace vq::gen
