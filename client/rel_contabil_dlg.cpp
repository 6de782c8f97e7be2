/*
 * Runs the filter dialog of the accounting and financial budget report, in a vertical or a
 * horizontal layout. OnInitDialog layers its values: the default period, then the last filter
 * used, then a saved export configuration if there is one, and last the budget kind, whose handler
 * enables or clears the options that depend on it. The account and the months enter m_Filtro as
 * their controls lose focus, while the check boxes are gathered in OnOK after validation. With an
 * export configuration the dialog confirms itself and never waits for a user. OnGenerateCfgFile
 * and LeConfiguracao are a pair and must keep the same keys.
 */
#include "client/rel_contabil_dlg.h"

#include <cstring>

#include "client/dialogo_relatorio.h"
#include "client/inversao_dlg_tab2.h"
#include "client/registro_usuario.h"
#include "family/conexao_filial.h"
#include "family/family_servers.h"
#include "foundation/com/instancia_servidor.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "server/veksrv.h"

using namespace contabil;

namespace {

// The texts of this dialog are held in Windows code page 1252, so the accented UTF-8 literals are
// converted once, when the constants are built.
std::string T(const char* utf8) { return vq::platform::Cp1252FromUtf8(utf8); }

const std::string kTodas = "Todas";
const std::string kCaptionVertical = T("Relatório – Contábil/Financeiro – Vertical");
const std::string kCaptionHorizontal = T("Relatório – Contábil/Financeiro - Horizontal");
const std::string kMsgOrcadoFinal = T("Período orçado deve possuir mês/ano final maior que mês/ano inicial.");
const std::string kMsgOrcado60 = T("Período orçado deve ser de no máximo 60 meses.");
const std::string kMsgOrcado24 = T("Período orçado deve ser de no máximo 24 meses.");
const std::string kMsgRealizadoInicialZero = T("Período realizado deve possuir mês/ano inicial diferente de zero.");
const std::string kMsgRealizadoFinalZero = T("Período realizado deve possuir mês/ano final diferente de zero.");
const std::string kMsgRealizadoAntes =
    T("Período realizado deve possuir mês/ano inicial maior que mês/ano inicial do período orçado.");
const std::string kMsgRealizadoFinalAntes = T("Período realizado deve possuir mês/ano final maior que mês/ano inicial.");
const std::string kMsgRealizado24 =
    T("Período realizado final deve ser de no máximo 24 meses (contados a partir do período orçado inicial).");
const std::string kMsgRealizado60 =
    T("Período realizado final deve ser de no máximo 60 meses (contados a partir do período orçado inicial).");
const std::string kMsgGrau = T("Informe um número inteiro entre 0 e 9 no grau.");

// These two keys contain an accented letter; writer and reader share the constants so that both
// use the same converted bytes.
const std::string kChaveOrcadoInicial = T("OrçadoInicial");
const std::string kChaveOrcadoFinal = T("OrçadoFinal");

}  // namespace

CRelContabilDlg::CRelContabilDlg() {
  Habilita(kRealizadoTotalizadora, false);  // disabled in the template
}

// Does nothing when no document is set, because the error reporter and the company name both come
// from it.
void CRelContabilDlg::Reporta(HRESULT hr, LONG lMensagem, LONG lComponente, int iLinha) {
  if (m_pDoc)
    m_pDoc->Erros().VUVudezUdod2(hr, lMensagem, lComponente, m_pDoc->GetEmpresa(), "RelContabilDlg", iLinha,
                                 DataCompilacao());
}

WORD CRelContabilDlg::MesDoControle(int id) const { return MesDoTexto(GetTexto(id)); }

void CRelContabilDlg::LePeriodoCaixa(WORD* pDiaInicial, WORD* pDiaFinal) {
  CConexaoFilial filial;
  filial.Inicializa(m_pDoc->GetEmpresa(), m_pDoc->m_iUsuario, m_pDoc->m_lNumeroSecao, false);
  filial.CriaServidor();
  // Zeroed first, so that without an interface both days come out as 0 instead of indeterminate
  // values.
  _PARAMETROS_FILIALPS parametros{};
  IVQCN_Filial* itf = filial.GetInterface();
  const HRESULT hr = itf ? itf->LeParametros(&parametros) : E_POINTER;
  // A status other than S_OK is reported, success codes included, and the days are still handed
  // back afterwards.
  if (hr != S_OK) Reporta(hr, kMsgFilialParametros, kComponenteFilial, __LINE__);
  *pDiaInicial = parametros.iDiaInicialPadrao;
  *pDiaFinal = parametros.iDiaFinalPadrao;
}

