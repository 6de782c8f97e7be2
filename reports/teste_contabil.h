// For the accounting report's tests: a small company of its own ("CONTAB")
// with the family's stand-in servers in this process, and a report object (its
// backend, report context and a recording writer) set up for it, as the COM
// object would.
//
// The company: groups 1 (debit) and 2 (credit) are balance groups, 3 (credit)
// and 4 (debit) result groups; two branches whose codes (3 and 7) are not their
// numbers (1 and 2); the supervisor (user 1) sees both, user 2 branch 1 only.
// Its cash titles, opening balances and alternative plan are listed in
// EmpresaContabil(). Month files of entries and budget lines are written by
// each test.
//
// REQUIRES: one fixture at a time in the process.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "family/company_registration.h"
#include "family/entry_file_records.h"
#include "family/family_class_table.h"
#include "family/report_writer/recording_report_writer.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/recfile/vq_arq.h"
#include "foundation/registry/vq_pastas.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "reports/contexto_relatorio.h"
#include "reports/relatorio_contabil.h"
#include "reports/teste_orcamento.h"
#include "server/files/cy_empacotado.h"
#include "testing/test_company_root.h"

namespace vq::reports::teste {

using vq::platform::UniqueBstr;

inline constexpr char kEmpresaContabil[] = "CONTAB";
inline constexpr USHORT kSupervisor = 1;
inline constexpr USHORT kOperador = 2;  // sees branch 1 only

// Accounts of the company.
enum Conta : ULONG {
  kAtivo = 1,
  kCirculante = 2,
  kDisponivel = 3,
  kCaixa = 4,
  kBanco = 5,
  kAdiantamentos = 6,
  kPassivo = 7,
  kFornecedores = 8,
  kReceitas = 10,
  kReceitaBruta = 11,
  kVendas = 12,
  kServicos = 13,
  kDespesas = 20,
  kOperacionais = 21,
  kSalarios = 22,
  kAluguel = 23,
  kAgua = 24,
  kEnergia = 25,
  kOutras = 30,
  kViagens = 12345,
  kFretes = 112345,
};

inline USHORT Jan25(int meses = 0) { return static_cast<USHORT>(Mes(1, 2025) + meses); }

inline CY Cy(LONGLONG dezMilesimos) {
  CY c;
  c.int64 = dezMilesimos;
  return c;
}

// Ten-thousandths of reais and centavos.
constexpr LONGLONG Reais(LONGLONG reais, LONGLONG centavos = 0) { return (reais * 100 + centavos) * 100; }

inline family::CompanyFixture EmpresaContabil() {
  using namespace vq::family;
  auto texto = [](const char* utf8) { return vq::platform::Cp1252FromUtf8(utf8); };
  auto conta = [&](ULONG numero, ULONG pai, const char* classificacao, const char* nome, char tipo, char lado = 0) {
    ChartAccount a;
    a.number = numero;
    a.parent = pai;
    a.classification = classificacao;
    a.name = texto(nome);
    a.kind = tipo;
    a.side = lado;
    a.code = "C" + std::to_string(numero);
    a.short_code = a.code;
    return a;
  };
  auto dia = [](WORD d, WORD m, WORD a) { return DiaMesAnoComoDMA(d, m, a); };
  CompanyFixture f = vq::test::SmallCompanyFixture(kEmpresaContabil);
  f.info.legal_name = texto("Contabilidade de Teste Ltda");
  Chart& c = f.accounting;
  c.groups.clear();
  c.groups['1'] = {'D', true, "9.9.99.999"};
  c.groups['2'] = {'C', true, "9.9.99.999"};
  c.groups['3'] = {'C', false, "9.9.99.999"};
  c.groups['4'] = {'D', false, "9.9.99.999"};
  c.accounts = {
      conta(kAtivo, 0, "1", "ATIVO", 'T'),
      conta(kCirculante, kAtivo, "1.1", "ATIVO CIRCULANTE", 'T'),
      conta(kDisponivel, kCirculante, "1.1.01", "DISPONÍVEL", 'T'),
      conta(kCaixa, kDisponivel, "1.1.01.001", "Caixa", 'A'),
      conta(kBanco, kDisponivel, "1.1.01.002", "Banco", 'A'),
      conta(kAdiantamentos, kCirculante, "1.1.05", "Adiantamentos", 'A'),
      conta(kPassivo, 0, "2", "PASSIVO", 'T'),
      conta(kFornecedores, kPassivo, "2.1", "Fornecedores", 'A'),
      conta(kReceitas, 0, "3", "RECEITAS", 'T'),
      conta(kReceitaBruta, kReceitas, "3.1", "RECEITA BRUTA", 'T'),
      conta(kVendas, kReceitaBruta, "3.1.01", "Vendas", 'A', 'C'),
      conta(kServicos, kReceitaBruta, "3.1.02", "Serviços", 'A', 'C'),
      conta(kDespesas, 0, "4", "DESPESAS", 'T'),
      conta(kOperacionais, kDespesas, "4.1", "DESPESAS OPERACIONAIS", 'T'),
      conta(kSalarios, kOperacionais, "4.1.01", "Salários", 'A', 'D'),
      conta(kAluguel, kOperacionais, "4.1.02", "aluguel", 'A', 'D'),
      conta(kAgua, kOperacionais, "4.1.03", "Água e esgoto", 'A'),
      conta(kEnergia, kOperacionais, "4.1.04", "Energia", 'A'),
      conta(kOutras, kDespesas, "4.2", "OUTRAS DESPESAS", 'T'),
      conta(kViagens, kOutras, "4.2.01", "Viagens", 'A'),
      conta(kFretes, kOutras, "4.2.02", "Fretes", 'A'),
  };
  c.Index();
  f.branches = {{1, 3, texto("Matriz"), "12.345.678/0001-90"}, {2, 7, texto("Filial Sul"), "12.345.678/0002-71"}};

  // Cash: a receivable settled in February; a payable settled in part in
  // March (300.00 open) and a flagged one settled in part in March (60.00 open).
  Title receber;
  receber.id = 1;
  receber.type = 'R';
  receber.branch = 2;
  receber.amount = Reais(1000);
  receber.issue_date = dia(10, 1, 2025);
  receber.due_date = dia(10, 2, 2025);
  receber.competence_date = dia(10, 1, 2025);
  receber.splits = {{kVendas, Reais(1000), 0, 0, "", {}}};
  receber.settlements = {{101, dia(10, 2, 2025), Reais(1000), 0, 0, 0, 0, {}}};
  Title pagar;
  pagar.id = 2;
  pagar.type = 'P';
  pagar.branch = 1;
  pagar.amount = Reais(500);
  pagar.issue_date = dia(15, 1, 2025);
  pagar.due_date = dia(5, 3, 2025);
  pagar.competence_date = dia(31, 1, 2025);
  pagar.splits = {{kAluguel, Reais(500), 0, 0, "", {}}};
  pagar.settlements = {{102, dia(5, 3, 2025), Reais(200), 0, 0, 0, 0, {}}};
  Title marcado = pagar;
  marcado.id = 3;
  marcado.amount = Reais(100);
  marcado.flagged = true;
  marcado.issue_date = dia(20, 1, 2025);
  marcado.due_date = dia(10, 3, 2025);
  marcado.competence_date = dia(25, 1, 2025);
  marcado.splits = {{kAluguel, Reais(100), 0, 0, "", {}}};
  marcado.settlements = {{103, dia(10, 3, 2025), Reais(40), 0, 0, 0, 0, {}}};
  f.titles = {receber, pagar, marcado};
  f.treasury.clear();

  AlternativePlan outro;
  outro.id = 2;
  outro.name = "Outro";
  outro.accounts = {{1, "1", texto("RESULTADO"), 'T', {}}};
  f.plans.push_back(outro);

  f.opening_balances = {{kCaixa, 1, Reais(500), Reais(200)},
                        {kBanco, 2, Reais(1000), 0},
                        {kSalarios, 1, Reais(80), 0},
                        {kFornecedores, 1, 0, Reais(300)}};
  return f;
}

// One entry of a month file.
struct Entrada {
  ULONG debito = 0;
  ULONG credito = 0;
  LONGLONG valor = 0;  // ten-thousandths
  SHORT filial = 1;
  BYTE dia = 10;
  USHORT marca = 0;
};

class RelatorioContabilTeste : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { CoInitializeEx(nullptr, COINIT_MULTITHREADED); }
  static void TearDownTestSuite() { CoUninitialize(); }

