// CRelatorioContabil: one run of the accounting/financial report of a report
// object (CBaseRelatorios::RelatorioContabil). It keeps what belongs to the run
// (the connections to the chart and branch servers, the period, the chart
// records already read, the budget helpers) and fills the report object's
// working state, phase by phase:
//
//   Prepara               options, financial data, charts, branches, the writer
//                         opened, the filter saved as the last one
//   then, while TemContaFiltro():
//   PreparaContaFiltro    the accounts of the next filter account, in report order
//   SomaRealizado         realised, forecast, foreseen and open amounts
//   SomaSaldosAnteriores  opening balances
//   SomaOrcado            budgeted amounts of the branches the user may see
//                         (the three under the exception barrier: ReuneValores)
//   FechaValores          roll-ups, the alternative chart, the linked listing
//   ImprimeContas         the print walk: month lines, level totals, branch lines
//   FechaContaFiltro      the end of the filter account
//   then Encerra          the RESULTADO line, the generation of the report file
//
// Executa runs them in that order; tests run them one by one and read the
// gathered state in between. A phase that fails returns its code and the run
// goes no further; the destructor then closes the writer (no report file is
// written) and releases the branch list, whatever the outcome.
//
// A branch is known by its number (the one its record gives, as entries,
// budget lines and the user's permissions know it) wherever it is stored,
// looked up or checked against the permissions; its position in the branch
// list serves only as a loop index, and its code only for printing.
//
// REQUIRES: the report object was initialised and has its report context set;
// COM initialised on the calling thread; one run at a time per report object,
// and the run ends before the object does.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "family/conexao_filial.h"
#include "family/conexao_plano.h"
#include "reports/barreira_excecoes.h"
#include "reports/base_relatorios.h"
#include "reports/periodo_relatorio.h"
#include "reports/saldo.h"
#include "server/business/base_or_mestre.h"

class CRelatorioContabil {
 public:
  explicit CRelatorioContabil(CBaseRelatorios& relatorios);
  ~CRelatorioContabil();
  CRelatorioContabil(const CRelatorioContabil&) = delete;
  CRelatorioContabil& operator=(const CRelatorioContabil&) = delete;

  // The whole report; its result for the client.
  HRESULT Executa(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                  const _OR_FILTRO_CONTABILPS& filtro);

  HRESULT Prepara(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                  const _OR_FILTRO_CONTABILPS& filtro);
  // Whether a filter account is still to be reported.
  bool TemContaFiltro() const { return continuar_; }
  HRESULT PreparaContaFiltro();
  HRESULT SomaRealizado();
  HRESULT SomaSaldosAnteriores();
  HRESULT SomaOrcado();
  // The three phases above under the exception barrier.
  HRESULT ReuneValores();
  // The closing: roll-ups, or the remap onto the alternative chart, and the
  // linked listing.
  HRESULT FechaValores();
  // The print walk of the filter account.
  HRESULT ImprimeContas();
  // Frees the filter account's lists and moves to the next filter account.
  void FechaContaFiltro();
  // After the last filter account: the RESULTADO line and the generation.
  // 0, kNadaAListar when no line was written, or the writer's result.
  HRESULT Encerra();

  // The state the phases leave, for tests.
  const CBaseRelatorios& Relatorios() const { return r_; }
  const std::vector<SALDOS_ACOMPANHAMENTO>& Saldos() const { return r_.m_arraySaldos; }
  const std::vector<_REGCON_INDEXPS>& Indice() const { return r_.m_pIndice; }
  const std::vector<SALDOS_ACOMPANHAMENTO_FILIAL>& SaldosFilial() const { return r_.m_arraySaldosFilial; }
  const std::vector<FILIAL_RELATORIO>& Filiais() const { return r_.m_pFiliais; }
  const SALDOS_ACOMPANHAMENTO& Resultado() const { return r_.m_SaldosResultado; }
  char LetraValor() const { return r_.m_cLetraValor; }
  LONG TemResultado() const { return r_.m_bTemResultado; }
  BYTE InverteSinal() const { return r_.m_bInverteSinal; }
  const char* NomePlano() const { return r_.m_szNomePlano; }
  // The position of an account in Saldos(), -1 when it has none.
  LONG Posicao(ULONG iConta) const { return r_.PosicaoDaConta(iConta); }
  // A per-branch value (0 when absent).
  CY ValorFilial(int iTipoValor, ULONG iConta, int iColuna, USHORT iFilial) const;
  std::size_t QuantidadeValoresFilial() const { return r_.m_mapValoresFilial.size(); }
  const CPeriodoRelatorio& Periodo() const { return *periodo_; }
  WORD UltimoDiaPreparacao() const { return ultimoDia_; }
  bool Campo302() const { return campo302_; }
  LONG QuantidadeContasPlano() const { return quantidadeContas_; }