// Writes the four months as text and then runs the focus handlers, which parse the texts back into
// m_Filtro. The filter therefore holds what the controls show, even if a month changes on its way
// through text.
void CRelContabilDlg::MostraMeses() {
  SetTexto(kRealizadoFinal, TextoMes(m_Filtro.iMesAnoFinal));
  SetTexto(kRealizadoInicial, TextoMes(m_Filtro.iMesAnoInicial));
  SetTexto(kOrcadoFinal, TextoMes(m_Filtro.iMesAnoPeridoOrcadoFinal));
  SetTexto(kOrcadoInicial, TextoMes(m_Filtro.iMesAnoPeridoOrcadoInicial));
  OnKillfocusRealizadoFinal();
  OnKillfocusRealizadoInicial();
  OnKillfocusOrcadoFinal();
  OnKillfocusOrcadoInicial();
}

// Loads the last filter stored for the company into m_Filtro and the controls, or sets up defaults
// from the given period. It overwrites or clears the whole structure, so anything the caller wants
// to keep in m_Filtro has to be set after this call.
void CRelContabilDlg::LeUltimoFiltro(BSTR bsEmpresa, WORD iDiaInicial, WORD iDiaFinal) {
  IVQOR_Relatorio* pRelatorio = nullptr;
  HRESULT hr = InstanciaServidor(CLSID_VQOR_Relatorio, nullptr, kContextoServidores, IID_IVQOR_Relatorio,
                                 reinterpret_cast<void**>(&pRelatorio), 3);
  // Starts as a failure so that the defaults below also apply when the report object could not be
  // created.
  HRESULT lido = E_FAIL;
  if (FAILED(hr) || !pRelatorio) {
    Reporta(FAILED(hr) ? hr : E_POINTER, kMsgContabilCriaRelatorio, kComponenteRelatorio, __LINE__);
  } else {
    if ((hr = pRelatorio->Inicializa(bsEmpresa, m_pDoc->m_iUsuario, m_pDoc->m_lNumeroSecao)) < 0)
      Reporta(hr, kMsgContabilInicializa, kComponenteRelatorio, __LINE__);
    // Tried even if Inicializa failed; that error has only been reported.
    lido = pRelatorio->LeFiltroContabil(bsEmpresa, &m_Filtro);
    pRelatorio->Release();
  }
  // Only S_OK counts as a stored filter; another success code leads to the defaults as well.
  if (lido == S_OK) {
    m_Conta.SetText(m_Filtro.Contas[0]);
    SetTexto(kConta, m_Conta.GetTexto());
    OnKillfocusConta();
    MostraMeses();
    SetCheck(kSomenteOrcadas, m_Filtro.bListarSomenteOrcadas ? 1 : 0);
    SetCheck(kSintetica, m_Filtro.Sintetico ? 1 : 0);
    SetCheck(kNaoListarTotalizadoras, m_Filtro.cListarContasAnaliticas ? 1 : 0);
    SetCheck(kDiferenca, m_Filtro.cListarDiferenca ? 1 : 0);
    SetCheck(kPorFilial, m_Filtro.cSepararFilial ? 1 : 0);
    SetCheck(kPrevistosEAbertos, m_Filtro.cConsiderarAbertos ? 1 : 0);
    SetCheck(kPrevistoComoRealizado, m_Filtro.cConsiderarPrevisto ? 1 : 0);
    m_PlanoAlternativo.SetCurSel(m_Filtro.cPlanoAlternativo);
    SetTexto(kGrau, std::to_string(m_Filtro.GrauSintetico));
    SetCheck(kUsarPeriodoRealizado, m_Filtro.bAcumuladoOrcadoUsarPeriodoRealizado ? 1 : 0);
    // Values 0 to 2 select a radio button. A larger stored byte leaves the group without a choice,
    // which OnOK later saves as 0.
    SetRadio(kGrupoSinal, m_Filtro.iTipoSinalMenos < 3 ? m_Filtro.iTipoSinalMenos : -1);
    SetCheck(kLinhaBranco, m_Filtro.bInserirLinhaBrancoEntreContas ? 1 : 0);
    SetCheck(kTotalPeriodo, m_Filtro.bListarTotalPeriodo ? 1 : 0);
    SetCheck(kOrdemAlfabetica, m_Filtro.cOrdemAlfabetica ? 1 : 0);
  } else {
    // A failed read may have left part of a filter behind, so the defaults start from zeros.
    std::memset(&m_Filtro, 0, sizeof m_Filtro);
    // The budgeted and the realised period both begin as the same default period.
    m_Filtro.iMesAnoInicial = m_Filtro.iMesAnoPeridoOrcadoInicial = DMAcomoMA(iDiaInicial);
    m_Filtro.iMesAnoFinal = m_Filtro.iMesAnoPeridoOrcadoFinal = DMAcomoMA(iDiaFinal);
    m_Filtro.TipoValor = 255;
    // Only a starting value; OnOK replaces it with the length of the realised period.
    m_Filtro.QtdMeses = 12;
    MostraMeses();
    for (int id : {kSomenteOrcadas, kSintetica, kNaoListarTotalizadoras, kDiferenca, kPorFilial, kPrevistosEAbertos,
                   kPrevistoComoRealizado, kUsarPeriodoRealizado, kLinhaBranco, kTotalPeriodo, kOrdemAlfabetica})
      SetCheck(id, 0);
    SetTexto(kGrau, "0");
    SetRadio(kGrupoSinal, 0);
  }
}

