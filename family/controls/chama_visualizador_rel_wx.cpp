/*
 * Shows, prints and saves a report that has already been read. The window, its table and its
 * printouts share the document through shared pointers to const, so none of them depends on
 * another to keep it alive. The table produces cell text when the list control asks for it, while
 * printing first lays the document out in pages and then draws each one scaled to the paper. The
 * installed function builds a window for every action, because the print and save operations are
 * the window's own methods.
 */
#include "family/controls/chama_visualizador_rel_wx.h"

#include <wx/button.h>
#include <wx/dc.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "family/controls/report_csv.h"
#include "family/controls/report_pdf.h"

namespace {

using vq::report_writer::ReportDocument;
using vq::report_writer::ReportRow;

wxString Utf8(const std::string& texto) { return wxString::FromUTF8(texto); }

wxString TituloDe(const ReportDocument& r, const std::string& nome) {
  const auto& h = r.heading;
  return Utf8("Relatório - " + (h.title.empty() ? nome : h.title));
}

}  // namespace

CTabelaRelatorioWx::CTabelaRelatorioWx(wxWindow* pai, std::shared_ptr<const ReportDocument> relatorio)
    : wxListCtrl(pai, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxLC_REPORT | wxLC_VIRTUAL | wxLC_HRULES | wxLC_VRULES | wxLC_SINGLE_SEL, wxDefaultValidator,
                 kNomeTabelaRelatorio),
      m_relatorio(std::move(relatorio)) {
  long i = 0;
  for (const auto& c : m_relatorio->columns) {
    // 'D' aligns to the right and 'C' to the centre; any other value falls to the left.
    int alinhamento = c.alignment == 'D' ? wxLIST_FORMAT_RIGHT : c.alignment == 'C' ? wxLIST_FORMAT_CENTRE
                                                                                      : wxLIST_FORMAT_LEFT;
    // Eight pixels a character plus 16 of padding, held between 48 and 400, using the larger of
    // the column width and the caption's byte count. With a short caption, a width of 10 gives 96,
    // a width of 2 gives 32 and is raised to 48, and a width of 60 gives 496 and is cut to 400.
    int largura = std::clamp<int>(std::max<int>(c.width, static_cast<int>(c.caption.size())) * 8 + 16, 48, 400);
    InsertColumn(i++, Utf8(c.caption), alinhamento, largura);
  }
  // A report-mode list needs a column to draw its rows in, so a report that has none gets one
  // blank heading, under which a row's first cell can still appear.
  if (m_relatorio->columns.empty()) InsertColumn(0, "", wxLIST_FORMAT_LEFT, 600);
  wxFont fonte = GetFont();
  fonte.MakeBold();
  m_negrito.SetFont(fonte);
  // A virtual list is told only the row count; text and attributes come later from the two
  // callbacks below.
  SetItemCount(static_cast<long>(m_relatorio->rows.size()));
}

wxString CTabelaRelatorioWx::OnGetItemText(long item, long coluna) const {
  // Goes up once for each cell asked for, so drawing one row of three columns adds three. The
  // counter is mutable because the toolkit's callback is const.
  ++m_iPedidas;
  if (item < 0 || static_cast<std::size_t>(item) >= m_relatorio->rows.size()) return {};
  const ReportRow& row = m_relatorio->rows[static_cast<std::size_t>(item)];
  // A row may hold fewer cells than the table has columns; the remaining ones show as blank.
  if (coluna < 0 || static_cast<std::size_t>(coluna) >= row.cells.size()) return {};
  // A total row keeps its own first cell when it has text; the word is filled in only where that
  // cell is empty.
  if (row.kind == ReportRow::Kind::kTotal && coluna == 0 && row.cells[0].empty()) return "Total";
  return Utf8(row.cells[static_cast<std::size_t>(coluna)]);
}

// The table lends out its single bold attribute and keeps ownership of it; null asks for the
// default look.
wxItemAttr* CTabelaRelatorioWx::OnGetItemAttr(long item) const {
  if (item < 0 || static_cast<std::size_t>(item) >= m_relatorio->rows.size()) return nullptr;
  const ReportRow& row = m_relatorio->rows[static_cast<std::size_t>(item)];
  return row.bold || row.kind == ReportRow::Kind::kTotal ? &m_negrito : nullptr;
}

CImpressaoRelatorioWx::CImpressaoRelatorioWx(std::shared_ptr<const ReportDocument> relatorio, const wxString& titulo)
    : wxPrintout(titulo), m_relatorio(std::move(relatorio)) {}

