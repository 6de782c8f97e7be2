/*
 * Runs the two pages that gather a report filter and turns their contents into the record
 * m_Filtro. OnInitDialog clears the record, opens the pages and, when an export reader is set,
 * goes straight on to OnOK. OnSelchangeTab carries the inversion mask from the first page to the
 * level list of the second. OnOK copies the options, fixes the months of the monthly horizontal
 * report, and then needs Verifica to pass before Completa fills the rest and the dialog ends.
 * OnGenerateCfgFile writes the same pages to an export instead, and needs OnInitDialog to have
 * created the first page.
 */
#include "client/inversao_tab_dlg.h"

#include <algorithm>
#include <cstring>

#include "client/dialogo_relatorio.h"
#include "client/registro_usuario.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "platform/text_encoding.h"

using namespace tab_gerencial;

namespace {

// Messages with accents are converted from UTF-8 to code page 1252 once; plain ASCII ones are the
// same bytes in both and need no T.
std::string T(const char* utf8) { return vq::platform::Cp1252FromUtf8(utf8); }

const std::string kMsgOrcadoFinal = T("Período orçado deve possuir mês/ano final maior que mês/ano inicial.");
const std::string kMsg24 = T("O Período do Vorevovav Final está maior 24 meses do Período Orçado Inicial");
const std::string kMsg12 = T("O Período do Vorevovav Final está maior 12 meses do Período Orçado Inicial");
const std::string kMsg60 = T("O Período do Vorevovav Final está maior 60 meses do Período Orçado Inicial");
const std::string kMsgVisInicialAntes =
    T("Período de visualização inical deve ser maior que período do orçamento inicial.");
const std::string kMsgVisInicialDepois = T("Período de visualização inicial deve ser menor que período orçado final.");
const std::string kMsgVisFinalDepois = T("Período de visualização final deve ser menor que período do orçamento final.");
const std::string kMsgVisFinalAntes =
    T("Período de visualização deve possuir mês/ano final maior que o mês/ano inicial.");
const std::string kMsgInformado = "Relacionamento deve ser informado.";
const std::string kMsgNaoCadastrado = T("Relacionamento não cadastrado.");
const std::string kMsgInvalido = T("Relacionamento inválido.");
const std::string kMsgContabil = T("Conta contábil deve pertencer ao relacionamento.");
const std::string kMsgGerencial = "Conta gerencial deve pertencer ao relacionamento.";
const std::string kMsgGerencialInformada = "Conta gerencial deve ser informada.";
const std::string kMsgMascara = T("Máscara de inversão deve ser informada.");

// Applied before the comparison in OnSelchangeTab: a longer mask compared uncut would differ from
// the stored one at each switch and rebuild the list.
constexpr std::size_t kMaximoMascaraDetalhes = 99;

std::string AteOBranco(const std::string& texto) { return texto.substr(0, texto.find(' ')); }

bool ComecaCom(const char* texto, const char* inicio) {
  return std::strncmp(texto, inicio, std::strlen(inicio)) == 0;
}

}  // namespace

// The details page exists from the start, so it can be configured before OnInitDialog; the Contas
// page is made only there.
CInversaoTabDlg::CInversaoTabDlg() : m_pDetalhes(std::make_unique<CInversaoDlgTab2>()) {}

void CInversaoTabDlg::MostraAviso(const std::string& texto, int idFoco) {
  AvisoValidacao(texto, idFoco);
  // The control lies on the "Contas" page: that page is shown with it.
  m_iPagina = kPaginaContas;
  m_pContas->SetFocus(idFoco);
}

