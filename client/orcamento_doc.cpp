/*
 * Holds the state of the one open company and moves it between open and closed. Opening picks a
 * name and user, gets the session from the company library, reads the rights, then reads the
 * master record through VEKSRV; only after all that is m_bEmpresaAberta set. A failure on the way
 * goes through FalhaAbertura, which clears the name again, so an empty m_szEmpresa means that no
 * company is chosen. The menu's rules and handlers depend on these fields and pass the remaining
 * work to the two command objects.
 */
#include "client/orcamento_doc.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "client/comandos_relatorio.h"
#include "client/comandos_orcamento.h"
#include "client/orcamento_app.h"
#include "family/family_results.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "platform/text_encoding.h"

namespace {

constexpr const char* kFonte = "OrcamentoDoc";

// Why the company could not be opened, as the user reads it (Windows-1252).
std::string MotivoFalhaAbertura(COrcamentoDoc::EtapaAbertura etapa, HRESULT hr) {
  using Etapa = COrcamentoDoc::EtapaAbertura;
  // The stage is looked at first because one code can need different words:
  // RPC_S_SERVER_UNAVAILABLE_HR means the server is not available at creation, but that it stopped
  // answering once the budget is being opened.
  switch (etapa) {
    case Etapa::Empresa:
      if (hr == vq::family::kEmpresaNaoCadastrada) return "a empresa n\xE3o est\xE1 cadastrada";
      if (hr == vq::family::kDadosInvalidos) return "os dados da empresa n\xE3o puderam ser lidos";
      if (hr == E_ACCESSDENIED) return "o acesso do usu\xE1rio \xE0 empresa foi negado";
      if (hr == E_INVALIDARG) return "o nome da empresa n\xE3o \xE9 v\xE1lido";
      return "a biblioteca de empresas recusou a abertura";
    case Etapa::Servidor:
      if (hr == REGDB_E_CLASSNOTREG) return "o servidor de or\xE7" "amentos VEKSRV n\xE3o est\xE1 registrado";
      if (hr == CO_E_SERVER_EXEC_FAILURE) return "o servidor de or\xE7" "amentos VEKSRV n\xE3o p\xF4" "de ser iniciado";
      if (hr == RPC_S_SERVER_UNAVAILABLE_HR) return "o servidor de or\xE7" "amentos VEKSRV n\xE3o est\xE1 dispon\xEDvel";
      return "o servidor de or\xE7" "amentos VEKSRV n\xE3o p\xF4" "de ser criado";
    // For example 0x80043E80 has the low part 16000 and is shown as "erro 16000"; 0x80044650 has
    // 18000, just outside the range, and gets the general text.
    case Etapa::Orcamento:
      // The record-file library's codes travel as 0x8004 and the code.
      if ((static_cast<DWORD>(hr) & 0xFFFF0000u) == 0x80040000u && HRESULT_CODE(hr) >= 16000 &&
          HRESULT_CODE(hr) < 18000)
        return "os arquivos de or\xE7" "amento da empresa n\xE3o puderam ser lidos (erro " +
               std::to_string(HRESULT_CODE(hr)) + ")";
      if (hr == RPC_E_DISCONNECTED || hr == RPC_S_SERVER_UNAVAILABLE_HR)
        return "o servidor de or\xE7" "amentos VEKSRV deixou de responder";
      return "o servidor de or\xE7" "amentos VEKSRV n\xE3o abriu o or\xE7" "amento da empresa";
  }
  return "";
}

// Reads the byte as signed, so 0xFF gives -1, not 255. A position past the end gives 0, which lets
// a short list count as "system not present".
INT ByteComSinal(const std::vector<BYTE>& bytes, std::size_t i) {
  return i < bytes.size() ? static_cast<INT>(static_cast<signed char>(bytes[i])) : 0;
}

}  // namespace

COrcamentoDoc::COrcamentoDoc(COrcamentoApp& app, IServicosCliente& servicos) : m_app(app), m_servicos(servicos) {}

COrcamentoDoc::~COrcamentoDoc() {
  m_bstrRazaoSocial.reset();
  m_bEmpresaAberta = 0;
}

void COrcamentoDoc::Reporta(HRESULT hr, LONG lMensagem, LONG lComponente, int iLinha) {
  m_servicos.Erros().VUVudezUdod2(hr, lMensagem, lComponente, m_szEmpresa, kFonte, iLinha, DataCompilacao());
}

