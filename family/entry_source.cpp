#include "family/entry_source.h"

#include "family/company_catalog.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"
#include "foundation/registry/vq_pastas.h"
#include "platform/file.h"

namespace vq::family {
namespace {

// The month's "CNLC" file of the company's accounting folder, read through the
// foundation library's record files; a month without a file has no entries and
// no file is created for it.
class MonthFiles : public EntrySource {
 public:
  HRESULT ReadMonth(const std::string& company, WORD month, std::vector<AccountingEntryRecord>* entries) override {
    entries->clear();
    std::string folder = GetDiretorioEmpresa(GetIndicePorSigla("CN"), company);
    if (folder.empty()) return S_OK;
    WORD m = 0, y = 0;
    MAcomoMesAno(month, &m, &y);
    std::string path = folder + MonthFileName("CNLC", m, y);
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return S_OK;
    CVQArqEx file;
    int code = file.Abre(path, 'L', sizeof(AccountingEntryRecord), 0, true);
    try {
      if (code == 0) {
        file.CarregaArquivo();
        int count = file.QuantidadeRegistros();
        entries->resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        for (int n = 1; n <= count && code == 0; ++n) code = file.Le(n, &(*entries)[static_cast<std::size_t>(n) - 1]);
      }
    } catch (const CVQFileException&) {
      code = VQ_ERRO_GENERICO;
    }
    file.Fecha();
    if (code != 0) {
      entries->clear();
      return static_cast<HRESULT>(static_cast<std::uint32_t>(code) | 0x80040000u);
    }
    return S_OK;
  }
};

}  // namespace

std::shared_ptr<EntrySource> DefaultEntrySource() {
  static const std::shared_ptr<EntrySource> files = std::make_shared<MonthFiles>();
  return files;
}

}  // namespace vq::family
