// CValoresOrcadosDlg: the budgeted/realised values dialog (resource 145): for an
// accounting account, optionally restricted to a managerial account, from a first
// month to the end of the company's period (at most twelve months), the budgeted
// amounts from VEKSRV and the realised amounts from the family's realised-balance
// server (budgets by competence without a managerial account) or from VEKSRV
// (otherwise), in the balance grid with a "TOTAL" row. Mode 0 works on budgets by
// competence, mode 1 on budgets by cash; the period comes from the accounting
// parameters (mode 0) or the branch server (mode 1). Each OK is a new query and
// the dialog stays open.
//
// The first month is checked: an empty or unreadable month, or one after the
// period's last month, is refused with a message instead of querying nothing or
// twelve months beyond the period. The last day asked is the last day of the last
// month itself; a month that ends after the day numbers do (4 June 2027) ends on
// the last day that fits. Failures of the servers are reported through the error
// reporter (source "ValoresOrcadosDlg") and the query goes on with what it has;
// no call is made on an object that could not be created.
//
// REQUIRES: m_pDoc and m_cModo set before Inicializa, Inicializa before
// OnInitDialog; the document and the services outlive the dialog; user-interface
// thread.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/or_saldo_grid.h"
#include "client/servicos_familia.h"
#include "clientui/vq_enter.h"
#include "family/controls/vq_edit_data.h"
#include "family/controls/pede_conta_ex.h"

class COrcamentoDoc;

inline constexpr int IDD_VALORES_ORCADOS = 145;
inline constexpr int IDC_CONTA_CONTABIL = 1034;
inline constexpr int IDC_DESCRICAO_CONTABIL = 1039;
inline constexpr int IDC_CONTA_GERENCIAL = 1059;
inline constexpr int IDC_DESCRICAO_GERENCIAL = 1060;
inline constexpr int IDC_MES_ANO_INICIAL = 1038;
inline constexpr int IDC_GRID_VALORES = 1040;

inline constexpr LONG kMsgValoresCriaManutencao = 240424;
inline constexpr LONG kMsgValoresInicializa = 240435;
inline constexpr LONG kMsgValoresCriaParametros = 240443;
inline constexpr LONG kMsgValoresParametrosInicializa = 240450;
inline constexpr LONG kMsgValoresParametrosLe = 240461;
inline constexpr LONG kMsgValoresCriaSaldo = 240371;
inline constexpr LONG kMsgValoresSaldoInicializa = 240389;
inline constexpr LONG kMsgValoresOrcados = 240397;
inline constexpr LONG kMsgValoresSaldoMensal = 240401;
inline constexpr LONG kMsgValoresSaldoGerencial = 240419;
inline constexpr LONG kComponenteParametrosContabeis = 7;
inline constexpr LONG kComponenteSaldoRealizado = 12;

// The dialog's own messages (Windows-1252).
extern const char* const kMsgContaNaoInformada;
extern const char* const kMsgMesInicialInvalido;
extern const char* const kMsgMesInicialForaDoPeriodo;

class CValoresOrcadosDlg {
 public:
  explicit CValoresOrcadosDlg(IServicosCliente& servicos);
  ~CValoresOrcadosDlg();
  CValoresOrcadosDlg(const CValoresOrcadosDlg&) = delete;
  CValoresOrcadosDlg& operator=(const CValoresOrcadosDlg&) = delete;

  void Inicializa(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao);
  // The view gives the windows (for the keyboard navigator) before this.
  BOOL OnInitDialog();
  // The query; the dialog stays open.
  void OnOK();

  std::string Titulo() const;
  int Foco() const { return m_iFoco; }
  // The description a picker shows beside its account (1039, 1060).
  std::string TextoDescricao(int iIdStatic) const;

  CPedeContaEx& ContaContabil() { return m_contaContabil; }
  CPedeContaEx& ContaGerencial() { return m_contaGerencial; }
  CVQEditData& MesAno() { return m_editMesAno; }
  COrSaldoGrid& Grid() { return m_Grid; }
  CVQEnter* Enter() { return m_pEnter.get(); }
  const _PARAMETROS_CONTABEISPS& ParametrosContabeis() const { return m_ParametrosContabeis; }
  const _PARAMETROS_PLANOPS& ParametrosPlano() const { return m_ParametrosPlano; }

  // The view's windows as the keyboard navigator sees them, and the dialog's handle.
  void SetJanelas(IJanelasEnter* pJanelas, HWND hDialogo) {
    m_pJanelas = pJanelas;
    m_hDialogo = hDialogo;
  }
  // The wait cursor (true starts it).
  std::function<void(bool)> m_cursorEspera;

  COrcamentoDoc* m_pDoc = nullptr;
  BYTE m_cModo = 0;

 private:
  void Reporta(HRESULT hr, LONG lMensagem, LONG lComponente, int iLinha);
  void Aviso(const char* pszTexto, int iFoco);
  // The realised-balance server of one query, initialised; null when it could not be created.
  std::unique_ptr<ISaldoRealizado> CriaSaldoRealizado();
  // The realised amounts of the n months: debits minus credits of the accounting
  // entries, or the budget server's managerial balances rounded to cents.
  void BuscaSaldoContabil(ISaldoRealizado* pSaldo, WORD iPrimeiro, int n, ULONG iContabil, CY* pRealizado);
  void BuscaSaldoGerencial(WORD iPrimeiro, int n, ULONG iContabil, ULONG iGerencial, CY* pRealizado);

  CVQEditData m_editMesAno;
  CPedeContaEx m_contaGerencial;
  CPedeContaEx m_contaContabil;
  IServicosCliente& m_servicos;
  std::unique_ptr<IManutencaoOrcamento> m_pManutencao;
  std::string m_strNomeEmpresa;
  WORD m_iUsuario = 0;
  LONG m_lNumeroSecao = 0;
  std::unique_ptr<IParametrosContabeis> m_pParametrosContabeis;
  _PARAMETROS_CONTABEISPS m_ParametrosContabeis{};
  _PARAMETROS_PLANOPS m_ParametrosPlano{};
  std::unique_ptr<CVQEnter> m_pEnter;
  COrSaldoGrid m_Grid;
  IJanelasEnter* m_pJanelas = nullptr;
  HWND m_hDialogo = nullptr;
  int m_iFoco = 0;
};
