/*
 * Runs the account page of the managerial report: it loads the last filter, validates a numbered
 * relationship and derives the classifications and level masks of its two accounts. Opening reads
 * the periods, relationships, plan parameters and stored filter in that order, then fills the
 * fields and replays their focus-loss handlers. Those handlers keep the tab dialog's filter and
 * the page's members in step with the text. The relationship table and the plan masks must be
 * loaded before a relationship is checked, because its masks are built from both. Saving and
 * restoring a configuration go through the same fields and handlers.
 */
#include "client/rel_gerencial_dlg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "client/dialogo_relatorio.h"
#include "client/orcamento_app.h"
#include "foundation/com/instancia_servidor.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "foundation/numbers/bcd.h"
#include "platform/bstr.h"
#include "platform/com/com.h"
#include "platform/text_encoding.h"
#include "server/veksrv.h"

using namespace contas;

namespace {

// The logic's texts are in code page 1252, while the accented literals here are UTF-8. Plain ASCII
// messages have the same bytes in both, so they need no conversion.
std::string T(const char* utf8) { return vq::platform::Cp1252FromUtf8(utf8); }

const std::string kMsgInformado = "Relacionamento deve ser informado.";
const std::string kMsgNaoCadastrado = T("Relacionamento não cadastrado.");
const std::string kMsgInvalido = T("Relacionamento inválido.");
const std::string kMsgDatasDiferentes = "Relacionamentos com datas diferentes.";
const std::string kChaveVisualizacaoInicial = T("VisualizaçãoInicial");
const std::string kChaveVisualizacaoFinal = T("VisualizaçãoFinal");

constexpr DWORD kContexto = CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;

// Gives the one-character name of a level: 9 is '9', 10 is 'Z', 11 is 'Y' and 15 is 'U'. Zero
// means no name exists, and NumeraNiveis then leaves the character alone.
char NivelComoCaractere(int nivel) {
  static const char kAcimaDeNove[] = "ZYXWVU";
  if (nivel >= 1 && nivel <= 9) return static_cast<char>('0' + nivel);
  if (nivel >= 10 && nivel <= 15) return kAcimaDeNove[nivel - 10];
  return 0;  // above 15: the character stays
}

}  // namespace

CRelGerencialDlg::CRelGerencialDlg() = default;

// Without a document there is nowhere to report to, so the failure is dropped silently.
void CRelGerencialDlg::Reporta(HRESULT hr, LONG lMensagem, LONG lComponente, int iLinha) {
  if (m_pDoc)
    m_pDoc->Erros().VUVudezUdod2(hr, lMensagem, lComponente, m_pDoc->GetEmpresa(), "RelGerencialDlg", iLinha,
                                 DataCompilacao());
}

// Extends the mask by one level below its last. For example, "9.9.99" keeps its characters and
// gains ".:", since ':' follows '9' in ASCII; NumeraNiveis then overwrites that placeholder with a
// level number. A mask with no digits gains nothing.
std::string CRelGerencialDlg::MascaraNivel(const std::string& mascara) {
  std::string forma;
  char ultimo = 0;
  for (char c : mascara) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      forma += c;
      ultimo = c;
    } else if (c == '.') {
      forma += c;
    }
  }
  if (ultimo) {
    forma += '.';
    forma += static_cast<char>(ultimo + 1);
  }
  return forma;
}

std::string CRelGerencialDlg::NumeraNiveis(const std::string& forma) {
  std::string numerada = forma;
  int nivel = 1;
  for (char& c : numerada) {
    if (c == '.') {
      ++nivel;
    } else if (c != ' ') {
      if (const char n = NivelComoCaractere(nivel)) c = n;
    }
  }
  return numerada;
}

// The first digit of the classification is the row index, so "3.01" uses row 3 and the table needs
// a row for each digit from 0 to 9. At most 27 of a row's 28 bytes are read, which bounds the read
// even when no terminator is found.
std::string CRelGerencialDlg::MascaraDoPlano(const char (*mascaras)[28], const char* szClassificacao) const {
  const unsigned char primeiro = static_cast<unsigned char>(szClassificacao[0]);
  // A classification that does not start with a digit (a blank one among them)
  // selects no mask.
  if (!std::isdigit(primeiro)) return "";
  const char* m = mascaras[primeiro - '0'];
  return NumeraNiveis(MascaraNivel(std::string(m, strnlen(m, 27))));
}