  RelatorioContabilTeste() : raiz_(EmpresaContabil(), kEmpresaContabil) {}

  void SetUp() override {
    ASSERT_EQ(raiz_.error(), "");
    ASSERT_EQ(servidores_.result(), S_OK);
    pastaContabil_ = GetDiretorioEmpresa(2, kEmpresaContabil);
    ASSERT_FALSE(pastaContabil_.empty());
    Inicializa();
  }

  // Sets up the context and the backend for a budget kind and a user, as the
  // COM object's Inicializa does, and hands the context and the writer over.
  void Inicializa(BYTE tipo = 0, USHORT usuario = kSupervisor) {
    UniqueBstr empresa = Bstr(kEmpresaContabil);
    ASSERT_EQ(contexto_.Inicializa(empresa.get(), usuario, 7, tipo), S_OK);
    ASSERT_EQ(relatorios_.Inicializa(empresa.get(), usuario, 7, tipo), S_OK);
    relatorios_.SetContexto(&contexto_);
    relatorios_.SetEscritor(&escritor_);
  }

  // Writes a month's entry file ("CNLCmmyy.DAT") of the company.
  void Lancamentos(USHORT mes, const std::vector<Entrada>& entradas) {
    WORD m = 0;
    WORD a = 0;
    MAcomoMesAno(mes, &m, &a);
    CVQarq arquivo;
    const std::string caminho = pastaContabil_ + vq::family::MonthFileName("CNLC", m, a);
    ASSERT_EQ(arquivo.Abre(caminho, 'G', CContextoRelatorio::kTamanhoLancamento, 1), 0);
    for (const Entrada& e : entradas) {
      vq::family::AccountingEntryRecord r{};
      PoeCy(&r.amount, e.valor);
      r.debit_account = e.debito;
      r.credit_account = e.credito;
      r.branch = e.filial;
      r.day = e.dia;
      r.financial_mark = e.marca;
      int registro = 0;
      ASSERT_EQ(arquivo.Grava(&r, registro, sizeof r), 0);
    }
    arquivo.Fecha();
  }

