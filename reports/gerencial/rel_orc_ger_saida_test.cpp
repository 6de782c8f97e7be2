// The managerial reports' lines as the report writer receives them, through the
// backend's report methods on the test company, with a recording writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "family/report_writer/recording_report_writer.h"
#include "reports/gerencial/movimento_gerencial_teste.h"
#include "reports/gerencial/teste_gerencial.h"

namespace vq::reports::teste {
namespace {

using vq::report_writer::RecordingReportWriter;
using Linhas = std::vector<std::vector<std::string>>;

// The option of the keys of one '.' (the level row "1.2" of the mask 1.2.33).
void OpcaoDoNivel2(_OR_FILTRO_GERENCIALPS& f, char opcao) {
  f.tab_opcoes[1] = static_cast<BYTE>(opcao);
  std::strcpy(reinterpret_cast<char*>(f.tab_niveis[1]), "1.2");
}

// The vertical layouts' fields: texts, month, and every value.
const std::vector<USHORT> kCamposVerticais = {101, 102, 103, 104, 105, 201, 202, 203, 204, 205, 301,
                                              302, 303, 304, 305, 401, 402, 501, 502, 503, 504, 505};

class SaidaGerencial : public GeradorGerencialTeste {
 protected:
  void SetUp() override {
    GeradorGerencialTeste::SetUp();
    GravaMovimentoGerencial(arquivos_);
    Grava({1, 23, 2, "Ordenados", {{kJan25, R(1000)}, {kFev25, R(1000)}, {kMar25, R(1000)}}});
    Grava({1, 12, 2, "Produtos", {{kJan25, R(450)}}});
  }

  // The three months of January to March 2025, printed from the first.
  static _OR_FILTRO_GERENCIALPS Trimestre(BYTE tipo = 0) {
    _OR_FILTRO_GERENCIALPS f = Filtro("1.2.33", tipo);
    f.iMesFinal = kMar25;
    return f;
  }

  LONG Relatorio(const _OR_FILTRO_GERENCIALPS& filtro, std::vector<USHORT> campos, bool soOrcado = false,
                 const std::string& empresa = "Empresa de Teste Ltda") {
    relatorios_ = std::make_unique<CBaseRelatorios>();
    if (HRESULT hr = relatorios_->Inicializa(Bstr("TESTE").get(), 1, 7, filtro.cTipoOrcamento == 1 ? 1 : 0))
      return hr;
    escritor_.calls.clear();
    escritor_.model_fields = std::move(campos);
    relatorios_->SetEscritor(&escritor_);
    return soOrcado ? relatorios_->RelatorioGerencialSoOrcado(Bstr("SOR001.tmp").get(), Bstr(empresa).get(),
                                                             Bstr("m.mod").get(), filtro)
                    : relatorios_->RelatorioGerencial(Bstr("GER001.tmp").get(), Bstr(empresa).get(),
                                                      Bstr("m.mod").get(), filtro);
  }

  // The lines written: the texts of each, in order; a whole line of text as
  // {"linha: " + text}.
  Linhas Escritas() const {
    Linhas linhas;
    for (const std::string& c : escritor_.calls) {
      if (c == "InicializaLinha()") {
        linhas.emplace_back();
      } else if (c.rfind("Adiciona(\"", 0) == 0 && !linhas.empty()) {
        linhas.back().push_back(c.substr(10, c.rfind("\",") - 10));
      } else if (c.rfind("AdicionaLinha(\"", 0) == 0) {
        linhas.push_back({"linha: " + c.substr(15, c.size() - 17)});
      }
    }
    return linhas;
  }
  // The first line whose given field holds the text.
  std::vector<std::string> LinhaCom(std::size_t campo, const std::string& texto) const {
    for (const auto& l : Escritas())
      if (l.size() > campo && l[campo] == texto) return l;
    return {};
  }
  // The line after the one whose field holds the text.
  std::vector<std::string> LinhaDepois(std::size_t campo, const std::string& texto, int depois) const {
    const Linhas linhas = Escritas();
    for (std::size_t i = 0; i < linhas.size(); ++i)
      if (linhas[i].size() > campo && linhas[i][campo] == texto && i + depois < linhas.size()) return linhas[i + depois];
    return {};
  }
  std::size_t Chamadas(const std::string& prefixo) const { return escritor_.CallsStartingWith(prefixo).size(); }

