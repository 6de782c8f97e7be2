// The realised values of a managerial report run: every managerial
// apportionment of an entry the user may see, of a selected pair of accounts,
// adds (debit side) or subtracts (credit side) its amount in the month slot of
// its cross key. Budget type 0 reads the accounting module's monthly files,
// types 1 and 2 the financial module that the owner loaded.
#include <string>

#include "foundation/dates/mes_ano.h"
#include "foundation/money/cy_operacoes.h"
#include "reports/base_relatorios.h"
#include "reports/contexto_relatorio.h"
#include "reports/gerencial/rel_orc_ger.h"
#include "server/entries/arquivo_mes.h"
#include "server/entries/nome_arquivo_lancamento.h"
#include "server/entries/reg_lancamento.h"
#include "server/files/cy_empacotado.h"
#include "server/financial/chave_composta_titulo.h"

namespace {

// One month's "CNLC" and "CNLG" files, opened shared for reading (created empty
// when missing) and read no further than the records they held when opened,
// each whole into memory that the month after reuses. A file that cannot be
// opened, measured or read gives no records.
class ArquivosDoMes final : public CRelOrcGer::FonteRateios {
 public:
  ArquivosDoMes(CArquivoMes& lancamentos, CArquivoMes& rateios, const std::string& pasta, USHORT iMesAno)
      : mes_(iMesAno), lancamentos_(lancamentos), rateios_(rateios) {
    lancamentos_.Abre(pasta + NomeArquivoMensal(kPrefixoLancamentos, iMesAno), sizeof(REG_LANCAMENTO_CONTABIL));
    rateios_.Abre(pasta + NomeArquivoMensal(kPrefixoRateios, iMesAno), sizeof(REG_LANCAMENTO_GERENCIAL));
  }
  ~ArquivosDoMes() override {
    rateios_.Fecha();
    lancamentos_.Fecha();
  }
  ArquivosDoMes(const ArquivosDoMes&) = delete;
  ArquivosDoMes& operator=(const ArquivosDoMes&) = delete;

  bool LeRateio(LONG r, REG_LANCAMENTO_GERENCIAL* rateio) override { return rateios_.Le(r, rateio) == S_OK; }
  bool LeLancamento(LONG k, REG_LANCAMENTO_CONTABIL* lancamento, USHORT* iMesAno) override {
    *iMesAno = mes_;
    return lancamentos_.Le(k, lancamento) == S_OK;
  }

 private:
  USHORT mes_;
  CArquivoMes& lancamentos_;
  CArquivoMes& rateios_;
};

// The entries the financial module's load built, with their apportionments.
class LancamentosFinanceiros final : public CRelOrcGer::FonteRateios {
 public:
  explicit LancamentosFinanceiros(const CFinanceiro& financeiro) : financeiro_(financeiro) {}

  bool LeRateio(LONG r, REG_LANCAMENTO_GERENCIAL* rateio) override {
    return financeiro_.BuscaRateioGerencial(r, rateio) == 0;
  }
  bool LeLancamento(LONG k, REG_LANCAMENTO_CONTABIL* lancamento, USHORT* iMesAno) override {
    return financeiro_.BuscaLancamento(k, lancamento, iMesAno) == 0;
  }

 private:
  const CFinanceiro& financeiro_;
};

void Soma(CY& destino, CY valor, bool debito) { destino = debito ? destino + valor : destino - valor; }

}  // namespace

LONG CRelOrcGer::CarregaRealizado() {
  if (m_pRelatorios->m_OpcoesGerenciais.m_cTipoOrcamento != 0) {
    LancamentosFinanceiros financeiros(m_pRelatorios->m_Financeiro);
    return PercorreRateios(financeiros);
  }
  // Without an accounting folder there is nothing realised (and no file is made
  // anywhere else).
  const std::string pasta = m_pContexto->GetDiretorio();
  if (pasta.empty()) return 0;
  USHORT mes = m_iMesInicioRelacionamento != 0 ? m_iMesInicioRelacionamento : DMAcomoMA(m_iPeriodoContabilInicial);
  // No start at all would walk every month since 1848: the budget's first month
  // stands in.
  if (mes == 0) mes = m_iMesOrcInicial;
  CArquivoMes lancamentos;
  CArquivoMes rateios;
  while (true) {
    ArquivosDoMes arquivos(lancamentos, rateios, pasta, mes);
    if (LONG r = PercorreRateios(arquivos)) return r;
    if (mes >= m_iMesOrcFinal || mes == 0xFFFF) break;
    ++mes;
  }
  return 0;
}