// Loads the relationship table and, for cash system type 1, the period days as well. If the server
// cannot be created, the table stays empty and the days keep the caller's values.
void CRelGerencialDlg::LeRelacionamentos(BSTR bsEmpresa, WORD* pDiaInicial, WORD* pDiaFinal) {
  m_pRelacionamentos = {};
  ServidorCom<IVQCN_Filial> r;
  HRESULT hr =
      CoCreateInstance(CLSID_VQCN_Filial, nullptr, kContexto, IID_IVQCN_Filial, r.Saida());
  if (FAILED(hr) || !r.p) {
    Reporta(FAILED(hr) ? hr : E_POINTER, kMsgGerCriaRelacionamentos, 7, __LINE__);
    return;
  }
  r.p->Inicializa(bsEmpresa, m_pDoc->m_iUsuario, m_pDoc->m_lNumeroSecao);
  // The array's own size is the limit passed to the server, so the table can be resized in the
  // header alone. Relationship n is stored at index n - 1.
  if ((hr = r.p->BuscaRelacionamentos(static_cast<LONG>(m_pRelacionamentos.size()), m_pRelacionamentos.data())) < 0) {
    Reporta(hr, kMsgGerRelacionamentos, 7, __LINE__);
    m_pRelacionamentos = {};  // a failed list is not used
  }
  if (m_pDoc->m_iTipoSistemaCaixa == 1) {
    _PARAMETROS_FILIALPS periodo{};
    if ((hr = r.p->LeParametros(&periodo)) != S_OK) Reporta(hr, kMsgGerPeriodoCaixa, 7, __LINE__);
    *pDiaInicial = periodo.iDiaInicial;
    *pDiaFinal = periodo.iDiaFinal;
  }
}

// Fetches the chart masks that MascaraDoPlano picks from. A failed initialisation is reported, but
// the read is still tried.
void CRelGerencialDlg::LeParametrosPlano() {
  ServidorCom<IVQZB_Plano> plano;
  HRESULT hr =
      CoCreateInstance(CLSID_VQZB_Plano, nullptr, kContexto, IID_IVQZB_Plano, plano.Saida());
  if (FAILED(hr) || !plano.p) {
    Reporta(FAILED(hr) ? hr : E_POINTER, kMsgGerCriaPlano, 7, __LINE__);
    return;
  }
  _SESSAO_PLANOPS sessao{};
  CopiaCampo(sessao.szEmpresa, sizeof sessao.szEmpresa, m_pDoc->GetEmpresa());
  sessao.iUsuario = m_pDoc->m_iUsuario;
  sessao.lNumeroSecao = m_pDoc->m_lNumeroSecao;
  sessao.cPlano = 'C';
  if ((hr = plano.p->Inicializa(sessao)) < 0) Reporta(hr, kMsgGerPlanoInicializa, 7, __LINE__);
  if ((hr = plano.p->LeParametros(&m_pParametrosPlano)) < 0) Reporta(hr, kMsgGerPlanoParametros, 7, __LINE__);
}