// Keeps at most 23 characters; the cleared buffer supplies the final zero. The source must not be
// m_szEmpresa itself, since it is wiped before the copy.
void COrcamentoDoc::SetEmpresa(const char* pszEmpresa) {
  std::memset(m_szEmpresa, 0, sizeof m_szEmpresa);
  std::strncpy(m_szEmpresa, pszEmpresa, sizeof m_szEmpresa - 1);
}

std::string COrcamentoDoc::RazaoSocial() const { return vq::platform::Cp1252FromBstr(m_bstrRazaoSocial.get()); }

// OnArquivoAbrirEmpresa returns nothing, so success is read from the name: a failed opening clears
// it, and a picker cancelled at start-up leaves it empty.
BOOL COrcamentoDoc::OnNewDocument() {
  OnArquivoAbrirEmpresa();
  return m_szEmpresa[0] != '\0' ? TRUE : FALSE;
}

// The company comes from the command line when one was given there, otherwise from the picker.
// Cancelling the picker returns before the session is released, so a company already open stays as
// it was.
void COrcamentoDoc::OnArquivoAbrirEmpresa() {
  if (m_app.m_bEmpresaParametro) {
    SetEmpresa(m_app.m_szEmpresa);
    m_iUsuario = static_cast<WORD>(m_app.m_iUsuario);
    m_lNumeroSecao = m_app.m_lNumeroSecao;
  } else {
    char szAnterior[24];
    std::memcpy(szAnterior, m_szEmpresa, sizeof szAnterior);
    const WORD iUsuarioAnterior = m_iUsuario;
    char szEscolhida[24] = {};
    WORD iUsuarioEscolhido = 0;
    if (!m_servicos.Empresas().GetEmpresa("OR", szEscolhida, &iUsuarioEscolhido, false)) {
      std::memcpy(m_szEmpresa, szAnterior, sizeof m_szEmpresa);
      m_iUsuario = iUsuarioAnterior;
      return;
    }
    // Must come before SetEmpresa: LiberaSecao addresses the session server with m_szEmpresa,
    // which still has to name the old company.
    if (szAnterior[0] != '\0') LiberaSecao();
    szEscolhida[sizeof szEscolhida - 1] = '\0';
    SetEmpresa(szEscolhida);
    m_iUsuario = iUsuarioEscolhido;
  }

  if (!AbreEmpresa()) return;  // the user was told why; no company is open
  // Read only now because the connection needs the session number that AbreEmpresa has just
  // stored.
  std::string nome = LeUsuario(m_RegUsuario, 190);

  if (m_pVisao && m_pVisao->FormularioExiste() && !m_pVisao->FormularioHabilitado()) {
    m_pVisao->HabilitaFormulario(m_bSupervisor && m_bHabilitaFormulario);
    m_pVisao->SetUsuarioEmpresa(nome, m_szEmpresa);
  }
}

// A creation that succeeds but yields no interface is treated as a failure too and reported as
// E_POINTER, so nothing is called through a missing interface.
std::string COrcamentoDoc::LeUsuario(REGISTRO_USUARIO& registro, int iLinha) {
  auto conexao = m_servicos.NovaConexaoUsuario();
  conexao->Inicializa(m_szEmpresa, m_iUsuario, m_lNumeroSecao);
  HRESULT hr = conexao->CriaServidor();
  if (FAILED(hr) || !conexao->TemInterface()) {
    Reporta(FAILED(hr) ? hr : E_POINTER, kMsgCriaServidorUsuario, 0, iLinha);
    return "";
  }
  std::string nome;
  conexao->Le(m_iUsuario, registro, nome);
  return nome;
}

std::string COrcamentoDoc::LeNomeUsuario() {
  // A scratch record, so that asking for the name leaves m_RegUsuario untouched.
  REGISTRO_USUARIO registro{};
  return LeUsuario(registro, 205);
}

