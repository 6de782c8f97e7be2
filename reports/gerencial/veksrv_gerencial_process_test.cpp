// The managerial reports end to end on the sample company: a client creates
// VQOR_Relatorio in a real VEKSRV process (started by the COM runtime, the
// family's servers in their stand-in server process), the report files land in
// the report folder, render_report shows them, and their amounts are checked
// against a second computation made here from the sample's own data: the
// accounting module's entries (by competence), the titles and treasury entries
// (by cash) and the budget plan.
//
// The reports cross the managerial chart (mask A.B.CC: every managerial level)
// over the revenue and expense groups 3 and 4, January to December 2025.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "family/company_catalog.h"
#include "family/report_writer/report_document.h"
#include "family/report_writer/report_model.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/com/com_ptr.h"
#include "platform/text_encoding.h"
#include "server/veksrv.h"
#include "testing/built_program.h"
#include "testing/started_servers.h"
#include "testing/test_company_root.h"
#include "tools/gen_empresa/budget_plan.h"
#include "tools/gen_empresa/budget_writer.h"
#include "tools/gen_empresa/entry_files.h"
#include "tools/gen_empresa/sample_company.h"

namespace {

namespace fs = std::filesystem;
using vq::family::ChartAccount;
using vq::family::CompanyFixture;
using vq::report_writer::ReportDocument;

constexpr char kEmpresa[] = "DEMO";
constexpr int kMeses = 12;
// Months are consecutive numbers: kJaneiro + m is the month m places after January, and a month
// minus kJaneiro is its slot, 0 to 11 here.
const USHORT kJaneiro = MesAnoComoMA(1, 2025);
const USHORT kDezembro = MesAnoComoMA(12, 2025);

using Valores = std::array<LONGLONG, kMeses>;
// Budget and realised amounts by managerial key (every level of the managerial
// classification), month by month.
struct Esperado {
  // A key is a classification or a leading part of it cut at a dot, such as "1" or "1.2". Soma
  // creates a key with its first amount, so comparing these maps with the report's also compares
  // which keys appear.
  std::map<std::string, Valores> orcado;
  std::map<std::string, Valores> realizado;
};

vq::platform::UniqueBstr Bstr(const std::string& texto) {
  return vq::platform::UniqueBstr(vq::platform::BstrFromCp1252(texto));
}

// The text of the period's month m, with two or four digits of the year.
bool EhMes(const std::string& texto, int m) {
  char curto[kTamanhoTextoData] = {}, longo[kTamanhoTextoData] = {};
  MAcomoTexto(static_cast<USHORT>(kJaneiro + m), curto, false);
  MAcomoTexto(static_cast<USHORT>(kJaneiro + m), longo, true);
  return texto == curto || texto == longo;
}

// The amount of a report cell ("-1.234,56") in ten-thousandths.
LONGLONG Quantia(const std::string& texto) {
  // Dots are skipped and up to four digits after the comma are kept. "-1.234,56" gives inteiro
  // 1234 and fracao 56, padded to 5600, so -12345600. This is the scale of a currency value's
  // int64, which lets report and sample amounts be compared exactly. A text without digits gives
  // 0.
  LONGLONG inteiro = 0, fracao = 0;
  int casas = -1;
  for (char c : texto) {
    if (c == ',') {
      casas = 0;
    } else if (c >= '0' && c <= '9') {
      if (casas < 0) {
        inteiro = inteiro * 10 + (c - '0');
      } else if (casas < 4) {
        fracao = fracao * 10 + (c - '0');
        ++casas;
      }
    }
  }
  for (; casas < 4; ++casas) fracao *= 10;
  const LONGLONG valor = inteiro * 10000 + fracao;
  return texto.find('-') != std::string::npos ? -valor : valor;
}

// The company, the registered servers and the report models are built once and shared as static
// members. Each test takes its expected amounts from Calcula and compares them with the cells
// Executa reads back from a file, both in ten-thousandths.
class VeksrvGerencial : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The order matters: the test root is built from the company's fixture, and the month files,
    // registrations, registry value and folder come after that root is up.
    empresa_ = std::make_unique<vq::gen::GeneratedCompany>(vq::gen::SampleCompany(kEmpresa));
    raiz_ = std::make_unique<vq::test::TestCompanyRoot>(empresa_->fixture, kEmpresa);
    ASSERT_EQ(raiz_->error(), "");
    for (const auto& [mes, lancamentos] : empresa_->entries.months())
      ASSERT_EQ(vq::gen::WriteMonthFiles(kEmpresa, mes, lancamentos), "");
    for (const char* programa : {"VEKSRV", "vq_family_server"}) {
      const vq::test::ProgramRun run = vq::test::RunProgram({vq::test::BuiltProgram(programa), "-RegServer"});
      ASSERT_EQ(run.exit_code, 0u) << programa << ": " << run.output;
    }
    // The registry value names the folder by its path on drive C; pasta_ is the same folder as
    // this process reaches it through the root. It must exist before Modelo writes there.
    ASSERT_EQ(GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Relatorios", "C:\\VQ\\Relatorios"),
              0);
    pasta_ = raiz_->machine().DriveC() / "VQ" / "Relatorios";
    fs::create_directories(pasta_);
    Modelo("ger.mod", {103, 105, 201, 202});
    // Only the two static columns are listed; the report adds the month and total columns itself,
    // which the horizontal test counts.
    Modelo("hor.mod", {103, 201});
    // Fifteen fields: 103 and 104, then 105 to 116 for the twelve months and 117 for the total,
    // matching the 3 + kMeses cells expected in each line.
    std::vector<USHORT> meses = {103, 104};
    for (USHORT k = 0; k < kMeses; ++k) meses.push_back(static_cast<USHORT>(105 + k));
    meses.push_back(117);
    Modelo("sor.mod", meses);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    for (BYTE tipo : {BYTE{0}, BYTE{1}})
      ASSERT_EQ(vq::gen::WriteBudget(kEmpresa, 1, tipo, vq::gen::SampleBudget(empresa_->fixture, tipo)), "");
  }
  static void TearDownTestSuite() {
    // The servers are ended while COM is still up and before the root is destroyed; the root,
    // built from the company's fixture, goes before the company.
    vq::test::EndStartedServers();
    CoUninitialize();
    raiz_.reset();
    empresa_.reset();
  }
  // Ending the servers after each test makes the next test's CoCreateInstance start from a new
  // process.
  void TearDown() override { vq::test::EndStartedServers(); }

  static void Modelo(const std::string& nome, const std::vector<USHORT>& campos) {
    vq::report_writer::ReportModel modelo;
    for (USHORT id : campos) modelo.fields.push_back({id, "C" + std::to_string(id)});
    ASSERT_EQ(vq::report_writer::WriteReportModel("C:\\VQ\\Relatorios\\" + nome, modelo), 0);
  }

  static const CompanyFixture& Fixture() { return empresa_->fixture; }
  static const ChartAccount* Contabil(ULONG conta) { return Fixture().accounting.Find(conta); }
  static const ChartAccount* Gerencial(ULONG conta) { return Fixture().managerial.Find(conta); }
  // An account missing from the chart counts as not selected. Groups 3 and 4 must stay the same
  // two that Filtro puts in ContaContabilMultiplo, or report and expectation would cover different
  // accounts.
  static bool Selecionada(ULONG conta) {
    const ChartAccount* a = Contabil(conta);
    return a && (a->Group() == '3' || a->Group() == '4');
  }

  // The report over the revenue and expense groups of the filter's budget kind.
  static _OR_FILTRO_GERENCIALPS Filtro(BYTE tipo) {
    // The braces zero the filter, so fields not set below are 0 and the texts, copied without
    // their terminator, are followed by zeros.
    _OR_FILTRO_GERENCIALPS f{};
    f.iMesOrcInicial = f.iMesInicial = kJaneiro;
    f.iMesOrcFinal = f.iMesFinal = kDezembro;
    f.iPeriodoContabilInicial = DiaMesAnoComoDMA(1, 1, 2025);
    f.MesInicioRelacionamento = kJaneiro;
    f.Endentamento = 2;
    f.ContaContabilMultiplo[0] = Fixture().accounting.FindClassification("3")->number;
    f.ContaContabilMultiplo[1] = Fixture().accounting.FindClassification("4")->number;
    f.ContaGerencial = Fixture().managerial.FindClassification("1")->number;
    f.TipoContabil = 'T';
    f.TipoGerencial = 'T';
    auto texto = [](BYTE* campo, const char* valor) { std::memcpy(campo, valor, std::strlen(valor)); };
    texto(f.MascaraCruzada, "A.B.CC");
    texto(f.MascaraContabil, "1.2.33.4");
    texto(f.MascaraGerencial, "1.2.33.4");
    texto(f.ClassificacaoGerencial, "1");
    f.FormatoBalancete = 'M';
    f.cTipoOrcamento = tipo;
    return f;
  }

  // Adds an amount to the managerial account's key and to every key above it.
  static void Soma(std::map<std::string, Valores>& mapa, ULONG gerencial, int slot, LONGLONG valor) {
    if (slot < 0 || slot >= kMeses) return;
    const std::string& c = Gerencial(gerencial)->classification;
    // Each turn cuts at the next dot; when none is left, fim is npos and substr gives the whole
    // text. An amount for "1.2.03" goes to "1", "1.2" and "1.2.03".
    for (std::size_t fim = 0; fim != std::string::npos;) {
      fim = c.find('.', fim + 1);
      mapa[c.substr(0, fim)][static_cast<std::size_t>(slot)] += valor;
    }
  }
  static int Slot(USHORT dia) { return DMAcomoMA(dia) - kJaneiro; }
  // A debit-side account adds, a credit-side one subtracts.
  static LONGLONG PeloLado(ULONG conta, LONGLONG valor) { return Contabil(conta)->side == 'C' ? -valor : valor; }

  // The second computation of the amounts, from the sample's own data.
  static Esperado Calcula(BYTE tipo) {
    Esperado e;
    for (const vq::gen::BudgetLine& b : vq::gen::SampleBudget(Fixture(), tipo)) {
      const _OR_MANUTENCAOPS_CHAVE chave = b.line.chave;
      if (chave.ipGerencial == 0 || !Selecionada(chave.ipContabil)) continue;
      // Budget amounts take their sign from the group: 500,00 counts as 5000000 on an account of
      // group 4 and -5000000 on one of group 3.
      const bool credora = Contabil(chave.ipContabil)->Group() == '3';
      for (const _OR_DATA_VALORESPS& v : b.values) {
        const LONGLONG quantia = v.vValor.int64;
        Soma(e.orcado, chave.ipGerencial, v.iMesAno - kJaneiro, credora ? -quantia : quantia);
      }
    }
    if (tipo == 0) {
      // The accounting module's apportionments: on the entry's debit account they add.
      for (const auto& [mes, m] : empresa_->entries.months()) {
        for (const vq::family::ApportionmentRecord& a : m.apportionments) {
          // a.entry counts from 1 within its month, hence the - 1.
          const vq::family::AccountingEntryRecord& l = m.entries[a.entry - 1];
          const ULONG conta = a.accounting_account, debito = l.debit_account;
          // The deletion flag is on the entry, so the entry has to be looked up before its
          // apportionment can be left out.
          if (l.deleted || !Selecionada(conta)) continue;
          const LONGLONG quantia = a.amount.int64;
          // An apportionment of 100,00 counts +1000000 when its account is the entry's debit
          // account and -1000000 otherwise, in the month of the entry.
          Soma(e.realizado, a.managerial_account, mes - kJaneiro, conta == debito ? quantia : -quantia);
        }
      }
      return e;
    }
    // By cash: the titles through their settlements of the period (whole
    // settlements give each split its amount; a payable's interest has splits
    // of its own), and the treasury entries, whose splits on the bank's side
    // count with the opposite sign.
    const USHORT primeiro = DiaMesAnoComoDMA(1, 1, 2025), ultimo = DiaMesAnoComoDMA(31, 12, 2025);
    for (const vq::family::Title& t : Fixture().titles) {
      for (const vq::family::Settlement& s : t.settlements) {
        if (s.date < primeiro || s.date > ultimo) continue;
        // A payable's interest, fine, correction and expenses are taken off first: 110,00 paid
        // with 10,00 of interest settles a title of 100,00.
        const LONGLONG liquidado =
            t.type == 'P' ? s.amount - s.interest - s.fine - s.correction - s.expenses : s.amount;
        // The title's splits are added in full for each settlement, which is right only if a
        // settlement covers the whole title. This check reports a sample that no longer keeps to
        // that.
        EXPECT_EQ(liquidado, t.amount) << "a settlement of part of title " << t.id;
        for (const vq::family::AccountSplit& r : t.splits) {
          if (!Selecionada(r.account)) continue;
          for (const vq::family::ManagerialSplit& g : r.managerial)
            Soma(e.realizado, g.account, Slot(s.date), PeloLado(r.account, g.amount));
        }
        for (const vq::family::AccountSplit& r : s.splits) {
          if (!Selecionada(r.account)) continue;
          for (const vq::family::ManagerialSplit& g : r.managerial)
            Soma(e.realizado, g.account, Slot(s.date), PeloLado(r.account, g.amount));
        }
      }
    }
    for (const vq::family::TreasuryEntry& l : Fixture().treasury) {
      if (l.date < primeiro || l.date > ultimo || l.status == 2 || l.status == 3) continue;
      for (const vq::family::AccountSplit& r : l.splits) {
        if (!Selecionada(r.account)) continue;
        const char lado = Contabil(r.account)->side;
        // Together with PeloLado this ties the sign to the direction when just one of the two
        // accounts is set: 50 counts -50 with only from_account and +50 with only to_account, on
        // 'D' and 'C' accounts alike. With both set, a 'D' account gives -50 and a 'C' account
        // +50.
        const bool inverte = (l.from_account != 0 && lado == 'D') || (l.to_account != 0 && lado == 'C');
        for (const vq::family::ManagerialSplit& g : r.managerial)
          Soma(e.realizado, g.account, Slot(l.date), PeloLado(r.account, inverte ? -g.amount : g.amount));
      }
    }
    return e;
  }

  // A report object set up for the budget kind, in a VEKSRV process.
  CComPtr<IVQOR_Relatorio> Objeto(BYTE tipo) {
    CComPtr<IVQOR_Relatorio> objeto;
    // EXPECT is used because ASSERT leaves by a plain return, which a method with a result cannot
    // do. A failed creation gives a null pointer, which the callers test.
    EXPECT_EQ(objeto.CoCreateInstance(CLSID_VQOR_Relatorio, nullptr, CLSCTX_LOCAL_SERVER), S_OK);
    if (objeto) {
      // The budget kind decides which initialiser is called, so it has to agree with the filter's
      // cTipoOrcamento; Executa therefore passes that very field.
      const HRESULT hr = tipo == 1 ? objeto->InicializaEx(Bstr(kEmpresa).get(), 1, 7)
                                   : objeto->Inicializa(Bstr(kEmpresa).get(), 1, 7);
      EXPECT_EQ(hr, S_OK);
    }
    return objeto;
  }

  // Runs a report into `arquivo`, renders it and reads it back.
  ReportDocument Executa(const _OR_FILTRO_GERENCIALPS& filtro, const char* arquivo, const char* modelo, bool soOrcado,
                         std::string* renderizado) {
    CComPtr<IVQOR_Relatorio> objeto = Objeto(filtro.cTipoOrcamento);
    ReportDocument documento;
    if (!objeto) return documento;
    const auto legal = Bstr(Fixture().info.legal_name);
    // The report method gets a bare file name, and the file is expected in the folder set in the
    // registry, where pasta_ finds it below.
    const HRESULT hr = soOrcado ? objeto->RelatorioGerencialSoOrcado(Bstr(arquivo).get(), legal.get(),
                                                                     Bstr(modelo).get(), filtro)
                                : objeto->RelatorioGerencial(Bstr(arquivo).get(), legal.get(), Bstr(modelo).get(),
                                                             filtro);
    EXPECT_EQ(hr, S_OK) << arquivo;
    const vq::test::ProgramRun run = vq::test::RunProgram({vq::test::BuiltProgram("render_report"), arquivo});
    EXPECT_EQ(run.exit_code, 0u) << run.output;
    *renderizado = run.output;
    std::string motivo;
    EXPECT_TRUE(vq::report_writer::ReadReportFile((pasta_ / arquivo).string(), &documento, &motivo)) << motivo;
    return documento;
  }

  // The rendered table shows the report file's rows in order, each with its texts.
  static void ConfereRenderizacao(const std::string& renderizado, const ReportDocument& d) {
    EXPECT_NE(renderizado.find(vq::platform::Utf8FromCp1252(Fixture().info.legal_name)), std::string::npos);
    EXPECT_NE(renderizado.find("Leiaute: " + d.heading.layout), std::string::npos);
    std::vector<std::string> linhas;
    for (std::size_t inicio = 0; inicio < renderizado.size();) {
      const std::size_t fim = std::min(renderizado.find('\n', inicio), renderizado.size());
      linhas.push_back(renderizado.substr(inicio, fim - inicio));
      inicio = fim + 1;
    }
    auto tracejada = [](const std::string& l) { return !l.empty() && l.find_first_not_of('-') == std::string::npos; };
    // The first line made only of dashes closes the column headings, and the rows start right
    // after it. Without it the rows could not be matched.
    const auto cabecalho = std::find_if(linhas.begin(), linhas.end(), tracejada);
    ASSERT_NE(cabecalho, linhas.end());
    std::size_t i = static_cast<std::size_t>(cabecalho - linhas.begin()) + 1;
    std::size_t conferidas = 0;
    for (const auto& row : d.rows) {
      // Total rows are not looked for in the table; advancing i for one would shift the later
      // comparisons by a line.
      if (row.kind == vq::report_writer::ReportRow::Kind::kTotal) continue;
      ASSERT_LT(i, linhas.size());
      for (const std::string& celula : row.cells) {
        // An empty text is found in any line, so searching for it would prove nothing.
        if (!celula.empty() && celula != " ") {
          EXPECT_NE(linhas[i].find(celula), std::string::npos) << celula << " in: " << linhas[i];
        }
      }
      ++i;
      ++conferidas;
    }
    // Nothing but the table's end after its rows.
    for (; i < linhas.size(); ++i) EXPECT_TRUE(linhas[i].empty() || tracejada(linhas[i])) << linhas[i];
    // Keeps the check from passing on a nearly empty table, where the loops above compare little
    // or nothing.
    EXPECT_GT(conferidas, 3u);
  }

  static inline std::unique_ptr<vq::gen::GeneratedCompany> empresa_;
  static inline std::unique_ptr<vq::test::TestCompanyRoot> raiz_;
  static inline fs::path pasta_;
};

