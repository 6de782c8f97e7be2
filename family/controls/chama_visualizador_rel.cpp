/*
 * Turns a report name and an action into a shown or written report. Executa resolves the name to a
 * host path and reads the document, then either writes the configured output in export mode or
 * hands the document to the installed display function. Falha sends a failure to VQAE or to a
 * message box by the same export-mode test. Messages are in code page 1252, so UTF-8 literals and
 * reasons are converted first.
 */
#include "family/controls/chama_visualizador_rel.h"

#include <mutex>

#include "family/controls/report_csv.h"
#include "family/controls/report_pdf.h"
#include "family/controls/vqae.h"
#include "family/report_writer/report_names.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "platform/path_map.h"
#include "platform/text_encoding.h"

namespace {

// Guards the installed display function. Executa copies the function under the lock and calls it
// after the release, so a long modal dialog does not hold the lock.
std::mutex g_trava;
CChamaVisualizadorRel::Mostrador& MostradorInstalado() {
  static CChamaVisualizadorRel::Mostrador m;
  return m;
}

// Compares the last four bytes after lowering ASCII letters only, so "saida.CSV" counts as CSV
// whatever the locale.
bool TerminaComCsv(const std::string& caminho) {
  if (caminho.size() < 4) return false;
  std::string fim = caminho.substr(caminho.size() - 4);
  for (char& c : fim)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return fim == ".csv";
}

void Falha(const std::string& texto1252) {
  if (VQAE::IsExporting()) {
    VQAE::RegistraFalha(texto1252);
  } else {
    CaixaMensagem(texto1252, vq::platform::Cp1252FromUtf8("Visualizador de Relatórios"), MB_OK | MB_ICONEXCLAMATION);
  }
}

}  // namespace

std::string CChamaVisualizadorRel::CaminhoRelatorio(const std::string& nome) {
  std::string windows;
  if (vq::report_writer::ReportFolderPath(nome, 1, &windows) != 0) return {};
  std::string host;
  if (vq::platform::MapPath(windows, &host) != 0) return {};
  return host;
}

bool CChamaVisualizadorRel::GravaSaida(const vq::report_writer::ReportDocument& relatorio, const std::string& saida,
                                       std::string* pErro) {
  if (saida.empty()) {
    *pErro = "a configuração não indica o arquivo de saída";
    return false;
  }
  return TerminaComCsv(saida) ? vq::viewer::WriteReportCsv(saida, relatorio, pErro)
                              : vq::viewer::WriteReportPdf(saida, relatorio, pErro);
}

void CChamaVisualizadorRel::DefineMostrador(Mostrador mostrador) {
  std::lock_guard lock(g_trava);
  MostradorInstalado() = std::move(mostrador);
}

bool CChamaVisualizadorRel::Executa() {
  using vq::platform::Cp1252FromUtf8;
  const std::string caminho = CaminhoRelatorio(m_strRelatorio);
  auto relatorio = std::make_shared<vq::report_writer::ReportDocument>();
  std::string motivo;
  if (caminho.empty() || !vq::report_writer::ReadReportFile(caminho, relatorio.get(), &motivo)) {
    Falha(Cp1252FromUtf8("Não foi possível abrir o relatório ") + m_strRelatorio + ": " + Cp1252FromUtf8(motivo));
    return false;
  }
  if (VQAE::IsExporting()) {
    const std::string saida = VQAE::GetConfiguracao().strSaida;
    if (!GravaSaida(*relatorio, saida, &motivo)) {
      VQAE::RegistraFalha(Cp1252FromUtf8(motivo));
      return false;
    }
    // The output is registered only once the file has been written; a failed write registers the
    // reason instead.
    VQAE::RegistraSaida(saida);
    return true;
  }
  Mostrador mostrador;
  {
    std::lock_guard lock(g_trava);
    mostrador = MostradorInstalado();
  }
  if (!mostrador) {
    Falha(Cp1252FromUtf8("O visualizador de relatórios não está disponível."));
    return false;
  }
  return mostrador(m_iAcao, relatorio, m_strRelatorio);
}