// Reads the stored filter straight into the tab dialog's structure. When there is none, or the
// report object cannot be created, both month ranges get defaults from the period.
void CRelGerencialDlg::LeUltimoFiltro(BSTR bsEmpresa, WORD iDiaInicial, WORD iDiaFinal) {
  _OR_FILTRO_GERENCIALPS& f = m_pTab->Filtro();
  IVQOR_Relatorio* pRelatorio = nullptr;
  HRESULT hr = InstanciaServidor(CLSID_VQOR_Relatorio, nullptr, kContextoServidores, IID_IVQOR_Relatorio,
                                 reinterpret_cast<void**>(&pRelatorio), 3);
  // Starts as a failure so that an object that could not be created takes the same default path as
  // a read that did not return S_OK.
  HRESULT lido = E_FAIL;
  if (FAILED(hr) || !pRelatorio) {
    Reporta(FAILED(hr) ? hr : E_POINTER, kMsgGerCriaRelatorio, 701, __LINE__);
  } else {
    if ((hr = pRelatorio->Inicializa(bsEmpresa, m_pDoc->m_iUsuario, m_pDoc->m_lNumeroSecao)) < 0)
      Reporta(hr, kMsgGerRelatorioInicializa, 701, __LINE__);
    lido = pRelatorio->LeFiltroGerencial(bsEmpresa, &f);
    pRelatorio->Release();
  }
  if (lido != S_OK) {
    f.iMesOrcInicial = DMAcomoMA(iDiaInicial);
    // Adding 11 gives a span of twelve months counting both ends, cut at the end of the period.
    // With a first month of 100, a period ending at 120 gives 111 and one ending at 105 gives 105.
    f.iMesOrcFinal = std::min<WORD>(static_cast<WORD>(f.iMesOrcInicial + 11), DMAcomoMA(iDiaFinal));
    f.iMesInicial = f.iMesOrcInicial;
    f.iMesFinal = f.iMesOrcFinal;
  }
}

// The steps depend on one another: the period days feed the default filter, the pickers must be
// initialised before they are given accounts, and the relationship check at the end needs the
// table and masks read earlier. Failures are reported and the opening continues.
BOOL CRelGerencialDlg::OnInitDialog() {
  const std::string empresa = m_pDoc->GetEmpresa();
  vq::platform::UniqueBstr bsEmpresa(vq::platform::BstrFromCp1252(empresa));
  WORD iDiaInicial = 0, iDiaFinal = 0;
  // System type 0 takes its period from here; type 1 takes it from LeRelacionamentos further down.
  // Otherwise the days stay 0.
  if (m_pDoc->m_iTipoSistemaCaixa == 0)
    LePeriodoContabil(*m_pDoc, bsEmpresa.get(),
                      {kMsgGerCriaParametros, kMsgGerParametrosInicializa, kMsgGerParametrosPrepara,
                       kMsgGerParametrosDiaInicial, kMsgGerParametrosDiaFinal},
                      [this](HRESULT hr, LONG m, LONG c, int l) { Reporta(hr, m, c, l); }, &iDiaInicial, &iDiaFinal);

  for (auto [pede, letra] : {std::pair{&m_PedeContabil, 'C'}, std::pair{&m_PedeGerencial, 'G'}}) {
    pede->Inicializa(empresa, m_pDoc->m_iUsuario, m_pDoc->m_lNumeroSecao, letra);
    if (IVQZB_Plano* plano = pede->GetPlano()) plano->Prepara(0, 0);
    pede->CriaServidor();
    pede->SetTipoConta("TAS");
  }
  LeRelacionamentos(bsEmpresa.get(), &iDiaInicial, &iDiaFinal);
  LeParametrosPlano();
  LeUltimoFiltro(bsEmpresa.get(), iDiaInicial, iDiaFinal);

  _OR_FILTRO_GERENCIALPS& f = m_pTab->Filtro();
  // Set after the stored filter has been read into the same structure, so the current period
  // replaces whatever was saved.
  f.iPeriodoContabilInicial = iDiaInicial;
  f.iPeriodoContabilFinal = iDiaFinal;
  SetTexto(kOrcamentoInicial, TextoMes(f.iMesOrcInicial));
  SetTexto(kOrcamentoFinal, TextoMes(f.iMesOrcFinal));
  SetTexto(kVisualizacaoInicial, TextoMes(f.iMesInicial));
  SetTexto(kVisualizacaoFinal, TextoMes(f.iMesFinal));
  SetTexto(kRelacionamento, std::to_string(f.iRelacionamento));
  // The picker turns the stored account number into text, and the focus-loss handler then resolves
  // that text into name, classification and type.
  m_PedeContabil.SetText(f.ContaContabil);
  SetTexto(kContaContabil, m_PedeContabil.GetTexto());
  OnKillfocusContaContabil();
  m_PedeGerencial.SetText(f.ContaGerencial);
  SetTexto(kContaGerencial, m_PedeGerencial.GetTexto());
  OnKillfocusContaGerencial();
  const char* cruzada = reinterpret_cast<const char*>(f.MascaraCruzada);
  // The length is capped so that the read ends even if the field holds no terminator within the
  // limit.
  SetTexto(kMascaraInversao, std::string(cruzada, strnlen(cruzada, kMaximoMascaraInversao)));

  if (m_bBloqueiaPeriodo) {
    for (int id : {kVisualizacaoInicial, kVisualizacaoFinal, kOrcamentoFinal}) Habilita(id, false);
  }

  // The kind is also the position in kGrupoTipo: 0 is accounting accrual, 1 is cash and 2 is
  // financial accrual. The group order and the handlers' numbers must stay in step.
  m_iTipoOrcamento =
      EscolheTipoOrcamento(*this, *m_pDoc, m_pPerfil, kSecaoRelGerencial, kCompetenciaContabil, kCaixa);
  SetRadio(kGrupoTipo, m_iTipoOrcamento);
  // Zero would be refused as missing by the check below, so the first relationship is offered
  // instead. On a first opening the remembered number is 0, so a valid relationship is loaded here
  // and replaces the accounts filled in above.
  if (f.iRelacionamento == 0) SetTexto(kRelacionamento, "1");
  OnKillfocusRelacionamento();
  Avisa();
  return TRUE;
}