TEST_F(VeksrvGerencial, AccumulatedVerticalByKeyAndMonth) {
  for (BYTE tipo : {BYTE{0}, BYTE{1}}) {
    SCOPED_TRACE(tipo == 0 ? "competence" : "cash");
    const Esperado e = Calcula(tipo);
    // An empty expectation would agree with an empty report, so the sample must yield amounts
    // first.
    ASSERT_FALSE(e.realizado.empty());
    std::string renderizado;
    const std::string arquivo = tipo == 0 ? "ORCger0.tmp" : "ORCger1.tmp";
    const ReportDocument d = Executa(Filtro(tipo), arquivo.c_str(), "ger.mod", false, &renderizado);
    EXPECT_EQ(d.heading.layout, "GER");
    // Rows: key (first month only), month, budgeted, realised.
    std::map<std::string, Valores> orcado, realizado;
    std::string chave;
    int mes = 0;
    for (const auto& row : d.rows) {
      if (row.kind != vq::report_writer::ReportRow::Kind::kLine) continue;
      ASSERT_EQ(row.cells.size(), 4u);
      // A filled key cell opens a key and restarts the months; the lines after it leave the cell
      // empty and belong to the same key. The ASSERT below stops a thirteenth line before it is
      // written past the array.
      if (!row.cells[0].empty()) {
        chave = row.cells[0];
        mes = 0;
      }
      ASSERT_LT(mes, kMeses) << chave;
      EXPECT_TRUE(EhMes(row.cells[1], mes)) << chave << " " << row.cells[1];
      orcado[chave][static_cast<std::size_t>(mes)] = Quantia(row.cells[2]);
      realizado[chave][static_cast<std::size_t>(mes)] = Quantia(row.cells[3]);
      ++mes;
    }
    // The line whose key is the mask itself has no counterpart in Calcula, so it is removed before
    // the comparison.
    orcado.erase(" A.B.CC");
    realizado.erase(" A.B.CC");
    EXPECT_EQ(orcado, e.orcado);
    EXPECT_EQ(realizado, e.realizado);
    ConfereRenderizacao(renderizado, d);
  }
}