 private:
  // The chart record of an account, read once per run: 0 or the chart's error.
  HRESULT LeConta(ULONG iConta, const _RegContaPS** registro);
  // The same for the account at a position of the filter account's list.
  HRESULT LeContaDaPosicao(LONG j, ULONG iConta, const _RegContaPS** registro);
  // The group character of a chart record (its classification's first character).
  static char GrupoDe(const _RegContaPS& registro) { return registro.szClassificacao[0]; }
  bool GrupoSaldo(char grupo) const { return r_.TipoGrupo(grupo) == 'S'; }
  // The branch record of (account, branch code), appended when missing.
  SALDOS_ACOMPANHAMENTO_FILIAL& SaldoFilial(ULONG iConta, USHORT iFilial);

  HRESULT PreparaFinanceiro();
  HRESULT ConectaPlanos();
  HRESULT VerificaInversaoSinal();
  HRESULT CarregaPlanoAlternativo();
  HRESULT AbreEscritor(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado);
  HRESULT GravaFiltro();
  HRESULT CarregaFiliais();
  HRESULT ConectaPlanoDoLaco();

  HRESULT ListaContas(ULONG raiz);
  void OrdenaAlfabeticamente();
  void PreparaSaldos();

  HRESULT ProximoLancamento(REG_LANCAMENTO_CONTABIL* lancamento, WORD* mesAno, bool* fim);
  HRESULT SomaLancamento(const REG_LANCAMENTO_CONTABIL& lancamento, WORD mesAno);
  HRESULT SomaLado(ULONG iConta, bool credito, CPeriodoRelatorio::Situacao situacao, USHORT posicao, CY valor,
                   bool previsto, USHORT iFilial, WORD mesAno);
  void SubtraiTitulos(ULONG iConta, USHORT posicao, USHORT iFilial, WORD mesAno);

  // The budget months and their slots, once per run.
  void PreparaMesesOrcado();
  HRESULT SomaOrcadoFilial(USHORT iFilial);
  HRESULT SomaOrcadoConta(std::size_t j, USHORT iFilial);
  // The month's budget of a percentage line: v % of the link account's realised.
  HRESULT Percentual(ULONG iVinculo, USHORT posicao, CY valor, CY* resultado);
  // The balance block of a link account for the twelve months from a slot
  // (0, 12, 24, ...).
  HRESULT BlocoSaldos(ULONG iVinculo, USHORT janela, const SALDOS_CONTA** bloco);
  // What the budget core's lookup answers for the account, branch and months.
  void ValoresDaBase(ULONG iConta, USHORT iFilial, const std::vector<USHORT>& meses, std::vector<CY>* valores);
  void AplicaSaldoAnterior(const _SALDO_INICIALPS& saldo);

  void Consolida();
  HRESULT RemapeiaPlanoAlternativo();
  // Keeps a plan record and those of the plan accounts above it.
  HRESULT GuardaRegistroPlano(const tagREG_PLANO_ALT_PS& registro);
  void MontaContasVinculadas();
  // A level total line (step T of the print walk).
  void ImprimeTotal(const TOTAIS_ACOMPANHAMENTO& total, int grupoAnterior);

  // Ends the run on a cycle met while per-branch values were added.
  HRESULT FalhaValorFilial() const { return r_.GetFalhaValorFilial(); }

  CBaseRelatorios& r_;
  CMontaRelatorio& escritor_;
  _OR_FILTRO_CONTABILPS filtro_{};
  std::optional<CPeriodoRelatorio> periodo_;
  WORD ultimoDia_ = 0;
  bool escritorAberto_ = false;
  bool campo302_ = false;

  std::unique_ptr<CBaseORMestre> mestre_;
  std::unique_ptr<CConexaoPlanoContabil> plano_;
  std::unique_ptr<CConexaoPlanoGerencial> gerencial_;
  std::unique_ptr<CConexaoFilial> filial_;
  std::unique_ptr<CConexaoPlanoContabil> planoLaco_;
  LONG quantidadeContas_ = 0;

  // The filter-account loop.
  int conta_ = 0;
  bool continuar_ = false;

  std::unordered_map<ULONG, _RegContaPS> registros_;
  std::vector<const _RegContaPS*> registrosDaPosicao_;  // of the current filter account
  std::map<std::pair<ULONG, USHORT>, std::size_t> posicaoFilial_;
  // (account, branch, month) whose open titles were taken already.
  std::set<std::tuple<ULONG, USHORT, WORD>> titulosTomados_;
  // The plan records of the filter account's remap (id -> record).
  std::unordered_map<LONG, tagREG_PLANO_ALT_PS> registrosPlano_;
  // The pending level totals of the print walk, a stack.
  std::vector<TOTAIS_ACOMPANHAMENTO> pendentes_;
  std::vector<USHORT> mesesOrcado_;
  std::vector<USHORT> posicoesOrcado_;
  // Balance blocks of link accounts by (account, first slot of the window).
  std::map<std::pair<ULONG, USHORT>, SALDOS_CONTA> blocos_;
};
