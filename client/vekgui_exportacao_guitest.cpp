// Export mode end to end, no person: VEKGUI runs a report of the sample company
// unattended through the real VEKSRV and family server processes, and exits with 0
// only when the report file and the viewer's PDF or CSV were both written. Each
// report's rows are checked against the sample's budget lines and entries, worked
// out on their own (testing/sample_figures.h), never by the report classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "client/pasta_relatorios_teste.h"
#include "client/programas_teste.h"
#include "clientui/perfil_aplicacao.h"
#include "family/report_writer/report_document.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/text_encoding.h"
#include "testing/brazilian_amount.h"
#include "testing/comparison_line.h"
#include "testing/report_table.h"
#include "testing/sample_figures.h"
#include "testing/scoped_machine_root.h"
#include "tools/gen_empresa/budget_plan.h"
#include "tools/gen_empresa/sample_company.h"

namespace {

namespace fs = std::filesystem;
using vq::client_test::EncerraServidores;
using vq::client_test::Executa;
using vq::client_test::Programa;
using vq::report_writer::ReportDocument;
using vq::report_writer::ReportRow;

// One unattended run: the export name, the model, the layout it gives, the kind
// of the viewer's output and the user.
struct Execucao {
  const char* relatorio;
  const char* modelo;
  const char* leiaute;
  const char* saida;
  std::uint16_t usuario;
};

// What the viewer wrote for the report: a PDF, or a CSV with its captions' row
// and one row for each row of the report.
void ConfereSaida(const std::string& caminho, const ReportDocument& d) {
  std::ifstream f(caminho, std::ios::binary);
  ASSERT_TRUE(f) << caminho;
  const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (fs::path(caminho).extension() == ".pdf") {
    EXPECT_EQ(texto.substr(0, 8), "%PDF-1.4") << caminho;
    return;
  }
  EXPECT_EQ(texto.substr(0, 3), "\xEF\xBB\xBF") << caminho;
  EXPECT_EQ(static_cast<std::size_t>(std::count(texto.begin(), texto.end(), '\n')), d.rows.size() + 1) << caminho;
}

// The sample company with its report folder, models and designer, and a window
// placement saved by an earlier run.
class ExportacaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    relatorios_ = vq::client_test::PreparaRelatoriosDemo(raiz_);
    ASSERT_FALSE(relatorios_.empty());
    CPerfilAplicacao perfil("VQ Davevuzi", "Vorevovav");
    perfil.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,20,20,820,620");
  }
  void TearDown() override {
    ::unsetenv("VQ_EXPORTACAO");
    EncerraServidores();
  }

  // Runs VEKGUI in export mode over a period of 2025; its exit code.
  int Exporta(const std::string& relatorio, const std::string& modelo, const std::string& saida,
              const std::string& inicial = "01/2025") {
    return ExportaValores(relatorio, modelo, saida,
                          R"({"Data Inicial": ")" + inicial + R"(", "Data Final": "12/2025"})");
  }

  // Runs VEKGUI in export mode with the dialog's keys given as JSON; its exit code.
  int ExportaValores(const std::string& relatorio, const std::string& modelo, const std::string& saida,
                     const std::string& valores, int usuario = 1) {
    const std::string cfg = raiz_.Folder("exportacao") + "/" + relatorio + ".json";
    std::ofstream(cfg) << R"({"modulo": 8, "empresa": "DEMO", "modelo": ")" << modelo << R"(", "relatorio": ")"
                       << relatorio << R"(", "saida": ")" << saida << R"(", "valores": )" << valores << "}";
    ::setenv("VQ_EXPORTACAO", cfg.c_str(), 1);
    int codigo = Executa({Programa("VEKGUI"), "-EDEMO", "-U" + std::to_string(usuario), "-L7"});
    ::unsetenv("VQ_EXPORTACAO");
    return codigo;
  }

  // Runs the export as the user and reads the report file it wrote; checks its
  // layout and the viewer's output.
  void ExportaELe(const Execucao& e, const std::string& valores, ReportDocument* d) {
    const std::string saida = raiz_.Folder("saida") + "/" + e.relatorio + e.saida;
    ASSERT_EQ(ExportaValores(e.relatorio, e.modelo, saida, valores, e.usuario), 0);
    const fs::path arquivo = UltimoRelatorio("ORC");
    ASSERT_FALSE(arquivo.empty());
    std::string motivo;
    ASSERT_TRUE(vq::report_writer::ReadReportFile(arquivo, d, &motivo)) << motivo;
    EXPECT_EQ(d->heading.layout, e.leiaute);
    ConfereSaida(saida, *d);
  }

  // The report file VEKGUI had written last (the temporary names carry the layout).
  fs::path UltimoRelatorio(const std::string& prefixo) const {
    fs::path ultimo;
    fs::file_time_type quando{};
    for (const auto& e : fs::directory_iterator(relatorios_)) {
      const std::string nome = e.path().filename();
      if (nome.rfind(prefixo, 0) == 0 && e.path().extension() == ".tmp" &&
          (ultimo.empty() || e.last_write_time() >= quando)) {
        ultimo = e.path();
        quando = e.last_write_time();
      }
    }
    return ultimo;
  }

  vq::test::ScopedMachineRoot raiz_;
  fs::path relatorios_;
};