// Fills m_lDireitos in the order of kTabelaDireitos, the same index GetDireito uses, so the table
// and the DireitoUsuario values have to stay aligned.
void COrcamentoDoc::LeDireitos() {
  auto conexao = m_servicos.NovaConexaoUsuario();
  conexao->Inicializa(m_szEmpresa, m_iUsuario, m_lNumeroSecao);
  // The rights are asked through the user interface; when the connection does not
  // have it yet, the server is created first.
  HRESULT hr = S_OK;
  if (!conexao->TemInterface()) hr = conexao->CriaServidor();
  if (FAILED(hr) || !conexao->TemInterface()) {
    Reporta(FAILED(hr) ? hr : E_POINTER, kMsgCriaServidorUsuario, 0, 250);
    // Without the server every right is denied, rather than keeping those of a company opened
    // earlier.
    m_lDireitos.fill(0);
    return;
  }
  for (std::size_t i = 0; i < kTabelaDireitos.size(); ++i) {
    // Starts at 0 for each option, so a query that writes nothing counts as no right.
    LONG lDireito = 0;
    conexao->ConsultaDireito(m_iUsuario, kTabelaDireitos[i].sistema, kTabelaDireitos[i].opcao, &lDireito);
    m_lDireitos[i] = lDireito;
  }
}

// Works in the three stages of EtapaAbertura: company library, creation of VEKSRV's maintenance
// object, reading of the budget. Each stage returns through FalhaAbertura with its own stage,
// which selects the message and decides whether a session has to be given back.
bool COrcamentoDoc::AbreEmpresa() {
  PARAMETRO_INICIALIZACAO parametros;
  parametros.empresa = m_szEmpresa;
  parametros.lNumeroSecao = m_lNumeroSecao;
  parametros.iUsuario = m_iUsuario;
  DADOS_INICIALIZACAO dados = m_servicos.Empresas().BuscaDados(parametros, 0, 1, 0);
  if (FAILED(dados.hrResultado)) return FalhaAbertura(EtapaAbertura::Empresa, dados.hrResultado);

  // Stored at once: LeDireitos and the maintenance object need it, and a failure in a later stage
  // releases the session by this number.
  m_lNumeroSecao = dados.lNumeroSecao;
  m_bTestarEnter = dados.bTestarEnter;
  m_bSupervisor = dados.bSupervisor;
  // These values steer the menu. If the list is too short for position 20, m_iTipoSistemaCaixa
  // becomes 0 and the reports by cash are disabled.
  m_iTipoSistemaContabil = ByteComSinal(dados.tiposDavevuzi, 12);
  m_iTipoSistemaCompetencia = ByteComSinal(dados.tiposDavevuzi, 21);
  m_iTipoSistemaCaixa = ByteComSinal(dados.tiposDavevuzi, 20);
  m_cTipoSistemaGerencial = static_cast<char>(ByteComSinal(dados.tiposDavevuzi, 31));
  m_bstrRazaoSocial.reset(vq::platform::BstrFromCp1252(dados.razaoSocial));

  LeDireitos();

  std::unique_ptr<IManutencaoOrcamento> manutencao;
  HRESULT hr = m_servicos.CriaManutencao(&manutencao);
  if (FAILED(hr) || !manutencao) {
    hr = FAILED(hr) ? hr : E_POINTER;
    Reporta(hr, kMsgCriaManutencao, kComponenteManutencao, 285);
    return FalhaAbertura(EtapaAbertura::Servidor, hr);
  }
  vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(m_szEmpresa));
  hr = manutencao->Inicializa(empresa.get(), m_iUsuario, m_lNumeroSecao);
  empresa.reset();
  // LeMestre runs only on an initialised object, and hr keeps the first failure for the message.
  if (SUCCEEDED(hr)) hr = manutencao->LeMestre(&m_RegMestre);
  if (FAILED(hr)) return FalhaAbertura(EtapaAbertura::Orcamento, hr);

  // Kept in the application as well as set on the window, because at start-up the main window is
  // shown only after the document exists and takes its title from there.
  m_app.m_strTitulo = std::string(kTituloAplicacao) + " - " + dados.razaoSocial;
  if (m_pVisao && m_pVisao->JanelaPrincipalExiste()) m_pVisao->SetTextoJanelaPrincipal(m_app.m_strTitulo);
  m_bEmpresaAberta = 1;
  return true;
}

// Unlike AbreEmpresa, a creation failure here is only reported: the company stays open and
// m_RegMestre keeps its earlier contents.
void COrcamentoDoc::LeRegistroMestre(int iLinha) {
  std::unique_ptr<IManutencaoOrcamento> manutencao;
  HRESULT hr = m_servicos.CriaManutencao(&manutencao);
  if (FAILED(hr) || !manutencao) {
    Reporta(FAILED(hr) ? hr : E_POINTER, kMsgCriaManutencao, kComponenteManutencao, iLinha);
    return;
  }
  vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(m_szEmpresa));
  manutencao->Inicializa(empresa.get(), m_iUsuario, m_lNumeroSecao);
  empresa.reset();
  manutencao->LeMestre(&m_RegMestre);
}