// The order of the steps matters: each later source overrides the earlier ones, and the handlers
// that clear options run once the check boxes have been loaded.
BOOL CRelContabilDlg::OnInitDialog() {
  const std::string empresa = m_pDoc->GetEmpresa();
  m_PlanoAlternativo.Inicializa(empresa, m_pDoc->m_iUsuario, m_pDoc->m_lNumeroSecao);
  m_Conta.Inicializa(empresa, m_pDoc->m_iUsuario, m_pDoc->m_lNumeroSecao, 'C');
  if (IVQZB_Plano* plano = m_Conta.GetPlano()) plano->Prepara(0, 0);
  m_Conta.SetTipoConta("TAS");

  vq::platform::UniqueBstr bsEmpresa(vq::platform::BstrFromCp1252(empresa));
  WORD iDiaInicial = 0, iDiaFinal = 0;
  // The default period comes from the accounting parameters when m_iTipoSistemaCaixa is 0,
  // otherwise from the branch parameters.
  if (m_pDoc->m_iTipoSistemaCaixa == 0)
    LePeriodoContabil(*m_pDoc, bsEmpresa.get(),
                      {kMsgCriaParametrosContabeis, kMsgParametrosInicializa, kMsgParametrosPrepara,
                       kMsgParametrosDiaInicial, kMsgParametrosDiaFinal},
                      [this](HRESULT hr, LONG m, LONG c, int l) { Reporta(hr, m, c, l); }, &iDiaInicial, &iDiaFinal);
  else
    LePeriodoCaixa(&iDiaInicial, &iDiaFinal);
  LeUltimoFiltro(bsEmpresa.get(), iDiaInicial, iDiaFinal);
  // Set after the last filter has been loaded, which would overwrite these two fields. They follow
  // the current parameters, not the stored filter, and OnTipoCompetenciaContabil compares the
  // realised start with the first of them.
  m_Filtro.iMesAnoPeriodoContabilInicial = DMAcomoMA(iDiaInicial);
  m_Filtro.iMesAnoPeriodoContabilFinal = DMAcomoMA(iDiaFinal);

  if (m_pExportacao) LeConfiguracao(*m_pExportacao);

  m_iTipoOrcamento = EscolheTipoOrcamento(*this, *m_pDoc, m_pPerfil, kSecaoRelContabil, kCompetenciaContabil, kCaixa);
  // An unattended run uses the kind its configuration names, over what the
  // installed modules and the profile chose.
  int configurado = 0;
  if (m_pExportacao && m_pExportacao->GetValue_INT("TipoOrcamento", configurado) && configurado >= 0 &&
      configurado <= 2)
    m_iTipoOrcamento = configurado;
  // Runs after the configuration has been read, so a check box that does not belong to the kind is
  // cleared again. A configured previous balance, for example, survives only with kind 0 and a
  // realised period that starts with the accounting period.
  AplicaTipo();

  if (!m_bHorizontal) {
    Mostra(kDiferenca, false);
    SetTexto(0, kCaptionVertical);
  } else {
    SetTexto(0, kCaptionHorizontal);
  }
  // Brings the dependent check box in line with the value just loaded.
  OnListarSomenteOrcadas();

  if (m_pExportacao) {
    // OnOK returns at once if the document has m_bTestarEnter set and the focus is elsewhere, so
    // the focus moves to OK first.
    SetFocus(kIdOk);
    OnOK();
    // Nobody is there to correct refused values: the run ends instead of waiting.
    if (!Terminado()) EndDialog(kIdCancelar);
  }
  // Restores the stored choice before the next call, which clears it again if no alternative plan
  // is selected.
  if (m_Filtro.cListarContasVinculadas) SetCheck(kVinculadas, 1);
  OnSelchangePlanoAlternativo();
  CDialogoLogico::Avisa();
  return TRUE;
}