void CRelGerencialDlg::OnKillfocusVisualizacaoInicial() {
  m_pTab->Filtro().iMesInicial = MesDoTexto(GetTexto(kVisualizacaoInicial));
}
void CRelGerencialDlg::OnKillfocusVisualizacaoFinal() {
  m_pTab->Filtro().iMesFinal = MesDoTexto(GetTexto(kVisualizacaoFinal));
}
void CRelGerencialDlg::OnKillfocusOrcamentoInicial() {
  m_pTab->Filtro().iMesOrcInicial = MesDoTexto(GetTexto(kOrcamentoInicial));
}
void CRelGerencialDlg::OnKillfocusOrcamentoFinal() {
  m_pTab->Filtro().iMesOrcFinal = MesDoTexto(GetTexto(kOrcamentoFinal));
}

// Validates the number and loads the relationship when it has changed. Blank or non-numeric text
// reads as 0 and counts as missing; a number past the table is not registered; an entry without an
// accounting account is invalid. Moving to the cancel button skips the check, so the user can
// leave with a bad number.
void CRelGerencialDlg::OnKillfocusRelacionamento(const std::string& textoNovoFoco) {
  if (textoNovoFoco == "Cancelar") return;
  // The number is checked before it is narrowed: 65537 must not read as 1.
  const long n = std::strtol(GetTexto(kRelacionamento).c_str(), nullptr, 10);
  // Out-of-range input becomes 0xFFFF, which is larger than the 100-entry table and so fails the
  // next test as not registered.
  m_iRelacionamento = static_cast<WORD>(n < 0 || n > 0xFFFF ? 0xFFFF : n);
  if (m_iRelacionamento == 0) return AvisoValidacao(kMsgInformado, kRelacionamento);
  if (m_iRelacionamento > m_pRelacionamentos.size()) return AvisoValidacao(kMsgNaoCadastrado, kRelacionamento);
  if (m_pRelacionamentos[m_iRelacionamento - 1u].iContaContabil == 0)
    return AvisoValidacao(kMsgInvalido, kRelacionamento);
  // Leaving the field with the same number does not reload it, so accounts changed by hand
  // afterwards are kept.
  if (m_iRelacionamento != m_iUltimoRelacionamento) {
    CarregaRelacionamento(m_iRelacionamento);
    m_iUltimoRelacionamento = m_iRelacionamento;
  }
  Avisa();
}