  // A budget line with its values, through the backend's own maintenance.
  void Linha(const LinhaOrcamento& linha) { ASSERT_EQ(GravaLinha(relatorios_, linha), S_OK); }

  // January to December 2025, realised and budgeted, the whole chart, by
  // competence against the accounting books.
  static _OR_FILTRO_CONTABILPS Filtro() {
    _OR_FILTRO_CONTABILPS f{};
    f.iMesAnoInicial = Jan25();
    f.iMesAnoFinal = Jan25(11);
    f.iMesAnoPeriodoContabilInicial = Jan25();
    f.iMesAnoPeriodoContabilFinal = Jan25(11);
    f.iMesAnoPeridoOrcadoInicial = Jan25();
    f.iMesAnoPeridoOrcadoFinal = Jan25(11);
    f.QtdMeses = 12;
    f.TipoValor = 0;
    f.cListarContasAnaliticas = 1;
    return f;
  }

  // A run that has gone through the preparation.
  std::unique_ptr<CRelatorioContabil> Prepara(const _OR_FILTRO_CONTABILPS& filtro) {
    auto run = std::make_unique<CRelatorioContabil>(relatorios_);
    UniqueBstr arquivo = Bstr("CONabc1.tmp");
    UniqueBstr nome = Bstr("Contabilidade de Teste Ltda");
    UniqueBstr modelo = Bstr("con.mod");
    EXPECT_EQ(run->Prepara(arquivo.get(), nome.get(), modelo.get(), filtro), S_OK);
    return run;
  }

  // Preparation and the gathering of the first filter account.
  std::unique_ptr<CRelatorioContabil> Reune(const _OR_FILTRO_CONTABILPS& filtro) {
    auto run = Prepara(filtro);
    EXPECT_EQ(run->PreparaContaFiltro(), S_OK);
    EXPECT_EQ(run->ReuneValores(), S_OK);
    return run;
  }

  // The whole report through the run; its result.
  HRESULT Executa(const _OR_FILTRO_CONTABILPS& filtro, const std::string& nome = "Contabilidade de Teste Ltda") {
    CRelatorioContabil run(relatorios_);
    UniqueBstr arquivo = Bstr("CONabc1.tmp");
    UniqueBstr legal = Bstr(nome);
    UniqueBstr modelo = Bstr("con.mod");
    return run.Executa(arquivo.get(), legal.get(), modelo.get(), filtro);
  }

  // The lines the writer was given, each as its cells' texts (UTF-8).
  std::vector<std::vector<std::string>> Linhas() const {
    std::vector<std::vector<std::string>> linhas;
    bool aberta = false;
    for (const std::string& c : escritor_.calls) {
      if (c == "InicializaLinha()") {
        linhas.emplace_back();
        aberta = true;
      } else if (c == "FinalizaLinha()") {
        aberta = false;
      } else if (aberta && c.rfind("Adiciona(\"", 0) == 0) {
        const std::size_t fim = c.rfind("\",");
        linhas.back().push_back(c.substr(10, fim - 10));
      }
    }
    return linhas;
  }

  // An amount of a value record, in ten-thousandths.
  static LONGLONG Valor(const CVQCurrencyEx& v) { return v.GetInt64(); }
  static LONGLONG Valor(CY v) { return v.int64; }

  vq::test::TestCompanyRoot raiz_;
  vq::family::InProcessFamilyServers servidores_;
  CBaseRelatorios relatorios_;
  CContextoRelatorio contexto_;
  vq::report_writer::RecordingReportWriter escritor_;
  std::string pastaContabil_;  // the accounting module's folder, ending with a backslash
};

}  // namespace vq::reports::teste