// The cells of a column (by field id) of every report line.
std::vector<std::string> Coluna(const ReportDocument& d, USHORT id) {
  std::size_t k = d.columns.size();
  for (std::size_t i = 0; i < d.columns.size(); ++i)
    if (d.columns[i].id == id) k = i;
  std::vector<std::string> v;
  for (const auto& r : d.rows)
    if (r.kind == ReportRow::Kind::kLine) v.push_back(k < r.cells.size() ? r.cells[k] : "<sem coluna>");
  std::sort(v.begin(), v.end());
  return v;
}

std::string Descricao(const _OR_MANUTENCAOPS& l) {
  std::string d(reinterpret_cast<const char*>(l.cDescricao),
                strnlen(reinterpret_cast<const char*>(l.cDescricao), sizeof l.cDescricao));
  while (!d.empty() && d.back() == ' ') d.pop_back();
  return vq::platform::Utf8FromCp1252(d);
}

TEST_F(ExportacaoTest, OperationalReportsMatchTheSampleBudget) {
  struct Caso {
    const char* relatorio;
    const char* modelo;
    const char* prefixo;
    BYTE kind;  // 0 by competence, 1 by cash
    bool vertical;
  };
  const Caso casos[] = {
      {"OperacionaisOrcCompV", "OPR.mod", "OPR", 0, true},
      {"OperacionaisOrcCompH", "ORH.mod", "ORH", 0, false},
      {"OperacionaisOrcPorCaixaV", "OPR.mod", "OPR", 1, true},
      {"OperacionaisOrcPorCaixaH", "ORH.mod", "ORH", 1, false},
  };
  const auto amostra = vq::gen::SampleCompany("DEMO");
  for (const auto& c : casos) {
    const std::string pdf = raiz_.Folder("saida") + "/" + c.relatorio + ".pdf";
    ASSERT_EQ(Exporta(c.relatorio, c.modelo, pdf), 0) << c.relatorio;
    const fs::path arquivo = UltimoRelatorio(c.prefixo);
    ASSERT_FALSE(arquivo.empty()) << c.relatorio;
    ReportDocument d;
    std::string motivo;
    ASSERT_TRUE(vq::report_writer::ReadReportFile(arquivo, &d, &motivo)) << motivo;
    EXPECT_EQ(d.heading.layout, c.prefixo);
    ConfereSaida(pdf, d);

    std::vector<std::string> descricoes, meses;
    for (const auto& linha : vq::gen::SampleBudget(amostra.fixture, c.kind)) {
      if (!c.vertical) {
        descricoes.push_back(Descricao(linha.line));
        continue;
      }
      for (const auto& v : linha.values) {
        WORD mes = 0, ano = 0;
        MAcomoMesAno(v.iMesAno, &mes, &ano);
        if (ano != 2025) continue;
        descricoes.push_back(Descricao(linha.line));
        char texto[kTamanhoTextoData];
        meses.push_back(MAcomoTexto(v.iMesAno, texto));
      }
    }
    std::sort(descricoes.begin(), descricoes.end());
    std::sort(meses.begin(), meses.end());
    EXPECT_EQ(d.LineCount(), descricoes.size()) << c.relatorio;
    EXPECT_EQ(Coluna(d, 104), descricoes) << c.relatorio;
    if (c.vertical) {
      EXPECT_EQ(Coluna(d, 105), meses) << c.relatorio;
    }
  }
}