// Selects the radio button and then runs the matching handler itself, so that the enabled options
// fit a kind chosen by code.
void CRelContabilDlg::AplicaTipo() {
  SetRadio(kGrupoTipo, m_iTipoOrcamento);
  switch (m_iTipoOrcamento) {
    case 0: OnTipoCompetenciaContabil(); break;
    case 1: OnTipoCaixa(); break;
    case 2: OnTipoCompetenciaFinanceiro(); break;
    default: break;
  }
}

void CRelContabilDlg::OnKillfocusConta() {
  m_Conta.SetTexto(GetTexto(kConta));
  m_Conta.Resolve();
  // The text is put back after Resolve, so the control shows the account as it was resolved.
  SetTexto(kConta, m_Conta.GetTexto());
  const std::string classificacao = m_Conta.GetClassificacao();
  // An account without a classification stands for all accounts and is shown as "Todas".
  m_strConta = classificacao.empty() ? kTodas : classificacao + "   " + m_Conta.GetNome();
  SetTexto(kNomeConta, m_strConta);
  m_Filtro.iContaContabil = m_Conta.GetIndcon();
  // The account's index goes into two fields; LeUltimoFiltro restores the control from this one.
  m_Filtro.Contas[0] = m_Conta.GetIndcon();
  CDialogoLogico::Avisa();
}

// These four handlers are the way from the month controls into m_Filtro. OnOK validates the
// filter's fields and not the texts, so code that changes a month's text must run its handler
// afterwards, as MostraMeses and LeConfiguracao do.
void CRelContabilDlg::OnKillfocusOrcadoInicial() { m_Filtro.iMesAnoPeridoOrcadoInicial = MesDoControle(kOrcadoInicial); }
void CRelContabilDlg::OnKillfocusOrcadoFinal() { m_Filtro.iMesAnoPeridoOrcadoFinal = MesDoControle(kOrcadoFinal); }
void CRelContabilDlg::OnKillfocusRealizadoInicial() { m_Filtro.iMesAnoInicial = MesDoControle(kRealizadoInicial); }
void CRelContabilDlg::OnKillfocusRealizadoFinal() { m_Filtro.iMesAnoFinal = MesDoControle(kRealizadoFinal); }

void CRelContabilDlg::OnTipoCompetenciaContabil() {
  m_iTipoOrcamento = 0;
  Mostra(kSomarSaldoAnterior, true);
  // The previous balance can be added only if the realised period starts in the same month as the
  // accounting period. Otherwise the box is cleared as well as disabled, because OnOK reads the
  // check without asking whether the control is enabled.
  if (m_Filtro.iMesAnoInicial == m_Filtro.iMesAnoPeriodoContabilInicial) {
    Habilita(kSomarSaldoAnterior, true);
  } else {
    Habilita(kSomarSaldoAnterior, false);
    SetCheck(kSomarSaldoAnterior, 0);
  }
  Habilita(kPrevistoComoRealizado, false);
  SetCheck(kPrevistoComoRealizado, 0);
  Habilita(kPrevistosEAbertos, false);
  SetCheck(kPrevistosEAbertos, 0);
  CDialogoLogico::Avisa();
}