// Copies a relationship into the page: start month, both accounts, their names, classifications,
// packed forms, masks and types. Numbers outside the table are ignored, and an entry with no
// accounting account blanks the field.
void CRelGerencialDlg::CarregaRelacionamento(WORD n) {
  if (n < 1 || n > m_pRelacionamentos.size()) return;
  const _RELACIONAMENTOPS& e = m_pRelacionamentos[n - 1u];
  if (e.iContaContabil == 0) {
    SetTexto(kRelacionamento, "");
    return;
  }
  m_iMesInicioRelacionamento = DMAcomoMA(e.iDiaInicio);
  m_PedeContabil.SetText(e.iContaContabil);
  m_PedeGerencial.SetText(e.iContaGerencial);
  SetTexto(kContaContabil, m_PedeContabil.GetTexto());
  SetTexto(kContaGerencial, m_PedeGerencial.GetTexto());
  m_iContaContabil = e.iContaContabil;
  m_iContaGerencial = e.iContaGerencial;

  CopiaCampo(m_szClassificacaoContabil, sizeof m_szClassificacaoContabil, m_PedeContabil.GetClassificacao());
  // This second copy keeps the relationship's own classification. LeConta later rewrites the first
  // one when the user changes the account, but not this one.
  CopiaCampo(m_szClassificacaoRelContabil, sizeof m_szClassificacaoRelContabil, m_PedeContabil.GetClassificacao());
  SetTexto(kNomeContabil, m_PedeContabil.GetClassificacao() + "   " + m_PedeContabil.GetNome());
  CopiaCampo(m_szClassificacaoGerencial, sizeof m_szClassificacaoGerencial, m_PedeGerencial.GetClassificacao());
  CopiaCampo(m_szClassificacaoRelGerencial, sizeof m_szClassificacaoRelGerencial, m_PedeGerencial.GetClassificacao());
  SetTexto(kNomeGerencial, m_PedeGerencial.GetClassificacao() + "   " + m_PedeGerencial.GetNome());
  // The packed forms follow the classifications they stand for.
  CompactaBCD(m_szClassificacaoContabil, m_ClaContabilComp, 14);
  CompactaBCD(m_szClassificacaoGerencial, m_ClaGerencialComp, 14);

  // The classification copied above selects the mask row, so this must come after it.
  SetTexto(kMascaraContabil, MascaraDoPlano(m_pParametrosPlano.szMascaraContabil, m_szClassificacaoContabil));
  std::string gerencial = MascaraDoPlano(m_pParametrosPlano.szMascaraGerencial, m_szClassificacaoGerencial);
  // Shifts the managerial levels from digits to letters, '1' to 'A' and '9' to 'I', so that "1.22"
  // becomes "A.BB". The inversion mask can then mix levels of both charts and still tell them
  // apart.
  for (char& c : gerencial) {
    if (c != '.' && c != ' ') c = static_cast<char>(c + 16);
  }
  SetTexto(kMascaraGerencial, gerencial);
  m_cTipoContabil = m_PedeContabil.GetTipo() == "T" ? 'T' : 'A';
  m_cTipoGerencial = m_PedeGerencial.GetTipo() == "T" ? 'T' : 'A';
}

// Shared by both account fields: resolves the typed text and writes the result back to the field,
// the name label and the page's members. The classification buffer must hold 32 bytes and the
// packed one 14. An account with no classification clears the name label.
void CRelGerencialDlg::LeConta(CPedeContaEx& pede, int idConta, int idNome, char* szClassificacao, BYTE* comp,
                               char* cTipo, ULONG* pConta) {
  pede.SetTexto(GetTexto(idConta));
  pede.Resolve();
  SetTexto(idConta, pede.GetTexto());
  const std::string classificacao = pede.GetClassificacao();
  CopiaCampo(szClassificacao, 32, classificacao);
  SetTexto(idNome, classificacao.empty() ? "" : classificacao + "   " + pede.GetNome());
  *pConta = pede.GetIndcon();
  *cTipo = pede.GetTipo() == "T" ? 'T' : 'A';
  // Packs from the buffer just filled, so the text and packed forms describe the same account.
  CompactaBCD(szClassificacao, comp, 14);
  Avisa();
}

void CRelGerencialDlg::OnKillfocusContaContabil() {
  LeConta(m_PedeContabil, kContaContabil, kNomeContabil, m_szClassificacaoContabil, m_ClaContabilComp,
          &m_cTipoContabil, &m_iContaContabil);
}