TEST_F(VeksrvGerencial, AccumulatedHorizontalAndItsResult) {
  for (BYTE tipo : {BYTE{0}, BYTE{1}}) {
    SCOPED_TRACE(tipo == 0 ? "competence" : "cash");
    const Esperado e = Calcula(tipo);
    _OR_FILTRO_GERENCIALPS f = Filtro(tipo);
    f.cRelatorioHorizontal = 1;
    std::string renderizado;
    const std::string arquivo = tipo == 0 ? "ORChor0.tmp" : "ORChor1.tmp";
    const ReportDocument d = Executa(f, arquivo.c_str(), "hor.mod", false, &renderizado);
    EXPECT_EQ(d.heading.layout, "HOR");
    // Two static columns, then budgeted and realised of each month and of the total.
    ASSERT_EQ(d.columns.size(), 2u + 2u * (kMeses + 1));
    EXPECT_EQ(d.columns[2].caption, "Orçado 01/25");
    EXPECT_EQ(d.columns[3].caption, "Realizado 01/25");
    EXPECT_EQ(d.columns[2 + 2 * kMeses].caption, "Orçado Total");
    std::map<std::string, Valores> orcado, realizado;
    Valores resultadoOrcado{}, resultadoRealizado{};
    for (const auto& row : d.rows) {
      if (row.kind != vq::report_writer::ReportRow::Kind::kLine) continue;
      ASSERT_EQ(row.cells.size(), d.columns.size());
      Valores o{}, r{};
      LONGLONG somaO = 0, somaR = 0;
      for (int m = 0; m < kMeses; ++m) {
        o[static_cast<std::size_t>(m)] = Quantia(row.cells[2 + 2 * m]);
        r[static_cast<std::size_t>(m)] = Quantia(row.cells[3 + 2 * m]);
        somaO += o[static_cast<std::size_t>(m)];
        somaR += r[static_cast<std::size_t>(m)];
      }
      // The printed total must equal the sum of the printed months, a check that does not depend
      // on Calcula.
      EXPECT_EQ(Quantia(row.cells[2 + 2 * kMeses]), somaO) << row.cells[0];
      EXPECT_EQ(Quantia(row.cells[3 + 2 * kMeses]), somaR) << row.cells[0];
      if (row.cells[0].empty()) {  // RESULTADO has no key
        resultadoOrcado = o;
        resultadoRealizado = r;
      } else if (row.cells[0] != " A.B.CC") {
        orcado[row.cells[0]] = o;
        realizado[row.cells[0]] = r;
      }
    }
    EXPECT_EQ(orcado, e.orcado);
    EXPECT_EQ(realizado, e.realizado);
    // RESULTADO over two accounting accounts: the whole managerial chart, turned.
    for (int m = 0; m < kMeses; ++m) {
      // Key "1" holds expenses less revenue, RESULTADO the reverse: a budget of 100 in group 3 and
      // 70 in group 4 gives -30 under "1" and 30 here.
      EXPECT_EQ(resultadoOrcado[static_cast<std::size_t>(m)], -e.orcado.at("1")[static_cast<std::size_t>(m)]) << m;
      EXPECT_EQ(resultadoRealizado[static_cast<std::size_t>(m)], -e.realizado.at("1")[static_cast<std::size_t>(m)])
          << m;
    }
    ConfereRenderizacao(renderizado, d);
  }
}

