// CRelContabilDlg: the options of the accounting/financial report, vertical or
// horizontal, left in an _OR_FILTRO_CONTABILPS for the report command. On opening it
// shows the filter the server stored at the last accounting report (or defaults
// from the company's accounting period); on OK it checks the periods and fills
// the filter. In export mode it fills itself from the export configuration and
// presses OK by itself; it also writes its options into a configuration file.
//
// The opening reaches the accounting-parameter server (or, with budgets by cash,
// the branch server) and VEKSRV's report object through COM; failures are
// reported through the document's error reporter and the opening goes on.
// REQUIRES: COM on the calling thread; the document and the profile outlive the
// dialog; user-interface thread only.
#pragma once

#include <array>
#include <string>

#include "client/orcamento_doc.h"
#include "clientui/ajuda_contexto.h"
#include "clientui/chaves_exportacao.h"
#include "clientui/dialogo_logico.h"
#include "clientui/perfil_aplicacao.h"
#include "family/controls/combo_plano_alternativo.h"
#include "family/controls/pede_conta_ex.h"
#include "server/veksrv_records.h"

namespace contabil {
inline constexpr int kCompetenciaContabil = 1087;
inline constexpr int kCaixa = 1088;
inline constexpr int kCompetenciaFinanceiro = 1101;
inline constexpr int kConta = 1061;
inline constexpr int kNomeConta = 1014;
inline constexpr int kOrcadoInicial = 1004;
inline constexpr int kOrcadoFinal = 1005;
inline constexpr int kUsarPeriodoRealizado = 1049;
inline constexpr int kRealizadoInicial = 1006;
inline constexpr int kRealizadoFinal = 1007;
inline constexpr int kSomarSaldoAnterior = 1091;
inline constexpr int kSintetica = 1045;
inline constexpr int kGrau = 1046;
inline constexpr int kSinalMenos = 1055;
inline constexpr int kSinalParenteses = 1056;
inline constexpr int kSinalDC = 1057;
inline constexpr int kPlanoAlternativo = 1098;
inline constexpr int kVinculadas = 1113;
inline constexpr int kSomenteOrcadas = 1042;
inline constexpr int kRealizadoTotalizadora = 1107;
inline constexpr int kNaoListarTotalizadoras = 1096;
inline constexpr int kDiferenca = 1097;
inline constexpr int kTotalPeriodo = 1093;
inline constexpr int kOrdemAlfabetica = 1094;
inline constexpr int kPorFilial = 1099;
inline constexpr int kLinhaBranco = 1058;
inline constexpr int kPrevistoComoRealizado = 1102;
inline constexpr int kPrevistosEAbertos = 1112;
inline constexpr int kGeraConfiguracao = 1108;
inline constexpr std::array<int, 3> kGrupoTipo = {kCompetenciaContabil, kCaixa, kCompetenciaFinanceiro};
inline constexpr std::array<int, 3> kGrupoSinal = {kSinalMenos, kSinalParenteses, kSinalDC};
}  // namespace contabil

// The profile section of the accounting report.
inline constexpr const char* kSecaoRelContabil = "RelContabil";

// Error reports of the opening (message numbers and component codes).
inline constexpr LONG kMsgCriaParametrosContabeis = 240184;
inline constexpr LONG kMsgParametrosInicializa = 240192;
inline constexpr LONG kMsgParametrosPrepara = 240206;
inline constexpr LONG kMsgParametrosDiaInicial = 240214;
inline constexpr LONG kMsgParametrosDiaFinal = 240222;
inline constexpr LONG kMsgFilialParametros = 271331;
inline constexpr LONG kMsgContabilCriaRelatorio = 385573;
inline constexpr LONG kMsgContabilInicializa = 385581;
inline constexpr LONG kComponenteParametros = 7;
inline constexpr LONG kComponenteFilial = 8;
inline constexpr LONG kComponenteRelatorio = 701;

class CRelContabilDlg : public CDialogoLogico {
 public:
  CRelContabilDlg();

  // Set by the command before the dialog is shown.
  COrcamentoDoc* m_pDoc = nullptr;
  BYTE m_bHorizontal = 0;
  std::string m_strModelo;
  REGISTRO_USUARIO m_RegUsuario = {};
  CPerfilAplicacao* m_pPerfil = nullptr;
  // The export configuration of an unattended run; null otherwise.
  const ILeitorExportacao* m_pExportacao = nullptr;

  // The result and the dialog's own state.
  _OR_FILTRO_CONTABILPS m_Filtro{};
  int m_iTipoOrcamento = -1;
  std::string m_strConta;
  CPedeContaEx m_Conta;
  CComboPlanoAlternativo m_PlanoAlternativo;

  BOOL OnInitDialog();
  void OnKillfocusConta();
  void OnKillfocusOrcadoInicial();
  void OnKillfocusOrcadoFinal();
  void OnKillfocusRealizadoInicial();
  void OnKillfocusRealizadoFinal();
  void OnTipoCompetenciaContabil();
  void OnTipoCaixa();
  void OnTipoCompetenciaFinanceiro();
  void OnNaoListarTotalizadoras();
  void OnListarSintetica();
  void OnListarDiferenca();
  void OnListarSomenteOrcadas();
  void OnSelchangePlanoAlternativo();
  BOOL OnHelpInfo(const HELPINFO* pHelpInfo);
  void OnOK();
  // Writes the options into a configuration; 0 when the data exchange fails.
  BOOL OnGenerateCfgFile(IGravadorExportacao& gravador);
  void LeConfiguracao(const ILeitorExportacao& leitor);

  // The report name of the export configuration.
  const char* NomeRelatorio() const { return m_bHorizontal ? "ContabFinHorizontal" : "ContabFinVertical"; }

 private:
  void Reporta(HRESULT hr, LONG lMensagem, LONG lComponente, int iLinha);
  void LePeriodoCaixa(WORD* pDiaInicial, WORD* pDiaFinal);
  void LeUltimoFiltro(BSTR bsEmpresa, WORD iDiaInicial, WORD iDiaFinal);
  void MostraMeses();
  void AplicaTipo();
  // The grade's data exchange: false (with its message) when it is not 0 to 9.
  bool LeGrau(BYTE* pGrau);
  WORD MesDoControle(int id) const;
};