void CRelGerencialDlg::OnKillfocusContaGerencial() {
  LeConta(m_PedeGerencial, kContaGerencial, kNomeGerencial, m_szClassificacaoGerencial, m_ClaGerencialComp,
          &m_cTipoGerencial, &m_iContaGerencial);
}

// Rebuilds the typed inversion mask from the level characters in the order they first appear, each
// repeated to its width in the source mask. With "1.2.33" and "A.BB", typing "3b1" gives
// "33.BB.1". Repeats, dots and spaces are skipped, so running it again on that result changes
// nothing.
void CRelGerencialDlg::AtualizaMascaraInversao() {
  std::string digitada = GetTexto(kMascaraInversao);
  for (char& c : digitada) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string contabil = GetTexto(kMascaraContabil);
  const std::string gerencial = GetTexto(kMascaraGerencial);
  std::string vistos, resultado;
  for (char c : digitada) {
    if (c == '.' || c == ' ' || vistos.find(c) != std::string::npos) continue;
    vistos += c;
    // Digits and 'U' to 'Z' are the accounting level names made by NivelComoCaractere; other
    // characters are looked up in the managerial mask.
    const bool doContabil = std::isdigit(static_cast<unsigned char>(c)) || (c >= 'U' && c <= 'Z');
    const std::string& origem = doContabil ? contabil : gerencial;
    if (vistos.size() > 1) resultado += '.';
    resultado += std::string(static_cast<std::size_t>(std::count(origem.begin(), origem.end(), c)), c);
  }
  // The filter keeps at most its field's length.
  if (resultado.size() > kMaximoMascaraInversao) resultado.resize(kMaximoMascaraInversao);
  SetTexto(kMascaraInversao, resultado);
  Avisa();
}

// Lets the user mark several relationships and stores their accounting accounts in the filter. One
// mark behaves as a single relationship, while more than one blanks and locks the single fields.
// The lists are cleared before the dialog opens, so a cancelled dialog leaves them empty.
void CRelGerencialDlg::OnMultiplos() {
  _OR_FILTRO_GERENCIALPS& f = m_pTab->Filtro();
  // Both lists are cleared: none of an earlier choice stays behind.
  std::memset(f.ContaContabilMultiplo, 0, sizeof f.ContaContabilMultiplo);
  f.ContaContabilMultiplo2 = 0;
  MultiploRelacionamento dlg;
  dlg.m_strEmpresa = m_pDoc->GetEmpresa();
  dlg.m_iUsuario = m_pDoc->m_iUsuario;
  dlg.m_lNumeroSecao = m_pDoc->m_lNumeroSecao;
  if (!m_mostraMultiplos || !m_mostraMultiplos(dlg)) return;
  // An earlier multiple choice may have locked these fields, so they are released before the new
  // count is known.
  Habilita(kContaContabil, true);
  Habilita(kRelacionamento, true);
  // Capacity is the array's elements plus the one separate field.
  constexpr std::size_t kCabem = sizeof f.ContaContabilMultiplo / sizeof f.ContaContabilMultiplo[0] + 1;
  std::size_t marcados = 0;
  int unico = 0;
  WORD inicio = 0;
  bool diferentes = false;
  for (int n = 1; n <= multiplos::kQuantidade; ++n) {
    const RELACIONAMENTO_MULTIPLO& r = dlg.m_Relacionamentos[static_cast<std::size_t>(n - 1)];
    if (!r.bConsiderar) continue;
    // At most the relationships the filter holds: ten, and an eleventh apart.
    if (marcados < kCabem - 1)
      f.ContaContabilMultiplo[marcados] = r.iContaContabil;
    else if (marcados == kCabem - 1)
      f.ContaContabilMultiplo2 = r.iContaContabil;
    // Uses the same index as the dialog's list, so multiplos::kQuantidade must not exceed the size
    // of the relationship table.
    const WORD dia = m_pRelacionamentos[static_cast<std::size_t>(n - 1)].iDiaInicio;
    if (marcados == 0) {
      inicio = dia;
    } else {
      diferentes = diferentes || dia != inicio;
      // Keeps the earliest start day among the marked relationships; its month becomes the page's
      // start month.
      inicio = std::min(inicio, dia);
    }
    ++marcados;
    unico = n;
  }
  // The remembered relationship is not updated here, so when the number differs from it, the next
  // focus loss on the field loads the full entry.
  if (marcados == 1) {
    SetTexto(kRelacionamento, std::to_string(unico));
    m_iRelacionamento = static_cast<WORD>(unico);
    m_PedeContabil.SetText(dlg.m_Relacionamentos[static_cast<std::size_t>(unico - 1)].iContaContabil);
    SetTexto(kContaContabil, m_PedeContabil.GetTexto());
  } else if (marcados > 1) {
    SetTexto(kRelacionamento, "");
    // Zero records that no single relationship is in force while several are chosen.
    m_iRelacionamento = 0;
    m_PedeContabil.SetPosicao(0);
    SetTexto(kContaContabil, "");
    Habilita(kContaContabil, false);
    Habilita(kRelacionamento, false);
  }
  m_iMesInicioRelacionamento = marcados ? DMAcomoMA(inicio) : 0;
  // Different start dates are just a warning; the choice stands.
  if (diferentes) MessageBox(kMsgDatasDiferentes, kTituloAplicacao, MB_OK | MB_ICONEXCLAMATION);
  Avisa();
}

