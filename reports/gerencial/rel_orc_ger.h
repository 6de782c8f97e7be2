// CRelOrcGer: the generator of the managerial reports (monthly accumulated,
// monthly horizontal and budgeted only). It regroups every budgeted and
// realised amount under its cross key (the levels of its accounting and its
// managerial classification that the filter's cross mask picks; no branch
// level, so the branches the user may see add up), sums the amounts per key and
// month slot, creates the keys of every upper level, rolls the values up, sorts
// the keys and prints one line per key through the owner's report writer.
//
// A run (GeraRelatorioGerencial) goes in phases, each ending the run at its
// first failure with that failure's code: set-up and selection of the accounts
// of both charts, budget values, realised values (the accounting module's
// monthly files for budget type 0, the owner's loaded financial module for
// types 1 and 2), balance groups and sign rules, roll-up and order, output.
//
// REQUIRES: the caller sets m_pContexto (a context whose Inicializa succeeded),
// m_pRelatorios (whose budget lines, option copies, financial object and opened
// writer the run reads), m_pFiltro and the filter fields (SetFiltro), and
// m_bSoOrcado for the budgeted-only report; COM initialised on the thread; one
// run at a time.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "family/conexao_plano.h"
#include "family/family_records.h"
#include "platform/currency.h"
#include "platform/win_types.h"
#include "reports/gerencial/chave_cruzada.h"
#include "reports/gerencial/inversao_mensal.h"
#include "reports/gerencial/registros_inversao.h"
#include "server/veksrv_records.h"

class CBaseOrManutencao;
class CBaseRelatorios;
class CContextoRelatorio;
struct REG_LANCAMENTO_CONTABIL;
struct REG_LANCAMENTO_GERENCIAL;