// The toolkit calls this before it asks for the page range, so the pages are ready when
// GetPageInfo and HasPage use them.
void CImpressaoRelatorioWx::OnPreparePrinting() { m_paginas = vq::viewer::LayOutPages(*m_relatorio); }

// Page numbers start at 1, so page n is element n - 1 of the laid-out pages.
bool CImpressaoRelatorioWx::HasPage(int pagina) {
  return pagina >= 1 && static_cast<std::size_t>(pagina) <= m_paginas.size();
}

// With no pages laid out the range is still 1 to 1 rather than empty, and HasPage then refuses
// page 1.
void CImpressaoRelatorioWx::GetPageInfo(int* min, int* max, int* de, int* ate) {
  *min = 1;
  *max = static_cast<int>(std::max<std::size_t>(m_paginas.size(), 1));
  *de = 1;
  *ate = *max;
}

bool CImpressaoRelatorioWx::OnPrintPage(int pagina) {
  wxDC* dc = GetDC();
  if (!dc || !HasPage(pagina)) return false;
  const auto& linhas = m_paginas[static_cast<std::size_t>(pagina - 1)].lines;
  // Measured over all the pages, not just this one, so a page of short lines is not scaled up in
  // width beyond the others. The minimum of 1 keeps the size from being zero.
  const std::size_t largura = std::max<std::size_t>(vq::viewer::WidestLine(m_paginas), 1);
  // The fixed-pitch family lets the width of one "M" stand for every character and keeps text
  // columns aligned with spaces.
  wxFont normal(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
  wxFont negrito(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE).Bold());
  dc->SetFont(normal);
  wxCoord w = 0, h = 0;
  dc->GetTextExtent("M", &w, &h);
  // The page's text block is scaled to fit the printable area with a margin.
  const double textoW = static_cast<double>(w) * static_cast<double>(largura);
  // A page of fewer than 56 lines is measured as if it had 56, so its text is not enlarged: with a
  // line height of 20, a page of 5 lines counts as 1120 high, the same as a full page of 56.
  const double textoH = static_cast<double>(h) * static_cast<double>(std::max<std::size_t>(linhas.size(), 56));
  // The extra two characters and two lines leave one of each free on every side, which matches the
  // offsets used when drawing starts.
  FitThisSizeToPageMargins(wxSize(static_cast<int>(textoW) + 2 * w, static_cast<int>(textoH) + 2 * h),
                           wxPageSetupDialogData());
  // Must follow the fitting call, since the rectangle is given in the logical units which that
  // call has just set.
  wxRect area = GetLogicalPageMarginsRect(wxPageSetupDialogData());
  wxCoord y = area.y + h;
  for (const auto& l : linhas) {
    dc->SetFont(l.bold ? negrito : normal);
    dc->DrawText(Utf8(l.text), area.x + w, y);
    y += h;
  }
  return true;
}