// The message and LiberaSecao both use m_szEmpresa, so the name is cleared only after them. The
// code is shown as eight hex digits, E_FAIL as 0x80004005. It returns false so that AbreEmpresa
// can return the call itself.
bool COrcamentoDoc::FalhaAbertura(EtapaAbertura etapa, HRESULT hr) {
  char codigo[16];
  std::snprintf(codigo, sizeof codigo, "0x%08X", static_cast<unsigned>(hr));
  CaixaMensagem("N\xE3o foi poss\xEDvel abrir a empresa \"" + std::string(m_szEmpresa) + "\": " +
                    MotivoFalhaAbertura(etapa, hr) + ".\n\nC\xF3" "digo do erro: " + codigo + ".",
                kTituloAplicacao, MB_OK | MB_ICONEXCLAMATION);
  // The session the company library opened for this use is given back.
  if (etapa != EtapaAbertura::Empresa) LiberaSecao();
  m_bEmpresaAberta = 0;
  std::memset(m_szEmpresa, 0, sizeof m_szEmpresa);
  m_app.m_strTitulo = kTituloAplicacao;
  if (m_pVisao && m_pVisao->JanelaPrincipalExiste()) m_pVisao->SetTextoJanelaPrincipal(kTituloAplicacao);
  return false;
}

// Zero stands for "no session", so a second call does nothing. The company's name must still be
// set when this runs.
void COrcamentoDoc::LiberaSecao() {
  if (m_lNumeroSecao == 0) return;
  std::unique_ptr<IServidorSessao> sessao;
  HRESULT hr = m_servicos.CriaServidorSessao(&sessao);
  if (FAILED(hr) || !sessao) {
    Reporta(FAILED(hr) ? hr : E_POINTER, kMsgCriaServidorSessao, 0, 308);
  } else {
    vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(m_szEmpresa));
    hr = sessao->Inicializa(empresa.get());
    empresa.reset();
    if (FAILED(hr)) Reporta(hr, kMsgSessaoSlot3, 0, 319);
    // Tried even when Inicializa failed; each failing call is reported under its own message
    // number.
    hr = sessao->LiberaSecao(m_lNumeroSecao);
    if (FAILED(hr)) Reporta(hr, kMsgSessaoSlot6, 0, 327);
  }
  sessao.reset();
  // Cleared whatever the outcome, so the same session is not released again by a later close or
  // failed opening.
  m_lNumeroSecao = 0;
}

// The session goes first, while the name is still there to address it. The rights are not cleared;
// the enabling rules here also test m_bEmpresaAberta, so old rights enable nothing.
void COrcamentoDoc::OnArquivoFecharEmpresa() {
  LiberaSecao();
  MarcaEmpresaFechada();
  if (m_pVisao) m_pVisao->HabilitaFormulario(false);
  std::memset(m_szEmpresa, 0, sizeof m_szEmpresa);
  m_iUsuario = 0;
  m_bHabilitaFormulario = 0;
  m_bSupervisor = 0;
  m_bTestarEnter = 0;
  if (m_pVisao && m_pVisao->JanelaPrincipalExiste()) m_pVisao->SetTextoJanelaPrincipal(kTituloAplicacao);
}

// A company from the command line switches off both opening and closing for the whole run;
// otherwise exactly one of the two is enabled, depending on whether a name is set.
bool COrcamentoDoc::HabilitaAbrirEmpresa() const { return m_szEmpresa[0] == '\0' && !m_app.m_bEmpresaParametro; }

bool COrcamentoDoc::HabilitaFecharEmpresa() const { return !m_app.m_bEmpresaParametro && m_szEmpresa[0] != '\0'; }

bool COrcamentoDoc::HabilitaPropriedades() const {
  return m_bEmpresaAberta && m_lDireitos[kDireitoPropriedades] != 0;
}