class CRelOrcGer {
 public:
  // No line to show: the report file is not generated.
  static constexpr LONG kNadaAListar = 2201;
  // A work table could not be given its size.
  static constexpr LONG kSemMemoria = 1;
  // A filter mask or classification that does not fit its field.
  static constexpr HRESULT kFiltroInvalido = E_INVALIDARG;
  // A cross key longer than its field: the mask asks for more than a key holds.
  static constexpr HRESULT kChaveLonga = HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);

  CRelOrcGer();
  virtual ~CRelOrcGer();
  CRelOrcGer(const CRelOrcGer&) = delete;
  CRelOrcGer& operator=(const CRelOrcGer&) = delete;

  // Copies the filter's masks, accounts, classifications and months and points
  // m_pFiltro at it: 0, or kFiltroInvalido for a mask or classification without
  // its end inside its field, or a cross mask whose grand-total key would not
  // fit a key.
  LONG SetFiltro(const _OR_FILTRO_GERENCIALPS& filtro);

  // Line types of ImprimeLinhaGerencial.
  enum TipoLinha : USHORT {
    kLinhaMensal = 2,     // a month line of the normal layouts; their RESULTADO
    kLinhaDozeMeses = 3,  // a line of twelve months of the budgeted-only report; its RESULTADO
    kLinhaChave = 4,      // the key's own line above the value lines of budgeted-only format 3
  };

  // What the next line shows: cleared as one block after each written line.
  struct LINHA_GERENCIAL {
    char szNome[128];
    char szCodigo[13];  // 12 characters
    char szClassificacao[64];
    char szTipo[2];
    CY vOrcado;
    CY vRealizado;
    CY vPrevistoComoRealizado;
    CY vDiferenca;
    CY vPercentual;
    CY vOrcadoAcumulado;
    CY vRealizadoAcumulado;
    CY vPrevistoComoRealizadoAcumulado;
    CY vDiferencaAcumulada;
    CY vPercentualAcumulado;
    CY vOrcadoMovimento;
    CY vRealizadoMovimento;
    CY vPrevistoComoRealizadoMovimento;
    CY vDiferencaMovimento;
    CY vPercentualMovimento;
    CY vSaldo;
    CY vPercentualSaldo;
    USHORT iMesAno;
    CY vValorMes[12];  // the budgeted-only lines
    CY vTotalLinha;

    void Limpa() { std::memset(this, 0, sizeof *this); }
  };

  // The whole run: 0 when the report was handed to the writer and generated,
  // kNadaAListar when no line was written, else the first failing code.
  LONG GeraRelatorioGerencial();
  // The phases before the output (what GeraRelatorioGerencial runs first): the
  // inversion built, rolled up and sorted. 0 or the first failing code.
  LONG MontaInversao();

  // Cross key of the amount being keyed (m_Inversao's classifications and
  // displacements) into m_Inversao.m_szChave; false when it does not fit.
  bool MontaChaveCruzada();
  bool BuscaChave() { return m_Inversao.BuscaChave(); }

  // Adds a rolled-up value into the result totals (layouts with a RESULTADO line
  // only; zeros and balance groups never): cTipo as TipoValorGerencial.
  void AdicionaValor(char cGrupo, USHORT iSlot, CY vValor, char cTipo);
  // The text of an amount in a report field, in the filter's negative form.
  std::string FormataNegativo(CY vValor) const;
  // A fixed default filter (masks, accounts, classifications, indentation).
  void FiltroPadrao();
  // Keeps the levels of an account code that a mask selects (first nine levels).
  // REQUIRES: szConta holds its text and its end.
  static void FormataMascara(char* szConta, const char* szMascara, char cTipo);

  // Writes one line of the area through the owner's writer: the fields the model
  // chose, in its order; on the report's first line also every column's description.
  void ImprimeLinhaGerencial(USHORT iTipo);
  // Reads into m_RegConta the account that the key's last level stands for and
  // takes its code text; nothing changes when no account matches. Always 0.
  int DescricaoChave();

  LINHA_GERENCIAL& GetLinha() { return m_Linha; }
  // part x 100 / whole in the money arithmetic; 0 for a whole of 0.
  static CY Percentagem(const CY& parte, const CY& todo);

  const CInversaoMensal& GetInversao() const { return m_Inversao; }
  // Where a run reads the realised apportionments and their entries: a month's
  // files of the accounting module, or the loaded financial module.
  class FonteRateios {
   public:
    virtual ~FonteRateios() = default;
    // Apportionment r (from 1); false past the last.
    virtual bool LeRateio(LONG r, REG_LANCAMENTO_GERENCIAL* rateio) = 0;
    // Entry k with its month; false when it cannot be read.
    virtual bool LeLancamento(LONG k, REG_LANCAMENTO_CONTABIL* lancamento, USHORT* iMesAno) = 0;
  };

  const VALORES_ORCINV_M& GetTotaisResultado() const { return m_TotaisResultado; }
  bool GetHaResultado() const { return m_bHaResultado != 0; }
  // Whether every key of the last run belongs to credit-nature groups.
  bool GetTodosCredores() const { return m_bTodosCredores; }

  CContextoRelatorio* m_pContexto = nullptr;
  CBaseRelatorios* m_pRelatorios = nullptr;
  const _OR_FILTRO_GERENCIALPS* m_pFiltro = nullptr;
  LONG m_bSoOrcado = 0;

 private:
  // Set-up and selection.
  LONG Prepara();
  LONG ConectaPlanos();
  LONG SelecionaContabeis();
  LONG SelecionaGerenciais();
  LONG ListaIndices(CConexaoPlano& plano, ULONG conta, std::vector<_REGCON_INDEXPS>* indices);
  // Budget values.
  LONG CarregaOrcado();
  LONG AdicionaLinhaOrcamento(const _OR_MANUTENCAOPS& linha, CBaseOrManutencao& local);
  // Realised values.
  LONG CarregaRealizado();
  // Every apportionment of the source in order (a FonteRateios of a final
  // class, so that its reads are not virtual calls).
  template <class Fonte>
  LONG PercorreRateios(Fonte& fonte);
  LONG AdicionaRateio(const REG_LANCAMENTO_GERENCIAL& rateio, const REG_LANCAMENTO_CONTABIL& lancamento,
                      USHORT iMesAno);
  // Balance groups, customer rule, upper levels, roll-up and order.
  LONG Totaliza();
  void AcumulaSaldos();
  void RegraCliente();
  void CriaNiveisSuperiores();
  void SomaNiveis();
  // Shared by the phases: the selection entries of an account (null past the
  // chart's count), the classifications of an amount, and its key found or added.
  const DESLOC_M_ORC* EntradaContabil(ULONG conta) const;
  const DESLOC_M_ORC* EntradaGerencial(ULONG conta) const;
  // The key of an amount of the two accounts: their classifications into
  // m_Inversao, the key found or added, m_iIndiceAtual at its record.
  LONG ChaveDasContas(ULONG contabil, ULONG gerencial);
  // The account type a new key takes from the accounting chart.
  char TipoContaClassificacao(const char* classificacao);
  // The upper-level key found, or added as a title without values.
  void NovaChaveSuperior(const std::string& chave);

  // Output.
  LONG Imprime();
  LONG CabecalhoTotalGeral(bool* suprimeZeros);
  LONG CabecalhoChave(std::string* codigoAnterior, bool* suprimeZeros);
  void ImprimeChave(bool suprimeZeros);
  void ImprimeMeses(REGORCINV_MENSAL& registro, const CY& orcadoPeriodo);
  void ImprimeSoOrcado(const REGORCINV_MENSAL& registro);
  void ImprimeResultado();
  // The line's own fields and the horizontal layout's month columns.
  void AdicionaCampo(USHORT iCampo, USHORT iTipo, bool negrito);
  void AdicionaColunasMeses(bool negrito);
  void TrocaPercentualCliente(CY& percentual, const CY& realizado, const CY& orcado) const;
  // The record the line reads: the key's, or RESULTADO's own.
  const REGORCINV_MENSAL& RegistroDaLinha() const;
  // The first month a line of the horizontal layout is written for.
  USHORT PrimeiroMesImpresso() const;

  char NaturezaGrupo(char c) const;
  char TipoGrupo(char c) const;
  USHORT SlotsPeriodo() const;

  bool m_bHorizontal = false;
  int m_iProfundidadeMascara = 0;
  char m_szMascaraCruzada[64] = {};
  char m_szMascaraContabil[32] = {};
  char m_szMascaraGerencial[32] = {};
  USHORT m_iMesInicial = 0;
  USHORT m_iMesFinal = 0;
  ULONG m_iContaContabil = 0;
  ULONG m_iContaGerencial = 0;
  char m_cTipoContabil = 0;
  char m_cTipoGerencial = 0;
  BYTE m_ClaContabilComp[kTamanhoClassificacaoCompactada] = {};
  BYTE m_ClaGerencialComp[kTamanhoClassificacaoCompactada] = {};
  USHORT m_iMesOrcInicial = 0;
  USHORT m_iMesOrcFinal = 0;
  USHORT m_iPeriodoContabilInicial = 0;
  USHORT m_iMesInicioRelacionamento = 0;
  USHORT m_iEndentamento = 0;
  BYTE bPrimeiraLinha = 1;
  CConexaoPlanoContabil m_PlanoContabil;
  CConexaoPlanoGerencial m_PlanoGerencial;
  _RegContaPS m_RegConta{};
  ULONG m_iQtdeIndices = 0;
  LONG m_bHaResultado = 0;
  char m_cNatureza = 0;
  _PARAMETROS_PLANOPS m_ParametrosPlano{};
  VALORES_ORCINV_M m_TotaisResultado{};
  CInversaoMensal m_Inversao;
  BYTE m_bGerencialSoComValor = 0;
  LONG bSaltoPagina = 0;
  LONG m_iNivel = 0;
  LINHA_GERENCIAL m_Linha{};
  // RESULTADO's values: a record of its own, not a key's.
  REGORCINV_MENSAL m_RegistroResultado{};
  bool m_bLinhaResultado = false;

  // The run's selection: the filter's accounting accounts, each chart's account
  // count and its entries by account number.
  std::vector<ULONG> m_arrayContasFiltro;
  ULONG m_iQtdeContabeis = 0;
  ULONG m_iQtdeGerenciais = 0;
  std::vector<DESLOC_M_ORC> m_Contabeis;
  std::vector<DESLOC_M_ORC> m_Gerenciais;
  bool m_bTodosCredores = true;
  std::string m_strTotalGeral;
  // Account types of the classifications already asked of the chart this run.
  std::unordered_map<std::string, char> m_mapTiposConta;
  // The cross mask read once, and the levels of each selected account, by
  // account number (split once a run, not once an amount).
  MascaraCruzada m_Mascara;
  std::vector<NiveisClassificacao> m_Niveis[2];
  // Accounts whose levels give the mask's tokens of their chart the same texts
  // key alike: each selected account's class, by account number, and the key's
  // record of each pair of classes (kNenhumRegistro until keyed; no table when
  // the pairs are too many).
  static constexpr ULONG kNenhumRegistro = 0xFFFFFFFFu;
  std::vector<ULONG> m_Classes[2];
  ULONG m_iQtdeClasses[2] = {};
  std::vector<ULONG> m_RegistrosDasClasses;
};
