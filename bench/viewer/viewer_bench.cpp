// The viewer opens an operational listing of every budget line of a large company
// (5,024 accounts, one line per account and month of a year: 60,288 rows) and shows
// its first page, against parsing the report file alone. The table is virtual: the
// first page asks for the rows on screen only.
//
//   xvfb-run -a build/bin/bench_viewer
#include "family/controls/wx_plataforma.h"

#include <wx/app.h>
#include <wx/init.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/frame/paired_figure.h"
#include "family/controls/chama_visualizador_rel_wx.h"

namespace {

using vq::report_writer::ReportDocument;
using vq::report_writer::ReportRow;

// Path of the generated report. GeraRelatorio sets it before the benchmark runs, Parse reads it
// for both halves of the pair, and main removes the file at the end.
std::string g_arquivo;

// Expects an amount that is not negative. Quotient and remainder are printed apart, so 100038
// centavos becomes "1000,38", with no thousands separator.
std::string Valor(long centavos) {
  char t[32];
  std::snprintf(t, sizeof t, "%ld,%02ld", centavos / 100, centavos % 100);
  return t;
}

void GeraRelatorio() {
  ReportDocument d;
  d.heading.company = "GRANDE";
  d.heading.legal_name = "Empresa Grande de Demonstração S.A.";
  d.heading.layout = "OPR";
  d.heading.title = "Orçamentos - Vertical";
  d.columns = {{101, 1, 10, 0, 'E', false, "Conta"},   {108, 1, 50, 0, 'E', false, "Nome da conta"},
               {102, 1, 10, 0, 'E', false, "Gerencial"}, {104, 1, 50, 0, 'E', false, "Descrição"},
               {105, 6, 2, 2, 'C', false, "Mês"},        {107, 2, 2, 0, 'D', false, "Filial"},
               {106, 5, 8, 0, 'D', false, "Valor"}};
  for (int conta = 1; conta <= 5024; ++conta) {
    for (int mes = 1; mes <= 12; ++mes) {
      ReportRow r;
      char m[8];
      std::snprintf(m, sizeof m, "%02d/25", mes);
      // For account 1 in month 1 the managerial code is 1, the branch is 1 % 3 + 1 = 2 and the
      // amount is 100000 + 37 + 1 centavos, "1000,38".
      r.cells = {std::to_string(conta), "Conta analítica " + std::to_string(conta), std::to_string(conta % 40),
                 "Orçamento da conta " + std::to_string(conta), m, std::to_string(conta % 3 + 1),
                 Valor(100000L + conta * 37L + mes)};
      d.rows.push_back(std::move(r));
    }
  }
  ReportRow total;
  total.kind = ReportRow::Kind::kTotal;
  total.cells = {"", "", "", "", "", "", "999.999,99"};
  d.rows.push_back(total);
  g_arquivo = (std::filesystem::temp_directory_path() / "bench_viewer_OPR.tmp").string();
  vq::report_writer::WriteReportFile(g_arquivo, d);
}

constexpr char kFigure[] = "viewer: large listing's first page on screen / parse only";

bool Parse(ReportDocument* d) {
  std::string motivo;
  return vq::report_writer::ReadReportFile(g_arquivo, d, &motivo);
}

// The first function fills janela and d, the last one clears them, and the second parses into a
// document of its own. Either half returns false when the file cannot be read.
void OpenAndShowFirstPage(benchmark::State& state) {
  CJanelaRelatorioWx* janela = nullptr;
  std::shared_ptr<ReportDocument> d;
  long pedidas = 0;
  vq::bench::RunPaired(
      state, kFigure, vq::bench::kNoGoal, 1,
      [&] {
        d = std::make_shared<ReportDocument>();
        if (!Parse(d.get())) return false;
        janela = new CJanelaRelatorioWx(d, "bench_viewer_OPR.tmp");
        janela->Show();
        // Update paints at once and Yield handles the events still queued, so the work of the
        // first page falls inside this function and before the row count is taken.
        janela->Update();
        wxTheApp->Yield(true);
        pedidas = static_cast<long>(janela->Tabela()->LinhasPedidas());
        return true;
      },
      [&] {
        ReportDocument parsed;
        const bool ok = Parse(&parsed);
        benchmark::DoNotOptimize(parsed.rows.data());
        return ok;
      },
      [&] {
        // The window and its report go away outside the timing.
        if (janela) janela->Destroy();
        // Cleared so that a cleanup after a failed parse does not destroy the same window again.
        janela = nullptr;
        d.reset();
        // Destroy only queues the deletion of a top-level window and idle processing carries it
        // out. The limit of 100 rounds ends the wait if a window stays listed.
        for (int i = 0; i < 100 && !wxTopLevelWindows.IsEmpty(); ++i) {
          wxTheApp->ProcessPendingEvents();
          wxTheApp->ProcessIdle();
        }
      });
  state.counters["rows_asked"] = static_cast<double>(pedidas);
}

}  // namespace

int main(int argc, char** argv) {
  vq::bench::Initialize(&argc, argv);
  // wxEntryStart works with the application object already set, so this must come first.
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::fprintf(stderr, "bench_viewer needs a display (run it under xvfb-run)\n");
    return 1;
  }
  wxTheApp->CallOnInit();
  GeraRelatorio();
  benchmark::RegisterBenchmark(kFigure, OpenAndShowFirstPage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
  const int status = vq::bench::RunAndReport();
  std::filesystem::remove(g_arquivo);
  wxTheApp->OnExit();
  wxEntryCleanup();
  return status;
}
