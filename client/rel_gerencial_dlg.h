// CRelGerencialDlg: the "Contas" page of the managerial report dialog: budget kind,
// budget and visualisation periods, the accounting/managerial relationship (one,
// or several through the multiple-relationships dialog), the two accounts and the
// masks from which the report's inversion is built. It writes the periods and the
// multiple relationships into the tab dialog's filter and keeps the rest for the
// tab dialog's OK.
//
// The opening asks the accounting-parameter, relationship and chart-of-accounts
// servers and VEKSRV's report object through COM; failures are reported through
// the document's error reporter and the opening goes on.
// REQUIRES: COM on the calling thread; the tab dialog, the document and the
// profile outlive the page; user-interface thread only.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "client/inversao_dlg_tab2.h"
#include "client/multiplo_relacionamento.h"
#include "client/orcamento_doc.h"
#include "clientui/chaves_exportacao.h"
#include "clientui/dialogo_logico.h"
#include "clientui/perfil_aplicacao.h"
#include "family/family_servers.h"
#include "family/controls/pede_conta_ex.h"
#include "server/veksrv_records.h"

namespace contas {
inline constexpr int kCompetenciaContabil = 1089;
inline constexpr int kCaixa = 1090;
inline constexpr int kCompetenciaFinanceiro = 1103;
inline constexpr int kOrcamentoInicial = 1074;
inline constexpr int kOrcamentoFinal = 1062;
inline constexpr int kVisualizacaoInicial = 1075;
inline constexpr int kVisualizacaoFinal = 1076;
inline constexpr int kRelacionamento = 1066;
inline constexpr int kMultiplos = 1043;
inline constexpr int kContaContabil = 1067;
inline constexpr int kNomeContabil = 1073;
inline constexpr int kContaGerencial = 1068;
inline constexpr int kNomeGerencial = 1072;
inline constexpr int kMascaraContabil = 1070;
inline constexpr int kMascaraGerencial = 1071;
inline constexpr int kMascaraInversao = 1069;
inline constexpr std::array<int, 3> kGrupoTipo = {kCompetenciaContabil, kCaixa, kCompetenciaFinanceiro};
// The longest inversion mask the filter keeps (its field and terminator).
inline constexpr std::size_t kMaximoMascaraInversao = 63;
}  // namespace contas

// Error reports of the opening.
inline constexpr LONG kMsgGerCriaParametros = 240231;
inline constexpr LONG kMsgGerParametrosInicializa = 240249;
inline constexpr LONG kMsgGerParametrosPrepara = 240257;
inline constexpr LONG kMsgGerParametrosDiaInicial = 240266;
inline constexpr LONG kMsgGerParametrosDiaFinal = 240273;
inline constexpr LONG kMsgGerCriaRelacionamentos = 240281;
inline constexpr LONG kMsgGerRelacionamentos = 240290;
inline constexpr LONG kMsgGerPeriodoCaixa = 271438;
inline constexpr LONG kMsgGerCriaPlano = 240303;
inline constexpr LONG kMsgGerPlanoInicializa = 240311;
inline constexpr LONG kMsgGerPlanoParametros = 240320;
inline constexpr LONG kMsgGerCriaRelatorio = 385590;
inline constexpr LONG kMsgGerRelatorioInicializa = 385603;

// What the page needs of its tab dialog.
class ITabContas {
 public:
  virtual ~ITabContas() = default;
  virtual _OR_FILTRO_GERENCIALPS& Filtro() = 0;
  virtual CInversaoDlgTab2& Detalhes() = 0;
  // The accumulated horizontal report.
  virtual bool Horizontal() const = 0;
  virtual void OnOK() = 0;
  virtual void OnCancel() = 0;
};

class CRelGerencialDlg : public CDialogoLogico {
 public:
  CRelGerencialDlg();

  ITabContas* m_pTab = nullptr;
  COrcamentoDoc* m_pDoc = nullptr;
  CPerfilAplicacao* m_pPerfil = nullptr;
  int m_bBloqueiaPeriodo = 0;
  // Shows the multiple-relationships dialog modally; true when it ended with OK.
  std::function<bool(MultiploRelacionamento&)> m_mostraMultiplos;

  int m_iTipoOrcamento = -1;
  WORD m_iRelacionamento = 0;
  WORD m_iUltimoRelacionamento = 0;
  WORD m_iMesInicioRelacionamento = 0;
  ULONG m_iContaContabil = 0;
  ULONG m_iContaGerencial = 0;
  char m_szClassificacaoContabil[32] = {};
  char m_szClassificacaoGerencial[32] = {};
  char m_szClassificacaoRelContabil[32] = {};
  char m_szClassificacaoRelGerencial[32] = {};
  BYTE m_ClaContabilComp[14] = {};
  BYTE m_ClaGerencialComp[14] = {};
  char m_cTipoContabil = 'A';
  char m_cTipoGerencial = 'A';
  _PARAMETROS_PLANOPS m_pParametrosPlano{};
  std::array<_RELACIONAMENTOPS, 100> m_pRelacionamentos{};
  CPedeContaEx m_PedeContabil;
  CPedeContaEx m_PedeGerencial;

  BOOL OnInitDialog();
  void OnKillfocusVisualizacaoInicial();
  void OnKillfocusVisualizacaoFinal();
  void OnKillfocusOrcamentoInicial();
  void OnKillfocusOrcamentoFinal();
  // `textoNovoFoco` is the text of the window that takes the focus.
  void OnKillfocusRelacionamento(const std::string& textoNovoFoco = "");
  void OnKillfocusContaContabil();
  void OnKillfocusContaGerencial();
  void OnKillfocusMascaraInversao() { AtualizaMascaraInversao(); }
  void OnMultiplos();
  void OnTipoCompetenciaContabil();
  void OnTipoCompetenciaFinanceiro();
  void OnTipoCaixa();
  BOOL OnHelpInfo(const HELPINFO* pHelpInfo);
  void OnOK();
  void OnCancel();

  void AtualizaMascaraInversao();
  bool LeConfiguracao(const ILeitorExportacao& leitor);
  bool GravaConfiguracao(IGravadorExportacao& gravador);
  void CarregaRelacionamento(WORD n);

  // The level form of a chart mask: its digits and dots, then "." and the
  // character after the last digit kept.
  static std::string MascaraNivel(const std::string& mascara);
  // A level form with every group written as its level number ('1' to '9', then
  // 'Z' down to 'U' for levels 10 to 15).
  static std::string NumeraNiveis(const std::string& forma);

 private:
  void Reporta(HRESULT hr, LONG lMensagem, LONG lComponente, int iLinha);
  void LeRelacionamentos(BSTR bsEmpresa, WORD* pDiaInicial, WORD* pDiaFinal);
  void LeParametrosPlano();
  void LeUltimoFiltro(BSTR bsEmpresa, WORD iDiaInicial, WORD iDiaFinal);
  void LeConta(CPedeContaEx& pede, int idConta, int idNome, char* szClassificacao, BYTE* comp, char* cTipo,
               ULONG* pConta);
  std::string MascaraDoPlano(const char (*mascaras)[28], const char* szClassificacao) const;
  void AplicaTipo();
};