TEST_F(VeksrvGerencial, MonthlyHorizontalAndBudgetedOnly) {
  for (BYTE tipo : {BYTE{0}, BYTE{1}}) {
    SCOPED_TRACE(tipo == 0 ? "competence" : "cash");
    const Esperado e = Calcula(tipo);
    for (USHORT formato : {USHORT{3}, USHORT{1}}) {
      SCOPED_TRACE(formato);
      _OR_FILTRO_GERENCIALPS f = Filtro(tipo);
      f.iFormato = formato;
      std::string renderizado;
      const std::string arquivo = "ORCsor" + std::to_string(formato) + std::to_string(tipo) + ".tmp";
      const ReportDocument d = Executa(f, arquivo.c_str(), "sor.mod", true, &renderizado);
      EXPECT_EQ(d.heading.layout, "SOR");
      // Format 3: the key's line, then one line per series; format 1: the budget in the key's line.
      std::map<std::string, Valores> orcado, realizado, diferenca;
      Valores resultado{};
      std::string chave;
      for (const auto& row : d.rows) {
        if (row.kind != vq::report_writer::ReportRow::Kind::kLine) continue;
        // Key, name, the twelve months at 2 to 13 and the total at 14.
        ASSERT_EQ(row.cells.size(), 3u + kMeses);
        Valores v{};
        LONGLONG soma = 0;
        for (int m = 0; m < kMeses; ++m) soma += v[static_cast<std::size_t>(m)] = Quantia(row.cells[2 + m]);
        if (!row.cells[0].empty()) chave = row.cells[0];
        // The leading spaces are cut so that names compare exactly. The cell must hold more than
        // spaces, since substr throws when given npos.
        const std::string nome = row.cells[1].substr(row.cells[1].find_first_not_of(' '));
        // RESULTADO is taken out before the key is used, or its amounts would be stored under the
        // last key met.
        if (nome == "RESULTADO") {
          resultado = v;
          continue;
        }
        if (formato == 3 && !row.cells[0].empty()) continue;  // the key's own line
        EXPECT_EQ(Quantia(row.cells[2 + kMeses]), soma) << chave;
        if (chave == " A.B.CC") continue;
        // In format 1 a key has a single line, which is the budget whatever its name; in format 3
        // the name tells the series apart.
        if (formato == 1 || nome == "Orçado") orcado[chave] = v;
        if (nome == "Realizado") realizado[chave] = v;
        if (nome == "Diferença") diferenca[chave] = v;
      }
      EXPECT_EQ(orcado, e.orcado);
      if (formato == 3) {
        EXPECT_EQ(realizado, e.realizado);
        for (const auto& [k, o] : e.orcado)
          for (int m = 0; m < kMeses; ++m) {
            const std::size_t s = static_cast<std::size_t>(m);
            // The difference is budget less realised: 1.000,00 and 400,00 give 600,00. A key
            // without realised amounts keeps its whole budget.
            EXPECT_EQ(diferenca[k][s], o[s] - (e.realizado.count(k) ? e.realizado.at(k)[s] : 0)) << k << " " << m;
          }
      }
      for (int m = 0; m < kMeses; ++m)
        EXPECT_EQ(resultado[static_cast<std::size_t>(m)], -e.orcado.at("1")[static_cast<std::size_t>(m)]) << m;
      ConfereRenderizacao(renderizado, d);
    }
  }
}

