// The report viewer's windows: CJanelaRelatorioWx, a frame ("VisualizadorRelatorio")
// with the report's heading and a virtual table ("TabelaRelatorio": rows are drawn
// on demand, never loaded into widgets) of its columns, lines, bold lines and
// totals, with buttons for print, print preview, PDF and CSV; and the printout that
// lays the report out in pages.
//
// InstalaVisualizadorWx makes CChamaVisualizadorRel use them.
// REQUIRES: the toolkit runs; user-interface thread.
#pragma once

#include "family/controls/wx_plataforma.h"

#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/print.h>

#include <memory>
#include <string>
#include <vector>

#include "family/controls/chama_visualizador_rel.h"
#include "family/controls/report_pages.h"

inline constexpr const char* kNomeJanelaRelatorio = "VisualizadorRelatorio";
inline constexpr const char* kNomeTabelaRelatorio = "TabelaRelatorio";

class CTabelaRelatorioWx : public wxListCtrl {
 public:
  CTabelaRelatorioWx(wxWindow* pai, std::shared_ptr<const vq::report_writer::ReportDocument> relatorio);
  const vq::report_writer::ReportDocument& Relatorio() const { return *m_relatorio; }
  // How many rows the toolkit asked for (they are made on demand).
  long LinhasPedidas() const { return m_iPedidas; }

 private:
  wxString OnGetItemText(long item, long coluna) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;

  std::shared_ptr<const vq::report_writer::ReportDocument> m_relatorio;
  mutable wxItemAttr m_negrito;
  mutable long m_iPedidas = 0;
};

class CImpressaoRelatorioWx : public wxPrintout {
 public:
  explicit CImpressaoRelatorioWx(std::shared_ptr<const vq::report_writer::ReportDocument> relatorio,
                                 const wxString& titulo);
  void OnPreparePrinting() override;
  bool HasPage(int pagina) override;
  void GetPageInfo(int* min, int* max, int* de, int* ate) override;
  bool OnPrintPage(int pagina) override;

 private:
  std::shared_ptr<const vq::report_writer::ReportDocument> m_relatorio;
  std::vector<vq::viewer::ReportPage> m_paginas;
};

class CJanelaRelatorioWx : public wxFrame {
 public:
  CJanelaRelatorioWx(std::shared_ptr<const vq::report_writer::ReportDocument> relatorio, const std::string& nome);
  CTabelaRelatorioWx* Tabela() const { return m_pTabela; }

  void Imprime(bool bPergunta = true);
  void VisualizaImpressao();
  // Asks for a file name (default: the report's name) and writes it.
  void SalvaComo(bool bCsv);

 private:
  std::shared_ptr<const vq::report_writer::ReportDocument> m_relatorio;
  std::string m_strNome;
  CTabelaRelatorioWx* m_pTabela = nullptr;
};

// Installs the windows as CChamaVisualizadorRel's way of showing reports.
void InstalaVisualizadorWx();
