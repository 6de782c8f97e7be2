// CMontaRelatorio: the family's report writer. A report engine opens a report,
// asks which fields the report model chose, hands over the heading, the lines
// (their cells and, on the first line, the description of every column), whole
// lines of text and page breaks, and finally has the report file generated.
//
// Nothing is written before GeraRelatorio: a report that fails or ends without
// generating leaves no file. The report file goes, under the bare name the client
// gave, into the family's report folder, where the model file is read from too;
// its format is report_document.h's. Every failure is a code above 1000
// (report_writer_errors.h).
//
// Cells are positional: the i-th Adiciona of a line falls under the i-th column
// described by AdicionaDetalhe while the first line was being built. Text cells
// (Adiciona with a text) are cut to their width; a text starting with the
// character 254 makes its line bold (the mark is not printed). Value cells
// (Adiciona with data) are shown by their column's kind: 2 a 16-bit number, 5 an
// amount (8-byte currency integer; the writer also totals these columns), 6 a month
// number shown MM/YY, or MM/YYYY after SetFormatoData(1).
//
// Every method is virtual so that tests can put a recording writer in its place.
// REQUIRES: one thread at a time; data given to Adiciona holds the width in bytes.
#pragma once

#include <string>
#include <vector>

#include "family/report_writer/report_document.h"
#include "family/report_writer/report_model.h"
#include "platform/win_types.h"

class CMontaRelatorio {
 public:
  CMontaRelatorio();
  virtual ~CMontaRelatorio();
  CMontaRelatorio(const CMontaRelatorio&) = delete;
  CMontaRelatorio& operator=(const CMontaRelatorio&) = delete;

  // Opens a report (forgetting any earlier one): reads the model and keeps the
  // heading. 0, or kBadOutputName (also for an output that names a report model,
  // which a report never replaces), kBadModelName, kNoReportFolder,
  // kModelNotFound, kBadModel. Texts are Windows-1252.
  virtual LONG AbreRelatorio(const std::string& strEmpresa, USHORT iUsuario, LONG lNumeroSecao,
                             const std::string& strNomeEmpresa, const std::string& strModulo,
                             const std::string& strTipo, const std::string& strArquivo,
                             const std::string& strModelo, LONG iOpcao);
  // Closes the report; what was not generated is dropped.
  virtual void FechaRelatorio();

  virtual void SetCabecalhoPeriodo(USHORT iMesAnoInicial, USHORT iMesAnoFinal, BYTE cTipo);
  virtual void SetFormatoData(int bAno4Casas);

  // The fields the model chose, in model order; GetCampoEscolhido gives 0 past them.
  virtual USHORT GetQtdeCampos();
  virtual void GetCampoEscolhido(USHORT iPosicao, USHORT* piCampo);
  virtual bool EhCampoDisplay(USHORT iCampo);

  virtual void InicializaLinha();
  virtual void SetSaltoPagina();
  virtual void Adiciona(const char* szTexto, USHORT iTamanho);
  virtual void Adiciona(const void* pDados, USHORT iTamanho);
  virtual void AdicionaDetalhe(USHORT iCampo, USHORT iTipo, USHORT iTamanho, BYTE iDecimais, const char* szTitulo,
                               bool bExibe);
  virtual void AdicionaColunaDinamica(USHORT iColuna, const char* szTitulo, USHORT iTamanho, char cAlinhamento,
                                      char cAjuste);
  virtual void FinalizaLinha();
  virtual void AdicionaLinha(const char* szTexto);

  // Writes the report file: 0, kNotOpen or kWriteFailed.
  virtual LONG GeraRelatorio();

 private:
  // The cells of every finished row sit one after the other in one block of
  // bytes (a report has tens of thousands), the open line's in buffers of
  // its own that are reused.
  struct Cell {
    std::size_t offset = 0;  // in the block of its line's owner
    std::size_t size = 0;
    bool data = false;       // raw data, else a text (Windows-1252)
  };
  struct Row {
    vq::report_writer::ReportRow::Kind kind = vq::report_writer::ReportRow::Kind::kLine;
    bool page_break = false;
    bool bold = false;
    std::size_t first_cell = 0;  // in m_Celulas
    std::size_t cells = 0;
  };

  void Reset();
  void OpenLine();
  void AddCell(const char* bytes, std::size_t size, bool data);
  // Appends the cell as the report file shows it, escaped.
  void AppendCellText(std::string& text, std::string_view bytes, bool data,
                      const vq::report_writer::ReportColumn* column) const;
  std::string Format() const;

  bool m_bAberto = false;
  std::string m_strCaminho;
  vq::report_writer::ReportModel m_Modelo;
  vq::report_writer::ReportHeading m_Cabecalho;  // Windows-1252 until generated
  std::vector<vq::report_writer::ReportColumn> m_Colunas;
  bool m_bColunasFixas = false;  // the first line was finished
  bool m_bLinhaAberta = false;
  bool m_bSaltoPendente = false;
  Row m_Linha;
  std::vector<Cell> m_CelulasLinha;
  std::string m_BytesLinha;
  std::vector<Row> m_Linhas;
  std::vector<Cell> m_Celulas;
  std::string m_Bytes;
};