TEST_F(VeksrvGerencial, NothingToPrintAnswers2201AndTheLastFilterReadsBackWhole) {
  CComPtr<IVQOR_Relatorio> objeto = Objeto(0);
  ASSERT_TRUE(objeto);
  _OR_FILTRO_GERENCIALPS f = Filtro(0);
  // With both account numbers at 0 the filter selects no account, so there is nothing to print.
  f.ContaContabilMultiplo[0] = f.ContaContabilMultiplo[1] = 0;
  // Values other than zero in options, name and flags make a field that is lost on the way show up
  // in the byte comparison.
  for (int i = 0; i < 16; ++i) f.tab_opcoes[i] = static_cast<BYTE>('N');
  std::memcpy(f.RazaoSocial, "Demonstração", 12);
  f.bNegritarContasTitulos = 1;
  f.bSomenteContasComValor = 1;
  f.cNaoConsiderarNaoOrcadas = 1;
  // 2201 is a positive HRESULT, so SUCCEEDED holds for it as it does for S_OK; only the exact
  // value tells the two apart.
  EXPECT_EQ(objeto->RelatorioGerencial(Bstr("ORCnada.tmp").get(), Bstr("x").get(), Bstr("ger.mod").get(), f), 2201);
  EXPECT_FALSE(fs::exists(pasta_ / "ORCnada.tmp"));
  // A report object of another client reads the filter back byte for byte.
  CComPtr<IVQOR_Relatorio> outro = Objeto(0);
  ASSERT_TRUE(outro);
  _OR_FILTRO_GERENCIALPS lido;
  // The 0xEE filling exposes bytes that the call leaves unwritten. The filter is expected back
  // even though its report ended in 2201.
  std::memset(&lido, 0xEE, sizeof lido);
  ASSERT_EQ(outro->LeFiltroGerencial(Bstr(kEmpresa).get(), &lido), S_OK);
  EXPECT_EQ(std::memcmp(&lido, &f, sizeof f), 0);
}

}  // namespace
