// CBaseRelatorios: the report backend of the COM class VQOR_Relatorio. It is the
// budget-maintenance object of the company (so it owns the budget files of the
// kind Inicializa opened) together with what every report needs: the filter file
// "ORFILTRO.DAT" with the last filters, the report writer, the profiler and the
// working state of the accounting report.
//
// Reports write nothing themselves: every line goes through the report writer,
// which writes the report file only when the report is generated. A report that
// ends early closes the writer and leaves no file.
//
// REQUIRES: Inicializa before a report; one call at a time per object. The report
// context pointer is set by the COM object before each accounting report.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "family/family_records.h"
#include "family/report_writer/monta_relatorio.h"
#include "foundation/containers/vq_array.h"
#include "foundation/profiler/vq_timer.h"
#include "platform/bstr.h"
#include "reports/chave_valor_filial.h"
#include "reports/gerencial/rel_orc_ger.h"
#include "reports/registros_relatorio.h"
#include "reports/saldo.h"
#include "server/business/base_or_manutencao.h"
#include "server/business/conta_plano_alternativo.h"
#include "server/files/arq_or_filtro_contabil.h"
#include "server/financial/financeiro.h"
#include "server/financial/servidores_financeiros_com.h"
#include "server/veksrv_records.h"

class CContextoRelatorio;
class CRelatorioContabil;

class CBaseRelatorios : public CBaseOrManutencao {
 public:
  // A report with no line to show.
  static constexpr HRESULT kNadaAListar = 2201;
  // A chain of parent accounts that leads back to itself.
  static constexpr HRESULT kErroContasCirculares = HRESULT_FROM_WIN32(1059);  // ERROR_CIRCULAR_DEPENDENCY
  // The marker column of the per-branch values and its step.
  static constexpr int kColunaMarcador = 25;
  static constexpr LONGLONG kPassoMarcador = 1;  // 0.0001

#pragma pack(push, 1)
  // One row of the operational listing's horizontal layout (its amounts are
  // copied by bytes: see server/files/cy_empacotado.h).
  struct REG_ORCAMENTO {
    char szChave[10];  // code text of the accounting account
    char szNomeContabil[50];
    char szClassificacaoContabil[32];
    char szCodigoGerencial[10];
    char szNomeGerencial[50];
    char szClassificacaoGerencial[32];
    char szCodigoRelacionada[10];
    char szNomeRelacionada[50];
    char szClassificacaoRelacionada[32];
    char szDescricao[50];
    USHORT iFilial;  // the branch's code
    CY vValores[12];  // from the listing's first month on
    BYTE cReservado[96];
  };
#pragma pack(pop)
  static_assert(sizeof(REG_ORCAMENTO) == 520);

  CBaseRelatorios();
  ~CBaseRelatorios() override;