template <class Fonte>
LONG CRelOrcGer::PercorreRateios(Fonte& fonte) {
  // The entry of the current run of apportionments, the last entry read and the
  // first apportionment of the run.
  LONG atual = 0;
  LONG lido = 0;
  LONG primeiro = 0;
  REG_LANCAMENTO_CONTABIL lancamento{};
  USHORT mes = 0;
  REG_LANCAMENTO_GERENCIAL rateio{};
  for (LONG r = 1; fonte.LeRateio(r, &rateio); ++r) {
    const LONG k = static_cast<LONG>(NumeroLancamentoRateio(rateio.iLancamento));
    // An apportionment that names no entry belongs to none.
    if (k == 0) continue;
    if (k != atual) primeiro = r;
    if (k != lido) {
      atual = k;
      if (!fonte.LeLancamento(k, &lancamento, &mes)) {
        lancamento = REG_LANCAMENTO_CONTABIL{};
        lancamento.cExcluido = 1;
      }
      lido = atual;
    }
    // An entry that does not point back at this run of apportionments.
    if (static_cast<LONG>(lancamento.iPrimeiroRateio) != primeiro) atual = lido = 0;
    if (atual == 0) continue;
    if (LONG resultado = AdicionaRateio(rateio, lancamento, mes)) return resultado;
  }
  return 0;
}

LONG CRelOrcGer::AdicionaRateio(const REG_LANCAMENTO_GERENCIAL& rateio, const REG_LANCAMENTO_CONTABIL& lancamento,
                                USHORT iMesAno) {
  const ULONG g = rateio.iContaGerencial;
  const ULONG a = rateio.iContaContabil;
  const DESLOC_M_ORC* gerencial = EntradaGerencial(g);
  const DESLOC_M_ORC* contabil = EntradaContabil(a);
  if (!gerencial || gerencial->cMarca != 'G' || !contabil || contabil->cMarca != 'C') return 0;
  if (!m_pContexto->Visivel(lancamento)) return 0;

  CY valor = CyEm(&rateio.vValor);
  if (m_pContexto->GetIndexador()) m_pContexto->ConverteValorIndexador(MAcomoDMA(lancamento.cDia, iMesAno), &valor);
  if (LONG r = ChaveDasContas(a, g)) return r;
  REGORCINV_MENSAL& registro = m_Inversao.RegistroAtual();
  VALORES_ORCINV_M& v = registro.Valores;

  const ULONG contaDebito = lancamento.iContaDebito;
  const bool debito = a == contaDebito;
  if (iMesAno < m_iMesOrcInicial) {
    Soma(v.SaldoAnterior, valor, debito);
  } else if (const int s = iMesAno - m_iMesOrcInicial; s < kSlotsGerencial) {
    const CBaseRelatorios::OPCOES_GERENCIAIS& opcoes = m_pRelatorios->m_OpcoesGerenciais;
    if (opcoes.m_cTipoOrcamento == 2 && lancamento.iMarcaFinanceiro == 1) {
      Soma(v.PrevistoComoRealizado[s], valor, debito);
    } else {
      Soma(v.Realizado[s], valor, debito);
      if (opcoes.m_iConsiderarAbertos) {
        // The open title amounts of the side's account, managerial account,
        // branch and month.
        const MapaTotaisTitulos& totais = m_pRelatorios->m_Financeiro.m_mapTotaisTitulos;
        ChaveCompostaTitulo chave{debito ? contaDebito : static_cast<ULONG>(lancamento.iContaCredito), g,
                                  static_cast<WORD>(lancamento.iFilial), iMesAno, 1};
        Soma(v.Previsto[s], TotalDoTitulo(totais, chave), debito);
        chave.cMarca = 0;
        Soma(v.EmAberto[s], TotalDoTitulo(totais, chave), debito);
      }
    }
  }
  registro.SetClassificacao(m_Inversao.m_szClassificacaoContabil);
  return 0;
}
