// The accumulated managerial report (RelatorioGerencial, vertical) of the report
// backend over the large sample company: the whole managerial chart by its three
// levels (mask A.BB.CC) across every accounting account, 60 months of budget
// (the company's budget lines, written in-process as the budget-entry program
// would) and of realised entries (1,000,000), the report file written by the
// report writer. Baseline: the physical limit of the realised part of that work,
// one read() with a large buffer of every month's "CNLC" and "CNLG" file, timed
// in the same run. Two figures: every month printed (a 0.95 MB report), and the last
// month only (the 60 months accumulated into it).
//
// Everything lives in a temporary machine root of its own, removed at the end;
// the family's servers are served in-process, and a first run keeps their
// reading of the fixture out of the timings.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/frame/paired_figure.h"
#include "family/company_catalog.h"
#include "family/company_registration.h"
#include "family/family_class_table.h"
#include "family/report_writer/report_model.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "testing/scoped_machine_root.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/large_budget.h"
#include "tools/gen_empresa/large_company.h"
#include "tools/report_snapshot/budget_lines.h"

namespace {

namespace fs = std::filesystem;

constexpr char kEmpresa[] = "GRANDE";
constexpr char kArquivo[] = "ORCbench.tmp";
constexpr double kMeta = 3.0;
const WORD kPrimeiroMes = MesAnoComoMA(1, vq::gen::kLargeFirstYear);
const WORD kUltimoMes = static_cast<WORD>(kPrimeiroMes + vq::gen::kLargeMonths - 1);

struct Caso {
  const char* figura;
  bool soUltimoMes;
};
const Caso kCasos[] = {
    {"managerial report, 60 months printed / read()", false},
    {"managerial report, last month printed / read()", true},
};

vq::platform::UniqueBstr Bstr(const std::string& texto) {
  return vq::platform::UniqueBstr(vq::platform::BstrFromCp1252(texto));
}

class Ambiente {
 public:
  Ambiente() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    fixture_ = vq::gen::LargeCompany(kEmpresa);
    erro_ = vq::family::RegisterCompany(kEmpresa, std::string("C:\\VQ\\Empresas\\") + kEmpresa, fixture_);
    if (erro_.empty()) {
      pasta_ = vq::family::CompanyCatalog::ModuleFolder(kEmpresa, "CN");
      vq::gen::LargeCompanyEntries(fixture_, [this](std::uint16_t mes, const vq::gen::MonthEntries& m) {
        if (erro_.empty()) erro_ = vq::gen::WriteMonthFiles(kEmpresa, mes, m);
      });
    }
    servidores_ = std::make_unique<vq::family::InProcessFamilyServers>();
    if (erro_.empty()) erro_ = Prepara();
  }
  ~Ambiente() {
    servidores_.reset();
    CoUninitialize();
  }

  const std::string& erro() const { return erro_; }

  // The report of the case into the report folder; true when it was generated.
  bool Relatorio(bool soUltimoMes) const {
    std::error_code ec;
    fs::remove(relatorios_ / kArquivo, ec);
    CBaseRelatorios relatorios;
    if (relatorios.Inicializa(Bstr(kEmpresa).get(), 1, 1, 0) != S_OK) return false;
    _OR_FILTRO_GERENCIALPS f = Filtro();
    if (soUltimoMes) f.iMesInicial = kUltimoMes;
    return relatorios.RelatorioGerencial(Bstr(kArquivo).get(), Bstr(fixture_.info.legal_name).get(),
                                         Bstr("ger.mod").get(), f) == S_OK &&
           fs::exists(relatorios_ / kArquivo);
  }

  // The baseline: every month's two files, each with one read().
  bool LeArquivos() {
    for (WORD mes = kPrimeiroMes; mes <= kUltimoMes; ++mes) {
      for (const char* prefixo : {kPrefixoLancamentos, kPrefixoRateios}) {
        const int fd = ::open((pasta_ + "/" + NomeArquivoMensal(prefixo, mes)).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const ssize_t n = ::read(fd, buffer_.data(), buffer_.size());
        ::close(fd);
        if (n < 0) return false;
      }
    }
    return true;
  }

 private:
  _OR_FILTRO_GERENCIALPS Filtro() const {
    _OR_FILTRO_GERENCIALPS f{};
    f.iMesOrcInicial = f.iMesInicial = kPrimeiroMes;
    f.iMesOrcFinal = f.iMesFinal = kUltimoMes;
    f.iPeriodoContabilInicial = DiaMesAnoComoDMA(1, 1, static_cast<WORD>(vq::gen::kLargeFirstYear));
    f.MesInicioRelacionamento = kPrimeiroMes;
    f.Endentamento = 2;
    for (int g = 0; g < 4; ++g) {
      const char grupo[2] = {static_cast<char>('1' + g), '\0'};
      f.ContaContabilMultiplo[g] = fixture_.accounting.FindClassification(grupo)->number;
    }
    f.ContaGerencial = fixture_.managerial.FindClassification("1")->number;
    f.TipoContabil = 'T';
    f.TipoGerencial = 'T';
    std::memcpy(f.MascaraCruzada, "A.BB.CC", 7);
    std::memcpy(f.MascaraContabil, "1.2.33.444.5", 12);
    std::memcpy(f.MascaraGerencial, "1.22.33.4", 9);
    f.ClassificacaoGerencial[0] = '1';
    f.FormatoBalancete = 'M';
    return f;
  }

  std::string Prepara() {
    if (GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios") != 0)
      return "the report folder could not be registered";
    relatorios_ = raiz_.DriveC() / "VQ" / "Relatorios";
    fs::create_directories(relatorios_);
    vq::report_writer::ReportModel modelo;
    for (USHORT id : {103, 104, 105, 201, 202, 203, 204, 301, 302, 303, 304, 401, 402})
      modelo.fields.push_back({id, "C" + std::to_string(id)});
    if (vq::report_writer::WriteReportModel("C:\\VQ\\Relatorios\\ger.mod", modelo) != 0) return "the model";
    if (std::string erro = vq::snapshot::WriteBudgetLines(kEmpresa, 0, vq::gen::LargeBudget(fixture_, 0)); !erro.empty())
      return erro;
    std::size_t maior = 0;
    for (WORD mes = kPrimeiroMes; mes <= kUltimoMes; ++mes) {
      for (const char* prefixo : {kPrefixoLancamentos, kPrefixoRateios}) {
        std::error_code ec;
        maior = std::max<std::size_t>(maior, fs::file_size(pasta_ + "/" + NomeArquivoMensal(prefixo, mes), ec));
      }
    }
    buffer_.resize(maior + 1);
    if (!Relatorio(false)) return "the first report failed";
    return "";
  }

  vq::test::ScopedMachineRoot raiz_;
  vq::family::CompanyFixture fixture_;
  std::string erro_;
  std::string pasta_;
  fs::path relatorios_;
  std::vector<char> buffer_;
  std::unique_ptr<vq::family::InProcessFamilyServers> servidores_;
};

}  // namespace

int main(int argc, char** argv) {
  vq::bench::Initialize(&argc, argv);
  auto ambiente = std::make_unique<Ambiente>();
  Ambiente* a = ambiente.get();
  for (const Caso& caso : kCasos) {
    if (a->erro().empty())
      vq::bench::RegisterPaired(
          caso.figura, kMeta, 1.0, [a, &caso] { return a->Relatorio(caso.soUltimoMes); }, [a] { return a->LeArquivos(); });
    else
      vq::bench::FailFigure(caso.figura, kMeta, a->erro());
  }
  const int status = vq::bench::RunAndReport();
  ambiente.reset();
  return status;
}