BOOL CInversaoTabDlg::OnInitDialog() {
  std::memset(&m_Filtro, 0, sizeof m_Filtro);
  SetTexto(kTab, "Contas\nDetalhes");
  m_iPagina = kPaginaContas;
  m_pContas = std::make_unique<CRelGerencialDlg>();
  // The page gets its context before its OnInitDialog runs, so these assignments must stay above
  // that call.
  m_pContas->m_pTab = this;
  m_pContas->m_pDoc = m_pDoc;
  m_pContas->m_pPerfil = m_pPerfil;
  m_pContas->m_bBloqueiaPeriodo = m_bMensalHorizontal;
  m_pContas->m_mostraMultiplos = m_mostraMultiplos;
  m_pContas->OnInitDialog();

  m_pDetalhes->SetTab(this);
  m_pDetalhes->SetDocumento(m_pDoc);
  m_pDetalhes->SetPerfil(m_pPerfil);
  m_pDetalhes->OnInitDialog();
  // The new window's level list holds the rows of the mask the page was last given.
  if (!m_strMascaraInvertida.empty()) m_pDetalhes->MontaNiveis(m_strMascaraInvertida);
  if (m_bOrcado) m_pDetalhes->Mostra(detalhes::kPrevistoComoRealizado, false);
  if (!m_strTitulo.empty()) SetTexto(0, m_strTitulo);

  if (m_pExportacao) {
    // An unattended run does not pass through OnSelchangeTab, so the level list is not built here
    // from the mask that was read.
    m_pContas->LeConfiguracao(*m_pExportacao);
    m_pDetalhes->LeConfiguracao(*m_pExportacao);
    SetFocus(kIdOk);
    m_pContas->SetFocus(kIdOk);
    OnOK();
    // Nobody is there to correct refused values: the run ends instead of waiting.
    if (!Terminado()) EndDialog(kIdCancelar);
  }
  Avisa();
  return TRUE;
}

void CInversaoTabDlg::OnSelchangeTab(int pagina) {
  if (pagina == kPaginaDetalhes) {
    m_pContas->AtualizaMascaraInversao();
    const std::string mascara = m_pContas->GetTexto(contas::kMascaraInversao).substr(0, kMaximoMascaraDetalhes);
    // With an unchanged mask the list is left alone, so marks the user set on the levels survive
    // moving between the pages.
    if (mascara != m_strMascaraInvertida) {
      m_strMascaraInvertida = mascara;
      m_pDetalhes->MontaNiveis(mascara);
    }
  }
  m_iPagina = pagina;
  Avisa();
}

// Rows are tried in order and the first failure is shown, so one message appears per attempt. The
// table is built in full before the loop, so each condition must be computable whatever the others
// give.
bool CInversaoTabDlg::Verifica() {
  // Months are consecutive numbers across years: from January 2025, OI + 23 is December 2026, so
  // 24 months counted inclusively pass and January 2027 is refused.
  const unsigned OI = m_Filtro.iMesOrcInicial, OF = m_Filtro.iMesOrcFinal;
  const unsigned VI = m_Filtro.iMesInicial, VF = m_Filtro.iMesFinal;
  const bool acumuladoVertical = !m_bHorizontal && !m_bMensalHorizontal && !m_bOrcado;
  const CRelGerencialDlg& c = *m_pContas;
  const WORD n = c.m_iRelacionamento;
  // A first entry other than 0 means several relationships were picked, which waives the missing
  // number and both classification checks.
  const bool multiplos = m_Filtro.ContaContabilMultiplo[0] != 0;
  // n is counted from 1. The size test keeps a number such as 0xFFFF from indexing past the list;
  // the row n > 100 refuses that one.
  const bool invalido = n != 0 && n <= c.m_pRelacionamentos.size() && c.m_pRelacionamentos[n - 1u].iContaContabil == 0;
  const struct {
    bool falha;
    const std::string& mensagem;
    int foco;
  } verificacoes[] = {
      {OF < OI, kMsgOrcadoFinal, contas::kOrcamentoFinal},
      {m_bHorizontal && OF > OI + 23, kMsg24, contas::kOrcamentoFinal},
      {(m_bMensalHorizontal || m_bOrcado) && OF > OI + 11, kMsg12, contas::kOrcamentoFinal},
      {acumuladoVertical && OF > OI + 59, kMsg60, contas::kOrcamentoFinal},
      {VI < OI, kMsgVisInicialAntes, contas::kVisualizacaoInicial},
      {VI > OF, kMsgVisInicialDepois, contas::kVisualizacaoInicial},
      {VF > OF, kMsgVisFinalDepois, contas::kVisualizacaoFinal},
      {VF < VI, kMsgVisFinalAntes, contas::kVisualizacaoFinal},
      {n == 0 && !multiplos, kMsgInformado, contas::kRelacionamento},
      {n > 100, kMsgNaoCadastrado, contas::kRelacionamento},
      {invalido, kMsgInvalido, contas::kRelacionamento},
      {!multiplos && !ComecaCom(c.m_szClassificacaoContabil, c.m_szClassificacaoRelContabil), kMsgContabil,
       contas::kContaContabil},
      {!multiplos && !ComecaCom(c.m_szClassificacaoGerencial, c.m_szClassificacaoRelGerencial), kMsgGerencial,
       contas::kContaGerencial},
      {c.m_PedeGerencial.GetIndcon() == 0, kMsgGerencialInformada, contas::kContaGerencial},
      {c.GetTexto(contas::kMascaraInversao).empty(), kMsgMascara, contas::kMascaraInversao},
  };
  for (const auto& v : verificacoes) {
    if (v.falha) {
      MostraAviso(v.mensagem, v.foco);
      return false;
    }
  }
  return true;
}

