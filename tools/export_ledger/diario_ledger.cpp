/*
 * Turns a company's budget and monthly entry files into journal text. ExportaEmpresa drives it: it
 * finds the company in the catalog, sums the plain budget lines by account and month, lets
 * EscreveOrcamentos fold equal months into periods, then reads the month files in turn through
 * LeMes and writes their entries. Errors travel back as text, with an empty string for success,
 * and whatever was already written to the stream stays there.
 */
#include "tools/export_ledger/diario_ledger.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "family/company_catalog.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/registry/vq_pastas.h"
#include "server/business/base_or_manutencao.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "server/entries/reg_lancamento.h"
#include "server/files/cy_empacotado.h"

namespace vq::tools {
namespace {

constexpr const char* kSemContrapartida = "Sem:contrapartida";
constexpr const char* kOrcamento = "Orcamento";

std::string Data(WORD mesAno, int dia) {
  WORD mes = 0;
  WORD ano = 0;
  MAcomoMesAno(mesAno, &mes, &ano);
  // Day 0 becomes 1, and 31 in February is clamped to the table's 29, which the next step lowers
  // to 28 when the year does not divide by 4. The clamp has to come first, or a 31 would slip past
  // the test for 29.
  dia = std::clamp(dia, 1, kUltimoDiaDoMes[mes]);
  if (mes == 2 && dia == 29 && ano % 4 != 0) dia = 28;
  char texto[16];
  std::snprintf(texto, sizeof texto, "%04u/%02u/%02d", ano, mes, dia);
  return texto;
}

std::string PrimeiroDia(WORD mesAno) { return Data(mesAno, 1); }

// The visible entries of one month file, in record order.
std::string LeMes(const std::string& pasta, WORD mesAno, std::vector<REG_LANCAMENTO_CONTABIL>* lancamentos) {
  lancamentos->clear();
  CVQArqEx arquivo;
  const std::string caminho = pasta + NomeArquivoMensal("CNLC", mesAno);
  if (int r = arquivo.Abre(caminho, 'L', sizeof(REG_LANCAMENTO_CONTABIL), 0, 1)) {
    // A month without a file counts as a month without entries. The list was emptied above, so the
    // caller does not see the previous month's entries again.
    return r == VQ_ERRO_NAO_ENCONTRADO ? "" : caminho + ": " + std::to_string(r);
  }
  const int quantidade = arquivo.QuantidadeRegistros();
  for (int n = 1; n <= quantidade; ++n) {
    REG_LANCAMENTO_CONTABIL l{};
    if (int r = arquivo.Le(n, &l)) return caminho + ": " + std::to_string(r);
    if (l.cExcluido != 1) lancamentos->push_back(l);
  }
  arquivo.Fecha();
  return "";
}

}  // namespace

std::string NomeContaLedger(const vq::family::Chart& plano, std::uint32_t conta) {
  const vq::family::ChartAccount* a = plano.Find(conta);
  if (a == nullptr) return "Conta:" + std::to_string(conta);
  std::string nome = a->classification;
  std::replace(nome.begin(), nome.end(), '.', ':');
  return nome;
}

std::string ValorLedger(CY valor) {
  const LONGLONG v = valor.int64;
  // Negating in unsigned arithmetic gives even the most negative 64-bit value a magnitude. The
  // sign is printed apart because the whole part alone would lose it: -5000 is "-0.50", though
  // 5000 / 10000 is 0.
  const unsigned long long absoluto = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  char texto[40];
  // int64 counts ten-thousandths. 1234500 leaves no remainder by 100, giving 123 and 4500 / 100 =
  // 45, so "123.45"; 10005 leaves 5, so all four digits are kept as "1.0005".
  if (absoluto % 100 == 0) {
    std::snprintf(texto, sizeof texto, "%s%llu.%02llu", v < 0 ? "-" : "", absoluto / 10000, absoluto % 10000 / 100);
  } else {
    std::snprintf(texto, sizeof texto, "%s%llu.%04llu", v < 0 ? "-" : "", absoluto / 10000, absoluto % 10000);
  }
  return texto;
}

void EscreveLancamento(std::ostream& saida, WORD mesAno, int dia, const std::string& debito,
                       const std::string& credito, CY valor) {
  CY negativo;
  negativo.int64 = -valor.int64;
  saida << Data(mesAno, dia) << " *\n"
        << "    " << (debito.empty() ? kSemContrapartida : debito) << "  " << ValorLedger(valor) << "\n"
        << "    " << (credito.empty() ? kSemContrapartida : credito) << "  " << ValorLedger(negativo) << "\n\n";
}

void EscreveOrcamento(std::ostream& saida, WORD primeiro, WORD ultimo, const std::map<std::string, CY>& valores) {
  if (valores.empty()) return;
  // The end date of a ledger period is exclusive, hence the month after ultimo. Month numbers run
  // on across years: December 2025 plus 1 prints as 2026/01/01.
  saida << "~ monthly from " << PrimeiroDia(primeiro) << " to " << PrimeiroDia(static_cast<WORD>(ultimo + 1)) << "\n";
  for (const auto& [conta, valor] : valores) saida << "    " << conta << "  " << ValorLedger(valor) << "\n";
  // This posting has no amount, so the reading program works out the balancing one.
  saida << "    " << kOrcamento << "\n\n";
}

void EscreveOrcamentos(std::ostream& saida, const std::map<std::string, std::map<WORD, CY>>& orcamento) {
  // (first month, last month) -> account -> amount
  std::map<std::pair<WORD, WORD>, std::map<std::string, CY>> periodos;
  for (const auto& [conta, meses] : orcamento) {
    auto it = meses.begin();
    while (it != meses.end()) {
      const WORD primeiro = it->first;
      const CY valor = it->second;
      WORD ultimo = primeiro;
      auto proximo = std::next(it);
      // A run goes on only while the next month follows directly with the same amount. 1.00, 1.00
      // and 2.00 from January give one period for January and February and one for March; a
      // missing month also ends a run.
      while (proximo != meses.end() && proximo->first == ultimo + 1 && proximo->second.int64 == valor.int64) {
        ultimo = proximo->first;
        ++proximo;
      }
      // The pair as key gathers accounts that share both ends of a run into one transaction, and
      // sorts the periods by first month, then by last.
      if (valor.int64 != 0) periodos[{primeiro, ultimo}][conta] = valor;
      it = proximo;
    }
  }
  for (const auto& [periodo, valores] : periodos) EscreveOrcamento(saida, periodo.first, periodo.second, valores);
}

std::string ExportaEmpresa(const std::string& empresa, std::ostream& saida, long maximo, ResumoExportacao* resumo) {
  *resumo = {};
  std::shared_ptr<const vq::family::CompanyFixture> fixture;
  std::string erro;
  if (FAILED(vq::family::CompanyCatalog::Instance().Find(empresa, &fixture, &erro))) return erro;
  const vq::family::Chart& plano = fixture->accounting;
  const WORD primeiro = DMAcomoMA(fixture->info.accounting_first_day);
  const WORD ultimo = DMAcomoMA(fixture->info.accounting_last_day);
  saida << "; The books of " << empresa << ", months " << PrimeiroDia(primeiro) << " to " << PrimeiroDia(ultimo) << "\n\n";

  // The budget by competence: plain lines, summed by account and month.
  CBaseOrManutencao orcamento;
  if (HRESULT hr = orcamento.Inicializa(empresa, 1, 1, 0)) return "the budget: " + std::to_string(hr);
  LONG quantidade = 0;
  if (HRESULT hr = orcamento.BuscaQuantidade(&quantidade)) return "the budget lines: " + std::to_string(hr);
  std::vector<LONG> registros(static_cast<std::size_t>(std::max<LONG>(quantidade, 0)));
  if (HRESULT hr = orcamento.BuscaPonteiros(quantidade, registros.data())) return "the budget lines: " + std::to_string(hr);
  std::map<std::string, std::map<WORD, CY>> porConta;
  for (LONG registro : registros) {
    _OR_MANUTENCAOPS linha{};
    if (HRESULT hr = orcamento.Le(registro, &linha)) return "a budget line: " + std::to_string(hr);
    const _OR_MANUTENCAOPS_CHAVE chave = linha.chave;
    const _OR_MANUTENCAOPS_CHAVE base = linha.chaveOrcamento;
    // Either reference marks a percentage line. Its values are percents, not money, and would
    // spoil the sums, so it is counted and skipped before they are read.
    if (base.ipContabil != 0 || linha.ipPercentualctContabil != 0) {
      ++resumo->linhasPercentuais;
      continue;
    }
    ++resumo->linhasOrcamento;
    std::vector<_OR_DATA_VALORESPS> valores(linha.iQuantidadeMAV);
    if (!valores.empty()) {
      if (HRESULT hr = orcamento.LeLista(static_cast<LONG>(linha.ipMesAnoValor), static_cast<SHORT>(valores.size()),
                                         valores.data()))
        return "a budget run: " + std::to_string(hr);
    }
    const std::string conta = NomeContaLedger(plano, chave.ipContabil);
    for (const _OR_DATA_VALORESPS& v : valores) {
      // Lines of different branches or managerial accounts share a name here and add up; a month
      // seen for the first time starts at zero.
      CY& soma = porConta[conta][v.iMesAno];
      soma.int64 += CyEm(&v.vValor).int64;
    }
  }
  EscreveOrcamentos(saida, porConta);

  const std::string pasta = GetDiretorioEmpresa(2, empresa);
  if (pasta.empty()) return "the company has no accounting folder";
  std::vector<REG_LANCAMENTO_CONTABIL> lancamentos;
  // The limit is tested twice: here so that no further month file is opened, and inside the loop
  // to stop partway through a month. A maximo of 0 still writes the budget.
  for (WORD mes = primeiro; mes <= ultimo && (maximo < 0 || resumo->lancamentos < maximo); ++mes) {
    if (std::string e = LeMes(pasta, mes, &lancamentos); !e.empty()) return e;
    for (const REG_LANCAMENTO_CONTABIL& l : lancamentos) {
      if (maximo >= 0 && resumo->lancamentos >= maximo) break;
      const std::string debito = l.iContaDebito != 0 ? NomeContaLedger(plano, l.iContaDebito) : "";
      const std::string credito = l.iContaCredito != 0 ? NomeContaLedger(plano, l.iContaCredito) : "";
      EscreveLancamento(saida, mes, static_cast<BYTE>(l.cDia), debito, credito, CyEm(&l.vValor));
      ++resumo->lancamentos;
    }
  }
  return "";
}

}  // namespace vq::tools