// The title is read from the document in the base initialiser, which runs before the pointer is
// moved into m_relatorio; after that move the parameter is empty, so the body uses the member.
CJanelaRelatorioWx::CJanelaRelatorioWx(std::shared_ptr<const ReportDocument> relatorio, const std::string& nome)
    : wxFrame(nullptr, wxID_ANY, TituloDe(*relatorio, nome), wxDefaultPosition, wxSize(900, 600),
              wxDEFAULT_FRAME_STYLE, kNomeJanelaRelatorio),
      m_relatorio(std::move(relatorio)),
      m_strNome(nome) {
  // Child windows made with new are destroyed by their parent, and the sizer passes to the panel
  // at SetSizer, so nothing here is deleted by hand.
  auto* painel = new wxPanel(this);
  auto* coluna = new wxBoxSizer(wxVERTICAL);
  const auto& h = m_relatorio->heading;
  auto* razao = new wxStaticText(painel, wxID_ANY, Utf8(h.legal_name.empty() ? h.company : h.legal_name));
  razao->SetFont(razao->GetFont().Bold());
  coluna->Add(razao, 0, wxLEFT | wxTOP, 8);
  coluna->Add(new wxStaticText(painel, wxID_ANY, Utf8(h.title.empty() ? "Relatório " + h.layout : h.title)), 0,
              wxLEFT, 8);
  if (h.has_period)
    coluna->Add(new wxStaticText(painel, wxID_ANY, Utf8("Período: " + h.first_month_text + " a " + h.last_month_text)),
                0, wxLEFT, 8);
  coluna->Add(new wxStaticText(painel, wxID_ANY,
                               Utf8("Empresa: " + h.company + "   Usuário: " + std::to_string(h.user) +
                                    "   Leiaute: " + h.layout + "   Linhas: " +
                                    std::to_string(m_relatorio->LineCount()))),
              0, wxLEFT | wxBOTTOM, 8);
  m_pTabela = new CTabelaRelatorioWx(painel, m_relatorio);
  coluna->Add(m_pTabela, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  auto* botoes = new wxBoxSizer(wxHORIZONTAL);
  // The handler keeps its own copy of the action, because the parameter is gone by the time a
  // button is clicked.
  auto botao = [&](const char* texto, auto acao) {
    auto* b = new wxButton(painel, wxID_ANY, Utf8(texto));
    b->Bind(wxEVT_BUTTON, [acao](wxCommandEvent&) { acao(); });
    botoes->Add(b, 0, wxRIGHT, 6);
  };
  botao("Imprimir...", [this] { Imprime(); });
  botao("Visualizar impressão", [this] { VisualizaImpressao(); });
  botao("Salvar PDF...", [this] { SalvaComo(false); });
  botao("Salvar CSV...", [this] { SalvaComo(true); });
  botao("Fechar", [this] { Close(); });
  coluna->Add(botoes, 0, wxALL, 8);
  painel->SetSizer(coluna);
}

void CJanelaRelatorioWx::Imprime(bool bPergunta) {
  wxPrinter impressora;
  // The printout can live on the stack because Print runs the job before it returns.
  CImpressaoRelatorioWx impressao(m_relatorio, GetTitle());
  impressora.Print(this, &impressao, bPergunta);
}

void CJanelaRelatorioWx::VisualizaImpressao() {
  // The preview takes one printout for the screen and another for printing from the preview. It
  // owns both, so deleting it on failure frees them too.
  auto* previa = new wxPrintPreview(new CImpressaoRelatorioWx(m_relatorio, GetTitle()),
                                    new CImpressaoRelatorioWx(m_relatorio, GetTitle()));
  if (!previa->IsOk()) {
    delete previa;
    wxMessageBox(Utf8("Não foi possível preparar a visualização da impressão."), GetTitle(), wxOK | wxICON_EXCLAMATION,
                 this);
    return;
  }
  // From here the preview frame owns the preview and disposes of it when it closes.
  auto* quadro = new wxPreviewFrame(previa, this, Utf8("Visualizar impressão - ") + GetTitle(), wxDefaultPosition,
                                    wxSize(900, 700));
  quadro->SetName("VisualizarImpressao");
  // Initialize builds the canvas and the control bar, so it has to come before Show.
  quadro->Initialize();
  quadro->Show();
}

void CJanelaRelatorioWx::SalvaComo(bool bCsv) {
  std::string base = m_strNome;
  // Drops only the last extension, so "saldo.jan.rel" proposes "saldo.jan.pdf".
  if (auto ponto = base.rfind('.'); ponto != std::string::npos) base.erase(ponto);
  wxFileDialog dialogo(this, bCsv ? "Salvar CSV" : "Salvar PDF", "", base + (bCsv ? ".csv" : ".pdf"),
                       bCsv ? "CSV (*.csv)|*.csv" : "PDF (*.pdf)|*.pdf", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (dialogo.ShowModal() != wxID_OK) return;
  std::string erro;
  std::string caminho = dialogo.GetPath().utf8_string();
  bool ok = bCsv ? vq::viewer::WriteReportCsv(caminho, *m_relatorio, &erro)
                 : vq::viewer::WriteReportPdf(caminho, *m_relatorio, &erro);
  if (!ok) wxMessageBox(Utf8(erro), GetTitle(), wxOK | wxICON_EXCLAMATION, this);
}

void InstalaVisualizadorWx() {
  CChamaVisualizadorRel::DefineMostrador(
      [](WORD iAcao, std::shared_ptr<const ReportDocument> relatorio, const std::string& nome) {
        auto* janela = new CJanelaRelatorioWx(std::move(relatorio), nome);
        switch (iAcao) {
          case kAcaoImprimir:
            janela->Imprime();
            // This window was never shown, so the user has no way to close it and it must be
            // destroyed here. The print and save calls have returned by then, so no dialog still
            // uses it as parent.
            janela->Destroy();
            break;
          case kAcaoSalvarPdf:
            janela->SalvaComo(false);
            janela->Destroy();
            break;
          case kAcaoSalvarCsv:
            janela->SalvaComo(true);
            janela->Destroy();
            break;
          case kAcaoVisualizarImpressao:
            janela->Show();
            janela->VisualizaImpressao();
            break;
          default:
            // A shown frame is left to the user; closing it destroys it, so no pointer is kept.
            janela->Show();
            break;
        }
        return true;
      });
}