void CInversaoTabDlg::Completa() {
  const CRelGerencialDlg& c = *m_pContas;
  const CInversaoDlgTab2& d = *m_pDetalhes;
  _OR_FILTRO_GERENCIALPS& f = m_Filtro;
  f.iRelacionamento = c.m_iRelacionamento;
  f.MesInicioRelacionamento = c.m_iMesInicioRelacionamento;
  f.ContaContabil = c.m_iRelacionamento == 0 ? 0 : c.m_iContaContabil;
  f.ContaGerencial = c.m_iContaGerencial;
  f.Endentamento = 2;
  // MascaraCruzada takes the mask now on the Contas page, while cMascaraInvertida below takes the
  // one the level list was last built from.
  CopiaCampo(f.MascaraCruzada, sizeof f.MascaraCruzada, c.GetTexto(contas::kMascaraInversao));
  CopiaCampo(f.MascaraContabil, sizeof f.MascaraContabil, AteOBranco(c.GetTexto(contas::kMascaraContabil)));
  std::string gerencial = AteOBranco(c.GetTexto(contas::kMascaraGerencial));
  // The page shows managerial levels as letters and the record wants digits: 'A' is 65 and 65 - 16
  // is 49, '1', so A.BB.C becomes 1.22.3. Dots stay.
  for (char& ch : gerencial) {
    if (ch != '.') ch = static_cast<char>(ch - 16);
  }
  CopiaCampo(f.MascaraGerencial, sizeof f.MascaraGerencial, gerencial);
  CopiaCampo(f.ClassificacaoContabil, sizeof f.ClassificacaoContabil, c.m_szClassificacaoContabil);
  CopiaCampo(f.ClassificacaoGerencial, sizeof f.ClassificacaoGerencial, c.m_szClassificacaoGerencial);
  std::memcpy(f.ClaContabilComp, c.m_ClaContabilComp, sizeof f.ClaContabilComp);
  std::memcpy(f.ClaGerencialComp, c.m_ClaGerencialComp, sizeof f.ClaGerencialComp);
  f.TipoContabil = static_cast<BYTE>(c.m_cTipoContabil);
  f.TipoGerencial = static_cast<BYTE>(c.m_cTipoGerencial);
  f.TipoSaldoContabil = 'D';
  f.CaracGrupoContabil = 'D';
  f.RazaoInv = 1;
  f.SoUltimoNivel = 0;
  f.bSoUltimoNivel = d.GetCheck(detalhes::kUltimoNivel) ? 1 : 0;
  static const char kValores[] = "DCMS";
  static const char kSinais[] = "MPD";
  // A negative index means no button is chosen, and the field then keeps what it already held.
  // Index 2 of the value group gives 'M'.
  if (const int v = d.RadioValor(); v >= 0) f.cTipoValor = static_cast<BYTE>(kValores[v]);
  if (const int s = d.RadioSinal(); s >= 0) f.FormatoBalancete = static_cast<BYTE>(kSinais[s]);
  CopiaCampo(f.cMascaraInvertida, sizeof f.cMascaraInvertida, m_strMascaraInvertida);
  // Cleared first, so entries after the last level read as zero even if an earlier filter had more
  // levels.
  std::memset(f.tab_opcoes, 0, sizeof f.tab_opcoes);
  std::memset(f.tab_niveis, 0, sizeof f.tab_niveis);
  const CVQListCtrl& niveis = d.Lista();
  // The record holds 16 levels of at most 31 characters each.
  for (int i = 0; i < niveis.GetItemCount() && i < static_cast<int>(sizeof f.tab_opcoes); ++i) {
    const std::string marca = niveis.GetItemText(i, 1);
    if (marca.empty()) break;
    f.tab_opcoes[i] = static_cast<BYTE>(marca[0]);
    CopiaCampo(f.tab_niveis[i], sizeof f.tab_niveis[i], niveis.GetItemText(i, 0));
  }
  f.cTipoOrcamento = static_cast<BYTE>(c.m_iTipoOrcamento);
}

