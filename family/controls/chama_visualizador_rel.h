// CChamaVisualizadorRel: the control library's report viewer launcher. The client
// gives it the action the user chose in the report designer and the report file's
// bare name; Executa reads the file from the family's report folder and
//   1 shows it in a window (a table with print preview, print, PDF and CSV),
//   2 prints it, 3 saves it as PDF, 4 saves it as CSV, 5 shows its print preview.
// In export mode (VQAE) it shows nothing: it writes the output file the
// configuration names (PDF, or CSV when the name ends in ".csv") and reports it, or
// the failure, to VQAE.
//
// The windows come from the toolkit part (chama_visualizador_rel_wx.h), which the
// program installs at start-up; without it only export mode works.
// REQUIRES: user-interface thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "family/report_writer/report_document.h"
#include "platform/win_types.h"

inline constexpr WORD kAcaoVisualizar = 1;
inline constexpr WORD kAcaoImprimir = 2;
inline constexpr WORD kAcaoSalvarPdf = 3;
inline constexpr WORD kAcaoSalvarCsv = 4;
inline constexpr WORD kAcaoVisualizarImpressao = 5;

class CChamaVisualizadorRel {
 public:
  // Shows a read report for an action (1, 2, 3, 4 or 5); the bare name for titles
  // and default file names.
  using Mostrador = std::function<bool(WORD iAcao, std::shared_ptr<const vq::report_writer::ReportDocument> relatorio,
                                       const std::string& nome)>;

  void SetAcao(WORD iAcao) { m_iAcao = iAcao; }
  void SetRelatorio(const std::string& arquivo) { m_strRelatorio = arquivo; }
  // False when the report could not be read, shown or written (a message was shown,
  // or in export mode the failure reported).
  bool Executa();

  // The host path of a report file's bare name in the report folder, "" when the
  // name is not bare or the machine names no report folder.
  static std::string CaminhoRelatorio(const std::string& nome);
  // Writes the report as the output file of an export run (by its extension).
  static bool GravaSaida(const vq::report_writer::ReportDocument& relatorio, const std::string& saida,
                         std::string* pErro);
  static void DefineMostrador(Mostrador mostrador);

 private:
  WORD m_iAcao = kAcaoVisualizar;
  std::string m_strRelatorio;
};