// The three kind handlers set which forecast options on the details page are available, and an
// option is unchecked whenever it is disabled. This kind allows neither of them.
void CRelGerencialDlg::OnTipoCompetenciaContabil() {
  m_iTipoOrcamento = 0;
  CInversaoDlgTab2& d = m_pTab->Detalhes();
  d.Habilita(detalhes::kPrevistoComoRealizado, false);
  d.SetCheck(detalhes::kPrevistoComoRealizado, 0);
  d.Habilita(detalhes::kPrevistosEAbertos, false);
  d.SetCheck(detalhes::kPrevistosEAbertos, 0);
  Avisa();
}

// Treating forecasts as realised is offered here unless the report is the accumulated horizontal
// one.
void CRelGerencialDlg::OnTipoCompetenciaFinanceiro() {
  m_iTipoOrcamento = 2;
  CInversaoDlgTab2& d = m_pTab->Detalhes();
  const bool horizontal = m_pTab->Horizontal();
  d.Habilita(detalhes::kPrevistoComoRealizado, !horizontal);
  if (horizontal) d.SetCheck(detalhes::kPrevistoComoRealizado, 0);
  d.Habilita(detalhes::kPrevistosEAbertos, false);
  d.SetCheck(detalhes::kPrevistosEAbertos, 0);
  Avisa();
}

// The mirror case: forecast and open values are offered just for the accumulated horizontal
// report.
void CRelGerencialDlg::OnTipoCaixa() {
  m_iTipoOrcamento = 1;
  CInversaoDlgTab2& d = m_pTab->Detalhes();
  d.Habilita(detalhes::kPrevistoComoRealizado, false);
  d.SetCheck(detalhes::kPrevistoComoRealizado, 0);
  const bool horizontal = m_pTab->Horizontal();
  d.Habilita(detalhes::kPrevistosEAbertos, horizontal);
  if (!horizontal) d.SetCheck(detalhes::kPrevistosEAbertos, 0);
  Avisa();
}

// Selects the radio button and then runs the matching handler, because the options on the details
// page depend on the kind. A kind outside 0 to 2 runs none.
void CRelGerencialDlg::AplicaTipo() {
  SetRadio(kGrupoTipo, m_iTipoOrcamento);
  switch (m_iTipoOrcamento) {
    case 0: OnTipoCompetenciaContabil(); break;
    case 1: OnTipoCaixa(); break;
    case 2: OnTipoCompetenciaFinanceiro(); break;
    default: break;
  }
}

BOOL CRelGerencialDlg::OnHelpInfo(const HELPINFO* pHelpInfo) { return CInversaoDlgTab2::OnHelpInfo(pHelpInfo); }