  HRESULT Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao, BYTE cTipoOrcamento);
  HRESULT Finaliza();
  HRESULT LeFiltroContabil(BSTR bsEmpresa, _OR_FILTRO_CONTABILPS* pFiltro);
  HRESULT LeFiltroGerencial(BSTR bsEmpresa, _OR_FILTRO_GERENCIALPS* pFiltro);

  // The operational listing of the budget lines into bsArquivoTexto: vertical, or
  // horizontal when the name starts with "ORH". Months 0 take the branch server's
  // default period. 0, kNadaAListar, or the first failing result.
  HRESULT RelatorioOperacional(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                               USHORT iMesAnoInicial, USHORT iMesAnoFinal);
  // The reports that are not written yet answer E_NOTIMPL.
  HRESULT RelatorioContabil(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                            _OR_FILTRO_CONTABILPS Filtro);
  // The managerial reports into bsArquivoTexto: the monthly accumulated one
  // (vertical, or horizontal with cRelatorioHorizontal) and the budgeted-only
  // one; each stores its filter as the company's last. 0 once the report file
  // was generated, kNadaAListar, or the first failing result.
  HRESULT RelatorioGerencial(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                             _OR_FILTRO_GERENCIALPS Filtro);
  HRESULT RelatorioGerencialSoOrcado(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                     _OR_FILTRO_GERENCIALPS Filtro);

  // --- Managerial reports (reports/gerencial/) ---
  // The option copies the managerial reports take from their filter; the
  // budgeted-only report leaves the last three as the object holds them.
  struct OPCOES_GERENCIAIS {
    LONG m_iConsiderarPrevisto = 0;
    LONG m_iConsiderarAbertos = 0;
    BYTE m_cTipoOrcamento = 0;
    BYTE m_cListarDiferenca = 0;
    BYTE m_cNaoConsiderarSaldoAnterior = 0;
    BYTE m_cNaoConsiderarNaoOrcadas = 0;
    std::string m_strEmpresa;  // the company's legal name of the run
  };
  // Step 1 of a managerial report: the option copies from the filter.
  void SetOpcoesGerenciais(const _OR_FILTRO_GERENCIALPS& filtro, bool bSoOrcado);
  // Step 2: the financial module's values of budget types 1 and 2 (cash over the
  // budget period, or over the printed period for the budgeted-only report;
  // competence over the printed period). 0 or the first failure.
  HRESULT CarregaFinanceiroGerencial(const _OR_FILTRO_GERENCIALPS& filtro, bool bSoOrcado);
  // The budget lines the user may see, into m_arrayManutencao: 0 or the failure.
  HRESULT CarregaLinhasGerenciais();
  // The rest of the managerial filter from record 3, when a report stored it.
  void LeComplementoFiltroGerencial(_OR_FILTRO_GERENCIALPS* pFiltro);
  CRelOrcGer& GetRelOrcGer() { return m_RelOrcGer; }
  OPCOES_GERENCIAIS& GetOpcoesGerenciais() { return m_OpcoesGerenciais; }
  // --- end of the managerial reports' block ---

  void SetContexto(CContextoRelatorio* pContexto) { m_pContexto = pContexto; }
  CContextoRelatorio* GetContexto() const { return m_pContexto; }
  // The writer the reports use (the object's own unless a test puts another).
  void SetEscritor(CMontaRelatorio* pEscritor) { m_pEscritor = pEscritor ? pEscritor : &m_Relatorio; }

  // ---- Helpers of the accounting/financial report (CRelatorioContabil runs it) ----
  // Adds (iOperacao 1) or reads (0) a per-branch value of (kind 0..4, account,
  // column 0..23 or the marker column 25, branch code); only while branches are
  // listed separately. An addition climbs to every ancestor of the account
  // (bContaPlano 1 marks a call for an ancestor or a plan account, which is not
  // mapped again), carries a balance account's amount into every later column up
  // to 23 and raises the account's marker by 0.0001. Returns the value read, or
  // the last one handled. A chain of ancestors that never ends stops the
  // addition and leaves its error in GetFalhaValorFilial().
  CY SetGetValorFilial(int iOperacao, int bContaPlano, int iTipoValor, int bSomenteSaldo, ULONG iConta, int iColuna,
                       int iFilial, CY vValor);
  HRESULT GetFalhaValorFilial() const { return m_hrFalhaValorFilial; }
  // Adds a month amount of a result account to the RESULTADO totals of the
  // horizontal layout (debit natures negated).
  void AdicionaTotalContasResultado(BYTE cGrupo, USHORT iColuna, CY vValor, BYTE iTipoValor, BYTE bPlanoAlternativo);
  // Appends the monthly values of every visible budget line of the account (and
  // of the branch code, unless 0) to m_arrayValores; sets m_bTemPercentual when
  // such a line is a percentage of a base line. The lines are loaded once per
  // object. 0 or the first failure of the budget files.
  HRESULT BuscaValorOrcado(ULONG iConta, USHORT iMesAno, USHORT iFilial);
  // The sum of m_arrayValores for the month, with the link account of the last
  // of its values (0 when none).
  CY PegaValor(USHORT iMesAno, LONG* piContaVinculo);
  // Writes the print line m_Linha through the writer (bSubLinha 1 for a branch
  // sub-line): the model's fields, in the horizontal layout the month columns,
  // and with separate branches one sub-line per branch that holds values.
  void ImprimeLinha(int bSubLinha);
  // An amount as the accounting report prints it, in the filter's negative form.
  std::string VQFormataValorOR(CY vValor);
  // The chart's group tables, by the first character of a classification.
  char TipoGrupo(char cGrupo) const { return static_cast<char>(m_ParametrosPlano[kTipoGrupo + static_cast<BYTE>(cGrupo)]); }
  char NaturezaGrupo(char cGrupo) const {
    return static_cast<char>(m_ParametrosPlano[kNaturezaGrupo + static_cast<BYTE>(cGrupo)]);
  }

  // Unpacks a classification kept two digits a byte: nibble 14 '.', nibble 10 a
  // blank, n the character '0' + n; the text ends at the first blank.
  // REQUIRES: szDestino holds 2 * iQuantidade + 1 bytes.
  static void DescompactaClassificacao(char* szDestino, const BYTE* pCompactada, SHORT iQuantidade);
  // Order of the alphabetical listing: classification keys, then name keys, as
  // unsigned bytes.
  static int ComparaContaAlfabetica(const void* pPrimeira, const void* pSegunda);

 private:
  class Listagem;
  friend class Listagem;
  friend class CRelatorioContabil;

  // Offsets of the group tables in the chart's parameter record.
  static constexpr std::size_t kNaturezaGrupo = 232;
  static constexpr std::size_t kTipoGrupo = 708;
  // The depth past which a chain of ancestors counts as a cycle.
  static constexpr int kProfundidadeMaxima = 256;

  // SetGetValorFilial's work; the group of a plan account's value is the one
  // of the ordinary account it came from (cGrupoHerdado), never another
  // account's that a plan id happens to equal.
  CY ValorFilial(int iOperacao, int bContaPlano, int iTipoValor, int bSomenteSaldo, ULONG iConta, int iColuna,
                 int iFilial, CY vValor, int iProfundidade, char cGrupoHerdado);
  // The group character of an account of the current filter account (its
  // classification unpacked into m_szClassificacao); 0 for one outside it.
  char GrupoDaConta(ULONG iConta);
  // The position of an account in m_arraySaldos, or -1.
  LONG PosicaoDaConta(ULONG iConta) const;
  void ImprimeColunasMensais(bool descreve, bool comMes);
  void ImprimeLinhasFiliais();

  // A last filter of a company named by the client: record `registro` of its
  // "ORFILTRO.DAT", zeroed when it cannot be read.
  template <class Filtro>
  HRESULT LeFiltro(BSTR bsEmpresa, LONG registro, Filtro* pFiltro,
                   HRESULT (CArqOrFiltroContabil::*converte)(Filtro*) const);

  CServidoresFinanceirosCom m_ServidoresFinanceiros;  // what m_Financeiro reaches the servers through
  CFinanceiro m_Financeiro;
  CArqOrFiltroContabil m_ArqFiltro;
  CContextoRelatorio* m_pContexto = nullptr;
  CSaldo m_Saldo;
  CMontaRelatorio m_Relatorio;
  CMontaRelatorio* m_pEscritor = &m_Relatorio;
  std::vector<DWORD> m_arrayLinhas;
  std::vector<DATA_VALORES_PERCENTUAL> m_arrayValores;
  std::vector<_OR_DATA_VALORESPS> m_arrayDataValores;
  std::vector<_OR_MANUTENCAOPS> m_arrayManutencao;
  _OR_MANUTENCAOPS m_RegManutencao{};
  BYTE m_bPrimeiraLinha = 0;
  LINHA_RELATORIO m_Linha;
  char m_cLetraValor = 'M';
  USHORT m_iPosicaoMes = 0;
  std::vector<SALDOS_ACOMPANHAMENTO_FILIAL> m_arraySaldosFilial;
  LONG m_bAno4Casas = 0;
  _OR_FILTRO_CONTABILPS m_Filtro{};
  BYTE m_bInverteSinal = 0;
  MapaValoresFilial m_mapValoresFilial;
  LONG m_bSepararFilial = 0;
  USHORT m_iQtdeFiliais = 0;
  std::vector<FILIAL_RELATORIO> m_pFiliais;
  std::string m_strChaveFilial;
  CY m_vValorFilial{};
  std::vector<_REGCON_INDEXPS> m_pIndice;
  std::vector<LONG> m_pPosicaoConta;
  char m_szClassificacao[32] = {};
  std::vector<SALDOS_ACOMPANHAMENTO> m_arraySaldos;
  BYTE m_bListarTotalPeriodo = 0;
  LONG m_bHorizontal = 0;
  SALDOS_ACOMPANHAMENTO m_SaldosResultado;
  BYTE m_ParametrosPlano[sizeof(_PARAMETROS_PLANOPS)] = {};
  LONG m_bTemResultado = 0;
  BYTE m_bTemPercentual = 0;
  LONG m_bSoSinteticas = 0;
  LONG m_bListarDiferenca = 0;
  LONG m_bConsiderarPrevisto = 0;
  LONG m_bConsiderarAbertos = 0;
  BYTE m_cOpcaoGerencial1 = 0;
  BYTE m_cOpcaoGerencial2 = 0;
  BYTE m_cTipoOrcamento = 0;
  BYTE m_cOpcaoGerencial3 = 0;
  CContaPlanoAlternativo m_PlanoAlternativo;
  BYTE m_cPlanoAlternativo = 0;
  tagREG_PLANO_ALT_PS m_RegPlanoAlt{};
  std::string m_strNomeEmpresa;
  CTimer m_Timer;
  std::unordered_map<LONG, std::string> m_mapContasPlano;
  std::unordered_map<LONG, _REGCON_INDEXPS> m_mapIndice;
  std::unordered_map<LONG, SALDOS_ACOMPANHAMENTO> m_mapSaldosPlano;
  CVQArray<_RegContaPS> m_arrayContasVinculadas{false};
  BYTE m_bListarContasVinculadas = 0;
  char m_szNomePlano[299] = {};
  // --- Managerial reports' state (reports/gerencial/) ---
  friend class CRelOrcGer;
  // Steps 1 to 13 of both managerial reports.
  HRESULT ExecutaGerencial(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                           _OR_FILTRO_GERENCIALPS& filtro, bool bSoOrcado);
  // Stores the filter as the company's last managerial filter: 0 or the failure.
  HRESULT GravaFiltroGerencial(const _OR_FILTRO_GERENCIALPS& filtro);
  OPCOES_GERENCIAIS m_OpcoesGerenciais;
  CRelOrcGer m_RelOrcGer;
  // --- end of the managerial reports' state ---
  // The code texts of the listed line's accounts.
  std::string m_strCodigoContabil;
  std::string m_strCodigoGerencial;
  std::string m_strCodigoRelacionada;
  // The accounting report's own: the budget lines of each account (positions in
  // m_arrayManutencao, built when they are loaded) and the error of a cycle met
  // by SetGetValorFilial.
  std::unordered_map<ULONG, std::vector<std::size_t>> m_mapLinhasConta;
  std::size_t m_iLinhasIndexadas = 0;
  HRESULT m_hrFalhaValorFilial = S_OK;
  bool m_bLinhasCarregadas = false;
  // The nature table of the alternative plan's parameter record.
  char m_cNaturezaGrupoAlternativo[256] = {};
};