void CRelContabilDlg::OnTipoCaixa() {
  m_iTipoOrcamento = 1;
  Mostra(kSomarSaldoAnterior, false);
  SetCheck(kSomarSaldoAnterior, 0);
  Habilita(kPrevistoComoRealizado, false);
  SetCheck(kPrevistoComoRealizado, 0);
  // For this kind the option exists only in the horizontal layout; in the vertical one it is
  // disabled and cleared.
  Habilita(kPrevistosEAbertos, m_bHorizontal != 0);
  if (!m_bHorizontal) SetCheck(kPrevistosEAbertos, 0);
  CDialogoLogico::Avisa();
}

void CRelContabilDlg::OnTipoCompetenciaFinanceiro() {
  m_iTipoOrcamento = 2;
  Mostra(kSomarSaldoAnterior, false);
  SetCheck(kSomarSaldoAnterior, 0);
  // Available at once in the vertical layout; in the horizontal one it also needs the difference
  // column, and OnListarDiferenca follows later changes of that box.
  Habilita(kPrevistoComoRealizado, !m_bHorizontal || GetCheck(kDiferenca));
  Habilita(kPrevistosEAbertos, false);
  SetCheck(kPrevistosEAbertos, 0);
  CDialogoLogico::Avisa();
}

// This option and the synthetic listing exclude each other: checking one clears the other here and
// in OnListarSintetica. Clearing one does not check the other, so both may be off.
void CRelContabilDlg::OnNaoListarTotalizadoras() {
  if (GetCheck(kNaoListarTotalizadoras)) SetCheck(kSintetica, 0);
  CDialogoLogico::Avisa();
}

void CRelContabilDlg::OnListarSintetica() {
  if (GetCheck(kSintetica)) SetCheck(kNaoListarTotalizadoras, 0);
  CDialogoLogico::Avisa();
}

void CRelContabilDlg::OnListarDiferenca() {
  // Only kind 2 ties the two boxes together; with kinds 0 and 1 the type handler has disabled the
  // option, and it must stay so.
  if (GetRadio(kGrupoTipo) == 2) Habilita(kPrevistoComoRealizado, GetCheck(kDiferenca) != 0);
  CDialogoLogico::Avisa();
}

// The dependent box is only disabled and keeps its check; OnOK stores 0 for it while the
// budgeted-only box is off.
void CRelContabilDlg::OnListarSomenteOrcadas() {
  Habilita(kRealizadoTotalizadora, GetCheck(kSomenteOrcadas) != 0);
  CDialogoLogico::Avisa();
}

void CRelContabilDlg::OnSelchangePlanoAlternativo() {
  // Both index 0 and no selection count as having no alternative plan, and linked accounts cannot
  // be listed then.
  if (m_PlanoAlternativo.GetCurSel() > 0) {
    Habilita(kVinculadas, true);
  } else {
    Habilita(kVinculadas, false);
    SetCheck(kVinculadas, 0);
  }
  CDialogoLogico::Avisa();
}

BOOL CRelContabilDlg::OnHelpInfo(const HELPINFO* pHelpInfo) { return CInversaoDlgTab2::OnHelpInfo(pHelpInfo); }

// Accepts exactly one digit, so an empty text, "10" or " 5" is refused with a message for the
// control. On refusal the output is left untouched.
bool CRelContabilDlg::LeGrau(BYTE* pGrau) {
  const std::string texto = GetTexto(kGrau);
  if (texto.size() != 1 || texto[0] < '0' || texto[0] > '9') {
    AvisoValidacao(kMsgGrau, kGrau);
    return false;
  }
  *pGrau = static_cast<BYTE>(texto[0] - '0');
  return true;
}