// The managerial export names run their dialog unattended (relationship 1,
// revenues and the whole managerial result, or 3, expenses and the
// administration; inversion 2.b) into a report of their layout whose first line
// is the inversion's first level. The keys of the inversion (accounting level 2,
// managerial level 2) show the budget and the realised of the sample's own budget
// lines and apportionments: revenues, of credit nature, turned round.
TEST_F(ExportacaoTest, ManagerialReportsRunUnattended) {
  enum class Forma { kMensal, kPercentuais, kHorizontal, kTresLinhas, kSoOrcado };
  const struct {
    Execucao e;
    Forma forma;
    int relacionamento;
  } casos[] = {
      {{"GerMensalAcumuladoV", "GER.mod", "GER", ".pdf", 1}, Forma::kMensal, 1},
      {{"GerMensalAcumuladoH", "HOR.mod", "HOR", ".csv", 1}, Forma::kHorizontal, 1},
      {{"GerMensalHorizontal", "SOR.mod", "SOR", ".csv", 1}, Forma::kTresLinhas, 1},
      {{"GerOrcado", "SOR.mod", "SOR", ".pdf", 1}, Forma::kSoOrcado, 1},
      // Vertical again after the horizontal one, whose options the server keeps.
      {{"GerMensalAcumuladoV", "GERpercentuais.mod", "GER", ".csv", 1}, Forma::kPercentuais, 1},
      // A user of the head office only.
      {{"GerMensalAcumuladoV", "GER.mod", "GER", ".csv", 2}, Forma::kMensal, 1},
      // Expenses, of debit nature, as they are stored.
      {{"GerMensalAcumuladoV", "GER.mod", "GER", ".csv", 1}, Forma::kMensal, 3},
      {{"GerOrcado", "SOR.mod", "SOR", ".csv", 1}, Forma::kSoOrcado, 3},
  };
  // The keys of each relationship, with the accounting and managerial
  // classifications whose amounts each gathers, and the name its first level shows.
  struct Chave {
    const char* chave;
    const char* contabil;
    const char* gerencial;
  };
  const std::map<int, std::pair<const char*, std::vector<Chave>>> relacionamentos = {
      {1, {"RECEITAS", {{"1.1", "3.1", "1.1"}, {"1.2", "3.1", "1.2"}, {"1", "3.1", "1"}}}},
      {3,
       {"CUSTOS E DESPESAS",
        {{"2.3", "4.2", "1.3"}, {"3.3", "4.3", "1.3"}, {"3", "4.3", "1.3"}, {"5.3", "4.5", "1.3"}}}},
  };
  std::ofstream(relatorios_ / "GERpercentuais.mod")
      << "VQMODELO 1\nTITULO Percentuais\nCAMPO 103 Classificação\nCAMPO 104 Conta\n"
         "CAMPO 105 Mês\nCAMPO 204 %\nCAMPO 303 Diferença acumulada\n"
         "CAMPO 304 % acumulado\nCAMPO 401 Saldo\nCAMPO 402 % saldo\n";
  const auto amostra = vq::gen::SampleCompany("DEMO");
  using vq::test::BrazilianAmount;
  using vq::test::ComparisonLine;
  using vq::test::Rounding;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.e.modelo) + " user " + std::to_string(c.e.usuario) + " relationship " +
                 std::to_string(c.relacionamento));
    const vq::test::SampleFigures figuras(amostra, c.e.usuario);
    const std::string valores =
        R"({"TipoRelatorio": 0, "OrcamentoInicial": "01/2025", "OrcamentoFinal": "12/2025",)"
        R"( "VisualizaçãoInicial": "01/2025", "VisualizaçãoFinal": "12/2025", "Mascara": "2.b", "Listar Diferenca": 1,)"
        R"( "Relacionamento": ")" +
        std::to_string(c.relacionamento) + R"("})";
    const auto& [primeiroNivel, chaves] = relacionamentos.at(c.relacionamento);
    ReportDocument d;
    ASSERT_NO_FATAL_FAILURE(ExportaELe(c.e, valores, &d));
    EXPECT_GT(d.LineCount(), 0u);
    // Only the horizontal layout adds month columns of its own.
    EXPECT_EQ(std::any_of(d.columns.begin(), d.columns.end(), [](const auto& coluna) { return coluna.dynamic; }),
              c.forma == Forma::kHorizontal);
    bool primeiro = false;
    for (const auto& r : d.rows)
      for (const auto& cel : r.cells) primeiro = primeiro || cel.find(primeiroNivel) != std::string::npos;
    EXPECT_TRUE(primeiro);

    const vq::test::ReportTable tabela(d);
    for (const auto& k : chaves) {
      std::int64_t orcado[12], realizado[12], orcadoTotal = 0, realizadoTotal = 0;
      for (WORD m = 1; m <= 12; ++m) {
        const USHORT ma = MesAnoComoMA(m, 2025);
        orcado[m - 1] = figuras.Budget(k.contabil, k.gerencial, ma, 0);
        realizado[m - 1] = figuras.Apportioned(k.contabil, k.gerencial, ma);
        orcadoTotal += orcado[m - 1];
        realizadoTotal += realizado[m - 1];
      }
      ASSERT_NE(orcadoTotal, 0) << k.chave;
      ASSERT_NE(realizadoTotal, 0) << k.chave;
      std::int64_t orcadoAcumulado = 0, realizadoAcumulado = 0;
      for (WORD m = 1; m <= 12; ++m) {
        char mm[kTamanhoTextoData];
        MAcomoTexto(MesAnoComoMA(m, 2025), mm);
        const std::string onde = std::string(k.chave) + " " + mm;
        const std::int64_t o = orcado[m - 1], r = realizado[m - 1];
        orcadoAcumulado += o;
        realizadoAcumulado += r;
        const USHORT campoMes = static_cast<USHORT>(105 + m - 1);
        switch (c.forma) {
          case Forma::kMensal: {
            const std::map<USHORT, std::string> linha = {{103, k.chave}, {105, mm}};
            EXPECT_EQ(tabela.Cell(linha, 201), BrazilianAmount(o)) << onde;
            EXPECT_EQ(tabela.Cell(linha, 202), BrazilianAmount(r)) << onde;
            EXPECT_EQ(tabela.Cell(linha, 203), BrazilianAmount(o - r)) << onde;
            EXPECT_EQ(tabela.Cell(linha, 301), BrazilianAmount(orcadoAcumulado)) << onde;
            EXPECT_EQ(tabela.Cell(linha, 302), BrazilianAmount(realizadoAcumulado)) << onde;
            break;
          }
          case Forma::kPercentuais: {
            // The budget left is the whole period's budget less the realised so far.
            const std::map<USHORT, std::string> linha = {{103, k.chave}, {105, mm}};
            const auto mes = ComparisonLine::Of(o, r, 2, Rounding::kHalfAwayFromZero);
            const auto acumulado =
                ComparisonLine::Of(orcadoAcumulado, realizadoAcumulado, 2, Rounding::kHalfAwayFromZero);
            const auto saldo =
                ComparisonLine::Of(orcadoTotal, orcadoTotal - realizadoAcumulado, 2, Rounding::kHalfAwayFromZero);
            EXPECT_EQ(tabela.Cell(linha, 204), mes.percentage) << onde;
            EXPECT_EQ(tabela.Cell(linha, 303), acumulado.difference) << onde;
            EXPECT_EQ(tabela.Cell(linha, 304), acumulado.percentage) << onde;
            EXPECT_EQ(tabela.Cell(linha, 401), saldo.realised) << onde;
            EXPECT_EQ(tabela.Cell(linha, 402), saldo.percentage) << onde;
            break;
          }
          case Forma::kHorizontal: {
            // Its difference columns show the realised less the budget.
            const std::map<USHORT, std::string> linha = {{103, k.chave}};
            EXPECT_EQ(tabela.Cell(linha, std::string("Orçado ") + mm), BrazilianAmount(o)) << onde;
            EXPECT_EQ(tabela.Cell(linha, std::string("Realizado ") + mm), BrazilianAmount(r)) << onde;
            EXPECT_EQ(tabela.Cell(linha, std::string("Diferença ") + mm), BrazilianAmount(r - o)) << onde;
            EXPECT_EQ(tabela.Cell(linha, std::string("% ") + mm),
                      ComparisonLine::Of(o, r, 2, Rounding::kHalfAwayFromZero).percentage)
                << onde;
            break;
          }
          case Forma::kTresLinhas:
            EXPECT_EQ(tabela.Cell({{103, k.chave}, {104, "Orçado"}}, campoMes), BrazilianAmount(o)) << onde;
            EXPECT_EQ(tabela.Cell({{103, k.chave}, {104, "Realizado"}}, campoMes), BrazilianAmount(r)) << onde;
            EXPECT_EQ(tabela.Cell({{103, k.chave}, {104, "Diferença"}}, campoMes), BrazilianAmount(o - r)) << onde;
            break;
          case Forma::kSoOrcado:
            EXPECT_EQ(tabela.Cell({{103, k.chave}}, campoMes), BrazilianAmount(o)) << onde;
            break;
        }
      }
      switch (c.forma) {
        case Forma::kMensal:
        case Forma::kPercentuais:
          break;
        case Forma::kHorizontal: {
          const std::map<USHORT, std::string> linha = {{103, k.chave}};
          EXPECT_EQ(tabela.Cell(linha, "Orçado Total"), BrazilianAmount(orcadoTotal)) << k.chave;
          EXPECT_EQ(tabela.Cell(linha, "Realizado Total"), BrazilianAmount(realizadoTotal)) << k.chave;
          EXPECT_EQ(tabela.Cell(linha, "Diferença Total"), BrazilianAmount(realizadoTotal - orcadoTotal)) << k.chave;
          EXPECT_EQ(tabela.Cell(linha, "% Total"),
                    ComparisonLine::Of(orcadoTotal, realizadoTotal, 2, Rounding::kHalfAwayFromZero).percentage)
              << k.chave;
          // The line's own fields hold the first month.
          EXPECT_EQ(tabela.Cell(linha, 201), BrazilianAmount(orcado[0])) << k.chave;
          EXPECT_EQ(tabela.Cell(linha, 202), BrazilianAmount(realizado[0])) << k.chave;
          break;
        }
        case Forma::kTresLinhas:
          EXPECT_EQ(tabela.Cell({{103, k.chave}, {104, "Orçado"}}, 117), BrazilianAmount(orcadoTotal)) << k.chave;
          EXPECT_EQ(tabela.Cell({{103, k.chave}, {104, "Realizado"}}, 117), BrazilianAmount(realizadoTotal)) << k.chave;
          break;
        case Forma::kSoOrcado:
          EXPECT_EQ(tabela.Cell({{103, k.chave}}, 117), BrazilianAmount(orcadoTotal)) << k.chave;
          break;
      }
    }
  }
}

