/*
 * Collects a report in memory and writes it out as one text file. AbreRelatorio resolves the file
 * names, loads the model and fills the heading; columns and rows follow, and GeraRelatorio formats
 * and writes them. A row is built in its own buffers until FinalizaLinha moves it to the shared
 * stores, where a row refers to a run of cells and a cell to a run of bytes. Cells keep the
 * caller's bytes; Format alone turns them into text and totals. Calls that add content do nothing
 * unless a report is open.
 */
#include "family/report_writer/monta_relatorio.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "family/company_catalog.h"
#include "family/report_writer/report_names.h"
#include "family/report_writer/text_file.h"
#include "family/report_writer/report_writer_errors.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/money/cy_texto.h"
#include "platform/currency.h"
#include "platform/text_encoding.h"

using vq::platform::Utf8FromCp1252;
using namespace vq::report_writer;

namespace {

// The character that marks a bold line in front of a text.
constexpr char kBoldMark = '\xFE';
// Shown in a total that does not fit an amount.
constexpr const char* kOverflowText = "estouro";

// The company's legal name in the family's company data; "" when they cannot be read.
std::string LegalNameOf(const std::string& company) {
  std::shared_ptr<const vq::family::CompanyFixture> fixture;
  std::string error;
  if (vq::family::CompanyCatalog::Instance().Find(company, &fixture, &error) != 0 || !fixture) return {};
  return fixture->info.legal_name;
}

// A starting value only: AdicionaColunaDinamica can replace it with an explicit 'D', 'E' or 'C'.
char DefaultAlignment(USHORT kind) {
  return (kind == kKindInteger || kind == kKindMoney || kind == kKindMonth || kind == kKindPercent) ? 'D' : 'E';
}

std::string MonthText(USHORT month, bool four_digits) {
  if (month == 0) return "";
  char text[kTamanhoTextoData] = {};
  return MAcomoTexto(month, text, four_digits);
}

// Copies the bytes because cells lie packed in one string and may be unaligned for a direct read.
// The caller must have checked that there are eight of them; WordOf likewise needs two.
CY MoneyOf(std::string_view bytes) {
  CY value;
  std::memcpy(&value.int64, bytes.data(), sizeof value.int64);
  return value;
}

USHORT WordOf(std::string_view bytes) {
  USHORT value;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

}  // namespace

CMontaRelatorio::CMontaRelatorio() = default;
CMontaRelatorio::~CMontaRelatorio() = default;

void CMontaRelatorio::Reset() {
  m_bAberto = false;
  m_strCaminho.clear();
  m_Modelo = {};
  m_Cabecalho = {};
  m_Colunas.clear();
  m_bColunasFixas = false;
  m_bLinhaAberta = false;
  m_bSaltoPendente = false;
  m_Linha = {};
  m_CelulasLinha.clear();
  m_BytesLinha.clear();
  // A report's rows are given back with it (a large one holds megabytes).
  m_Linhas = {};
  m_Celulas = {};
  m_Bytes = {};
}

LONG CMontaRelatorio::AbreRelatorio(const std::string& strEmpresa, USHORT iUsuario, LONG lNumeroSecao,
                                    const std::string& strNomeEmpresa, const std::string& strModulo,
                                    const std::string& strTipo, const std::string& strArquivo,
                                    const std::string& strModelo, LONG /*iOpcao*/) {
  // Clearing first means a failed opening leaves no earlier report open. m_bAberto is set last,
  // after the names and the model have been accepted.
  Reset();
  std::string output;
  std::string model_path;
  if (LONG r = ReportFolderPath(strArquivo, kBadOutputName, &output)) return r;
  if (LONG r = ReportFolderPath(strModelo, kBadModelName, &model_path)) return r;
  // The output would replace a model (its own or another of the folder).
  if (IsReportModelFile(output)) return kBadOutputName;
  ReportModel model;
  if (LONG r = ReadReportModel(model_path, &model)) return r;
  m_Modelo = std::move(model);
  m_strCaminho = std::move(output);
  m_Cabecalho.company = strEmpresa;
  // A caller that names no company to show (the accounting reports do not) gets
  // the company's legal name, as the other reports show it.
  m_Cabecalho.legal_name = strNomeEmpresa.empty() ? LegalNameOf(strEmpresa) : strNomeEmpresa;
  m_Cabecalho.module = strModulo;
  m_Cabecalho.layout = strTipo;
  m_Cabecalho.model = strModelo;
  m_Cabecalho.title = m_Modelo.title;
  m_Cabecalho.user = iUsuario;
  m_Cabecalho.session = lNumeroSecao;
  m_bAberto = true;
  return 0;
}

void CMontaRelatorio::FechaRelatorio() { Reset(); }

void CMontaRelatorio::SetCabecalhoPeriodo(USHORT iMesAnoInicial, USHORT iMesAnoFinal, BYTE cTipo) {
  if (!m_bAberto) return;
  m_Cabecalho.has_period = true;
  m_Cabecalho.first_month = iMesAnoInicial;
  m_Cabecalho.last_month = iMesAnoFinal;
  m_Cabecalho.period_kind = cTipo;
  m_Cabecalho.first_month_text = MonthText(iMesAnoInicial, true);
  m_Cabecalho.last_month_text = MonthText(iMesAnoFinal, true);
}

void CMontaRelatorio::SetFormatoData(int bAno4Casas) {
  // Format reads this setting, so it applies to month cells of rows already added too. The
  // heading's period does not depend on it and is always written with four-digit years.
  if (m_bAberto) m_Cabecalho.four_digit_years = bAno4Casas != 0;
}

USHORT CMontaRelatorio::GetQtdeCampos() { return m_bAberto ? static_cast<USHORT>(m_Modelo.fields.size()) : 0; }

void CMontaRelatorio::GetCampoEscolhido(USHORT iPosicao, USHORT* piCampo) {
  if (piCampo == nullptr) return;
  *piCampo = (m_bAberto && iPosicao < m_Modelo.fields.size()) ? m_Modelo.fields[iPosicao].id : 0;
}

bool CMontaRelatorio::EhCampoDisplay(USHORT iCampo) { return m_bAberto && m_Modelo.HasField(iCampo); }

void CMontaRelatorio::InicializaLinha() {
  if (!m_bAberto) return;
  OpenLine();
}

// Starts an empty row, dropping the cells of one that was not finished, and takes over a page
// break requested between rows.
void CMontaRelatorio::OpenLine() {
  m_Linha = {};
  m_CelulasLinha.clear();
  m_BytesLinha.clear();
  m_Linha.page_break = m_bSaltoPendente;
  m_bSaltoPendente = false;
  m_bLinhaAberta = true;
}

void CMontaRelatorio::SetSaltoPagina() {
  if (!m_bAberto) return;
  if (m_bLinhaAberta) {
    m_Linha.page_break = true;
  } else {
    // No row is open, so the break waits for the next one, whether OpenLine or AdicionaLinha
    // creates it.
    m_bSaltoPendente = true;
  }
}

void CMontaRelatorio::AddCell(const char* bytes, std::size_t size, bool data) {
  if (!m_bLinhaAberta) OpenLine();
  // The offset counts from the start of this row's own buffer; FinalizaLinha shifts it when the
  // row joins the shared bytes.
  m_CelulasLinha.push_back({m_BytesLinha.size(), size, data});
  m_BytesLinha.append(bytes, size);
}

void CMontaRelatorio::Adiciona(const char* szTexto, USHORT iTamanho) {
  if (!m_bAberto) return;
  std::size_t size = szTexto != nullptr ? strnlen(szTexto, iTamanho) : 0;
  if (size > 0 && szTexto[0] == kBoldMark) {
    ++szTexto;
    --size;
    // The row must be open before it is marked bold: AddCell would otherwise open it afterwards
    // and reset the mark. One marked cell makes the whole row bold, and the mark itself is not
    // stored.
    if (!m_bLinhaAberta) OpenLine();
    m_Linha.bold = true;
  }
  AddCell(szTexto, size, false);
}

void CMontaRelatorio::Adiciona(const void* pDados, USHORT iTamanho) {
  if (!m_bAberto) return;
  if (pDados == nullptr) {
    // A null value becomes an empty text cell. It keeps its place, so later cells still meet their
    // columns, and it is left out of the totals.
    AddCell(nullptr, 0, false);
  } else {
    AddCell(static_cast<const char*>(pDados), iTamanho, true);
  }
}

void CMontaRelatorio::AdicionaDetalhe(USHORT iCampo, USHORT iTipo, USHORT iTamanho, BYTE iDecimais,
                                      const char* szTitulo, bool /*bExibe*/) {
  // Columns are frozen by the first finished row, so all rows are formatted against the same set.
  // AdicionaLinha does not freeze them.
  if (!m_bAberto || m_bColunasFixas) return;
  ReportColumn column;
  column.id = iCampo;
  column.kind = iTipo;
  column.width = iTamanho;
  column.decimals = iDecimais;
  column.alignment = DefaultAlignment(iTipo);
  column.caption = (szTitulo != nullptr && *szTitulo != '\0') ? std::string(szTitulo) : m_Modelo.CaptionOf(iCampo);
  m_Colunas.push_back(std::move(column));
}

void CMontaRelatorio::AdicionaColunaDinamica(USHORT iColuna, const char* szTitulo, USHORT iTamanho,
                                             char cAlinhamento, char /*cAjuste*/) {
  if (!m_bAberto || m_bColunasFixas) return;
  ReportColumn* column = nullptr;
  // The search runs backwards, so when an id was added twice the latest column is the one changed.
  for (auto it = m_Colunas.rbegin(); it != m_Colunas.rend() && column == nullptr; ++it)
    if (it->id == iColuna) column = &*it;
  if (column == nullptr) {
    m_Colunas.push_back({});
    // The pointer is taken after push_back, which may move the columns.
    column = &m_Colunas.back();
    column->id = iColuna;
  }
  column->dynamic = true;
  column->width = iTamanho;
  if (szTitulo != nullptr && *szTitulo != '\0') column->caption = szTitulo;
  if (cAlinhamento == 'D' || cAlinhamento == 'E' || cAlinhamento == 'C') column->alignment = cAlinhamento;
}

void CMontaRelatorio::FinalizaLinha() {
  if (!m_bAberto || !m_bLinhaAberta) return;
  m_Linha.first_cell = m_Celulas.size();
  m_Linha.cells = m_CelulasLinha.size();
  // Offsets are shifted before the bytes are appended, while m_Bytes.size() is still the row's
  // starting point. With 20 bytes stored, a cell at offset 4 of the row moves to 24.
  for (const Cell& cell : m_CelulasLinha) m_Celulas.push_back({m_Bytes.size() + cell.offset, cell.size, cell.data});
  m_Bytes += m_BytesLinha;
  m_Linhas.push_back(m_Linha);
  m_Linha = {};
  m_CelulasLinha.clear();
  m_BytesLinha.clear();
  m_bLinhaAberta = false;
  m_bColunasFixas = true;
}

void CMontaRelatorio::AdicionaLinha(const char* szTexto) {
  if (!m_bAberto) return;
  // The text line goes straight into the shared stores and leaves an open row untouched, so it
  // appears before that row if the row is finished later.
  Row row;
  row.kind = ReportRow::Kind::kText;
  row.page_break = m_bSaltoPendente;
  m_bSaltoPendente = false;
  std::string_view text = szTexto != nullptr ? std::string_view(szTexto) : std::string_view();
  if (!text.empty() && text.front() == kBoldMark) {
    text.remove_prefix(1);
    row.bold = true;
  }
  row.first_cell = m_Celulas.size();
  row.cells = 1;
  m_Celulas.push_back({m_Bytes.size(), text.size(), false});
  m_Bytes.append(text);
  m_Linhas.push_back(row);
}

void CMontaRelatorio::AppendCellText(std::string& text, std::string_view bytes, bool data,
                                     const ReportColumn* column) const {
  auto append_cp1252 = [&text](std::string_view cp1252) {
    const bool ascii = std::all_of(cp1252.begin(), cp1252.end(), [](char c) { return (c & 0x80) == 0; });
    // ASCII bytes are the same in both encodings, so such text skips the conversion. The converted
    // string is a temporary that lives until the call ends, long enough for the view on it.
    AppendReportCell(text, ascii ? cp1252 : std::string_view(Utf8FromCp1252(cp1252)));
  };
  if (!data) return append_cp1252(bytes);
  const std::size_t size = bytes.size();
  // A cell beyond the declared columns is judged by its size: eight bytes are money, two an
  // integer, the rest text.
  const USHORT kind =
      column != nullptr ? column->kind : size == sizeof(CY) ? kKindMoney : size == 2 ? kKindInteger : kKindText;
  if (kind == kKindMoney && size == sizeof(CY)) return AppendReportCell(text, CYcomoTextoMilhar(MoneyOf(bytes)));
  if (kind == kKindMonth && size == 2)
    return AppendReportCell(text, MonthText(WordOf(bytes), m_Cabecalho.four_digit_years));
  if (kind == kKindInteger && size == 2) return AppendReportCell(text, std::to_string(WordOf(bytes)));
  // Data whose size does not suit its kind also ends up here and is read as text up to its first
  // NUL, or whole without one.
  append_cp1252(bytes.substr(0, bytes.find('\0')));
}

std::string CMontaRelatorio::Format() const {
  // The conversion to UTF-8 works on copies, so the members stay in Windows-1252 and Format can
  // run again.
  ReportHeading h = m_Cabecalho;
  for (std::string* text : {&h.company, &h.legal_name, &h.module, &h.layout, &h.model, &h.title})
    *text = Utf8FromCp1252(*text);
  std::vector<ReportColumn> columns = m_Colunas;
  for (ReportColumn& column : columns) column.caption = Utf8FromCp1252(column.caption);
  std::string text = FormatReportHead(h, columns);
  // An estimate that saves reallocations, not a limit: 200 bytes in 10 rows reserve 200 + 100 +
  // 160 beyond the head.
  text.reserve(text.size() + m_Bytes.size() + m_Bytes.size() / 2 + 16 * m_Linhas.size());

  // Sums of the money columns; nullopt once a sum no longer fits.
  std::vector<std::optional<CY>> totals(m_Colunas.size());
  bool has_money = false;
  for (std::size_t i = 0; i < m_Colunas.size(); ++i) {
    if (m_Colunas[i].kind == kKindMoney) {
      totals[i] = CY{};
      has_money = true;
    }
  }
  std::size_t lines = 0;
  for (const Row& row : m_Linhas) {
    BeginReportRow(text, row.kind, row.page_break, row.bold);
    for (std::size_t i = 0; i < row.cells; ++i) {
      const Cell& cell = m_Celulas[row.first_cell + i];
      const std::string_view bytes(m_Bytes.data() + cell.offset, cell.size);
      const ReportColumn* column = i < m_Colunas.size() ? &m_Colunas[i] : nullptr;
      AppendCellText(text, bytes, cell.data, column);
      // Only ordinary rows count towards totals, and only eight-byte data cells under a money
      // column. The totals[i] test also skips a column whose sum has overflowed, so later amounts
      // cannot restart it.
      if (row.kind == ReportRow::Kind::kLine && column != nullptr && totals[i] && cell.data &&
          cell.size == sizeof(CY)) {
        CY sum;
        if (VarCyAdd(*totals[i], MoneyOf(bytes), &sum) == S_OK) {
          totals[i] = sum;
        } else {
          totals[i].reset();
        }
      }
    }
    EndReportRow(text);
    if (row.kind == ReportRow::Kind::kLine) ++lines;
  }
  // The total row is left out when there is no money column or no ordinary row; text lines alone
  // do not bring it up.
  if (has_money && lines > 0) {
    BeginReportRow(text, ReportRow::Kind::kTotal, false, false);
    for (std::size_t i = 0; i < m_Colunas.size(); ++i) {
      if (m_Colunas[i].kind != kKindMoney) {
        AppendReportCell(text, "");
      } else {
        // An empty total here can only mean overflow, because every money column started from
        // zero.
        AppendReportCell(text, totals[i] ? CYcomoTextoMilhar(*totals[i]) : kOverflowText);
      }
    }
    EndReportRow(text);
  }
  text += FormatReportEnd(lines);
  return text;
}

// Writes the finished rows; one still open is not included. The report stays open afterwards, so
// more rows can be added and the whole file generated again.
LONG CMontaRelatorio::GeraRelatorio() {
  if (!m_bAberto) return kNotOpen;
  if (IsReportModelFile(m_strCaminho)) return kBadOutputName;  // put there since the opening
  return WriteWholeFile(m_strCaminho, Format()) ? 0 : kWriteFailed;
}