void CInversaoTabDlg::OnOK() {
  SetFocus(kIdOk);
  const CInversaoDlgTab2& d = *m_pDetalhes;
  m_Filtro.bNaoListarNaoOrcadas = d.GetCheck(detalhes::kNaoListarNaoOrcadas);
  m_Filtro.bNegritarContasTitulos = d.GetCheck(detalhes::kNegritarTitulos);
  m_Filtro.bConsiderarPrevisto = d.GetCheck(detalhes::kPrevistoComoRealizado);
  m_Filtro.bConsiderarAbertos = d.GetCheck(detalhes::kPrevistosEAbertos);
  m_Filtro.cNaoConsiderarSaldoAnterior = static_cast<BYTE>(d.GetCheck(detalhes::kNaoConsiderarSaldo));
  m_Filtro.bSomenteContasComValor = d.GetCheck(detalhes::kSomenteComValor);
  m_Filtro.bListarTotalPeriodo = static_cast<BYTE>(d.GetCheck(detalhes::kTotalPeriodo));
  m_Filtro.cNaoConsiderarNaoOrcadas = static_cast<BYTE>(d.GetCheck(detalhes::kSoOrcadasNoTotal));
  // Outside the horizontal report the field keeps the value it was loaded with.
  if (m_bHorizontal) m_Filtro.cListarDiferenca = static_cast<BYTE>(d.GetCheck(detalhes::kListarDiferenca));

  if (m_bMensalHorizontal) {
    // The year is cut at the end of the accounting period: from March 2014, OI + 11 is February
    // 2015, but a period ending in December 2014 gives that month. An end before OI leaves OF <
    // OI, which Verifica refuses.
    m_Filtro.iMesOrcFinal =
        std::min<WORD>(static_cast<WORD>(m_Filtro.iMesOrcInicial + 11), DMAcomoMA(m_Filtro.iPeriodoContabilFinal));
    m_Filtro.iMesInicial = m_Filtro.iMesOrcInicial;
    m_Filtro.iMesFinal = m_Filtro.iMesOrcFinal;
  }
  // A refusal leaves the dialog open with the option fields already copied; the next OK overwrites
  // them.
  if (!Verifica()) return;
  Completa();
  // Preferences are saved only for an accepted filter, and not at all without a profile.
  if (m_pPerfil) {
    m_pPerfil->WriteProfileInt(kSecaoRelGerencial, "TipoOrcamento", m_pContas->m_iTipoOrcamento);
    m_pPerfil->WriteProfileInt(kSecaoRelGerencial, "NegritarContas", d.GetCheck(detalhes::kNegritarTitulos));
    m_pPerfil->WriteProfileInt(kSecaoRelGerencial, "ConsiderarPrevisto", d.GetCheck(detalhes::kPrevistoComoRealizado));
    m_pPerfil->WriteProfileInt(kSecaoRelGerencial, "ConsiderarAbertos", d.GetCheck(detalhes::kPrevistosEAbertos));
    m_pPerfil->WriteProfileInt(kSecaoRelGerencial, "NaoConsiderarSaldo", d.GetCheck(detalhes::kNaoConsiderarSaldo));
    m_pPerfil->WriteProfileInt(kSecaoRelGerencial, "ContasComValor", m_Filtro.bSomenteContasComValor);
  }
  EndDialog(kIdOk);
}

BOOL CInversaoTabDlg::OnGenerateCfgFile(IGravadorExportacao& g) {
  g.SetModulo(kModuloOrcamento);
  g.SetEmpresa(m_pDoc->GetEmpresa());
  g.SetApelidoUsuario(ApelidoDoRegistro(m_RegUsuario));
  g.SetSenhaUsuario(SenhaDoRegistro(m_RegUsuario));
  g.SetModeloRelatorio(m_strModelo);
  g.SetRelatorio(m_strRelatorio);
  if (!m_pContas->GravaConfiguracao(g)) return 0;
  return m_pDetalhes->GravaConfiguracao(g) ? 1 : 0;
}