// Validates the controls, moves them into m_Filtro and ends the dialog. A refused value returns
// with the dialog still open, which is how OnInitDialog recognises an unattended run that cannot
// go on.
void CRelContabilDlg::OnOK() {
  // When the document asks for it, Enter pressed in another control does not confirm the dialog.
  if (m_pDoc->m_bTestarEnter && GetFocus() != kIdOk) return;
  BYTE grau = 0;
  if (!LeGrau(&grau)) return;
  const int tipo = GetRadio(kGrupoTipo);
  // With no radio button checked the kind chosen earlier is kept.
  if (tipo >= 0) m_iTipoOrcamento = tipo;
  SetFocus(kIdOk);
  // Months are compared as plain numbers in which consecutive months differ by one, as the limits
  // below and the month count rely on.
  const unsigned OI = m_Filtro.iMesAnoPeridoOrcadoInicial, OF = m_Filtro.iMesAnoPeridoOrcadoFinal;
  const unsigned RI = m_Filtro.iMesAnoInicial, RF = m_Filtro.iMesAnoFinal;
  // The order decides which message appears when several checks fail. The zero checks stand before
  // the comparison of the two starts, which would also catch a realised start of 0 but with a less
  // fitting text.
  const struct {
    bool falha;
    const std::string& mensagem;
    int foco;
  } verificacoes[] = {
      {OF < OI, kMsgOrcadoFinal, kOrcadoFinal},
      {!m_bHorizontal && OF > OI + 59, kMsgOrcado60, kOrcadoFinal},
      {m_bHorizontal && OF > OI + 23, kMsgOrcado24, kOrcadoFinal},
      {RI == 0 && OI != 0, kMsgRealizadoInicialZero, kRealizadoInicial},
      {RF == 0 && OF != 0, kMsgRealizadoFinalZero, kRealizadoFinal},
      {RI < OI, kMsgRealizadoAntes, kRealizadoInicial},
      // The realised period's end never lies before its start.
      {RF < RI, kMsgRealizadoFinalAntes, kRealizadoFinal},
      {m_bHorizontal && RF > OI + 23, kMsgRealizado24, kRealizadoFinal},
      {!m_bHorizontal && RF > OI + 59, kMsgRealizado60, kRealizadoFinal},
  };
  // Only the first failure is shown. Limits count both end months: with a budgeted start of 100
  // the vertical layout accepts an end up to 159, which is 60 months, and the horizontal one up to
  // 123, which is 24. The realised end is measured from the budgeted start too, so a realised
  // period from 110 to 160 is refused in the vertical layout although it spans only 51 months.
  for (const auto& v : verificacoes) {
    if (v.falha) {
      AvisoValidacao(v.mensagem, v.foco);
      return;
    }
  }
  // The kind is remembered only once the input has passed, in the same profile section that
  // OnInitDialog hands to EscolheTipoOrcamento.
  if (m_pPerfil) m_pPerfil->WriteProfileInt(kSecaoRelContabil, "TipoOrcamento", m_iTipoOrcamento);
  // Counts both end months. The checks above ensure that the realised period neither ends before
  // it starts nor starts before the budgeted one, so the result lies between 1 and 60 and fits the
  // byte.
  m_Filtro.QtdMeses = static_cast<BYTE>(RF - RI + 1);
  m_Filtro.bListarSomenteOrcadas = static_cast<BYTE>(GetCheck(kSomenteOrcadas));
  m_Filtro.Sintetico = static_cast<BYTE>(GetCheck(kSintetica));
  m_Filtro.cListarDiferenca = static_cast<BYTE>(GetCheck(kDiferenca));
  m_Filtro.cListarContasAnaliticas = static_cast<BYTE>(GetCheck(kNaoListarTotalizadoras));
  m_Filtro.cConsiderarAbertos = static_cast<BYTE>(GetCheck(kPrevistosEAbertos));
  m_Filtro.cSepararFilial = static_cast<BYTE>(GetCheck(kPorFilial));
  m_Filtro.cConsiderarPrevisto = static_cast<BYTE>(GetCheck(kPrevistoComoRealizado));
  m_Filtro.cPlanoAlternativo = static_cast<BYTE>(m_PlanoAlternativo.GetCurSel());
  m_Filtro.GrauSintetico = grau;
  m_Filtro.bAcumuladoOrcadoUsarPeriodoRealizado = static_cast<BYTE>(GetCheck(kUsarPeriodoRealizado));
  const int sinal = GetRadio(kGrupoSinal);
  m_Filtro.iTipoSinalMenos = static_cast<BYTE>(sinal < 0 ? 0 : sinal);
  m_Filtro.bInserirLinhaBrancoEntreContas = static_cast<BYTE>(GetCheck(kLinhaBranco));
  m_Filtro.bListarTotalPeriodo = static_cast<BYTE>(GetCheck(kTotalPeriodo));
  // Despite its name, this field carries the check box for adding the previous balance.
  m_Filtro.SepararTitulo = static_cast<BYTE>(GetCheck(kSomarSaldoAnterior));
  m_Filtro.cOrdemAlfabetica = static_cast<BYTE>(GetCheck(kOrdemAlfabetica));
  // The dialog selects a single account, in entry 0; clearing the next entry removes what a stored
  // filter may have held there.
  m_Filtro.Contas[1] = 0;
  m_Filtro.cTipoOrcamento = static_cast<BYTE>(m_iTipoOrcamento);
  // The box may still be checked while disabled, so its value counts only together with the
  // budgeted-only box.
  m_Filtro.bListarRealizadoTotalizadora =
      static_cast<BYTE>(GetCheck(kSomenteOrcadas) ? GetCheck(kRealizadoTotalizadora) : 0);
  m_Filtro.cListarContasVinculadas = static_cast<BYTE>(GetCheck(kVinculadas));
  EndDialog(kIdOk);
}

