// Export mode end to end, no person: VEKGUI runs a report of the sample company
// unattended through the real VEKSRV and family server processes, and exits with 0
// only when the report file and the viewer's PDF were both written. Each report's
// rows are checked against the sample's budget lines; the reports that VEKSRV
// generates join the table below by their export names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "client/programas_teste.h"
#include "clientui/perfil_aplicacao.h"
#include "family/report_writer/report_document.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/text_encoding.h"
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

// The sample company with its report folder, models and designer, and a window
// placement saved by an earlier run.
class ExportacaoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Executa({Programa("vq_family_server"), "-RegServer"}), 0);
    ASSERT_EQ(Executa({Programa("VEKSRV"), "-RegServer"}), 0);
    ASSERT_EQ(Executa({Programa("gen_empresa"), "sample", "DEMO"}), 0);
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios");
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Norvo Zivadadorer", "Path", "C:\\VQ\\ZB");
    relatorios_ = raiz_.DriveC() / "VQ" / "Relatorios";
    fs::create_directories(relatorios_);
    fs::create_directories(raiz_.DriveC() / "VQ" / "ZB");
    const fs::path build = fs::path(Programa("VEKGUI")).parent_path().parent_path();
    for (const auto& e : fs::directory_iterator(build / "models")) fs::copy_file(e.path(), relatorios_ / e.path().filename());
    fs::copy_file(build / "lib" / "libtobrix20.so", raiz_.DriveC() / "VQ" / "ZB" / "libtobrix20.so");
    CPerfilAplicacao perfil("VQ Davevuzi", "Vorevovav");
    perfil.WriteProfileString("Settings", "WindowPos", "0,1,-1,-1,-1,-1,20,20,820,620");
  }
  void TearDown() override {
    ::unsetenv("VQ_EXPORTACAO");
    EncerraServidores();
  }

  // Runs VEKGUI in export mode; its exit code.
  int Exporta(const std::string& relatorio, const std::string& modelo, const std::string& saida,
              const std::string& inicial = "01/2025") {
    const std::string cfg = raiz_.Folder("exportacao") + "/" + relatorio + ".json";
    std::ofstream(cfg) << R"({"modulo": 8, "empresa": "DEMO", "modelo": ")" << modelo << R"(", "relatorio": ")"
                       << relatorio << R"(", "saida": ")" << saida << R"(", "valores": {"Data Inicial": ")" << inicial
                       << R"(", "Data Final": "12/2025"}})";
    ::setenv("VQ_EXPORTACAO", cfg.c_str(), 1);
    int codigo = Executa({Programa("VEKGUI"), "-EDEMO", "-U1", "-L7"});
    ::unsetenv("VQ_EXPORTACAO");
    return codigo;
  }

  // Runs VEKGUI in export mode with the dialog's keys given as JSON; its exit code.
  int ExportaValores(const std::string& relatorio, const std::string& modelo, const std::string& saida,
                     const std::string& valores) {
    const std::string cfg = raiz_.Folder("exportacao") + "/" + relatorio + ".json";
    std::ofstream(cfg) << R"({"modulo": 8, "empresa": "DEMO", "modelo": ")" << modelo << R"(", "relatorio": ")"
                       << relatorio << R"(", "saida": ")" << saida << R"(", "valores": )" << valores << "}";
    ::setenv("VQ_EXPORTACAO", cfg.c_str(), 1);
    int codigo = Executa({Programa("VEKGUI"), "-EDEMO", "-U1", "-L7"});
    ::unsetenv("VQ_EXPORTACAO");
    return codigo;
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
  std::string d(reinterpret_cast<const char*>(l.cDescricao), strnlen(reinterpret_cast<const char*>(l.cDescricao),
                                                                      sizeof l.cDescricao));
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
    std::ifstream p(pdf, std::ios::binary);
    std::string inicio(8, '\0');
    p.read(inicio.data(), 8);
    EXPECT_EQ(inicio, "%PDF-1.4") << c.relatorio;
    const fs::path arquivo = UltimoRelatorio(c.prefixo);
    ASSERT_FALSE(arquivo.empty()) << c.relatorio;
    ReportDocument d;
    std::string motivo;
    ASSERT_TRUE(vq::report_writer::ReadReportFile(arquivo, &d, &motivo)) << motivo;
    EXPECT_EQ(d.heading.layout, c.prefixo);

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

// The managerial export names run their dialog unattended (relationship 1, revenues
// and the whole managerial result, inversion 2.b) into a report of their layout
// whose first line is the inversion's first level.
TEST_F(ExportacaoTest, ManagerialReportsRunUnattended) {
  const struct {
    const char* relatorio;
    const char* modelo;
    const char* leiaute;
  } casos[] = {
      {"GerMensalAcumuladoV", "GER.mod", "GER"},
      {"GerMensalAcumuladoH", "HOR.mod", "HOR"},
      {"GerMensalHorizontal", "SOR.mod", "SOR"},
      {"GerOrcado", "SOR.mod", "SOR"},
  };
  const std::string valores =
      R"({"TipoRelatorio": 0, "OrcamentoInicial": "01/2025", "OrcamentoFinal": "12/2025",)"
      R"( "VisualizaçãoInicial": "01/2025", "VisualizaçãoFinal": "12/2025", "Relacionamento": "1", "Mascara": "2.b"})";
  for (const auto& c : casos) {
    const std::string csv = raiz_.Folder("saida") + "/" + c.relatorio + ".csv";
    ASSERT_EQ(ExportaValores(c.relatorio, c.modelo, csv, valores), 0) << c.relatorio;
    EXPECT_TRUE(fs::exists(csv)) << c.relatorio;
    const fs::path arquivo = UltimoRelatorio("ORC");
    ASSERT_FALSE(arquivo.empty()) << c.relatorio;
    ReportDocument d;
    std::string motivo;
    ASSERT_TRUE(vq::report_writer::ReadReportFile(arquivo, &d, &motivo)) << motivo;
    EXPECT_EQ(d.heading.layout, c.leiaute) << c.relatorio;
    EXPECT_GT(d.LineCount(), 0u) << c.relatorio;
    bool primeiro = false;
    for (const auto& r : d.rows)
      for (const auto& cel : r.cells) primeiro = primeiro || cel.find("RECEITAS") != std::string::npos;
    EXPECT_TRUE(primeiro) << c.relatorio;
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