  RecordingReportWriter escritor_;
};

TEST_F(SaidaGerencial, MonthLinesOfTheAccumulatedVerticalReport) {
  _OR_FILTRO_GERENCIALPS f = Trimestre();
  f.bSomenteContasComValor = 1;
  f.bNegritarContasTitulos = 1;
  ASSERT_EQ(Relatorio(f, kCamposVerticais), 0);
  // A title's first line is bold; the month lines after it carry no texts.
  // Realised accumulated takes the opening balance (80.00); the balance is what
  // the period's budget (3,000.00) leaves.
  const Linhas esperado = {
      {"þC22", "þT", "þ4.1.01", "þ    SALÁRIOS", "01/25", "1.000,00", "1.025,00", "-25,00", "102,50", "0,00",
       "1.000,00", "1.105,00", "-105,00", "110,50", "0,00", "1.895,00", "63,17", "1.000,00", "1.025,00", "-25,00",
       "102,50", "0,00"},
      {"", "", "", "", "02/25", "1.000,00", "1.100,00", "-100,00", "110,00", "0,00", "2.000,00", "2.205,00",
       "-205,00", "110,25", "0,00", "795,00", "26,50", "2.000,00", "2.125,00", "-125,00", "106,25", "0,00"},
      {"", "", "", "", "03/25", "1.000,00", "0,00", "1.000,00", "0,00", "0,00", "3.000,00", "2.205,00", "795,00",
       "73,50", "0,00", "795,00", "26,50", "3.000,00", "2.125,00", "875,00", "70,83", "0,00"},
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(LinhaDepois(2, "þ4.1.01", i), esperado[i]) << i;
  // A credit group's accounting line is turned; an analytic account is not bold.
  const Linhas receita = {
      {"C12", "A", "3.1.01", "    Produtos", "01/25", "450,00", "500,00", "-50,00", "111,11", "0,00", "450,00",
       "540,00", "-90,00", "120,00", "0,00", "-90,00", "-20,00", "450,00", "500,00", "-50,00", "111,11", "0,00"},
      {"", "", "", "", "02/25", "0,00", "200,00", "-200,00", "0,00", "0,00", "450,00", "740,00", "-290,00", "164,44",
       "0,00", "-290,00", "-64,44", "450,00", "700,00", "-250,00", "155,56", "0,00"},
  };
  for (int i = 0; i < 2; ++i) EXPECT_EQ(LinhaDepois(2, "3.1.01", i), receita[i]) << i;
  // The grand total first, named by the managerial account alone over several accounts.
  const Linhas escritas = Escritas();
  ASSERT_FALSE(escritas.empty());
  EXPECT_EQ(escritas[0], (std::vector<std::string>{"þ ", "þT", "þ 1.2.33", "þRESULTADO", "01/25", "550,00", "865,00",
                                                   "-315,00", "157,27", "0,00", "550,00", "945,00", "-395,00",
                                                   "171,82", "0,00", "1.605,00", "62,94", "550,00", "865,00",
                                                   "-315,00", "157,27", "0,00"}));
  // Twelve keys of three months each, no RESULTADO line in this layout.
  EXPECT_EQ(escritas.size(), 36u);
  EXPECT_EQ(Chamadas("GeraRelatorio()"), 1u);
  EXPECT_EQ(escritor_.calls.back(), "FechaRelatorio()");
  // Every field described once, on the first line.
  EXPECT_EQ(Chamadas("AdicionaDetalhe("), kCamposVerticais.size());
  EXPECT_EQ(escritor_.CallsStartingWith("AdicionaDetalhe(204,")[0], "AdicionaDetalhe(204,32,16,0,\"\",1)");
  EXPECT_EQ(escritor_.CallsStartingWith("AdicionaDetalhe(104,")[0], "AdicionaDetalhe(104,1,128,0,\"\",1)");
}

TEST_F(SaidaGerencial, ThePercentagesOfTheCustomerCompareRealisedWithBudget) {
  const std::string cliente = "SOCIEDADE DE PREVIDENCIA COMPLEMENTAR DO SISTEMA QORVA";
  const struct {
    std::string empresa;
    std::vector<std::string> campos;
  } casos[] = {
      {"Empresa de Teste Ltda", {"1.000,00", "1.025,00", "-25,00", "102,50", "110,50", "102,50"}},
      // Its realised months are turned before the roll-up, and its percentages
      // are realised / budget - 1.
      {cliente, {"1.000,00", "-1.025,00", "2.025,00", "-202,50", "-194,50", "-202,50"}},
      // Another name that merely starts with it keeps the plain percentages (its
      // realised months are turned all the same).
      {cliente + " S/A", {"1.000,00", "-1.025,00", "2.025,00", "-102,50", "-94,50", "-102,50"}},
  };
  for (const auto& c : casos) {
    ASSERT_EQ(Relatorio(Trimestre(), {103, 201, 202, 203, 204, 304, 504}, false, c.empresa), 0);
    std::vector<std::string> linha = LinhaCom(0, "4.1.01");
    ASSERT_FALSE(linha.empty()) << c.empresa;
    linha.erase(linha.begin());
    EXPECT_EQ(linha, c.campos) << c.empresa;
  }
}

TEST_F(SaidaGerencial, TheHorizontalLayoutDescribesItsMonthColumnsOnTheFirstLine) {
  _OR_FILTRO_GERENCIALPS f = Trimestre(2);
  f.iMesOrcFinal = kMar25;
  f.cRelatorioHorizontal = 1;
  f.bConsiderarAbertos = 1;
  f.cListarDiferenca = 1;
  ASSERT_EQ(Relatorio(f, {103, 104}), 0);
  const std::vector<std::string> colunas = escritor_.CallsStartingWith("AdicionaColunaDinamica(");
  ASSERT_EQ(colunas.size(), 32u);
  EXPECT_EQ(colunas.front(), "AdicionaColunaDinamica(901,\"Orçado 01/25\",32,D,A)");
  const std::vector<std::string> meses = {"01/25", "02/25", "03/25", "Total"};
  const std::vector<std::string> titulos = {"Orçado", "Previsto", "Em Aberto", "Realizado",
                                            "Saldo", "Previsto", "Diferença", "%"};
  for (std::size_t p = 0; p < meses.size(); ++p) {
    for (std::size_t c = 0; c < titulos.size(); ++c) {
      const std::size_t i = p * titulos.size() + c;
      EXPECT_EQ(colunas[i], "AdicionaColunaDinamica(" + std::to_string(901 + i) + ",\"" + titulos[c] + " " +
                                meses[p] + "\",32,D,A)");
    }
  }
  // One line per key with every month in its columns: budget 450.00 against the
  // receivable's 1,000.00, turned as a credit group's accounting line.
  std::vector<std::string> linha = LinhaCom(0, "3.1.01");
  ASSERT_EQ(linha.size(), 2u + 32u);
  linha.erase(linha.begin(), linha.begin() + 2);
  const std::vector<std::string> janeiro = {"450,00", "0,00", "0,00", "1.000,00", "-550,00", "0,00", "550,00",
                                            "222,22"};
  const std::vector<std::string> vazio = {"0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"};
  EXPECT_EQ(std::vector<std::string>(linha.begin(), linha.begin() + 8), janeiro);
  EXPECT_EQ(std::vector<std::string>(linha.begin() + 8, linha.begin() + 16), vazio);
  EXPECT_EQ(std::vector<std::string>(linha.begin() + 24, linha.end()), janeiro);
  // The flagged payable is foreseen by competence: column 6.
  linha = LinhaCom(0, "4.2.01");
  ASSERT_EQ(linha.size(), 34u);
  EXPECT_EQ(linha[2 + 5], "500,00");
  EXPECT_EQ(linha[2 + 24 + 5], "500,00");
  // RESULTADO over several accounts is turned: budget 550.00 and realised -1,000.00.
  const Linhas escritas = Escritas();
  ASSERT_EQ(escritas.back()[1], "RESULTADO");
  linha = escritas.back();
  EXPECT_EQ(std::vector<std::string>(linha.begin() + 2, linha.begin() + 10),
            (std::vector<std::string>{"-550,00", "0,00", "0,00", "1.000,00", "-1.550,00", "0,00", "1.550,00",
                                      "-181,82"}));
  EXPECT_EQ(std::vector<std::string>(linha.begin() + 26, linha.end()),
            (std::vector<std::string>{"-2.550,00", "0,00", "0,00", "1.000,00", "-3.550,00", "0,00", "3.550,00",
                                      "-39,22"}));
  // RESULTADO's values are a record of their own: the last key keeps its own.
  const CInversaoMensal& inversao = relatorios_->GetRelOrcGer().GetInversao();
  const CHAVE_ORCINV_M& ultima = inversao.m_arrayChaves[inversao.m_iQtdeChaves - 1];
  ASSERT_STREQ(ultima.szChave, "4.2.01");
  const VALORES_ORCINV_M& propria = inversao.m_arrayRegistros[ultima.iRegistro].Valores;
  EXPECT_EQ(propria.Orcado[0].int64, 0);
  EXPECT_EQ(propria.Realizado[0].int64, 0);
  EXPECT_EQ(propria.PrevistoComoRealizado[0].int64, R(500));
}

TEST_F(SaidaGerencial, AHorizontalReportPrintedFromALaterMonthWritesEachKeyOnce) {
  _OR_FILTRO_GERENCIALPS f = Trimestre();
  f.iMesOrcFinal = kMar25;
  f.iMesInicial = kFev25;
  f.cRelatorioHorizontal = 1;
  ASSERT_EQ(Relatorio(f, {103, 105}), 0);
  // Twelve keys and RESULTADO, each once, at February.
  const Linhas escritas = Escritas();
  ASSERT_EQ(escritas.size(), 13u);
  for (std::size_t i = 0; i + 1 < escritas.size(); ++i) EXPECT_EQ(escritas[i][1], "02/25") << i;
  // January's realised amount is outside the printed period: shown 0, yet in the total.
  EXPECT_EQ(LinhaCom(0, "4.1.01"), (std::vector<std::string>{"4.1.01", "02/25", "1.000,00", "0,00", "1.000,00",
                                                             "1.100,00", "1.000,00", "0,00", "3.000,00", "2.125,00"}));
}

TEST_F(SaidaGerencial, BudgetedOnlyLinesOfTwelveMonths) {
  _OR_FILTRO_GERENCIALPS f = Filtro("1.2.33");
  f.iFormato = 3;
  ASSERT_EQ(Relatorio(f, {104, 105, 106, 117}, true), 0);
  EXPECT_NE(escritor_.calls.front().find(",SOR,"), std::string::npos);
  // The key's line, then budgeted, realised and difference, and a blank line; the
  // total field sums the months placed before it.
  const Linhas chave = {{"    SALÁRIOS", "", "", ""},
                        {"    Orçado", "1.000,00", "1.000,00", "2.000,00"},
                        {"    Realizado", "1.025,00", "1.100,00", "2.125,00"},
                        {"    Diferença", "-25,00", "-100,00", "-125,00"},
                        {"linha:  "}};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(LinhaDepois(0, "    SALÁRIOS", i), chave[i]) << i;
  // Month captions on the first line only.
  EXPECT_EQ(escritor_.CallsStartingWith("AdicionaDetalhe(105,")[0], "AdicionaDetalhe(105,1,16,0,\"01/25\",1)");
  EXPECT_EQ(escritor_.CallsStartingWith("AdicionaDetalhe(106,")[0], "AdicionaDetalhe(106,1,16,0,\"02/25\",1)");
  // RESULTADO: the budget of every key, turned over several accounts.
  const Linhas escritas = Escritas();
  EXPECT_EQ(escritas.back(), (std::vector<std::string>{"RESULTADO", "-550,00", "-1.000,00", "-1.550,00"}));

  // Format 1: one line of budgeted months per key; by competence with financial
  // values format 3 adds the foreseen line.
  f.iFormato = 1;
  ASSERT_EQ(Relatorio(f, {104, 105, 117}, true), 0);
  EXPECT_EQ(LinhaCom(0, "    SALÁRIOS"), (std::vector<std::string>{"    SALÁRIOS", "1.000,00", "1.000,00"}));
  f.iFormato = 3;
  f.cTipoOrcamento = 2;
  ASSERT_EQ(Relatorio(f, {104, 105}, true), 0);
  EXPECT_EQ(LinhaDepois(0, "    ALUGUÉIS", 3), (std::vector<std::string>{"    Previsto", "500,00"}));
  // Any other format writes no key, only RESULTADO.
  f.iFormato = 2;
  ASSERT_EQ(Relatorio(f, {104}, true), 0);
  EXPECT_EQ(Escritas(), (Linhas{{"RESULTADO"}}));
}

TEST_F(SaidaGerencial, LevelOptionsAndListFilters) {
  struct Caso {
    const char* nome;
    void (*muda)(_OR_FILTRO_GERENCIALPS&);
    std::vector<std::string> chaves;  // the first line of each printed key, in order
    std::size_t saltos;
  };
  const Caso casos[] = {
      {"all", [](_OR_FILTRO_GERENCIALPS&) {},
       {" 1.2.33", "1", "1.1", "1.1.01", "3", "3.1", "3.1.01", "4", "4.1", "4.1.01", "4.2", "4.2.01"}, 0},
      {"level 2 not printed", [](_OR_FILTRO_GERENCIALPS& f) { OpcaoDoNivel2(f, 'X'); },
       {" 1.2.33", "1", "1.1.01", "3", "3.1.01", "4", "4.1.01", "4.2.01"}, 0},
      {"a blank line before level 2", [](_OR_FILTRO_GERENCIALPS& f) { OpcaoDoNivel2(f, 'L'); },
       {" 1.2.33", "1", "linha:  ", "1.1", "1.1.01", "3", "linha:  ", "3.1", "3.1.01", "4", "linha:  ", "4.1",
        "4.1.01", "linha:  ", "4.2", "4.2.01"},
       0},
      {"a new page at level 2", [](_OR_FILTRO_GERENCIALPS& f) { OpcaoDoNivel2(f, 'P'); },
       {" 1.2.33", "1", "1.1", "1.1.01", "3", "3.1", "3.1.01", "4", "4.1", "4.1.01", "4.2", "4.2.01"}, 4},
      // The grand total's key (a blank and the mask) has as many '.' as the mask.
      {"the last level only", [](_OR_FILTRO_GERENCIALPS& f) { f.bSoUltimoNivel = 1; },
       {" 1.2.33", "1.1.01", "3.1.01", "4.1.01", "4.2.01"}, 0},
      {"budgeted keys only", [](_OR_FILTRO_GERENCIALPS& f) { f.bNaoListarNaoOrcadas = 1; },
       {" 1.2.33", "3", "3.1", "3.1.01", "4", "4.1", "4.1.01"}, 0},
  };
  for (const Caso& c : casos) {
    _OR_FILTRO_GERENCIALPS f = Trimestre();
    f.iMesFinal = kJan25;
    c.muda(f);
    ASSERT_EQ(Relatorio(f, {103}), 0) << c.nome;
    std::vector<std::string> chaves;
    for (const auto& l : Escritas()) chaves.push_back(l.empty() ? "" : l[0]);
    EXPECT_EQ(chaves, c.chaves) << c.nome;
    EXPECT_EQ(Chamadas("SetSaltoPagina()"), c.saltos) << c.nome;
  }
}

TEST_F(SaidaGerencial, ThePeriodsTotalInOneLinePerKey) {
  _OR_FILTRO_GERENCIALPS f = Trimestre();
  f.bListarTotalPeriodo = 1;
  ASSERT_EQ(Relatorio(f, {103, 105, 201, 202}), 0);
  EXPECT_EQ(Escritas().size(), 12u);
  // The budget period's twelve months in the first slot; the month text shows the year.
  EXPECT_EQ(LinhaCom(0, "4.1.01"), (std::vector<std::string>{"4.1.01", "   2025", "3.000,00", "2.125,00"}));
  // The grand total's key shows the mask, managerial letters included.
  f = Filtro("1.2.33.A");
  f.bListarTotalPeriodo = 1;
  ASSERT_EQ(Relatorio(f, {103}), 0);
  EXPECT_EQ(Escritas().front(), std::vector<std::string>{" 1.2.33.A"});
}

TEST_F(SaidaGerencial, NothingToPrintGives2201AndNoReport) {
  _OR_FILTRO_GERENCIALPS f = Trimestre();
  f.ContaContabilMultiplo[0] = f.ContaContabilMultiplo[1] = f.ContaContabilMultiplo[2] = 0;
  EXPECT_EQ(Relatorio(f, {103}), CBaseRelatorios::kNadaAListar);
  EXPECT_EQ(Chamadas("GeraRelatorio()"), 0u);
  EXPECT_EQ(Chamadas("InicializaLinha()"), 0u);
  EXPECT_EQ(escritor_.calls.back(), "FechaRelatorio()");
}

TEST_F(SaidaGerencial, TheWritersFailuresAreTheReportsResult) {
  escritor_.open_result = 1102;
  EXPECT_EQ(Relatorio(Trimestre(), {103}), 1102);
  EXPECT_EQ(Chamadas("InicializaLinha()"), 0u);
  escritor_.open_result = 0;
  escritor_.generate_result = 1104;
  EXPECT_EQ(Relatorio(Trimestre(), {103}), 1104);
}

TEST_F(SaidaGerencial, TheStoredFilterReadsBackByteForByte) {
  // Every byte of the filter its own value; the run stores it before anything else.
  _OR_FILTRO_GERENCIALPS f;
  auto* bytes = reinterpret_cast<BYTE*>(&f);
  for (std::size_t i = 0; i < sizeof f; ++i) bytes[i] = static_cast<BYTE>(i * 13 + 5);
  f.cTipoOrcamento = 0;
  f.bAno4Casas = 0;  // the master record (two-digit years) decides it
  EXPECT_NE(Relatorio(f, {103}), 0);
  _OR_FILTRO_GERENCIALPS lido;
  std::memset(&lido, 0xEE, sizeof lido);
  ASSERT_EQ(relatorios_->LeFiltroGerencial(Bstr("TESTE").get(), &lido), S_OK);
  EXPECT_EQ(std::memcmp(&lido, &f, sizeof f), 0);
  // The file had no record before: record 1 is an empty accounting filter.
  _OR_FILTRO_CONTABILPS contabil;
  std::memset(&contabil, 0xEE, sizeof contabil);
  ASSERT_EQ(relatorios_->LeFiltroContabil(Bstr("TESTE").get(), &contabil), S_OK);
  _OR_FILTRO_CONTABILPS zero{};
  EXPECT_EQ(std::memcmp(&contabil, &zero, sizeof zero), 0);
}

TEST_F(SaidaGerencial, TheFirstRunOnAFilterFileWithoutRecordsGeneratesItsReport) {
  EXPECT_EQ(Relatorio(Trimestre(), {103}), 0);
  EXPECT_EQ(Chamadas("GeraRelatorio()"), 1u);
  // A second run keeps records 1 to 3.
  EXPECT_EQ(Relatorio(Trimestre(), {103}), 0);
  LONG quantidade = 0;
  CArqOrFiltroContabil arquivo;
  arquivo.SetNomeArquivo(familia_.root().Folder("OR") + "/ORFILTRO.DAT");
  ASSERT_EQ(arquivo.BuscaQuantidade(&quantidade), S_OK);
  EXPECT_EQ(quantidade, 3);
}

}  // namespace
}  // namespace vq::reports::teste
