#include "family/report_writer/monta_relatorio.h"

#include <cstring>
#include <optional>

#include "family/report_writer/report_names.h"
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

char DefaultAlignment(USHORT kind) {
  return (kind == kKindInteger || kind == kKindMoney || kind == kKindMonth || kind == kKindPercent) ? 'D' : 'E';
}

std::string MonthText(USHORT month, bool four_digits) {
  if (month == 0) return "";
  char text[kTamanhoTextoData] = {};
  return MAcomoTexto(month, text, four_digits);
}

CY MoneyOf(const std::string& bytes) {
  CY value;
  std::memcpy(&value.int64, bytes.data(), sizeof value.int64);
  return value;
}

USHORT WordOf(const std::string& bytes) {
  USHORT value;
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

std::string TextUpToNul(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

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
  m_Linhas.clear();
}

LONG CMontaRelatorio::AbreRelatorio(const std::string& strEmpresa, USHORT iUsuario, LONG lNumeroSecao,
                                    const std::string& strNomeEmpresa, const std::string& strModulo,
                                    const std::string& strTipo, const std::string& strArquivo,
                                    const std::string& strModelo, LONG /*iOpcao*/) {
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
  m_Cabecalho.legal_name = strNomeEmpresa;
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
  m_Linha = {};
  m_Linha.page_break = m_bSaltoPendente;
  m_bSaltoPendente = false;
  m_bLinhaAberta = true;
}

void CMontaRelatorio::SetSaltoPagina() {
  if (!m_bAberto) return;
  if (m_bLinhaAberta) {
    m_Linha.page_break = true;
  } else {
    m_bSaltoPendente = true;
  }
}

CMontaRelatorio::Row& CMontaRelatorio::CurrentLine() {
  if (!m_bLinhaAberta) InicializaLinha();
  return m_Linha;
}

void CMontaRelatorio::AddCell(Cell cell) { CurrentLine().cells.push_back(std::move(cell)); }

void CMontaRelatorio::Adiciona(const char* szTexto, USHORT iTamanho) {
  if (!m_bAberto) return;
  Cell cell;
  if (szTexto != nullptr) cell.bytes.assign(szTexto, strnlen(szTexto, iTamanho));
  if (!cell.bytes.empty() && cell.bytes.front() == kBoldMark) {
    cell.bytes.erase(0, 1);
    CurrentLine().bold = true;
  }
  AddCell(std::move(cell));
}

void CMontaRelatorio::Adiciona(const void* pDados, USHORT iTamanho) {
  if (!m_bAberto) return;
  Cell cell;
  if (pDados != nullptr) {
    cell.bytes.assign(static_cast<const char*>(pDados), iTamanho);
    cell.data = true;
  }
  AddCell(std::move(cell));
}

void CMontaRelatorio::AdicionaDetalhe(USHORT iCampo, USHORT iTipo, USHORT iTamanho, BYTE iDecimais,
                                      const char* szTitulo, bool /*bExibe*/) {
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
  for (auto it = m_Colunas.rbegin(); it != m_Colunas.rend() && column == nullptr; ++it)
    if (it->id == iColuna) column = &*it;
  if (column == nullptr) {
    m_Colunas.push_back({});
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
  m_Linhas.push_back(std::move(m_Linha));
  m_Linha = {};
  m_bLinhaAberta = false;
  m_bColunasFixas = true;
}

void CMontaRelatorio::AdicionaLinha(const char* szTexto) {
  if (!m_bAberto) return;
  Row row;
  row.kind = ReportRow::Kind::kText;
  row.page_break = m_bSaltoPendente;
  m_bSaltoPendente = false;
  Cell cell;
  if (szTexto != nullptr) cell.bytes = szTexto;
  if (!cell.bytes.empty() && cell.bytes.front() == kBoldMark) {
    cell.bytes.erase(0, 1);
    row.bold = true;
  }
  row.cells.push_back(std::move(cell));
  m_Linhas.push_back(std::move(row));
}

std::string CMontaRelatorio::CellText(const Cell& cell, const ReportColumn* column) const {
  if (!cell.data) return Utf8FromCp1252(cell.bytes);
  std::size_t size = cell.bytes.size();
  USHORT kind = column != nullptr ? column->kind : size == sizeof(CY) ? kKindMoney : size == 2 ? kKindInteger : kKindText;
  if (kind == kKindMoney && size == sizeof(CY)) return CYcomoTextoMilhar(MoneyOf(cell.bytes));
  if (kind == kKindMonth && size == 2) return MonthText(WordOf(cell.bytes), m_Cabecalho.four_digit_years);
  if (kind == kKindInteger && size == 2) return std::to_string(WordOf(cell.bytes));
  return Utf8FromCp1252(TextUpToNul(cell.bytes));
}

ReportDocument CMontaRelatorio::BuildDocument() const {
  ReportDocument document;
  ReportHeading& h = document.heading;
  h = m_Cabecalho;
  for (std::string* text : {&h.company, &h.legal_name, &h.module, &h.layout, &h.model, &h.title})
    *text = Utf8FromCp1252(*text);
  document.columns = m_Colunas;
  for (ReportColumn& column : document.columns) column.caption = Utf8FromCp1252(column.caption);

  // Sums of the money columns; nullopt once a sum no longer fits.
  std::vector<std::optional<CY>> totals(m_Colunas.size());
  bool has_money = false;
  for (std::size_t i = 0; i < m_Colunas.size(); ++i) {
    if (m_Colunas[i].kind == kKindMoney) {
      totals[i] = CY{};
      has_money = true;
    }
  }
  for (const Row& row : m_Linhas) {
    ReportRow out;
    out.kind = row.kind;
    out.page_break = row.page_break;
    out.bold = row.bold;
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
      const Cell& cell = row.cells[i];
      const ReportColumn* column = i < m_Colunas.size() ? &m_Colunas[i] : nullptr;
      out.cells.push_back(CellText(cell, column));
      if (row.kind == ReportRow::Kind::kLine && column != nullptr && totals[i] && cell.data &&
          cell.bytes.size() == sizeof(CY)) {
        CY sum;
        if (VarCyAdd(*totals[i], MoneyOf(cell.bytes), &sum) == S_OK) {
          totals[i] = sum;
        } else {
          totals[i].reset();
        }
      }
    }
    document.rows.push_back(std::move(out));
  }
  if (has_money && document.LineCount() > 0) {
    ReportRow total;
    total.kind = ReportRow::Kind::kTotal;
    for (std::size_t i = 0; i < m_Colunas.size(); ++i) {
      if (m_Colunas[i].kind != kKindMoney) {
        total.cells.emplace_back();
      } else {
        total.cells.push_back(totals[i] ? CYcomoTextoMilhar(*totals[i]) : kOverflowText);
      }
    }
    document.rows.push_back(std::move(total));
  }
  return document;
}

LONG CMontaRelatorio::GeraRelatorio() {
  if (!m_bAberto) return kNotOpen;
  if (IsReportModelFile(m_strCaminho)) return kBadOutputName;  // put there since the opening
  return WriteReportFile(m_strCaminho, BuildDocument());
}