// The accounting export names run their dialog unattended over the whole chart
// for 2025 by competence; chosen accounts and months show the budget, the
// realised, their difference and percentage worked out from the sample's own
// budget lines and entries: per month (vertical, also accumulated through a
// model of the accumulated fields; horizontal month columns) and for the year.
TEST_F(ExportacaoTest, AccountingReportsMatchTheSampleBudgetAndEntries) {
  enum class Forma { kMes, kAcumulado, kHorizontal, kCaixa };
  const struct {
    Execucao e;
    Forma forma;
  } casos[] = {
      {{"ContabFinVertical", "CON.mod", "CON", ".pdf", 1}, Forma::kMes},
      {{"ContabFinHorizontal", "HOR.mod", "HOR", ".csv", 1}, Forma::kHorizontal},
      // Vertical again after the horizontal one, whose options the server keeps.
      {{"ContabFinVertical", "CONacumulado.mod", "CON", ".csv", 1}, Forma::kAcumulado},
      // A user of the head office only, from whom the directors' entries are hidden.
      {{"ContabFinVertical", "CON.mod", "CON", ".csv", 2}, Forma::kMes},
      // The budget by cash, whose revenue comes in a month after it is earned.
      {{"ContabFinVertical", "CON.mod", "CON", ".csv", 1}, Forma::kCaixa},
  };
  std::ofstream(relatorios_ / "CONacumulado.mod") << "VQMODELO 1\nTITULO Acumulado\nCAMPO 103 Classificação\n"
                                                     "CAMPO 105 Mês\nCAMPO 301 Orçado\nCAMPO 302 Realizado\n"
                                                     "CAMPO 303 Diferença\nCAMPO 304 %\n";
  // Revenue of credit nature (shown turned round), expenses of both branches and
  // of the head office only, a quarterly expense, titles gathering their
  // accounts, and balance-group accounts of both natures, which show their
  // balance at each month's end.
  const char* contas[] = {"3.1.02", "4.2.01", "4.3.01",     "4.5.02",     "4.4.01",
                          "3.1",    "4.2",    "1.1.01.001", "1.1.01.002", "2.1.01.001"};
  const WORD meses[] = {1, 6, 12};
  const auto amostra = vq::gen::SampleCompany("DEMO");
  using vq::test::ComparisonLine;
  using vq::test::Rounding;
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.e.modelo) + " user " + std::to_string(c.e.usuario));
    const vq::test::SampleFigures figuras(amostra, c.e.usuario);
    const int tipo = c.forma == Forma::kCaixa ? 1 : 0;
    const std::string valores =
        R"({"TipoOrcamento": )" + std::to_string(tipo) +
        R"(, "OrçadoInicial": "01/2025", "OrçadoFinal": "12/2025", "RealizadoInicial": "01/2025",)"
        R"( "RealizadoFinal": "12/2025", "DiferencaOrcadoRealizado": 1})";
    ReportDocument d;
    ASSERT_NO_FATAL_FAILURE(ExportaELe(c.e, valores, &d));
    const vq::test::ReportTable tabela(d);
    for (const char* conta : contas) {
      ASSERT_FALSE(figuras.HasPercentageLines(conta, tipo)) << conta;
      // A balance group's year is its last month; any other's, the sum of its
      // months (the accumulated figures sum the running balances, left aside; by
      // cash the balances, without a budget or a realised here, print nothing).
      const bool saldo = figuras.IsBalance(conta);
      if ((c.forma == Forma::kAcumulado || c.forma == Forma::kCaixa) && saldo) continue;
      std::int64_t orcado[12], realizado[12], orcadoAno = 0, realizadoAno = 0;
      for (WORD m = 1; m <= 12; ++m) {
        orcado[m - 1] = figuras.Budget(conta, MesAnoComoMA(m, 2025), tipo);
        realizado[m - 1] = figuras.Realised(conta, MesAnoComoMA(m, 2025));
        if (!saldo || m == 12) {
          orcadoAno += orcado[m - 1];
          realizadoAno += realizado[m - 1];
        }
      }
      for (WORD m : meses) {
        char mm[kTamanhoTextoData];
        MAcomoTexto(MesAnoComoMA(m, 2025), mm);
        const std::string onde = std::string(conta) + " " + mm;
        std::int64_t orcadoAcumulado = 0, realizadoAcumulado = 0;
        for (WORD j = 1; j <= m; ++j) {
          orcadoAcumulado += orcado[j - 1];
          realizadoAcumulado += realizado[j - 1];
        }
        const std::map<USHORT, std::string> linha = {{103, conta}, {105, mm}};
        switch (c.forma) {
          case Forma::kMes: {
            const auto e = ComparisonLine::Of(orcado[m - 1], realizado[m - 1], 2);
            EXPECT_EQ(tabela.Cell(linha, 201), e.budget) << onde;
            EXPECT_EQ(tabela.Cell(linha, 202), e.realised) << onde;
            EXPECT_EQ(tabela.Cell(linha, 203), e.difference) << onde;
            EXPECT_EQ(tabela.Cell(linha, 204), e.percentage) << onde;
            break;
          }
          case Forma::kCaixa:
            // The realised by cash comes from the financial module's titles, which
            // the calculator does not follow.
            EXPECT_EQ(tabela.Cell(linha, 201), ComparisonLine::Of(orcado[m - 1], 0, 2).budget) << onde;
            break;
          case Forma::kAcumulado: {
            const auto e = ComparisonLine::Of(orcadoAcumulado, realizadoAcumulado, 2);
            EXPECT_EQ(tabela.Cell(linha, 301), e.budget) << onde;
            EXPECT_EQ(tabela.Cell(linha, 302), e.realised) << onde;
            EXPECT_EQ(tabela.Cell(linha, 303), e.difference) << onde;
            EXPECT_EQ(tabela.Cell(linha, 304), e.percentage) << onde;
            break;
          }
          case Forma::kHorizontal: {
            const auto e = ComparisonLine::Of(orcado[m - 1], realizado[m - 1], 2, Rounding::kHalfAwayFromZero);
            const std::map<USHORT, std::string> linhaDaConta = {{103, conta}};
            EXPECT_EQ(tabela.Cell(linhaDaConta, std::string("Orçado ") + mm), e.budget) << onde;
            EXPECT_EQ(tabela.Cell(linhaDaConta, std::string("Realizado ") + mm), e.realised) << onde;
            EXPECT_EQ(tabela.Cell(linhaDaConta, std::string("Diferença ") + mm), e.difference) << onde;
            EXPECT_EQ(tabela.Cell(linhaDaConta, std::string("% ") + mm), e.percentage) << onde;
            break;
          }
        }
      }
      if (c.forma == Forma::kHorizontal) {
        const auto t = ComparisonLine::Of(orcadoAno, realizadoAno, 2, Rounding::kHalfAwayFromZero);
        const std::map<USHORT, std::string> linha = {{103, conta}};
        EXPECT_EQ(tabela.Cell(linha, "Orçado Total"), t.budget) << conta;
        EXPECT_EQ(tabela.Cell(linha, "Realizado Total"), t.realised) << conta;
        EXPECT_EQ(tabela.Cell(linha, "Diferença Total"), t.difference) << conta;
        EXPECT_EQ(tabela.Cell(linha, "% Total"), t.percentage) << conta;
      }
    }
  }
}

TEST_F(ExportacaoTest, AnExportThatCannotFinishFailsWithAMessageAndNeverWaits) {
  const std::string pdf = raiz_.Folder("saida") + "/x.pdf";
  // An unknown name (case differs), values the dialog refuses, no saved placement.
  EXPECT_EQ(Exporta("operacionaisorccompv", "OPR.mod", pdf), 3);
  EXPECT_EQ(Exporta("OperacionaisOrcCompV", "OPR.mod", pdf, ""), 1);
  EXPECT_FALSE(fs::exists(pdf));
  GravaRegistroString(HKEY_CURRENT_USER, "Software\\VQ Davevuzi\\Vorevovav\\Settings", "WindowPos", "");
  EXPECT_EQ(Exporta("OperacionaisOrcCompV", "OPR.mod", pdf), 1);
  EXPECT_FALSE(fs::exists(pdf));
}

}  // namespace