// Also false when the program has set no command object, so the handlers below then do nothing.
bool COrcamentoDoc::OnRelatorio(int id) { return m_pComandosRelatorio && m_pComandosRelatorio->Executa(id); }
void COrcamentoDoc::OnRelatorioContabilVertical() { OnRelatorio(ID_RELATORIO_CONTABIL_VERTICAL); }
void COrcamentoDoc::OnRelatorioContabilHorizontal() { OnRelatorio(ID_RELATORIO_CONTABIL_HORIZONTAL); }
void COrcamentoDoc::OnRelatorioGerencialAcumuladoVertical() { OnRelatorio(ID_RELATORIO_GERENCIAL_ACUMULADO_VERTICAL); }
void COrcamentoDoc::OnRelatorioGerencialAcumuladoHorizontal() {
  OnRelatorio(ID_RELATORIO_GERENCIAL_ACUMULADO_HORIZONTAL);
}
void COrcamentoDoc::OnRelatorioGerencialMensalHorizontal() { OnRelatorio(ID_RELATORIO_GERENCIAL_MENSAL_HORIZONTAL); }
void COrcamentoDoc::OnRelatorioGerencialOrcado() { OnRelatorio(ID_RELATORIO_GERENCIAL_ORCADO); }
void COrcamentoDoc::OnRelatorioOperacionalCompetenciaVertical() {
  OnRelatorio(ID_RELATORIO_OPERACIONAL_COMPETENCIA_VERTICAL);
}
void COrcamentoDoc::OnRelatorioOperacionalCompetenciaHorizontal() {
  OnRelatorio(ID_RELATORIO_OPERACIONAL_COMPETENCIA_HORIZONTAL);
}
void COrcamentoDoc::OnRelatorioOperacionalCaixaVertical() { OnRelatorio(ID_RELATORIO_OPERACIONAL_CAIXA_VERTICAL); }
void COrcamentoDoc::OnRelatorioOperacionalCaixaHorizontal() { OnRelatorio(ID_RELATORIO_OPERACIONAL_CAIXA_HORIZONTAL); }

// One of the two systems is enough: accounting 0 with cash 1 enables these reports, while 0 and 0
// disables them even for a user who has the right.
bool COrcamentoDoc::OnUpdateRelatorios() const {
  return m_bEmpresaAberta && m_lDireitos[kDireitoRelatorios] != 0 &&
         (m_iTipoSistemaContabil != 0 || m_iTipoSistemaCaixa != 0);
}

bool COrcamentoDoc::OnUpdateRelatorioOperacionalCompetencia() const {
  return m_bEmpresaAberta && m_lDireitos[kDireitoRelatorios] != 0;
}

// Builds on the rule for the reports by competence and adds the cash system to it.
bool COrcamentoDoc::OnUpdateRelatorioOperacionalCaixa() const {
  return OnUpdateRelatorioOperacionalCompetencia() && m_iTipoSistemaCaixa != 0;
}

bool COrcamentoDoc::HabilitaRelatorio(int id) const {
  switch (id) {
    case ID_RELATORIO_OPERACIONAL_COMPETENCIA_VERTICAL:
    case ID_RELATORIO_OPERACIONAL_COMPETENCIA_HORIZONTAL:
      return OnUpdateRelatorioOperacionalCompetencia();
    case ID_RELATORIO_OPERACIONAL_CAIXA_VERTICAL:
    case ID_RELATORIO_OPERACIONAL_CAIXA_HORIZONTAL:
      return OnUpdateRelatorioOperacionalCaixa();
    // The lookup keeps ids that are no report command from being enabled by the general rule.
    default:
      return ComandoRelatorio(id) != nullptr && OnUpdateRelatorios();
  }
}

// A report id ends at OnRelatorio even when that returns false; it is not offered to
// m_pComandosOrcamento afterwards.
bool COrcamentoDoc::OnComando(int id) {
  switch (id) {
    case ID_ARQUIVO_ABRIR_EMPRESA:
      OnArquivoAbrirEmpresa();
      return true;
    case ID_ARQUIVO_FECHAR_EMPRESA:
      OnArquivoFecharEmpresa();
      return true;
    default:
      break;
  }
  if (ComandoRelatorio(id)) return OnRelatorio(id);
  return m_pComandosOrcamento && m_pComandosOrcamento->Executa(id);
}

// Follows the same order as OnComando, so an id is judged by the group that would run it; a
// command added to one has to be added to the other.
bool COrcamentoDoc::HabilitaComando(int id) const {
  switch (id) {
    case ID_ARQUIVO_ABRIR_EMPRESA:
      return HabilitaAbrirEmpresa();
    case ID_ARQUIVO_FECHAR_EMPRESA:
      return HabilitaFecharEmpresa();
    default:
      break;
  }
  if (ComandoRelatorio(id)) return HabilitaRelatorio(id);
  // Called on the class and given this document, so the rule can be answered even before a command
  // object is set.
  return CComandosOrcamento::Habilita(*this, id);
}