void CRelGerencialDlg::OnOK() {
  // With this setting on, Enter pressed in another field must not confirm the dialog, so OK counts
  // only when its button has the focus.
  if (m_pDoc->m_bTestarEnter && GetFocus() != kIdOk) return;
  m_pTab->OnOK();
}

void CRelGerencialDlg::OnCancel() { m_pTab->OnCancel(); }

// Writes the page's state under keys that LeConfiguracao reads back, so the names and value types
// must match on both sides. Accounts are saved as picker positions rather than as their text.
bool CRelGerencialDlg::GravaConfiguracao(IGravadorExportacao& g) {
  g.SetValue_INT("TipoRelatorio", GetRadio(kGrupoTipo));
  g.SetValue_MA("OrcamentoInicial", MesDoTexto(GetTexto(kOrcamentoInicial)));
  g.SetValue_MA("OrcamentoFinal", MesDoTexto(GetTexto(kOrcamentoFinal)));
  g.SetValue_MA(kChaveVisualizacaoInicial, MesDoTexto(GetTexto(kVisualizacaoInicial)));
  g.SetValue_MA(kChaveVisualizacaoFinal, MesDoTexto(GetTexto(kVisualizacaoFinal)));
  g.SetValue_STRING("Relacionamento", GetTexto(kRelacionamento));
  g.SetValue_UINT("Contabil", m_PedeContabil.GetPosicao());
  g.SetValue_UINT("Gerencial", m_PedeGerencial.GetPosicao());
  g.SetValue_STRING("Mascara", GetTexto(kMascaraInversao));
  return true;
}

// Restores the fields and replays their handlers. The relationship comes before the accounts
// because loading it overwrites both; the saved accounts then take precedence. Missing keys leave
// the current values in place.
bool CRelGerencialDlg::LeConfiguracao(const ILeitorExportacao& leitor) {
  int tipo = 0;
  if (leitor.GetValue_INT("TipoRelatorio", tipo) && tipo >= 0 && tipo <= 2) {
    m_iTipoOrcamento = tipo;
    AplicaTipo();
  }
  // The handler runs even when the key is absent, so the filter still ends up equal to the month
  // shown in the field.
  auto mes = [&](const std::string& chave, int id, void (CRelGerencialDlg::*handler)()) {
    WORD valor = 0;
    if (leitor.GetValue_MA(chave, valor)) SetTexto(id, TextoDaData(valor));
    (this->*handler)();
  };
  mes("OrcamentoInicial", kOrcamentoInicial, &CRelGerencialDlg::OnKillfocusOrcamentoInicial);
  mes("OrcamentoFinal", kOrcamentoFinal, &CRelGerencialDlg::OnKillfocusOrcamentoFinal);
  mes(kChaveVisualizacaoInicial, kVisualizacaoInicial, &CRelGerencialDlg::OnKillfocusVisualizacaoInicial);
  mes(kChaveVisualizacaoFinal, kVisualizacaoFinal, &CRelGerencialDlg::OnKillfocusVisualizacaoFinal);
  std::string texto;
  if (leitor.GetValue_STRING("Relacionamento", texto)) {
    SetTexto(kRelacionamento, texto);
    OnKillfocusRelacionamento();
  }
  unsigned posicao = 0;
  // Position 0 stands for no account, so it does not replace the one loaded with the relationship.
  if (leitor.GetValue_UINT("Contabil", posicao) && posicao != 0) {
    m_PedeContabil.SetPosicao(posicao);
    SetTexto(kContaContabil, m_PedeContabil.GetTexto());
    OnKillfocusContaContabil();
  }
  // Cleared so that the accounting position read above cannot be taken for the managerial one.
  posicao = 0;
  if (leitor.GetValue_UINT("Gerencial", posicao) && posicao != 0) {
    m_PedeGerencial.SetPosicao(posicao);
    SetTexto(kContaGerencial, m_PedeGerencial.GetTexto());
    OnKillfocusContaGerencial();
  }
  if (leitor.GetValue_STRING("Mascara", texto)) SetTexto(kMascaraInversao, texto);
  // Done last because the group widths come from the two chart masks, which restoring the
  // relationship may have changed.
  AtualizaMascaraInversao();
  return true;
}