// Writes the dialog's present state as a configuration for a later unattended run. The degree is
// checked before anything is written, so a refusal returns 0 and leaves the writer untouched.
BOOL CRelContabilDlg::OnGenerateCfgFile(IGravadorExportacao& g) {
  BYTE grau = 0;
  if (!LeGrau(&grau)) return 0;
  g.SetModulo(kModuloOrcamento);
  g.SetEmpresa(m_pDoc->GetEmpresa());
  g.SetApelidoUsuario(ApelidoDoRegistro(m_RegUsuario));
  g.SetSenhaUsuario(SenhaDoRegistro(m_RegUsuario));
  g.SetModeloRelatorio(m_strModelo);
  g.SetRelatorio(NomeRelatorio());
  g.SetValue_INT("TipoOrcamento", GetRadio(kGrupoTipo));
  // The account is saved by its position, which LeConfiguracao passes to SetPosicao; there 0 means
  // that no account is set.
  g.SetValue_UINT("Conta", m_Conta.GetPosicao());
  // Months are parsed from the controls rather than taken from the filter, so an edit whose
  // control has not yet lost focus is included.
  g.SetValue_MA(kChaveOrcadoInicial, MesDoControle(kOrcadoInicial));
  g.SetValue_MA(kChaveOrcadoFinal, MesDoControle(kOrcadoFinal));
  g.SetValue_INT("UsaPeriodoRealizado", GetCheck(kUsarPeriodoRealizado));
  g.SetValue_MA("RealizadoInicial", MesDoControle(kRealizadoInicial));
  g.SetValue_MA("RealizadoFinal", MesDoControle(kRealizadoFinal));
  // Written only while the box is visible, which is with kind 0; without the key the reader leaves
  // the box as it is.
  if (Visivel(kSomarSaldoAnterior)) g.SetValue_INT("SomarSaldoAnterior", GetCheck(kSomarSaldoAnterior));
  g.SetValue_INT("ListaFormaSintetica", GetCheck(kSintetica));
  g.SetValue_INT("Grau", grau);
  g.SetValue_INT("SinalMenos", GetRadio(kGrupoSinal));
  g.SetValue_INT("PlanoAlternativo", m_PlanoAlternativo.GetCurSel());
  g.SetValue_INT("SomenteContasOrcadas", GetCheck(kSomenteOrcadas));
  g.SetValue_INT("ListarRealizadoTotalizadora", GetCheck(kRealizadoTotalizadora));
  g.SetValue_INT("NaoListarTotalizadoras", GetCheck(kNaoListarTotalizadoras));
  if (m_bHorizontal) g.SetValue_INT("DiferencaOrcadoRealizado", GetCheck(kDiferenca));
  g.SetValue_INT("TotalDoPeriodo", GetCheck(kTotalPeriodo));
  g.SetValue_INT("OrdemAlfabeticaUltimoNivel", GetCheck(kOrdemAlfabetica));
  g.SetValue_INT("RelacionarContasPorFilial", GetCheck(kPorFilial));
  g.SetValue_INT("SepararContasComLinhaBranco", GetCheck(kLinhaBranco));
  g.SetValue_INT("ConsiderarValorPrevisto", GetCheck(kPrevistoComoRealizado));
  g.SetValue_INT("ListarVinculadas", GetCheck(kVinculadas));
  return 1;
}

// Lays a saved configuration over the values already loaded. A missing key changes nothing, so the
// last filter's value, or the default, stays in force.
void CRelContabilDlg::LeConfiguracao(const ILeitorExportacao& leitor) {
  // "TipoOrcamento" is applied after the kind is set from the modules (OnInitDialog).
  unsigned posicao = 0;
  if (leitor.GetValue_UINT("Conta", posicao) && posicao != 0) {
    m_Conta.SetPosicao(posicao);
    SetTexto(kConta, m_Conta.GetTexto());
    // Setting the text is not enough: the handler resolves the account and stores its index in the
    // filter.
    OnKillfocusConta();
  }
  auto mes = [&](const std::string& chave, int id) {
    WORD valor = 0;
    if (leitor.GetValue_MA(chave, valor)) SetTexto(id, TextoDaData(valor));
  };
  mes(kChaveOrcadoInicial, kOrcadoInicial);
  mes(kChaveOrcadoFinal, kOrcadoFinal);
  mes("RealizadoInicial", kRealizadoInicial);
  mes("RealizadoFinal", kRealizadoFinal);
  // Run even if no month was configured; the handlers then parse the texts already there and the
  // filter keeps agreeing with the controls.
  OnKillfocusOrcadoInicial();
  OnKillfocusOrcadoFinal();
  OnKillfocusRealizadoInicial();
  OnKillfocusRealizadoFinal();
  auto check = [&](const char* chave, int id) {
    int valor = 0;
    if (leitor.GetValue_INT(chave, valor)) SetCheck(id, valor ? 1 : 0);
  };
  check("UsaPeriodoRealizado", kUsarPeriodoRealizado);
  check("SomarSaldoAnterior", kSomarSaldoAnterior);
  check("ListaFormaSintetica", kSintetica);
  int valor = 0;
  // The number is not checked here. A value such as 12 is put into the control, LeGrau refuses it
  // in OnOK, and the unattended run ends as cancelled.
  if (leitor.GetValue_INT("Grau", valor)) SetTexto(kGrau, std::to_string(valor));
  // OnGenerateCfgFile writes the group's value as it stands, so -1, no choice, reads back as no
  // choice; other values outside 0 to 2 are treated alike.
  if (leitor.GetValue_INT("SinalMenos", valor)) SetRadio(kGrupoSinal, valor >= 0 && valor <= 2 ? valor : -1);
  if (leitor.GetValue_INT("PlanoAlternativo", valor) && valor != 0) m_PlanoAlternativo.SetCurSel(valor);
  check("SomenteContasOrcadas", kSomenteOrcadas);
  check("ListarRealizadoTotalizadora", kRealizadoTotalizadora);
  check("NaoListarTotalizadoras", kNaoListarTotalizadoras);
  // Matches the condition under which the key is written; the vertical layout hides this box.
  if (m_bHorizontal) check("DiferencaOrcadoRealizado", kDiferenca);
  check("TotalDoPeriodo", kTotalPeriodo);
  check("OrdemAlfabeticaUltimoNivel", kOrdemAlfabetica);
  check("RelacionarContasPorFilial", kPorFilial);
  check("SepararContasComLinhaBranco", kLinhaBranco);
  check("ConsiderarValorPrevisto", kPrevistoComoRealizado);
  check("ListarVinculadas", kVinculadas);
  CDialogoLogico::Avisa();
}
