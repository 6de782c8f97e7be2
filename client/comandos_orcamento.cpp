/*
 * Decides which menu commands are enabled for a document and carries them out. Habilita finds the
 * command's rule in a constant table and tests it against the document's open flag, rights and
 * installed systems, while Executa sends the id to its handler. The handlers pass the document's
 * company, user and session on to dialogs, registrations, a library loaded by name or another
 * program. Programs share one path: a folder is looked up, LinhaComando builds the line and
 * IniciaPrograma hands it to the services or shows the refusal.
 */
#include "client/comandos_orcamento.h"

#include <cstdio>

#include "client/orcamento_app.h"
#include "client/orcamento_doc.h"
#include "client/propriedades_dlg.h"
#include "client/valores_orcados_dlg.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "foundation/registry/vq_pastas.h"
#include "platform/bstr.h"
#include "platform/dynlib.h"
#include "platform/registry.h"
#include "platform/text_encoding.h"

namespace {

constexpr UINT kComandoMostraTopico = 0x0000;  // HH_DISPLAY_TOPIC
constexpr UINT kIconeAplicacao = 128;
constexpr const char* kProdutoZivadadorer = "Norvo Zivadadorer";
constexpr const char* kProdutoVorevovav = "Norvo Vorevovav";

using MorpaxFuncao = void (*)(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao);

}  // namespace

// The accented letters are Windows-1252 bytes. The literal is split after \xF3 because a
// hexadecimal escape takes every hex digit that follows, and the d of the next part is one.
const char* const kMsgEmpresaNaoPassa =
    "O nome da empresa cont\xE9m aspas, barra invertida ou um caractere de controle e n\xE3o pode ser passado ao "
    "m\xF3" "dulo.";

// This table also defines which ids belong to the class, since EhComando searches it. A new
// command needs a row here, a larger array size in both files and a case in Executa.
const std::array<REGRA_COMANDO, 17> kRegrasComandos = {{
    {ID_ARQUIVO_PROPRIEDADES, RegraComando::kPropriedades},
    {ID_EXIBIR_EMPRESA_FILIAIS, RegraComando::kEmpresaFiliais},
    {ID_ORCADO_REALIZADO_COMPETENCIA, RegraComando::kValoresCompetencia},
    {ID_ORCADO_REALIZADO_CAIXA, RegraComando::kValoresCaixa},
    {ID_CADASTROS_USUARIOS, RegraComando::kUsuarios},
    {ID_CADASTROS_EMPRESA_FILIAIS, RegraComando::kEmpresa},
    {ID_PLANO_EMPRESARIAL_CONTABIL, RegraComando::kPlanoContas},
    {ID_PLANO_EMPRESARIAL_GERENCIAL, RegraComando::kPlanoContas},
    {ID_PLANO_EMPRESARIAL_RELACIONAMENTO, RegraComando::kRelacionamento},
    {ID_PLANO_EMPRESARIAL_RATEIO_AUTOMATICO, RegraComando::kRateio},
    {ID_PLANO_EMPRESARIAL_RATEIO_SO_DEFINIR, RegraComando::kRateio},
    {ID_CADASTROS_PLANO_ALTERNATIVO, RegraComando::kPlanoContas},
    {ID_MOVIMENTOS_COMPETENCIA, RegraComando::kMovimentosCompetencia},
    {ID_MOVIMENTOS_CAIXA, RegraComando::kMovimentosCaixa},
    {ID_AJUDA_ATUALIZACOES, RegraComando::kSempre},
    {ID_APP_ABOUT, RegraComando::kSempre},
    {ID_CADASTROS_HISTORICOS, RegraComando::kHistoricos},
}};

// Reads bytes as unsigned, so accented letters such as 0xC7 pass; as negative signed values they
// would fall below 0x20 and be refused. A backslash is refused because at the end of the name it
// would escape the closing quote. An empty name passes.
bool EmpresaPodeSerPassada(const std::string& empresa) {
  for (unsigned char c : empresa)
    if (c == '"' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return true;
}

bool CComandosOrcamento::EhComando(int id) {
  for (const auto& r : kRegrasComandos)
    if (r.id == id) return true;
  return false;
}

bool CComandosOrcamento::Habilita(const COrcamentoDoc& doc, int id) {
  // Stays null for an id outside the table, which then counts as disabled. Otherwise it points
  // into the constant table, so it remains valid after the loop.
  const RegraComando* pRegra = nullptr;
  for (const auto& r : kRegrasComandos)
    if (r.id == id) pRegra = &r.regra;
  if (!pRegra) return false;
  // The flags are tested against zero, not against 1, so a system value of -1 also counts as
  // installed.
  const bool aberta = doc.m_bEmpresaAberta != 0;
  auto direito = [&doc](DireitoUsuario d) { return doc.GetDireito(d) != 0; };
  // The value 'S' shuts off the relationship and apportionment commands whatever the user's rights
  // are.
  const bool gerencialLivre = doc.m_cTipoSistemaGerencial != 'S';
  switch (*pRegra) {
    case RegraComando::kSempre:
      return true;
    case RegraComando::kPropriedades:
      return aberta && direito(kDireitoPropriedades);
    case RegraComando::kEmpresaFiliais:
      return aberta && direito(kDireitoEmpresaAtiva);
    case RegraComando::kValoresCompetencia:
      return aberta && direito(kDireitoValoresOrcados) && doc.m_iTipoSistemaContabil != 0;
    case RegraComando::kValoresCaixa:
      return aberta && direito(kDireitoValoresOrcados) && doc.m_iTipoSistemaCaixa != 0;
    case RegraComando::kUsuarios:
      return aberta && direito(kDireitoCadastroUsuario);
    case RegraComando::kEmpresa:
      // Either of the two registration rights is enough.
      return aberta && (direito(kDireitoCadastroEmpresa) || direito(kDireitoCadastroEmpresaAlt));
    case RegraComando::kPlanoContas:
      return aberta && direito(kDireitoPlanoContas);
    case RegraComando::kRelacionamento:
      return gerencialLivre && aberta && direito(kDireitoPlanoContas) && direito(kDireitoRelacionamento);
    case RegraComando::kRateio:
      return gerencialLivre && aberta && direito(kDireitoPlanoContas) && direito(kDireitoRateio);
    case RegraComando::kMovimentosCompetencia:
      // Budget entry accepts the accounting or the competence system, while the values dialog of
      // the same kind requires the accounting one.
      return aberta && direito(kDireitoLancamento) &&
             (doc.m_iTipoSistemaContabil != 0 || doc.m_iTipoSistemaCompetencia != 0);
    case RegraComando::kMovimentosCaixa:
      return aberta && direito(kDireitoLancamento) && doc.m_iTipoSistemaCaixa != 0;
    case RegraComando::kHistoricos:
      return aberta && direito(kDireitoDescricoesPadrao);
  }
  return false;
}

// True means that the id was recognised, not that the command succeeded: a handler may stop early
// or be refused and the result is still true. Habilita is not consulted here, so the caller checks
// it first.
bool CComandosOrcamento::Executa(int id) {
  switch (id) {
    case ID_ARQUIVO_PROPRIEDADES:
      OnArquivoPropriedades();
      return true;
    case ID_EXIBIR_EMPRESA_FILIAIS:
      OnExibirEmpresaFiliais();
      return true;
    case ID_ORCADO_REALIZADO_COMPETENCIA:
      OnOrcadoRealizado(0);
      return true;
    case ID_ORCADO_REALIZADO_CAIXA:
      OnOrcadoRealizado(1);
      return true;
    case ID_CADASTROS_USUARIOS:
      OnCadastrosUsuarios();
      return true;
    case ID_CADASTROS_EMPRESA_FILIAIS:
      OnCadastrosEmpresaFiliais();
      return true;
    case ID_PLANO_EMPRESARIAL_CONTABIL:
      OnPlanoEmpresarialContabil();
      return true;
    case ID_PLANO_EMPRESARIAL_GERENCIAL:
      OnPlanoEmpresarialGerencial();
      return true;
    case ID_PLANO_EMPRESARIAL_RELACIONAMENTO:
      ExecutaFuncaoExterna("PedeRelacionamento");
      return true;
    case ID_PLANO_EMPRESARIAL_RATEIO_AUTOMATICO:
      ExecutaFuncaoExterna("PedePercentualRateio");
      return true;
    case ID_PLANO_EMPRESARIAL_RATEIO_SO_DEFINIR:
      ExecutaFuncaoExterna("PedePercentualSoDefinir");
      return true;
    case ID_CADASTROS_PLANO_ALTERNATIVO:
      OnCadastrosPlanoAlternativo();
      return true;
    case ID_MOVIMENTOS_COMPETENCIA:
      OnMovimentos(false);
      return true;
    case ID_MOVIMENTOS_CAIXA:
      OnMovimentos(true);
      return true;
    case ID_AJUDA_ATUALIZACOES:
      OnAjudaAtualizacoes();
      return true;
    case ID_APP_ABOUT:
      OnAppAbout();
      return true;
    case ID_CADASTROS_HISTORICOS:
      OnCadastrosHistoricos();
      return true;
    default:
      return false;
  }
}

void CComandosOrcamento::OnArquivoPropriedades() {
  CPropriedadesDlg dlg(m_doc.Servicos());
  dlg.SetDocumento(&m_doc);
  // Only OK makes the document read its master record again, so that it picks up what the dialog
  // wrote; any other end leaves the document as it was.
  if (m_servicos.DoModal(dlg) == IDOK) m_doc.LeRegistroMestre(370);
}

void CComandosOrcamento::OnExibirEmpresaFiliais() {
  filiais_ativas_info_t info;
  info.pszEmpresa = m_doc.m_szEmpresa;
  info.iUsuario = m_doc.m_iUsuario;
  info.lNumeroSecao = m_doc.m_lNumeroSecao;
  info.hWndDono = m_servicos.JanelaPrincipal();
  // Only result 1 together with a data interface means that a branch was made active. Otherwise
  // both the legal name and the title stay unchanged.
  if (m_servicos.FiliaisAtivas2(&info) != 1 || !info.pDadosEmpresa) return;
  BSTR bsRazaoSocial = nullptr;
  // The document keeps its legal name unless the company's data gave a new one.
  if (FAILED(info.pDadosEmpresa->BuscaRazaoSocial(info.iFilial, &bsRazaoSocial, 0)) || !bsRazaoSocial) return;
  // The string passes to the document's holder, so it is not freed here. This must precede the
  // title, which reads the name back through RazaoSocial.
  m_doc.m_bstrRazaoSocial.reset(bsRazaoSocial);
  m_doc.App().m_strTitulo = std::string(kTituloAplicacao) + " - " + m_doc.RazaoSocial();
  if (IVisaoOrcamento* visao = m_doc.GetVisao(); visao && visao->JanelaPrincipalExiste())
    visao->SetTextoJanelaPrincipal(m_doc.App().m_strTitulo);
}

void CComandosOrcamento::OnOrcadoRealizado(BYTE cModo) {
  CValoresOrcadosDlg dlg(m_doc.Servicos());
  // Document and mode are set before Inicializa because the mode decides how the dialog starts its
  // server; the dialog is shown last.
  dlg.m_pDoc = &m_doc;
  dlg.m_cModo = cModo;
  dlg.Inicializa(m_doc.m_szEmpresa, m_doc.m_iUsuario, m_doc.m_lNumeroSecao);
  m_servicos.DoModal(dlg);
}

void CComandosOrcamento::OnCadastrosUsuarios() {
  m_servicos.ExecutaCadastroUsuario(m_doc.m_szEmpresa, m_doc.m_iUsuario, m_doc.m_lNumeroSecao);
}

void CComandosOrcamento::OnCadastrosEmpresaFiliais() {
  m_servicos.ExecutaCadastroEmpresa(m_doc.m_szEmpresa, m_doc.m_iUsuario, m_doc.m_lNumeroSecao);
}

void CComandosOrcamento::OnPlanoEmpresarialContabil() {
  std::string pasta;
  // Without the core product's folder nothing is started and no message appears. The alternative
  // chart below goes on with the bare file name instead.
  if (LePathSistema("ZB", pasta) != 0) return;
  IniciaPrograma(pasta, "KEVMIR.EXE", "");
}

void CComandosOrcamento::OnPlanoEmpresarialGerencial() {
  // The mode option brings its own leading blank, because LinhaComando appends it directly after
  // the session number.
  IniciaPrograma(BuscaPathSistema(kProdutoZivadadorer), "KEVMIR.EXE", " -TG");
}

void CComandosOrcamento::OnCadastrosPlanoAlternativo() {
  std::string pasta;
  LePathSistema("ZB", pasta);  // empty when the core product has no folder
  IniciaPrograma(pasta, "KEVBUN.EXE", "");
}

void CComandosOrcamento::OnCadastrosHistoricos() {
  IniciaPrograma(BuscaPathSistema(kProdutoZivadadorer), "KEVSOT.EXE", "");
}

// A refused company returns normally from IniciaPrograma, so the wait cursor is ended on that path
// too.
void CComandosOrcamento::OnMovimentos(bool bCaixa) {
  m_servicos.IniciaEspera();
  IniciaPrograma(BuscaPathSistema(kProdutoVorevovav), "VEKLAN.EXE", bCaixa ? " -TA" : " -TO");
  m_servicos.TerminaEspera();
}

void CComandosOrcamento::OnAjudaAtualizacoes() {
  std::string pasta;
  // On failure any partial folder is dropped and the help file is asked for by its bare name. A
  // folder that is found must end in a backslash, since the name is joined directly to it.
  if (LePastaAjuda(pasta) != 0) pasta.clear();
  m_servicos.ChamaHtmlHelp(m_servicos.JanelaPrincipal(), pasta + "atualizacoes.chm", kComandoMostraTopico, 0);
}

void CComandosOrcamento::OnAppAbout() { m_servicos.VQAboutBox(kTituloAplicacao, "OR", kIconeAplicacao); }

// The export is called through an unchecked cast, so each name passed here must belong to a
// function with the MorpaxFuncao parameters. The library is released after the call and also when
// the export is not found.
void CComandosOrcamento::ExecutaFuncaoExterna(const char* pszExportacao) {
  HMODULE biblioteca = LoadLibraryA("MORPAX.dll");
  if (!biblioteca) return;
  if (auto funcao = reinterpret_cast<MorpaxFuncao>(GetProcAddress(biblioteca, pszExportacao)))
    funcao(m_doc.m_szEmpresa, m_doc.m_iUsuario, m_doc.m_lNumeroSecao);
  FreeLibrary(biblioteca);
}

std::string CComandosOrcamento::BuscaPathSistema(const std::string& produto) {
  HKEY chave = nullptr;
  const std::string nome = "SOFTWARE\\VQ Davevuzi\\" + produto + "\\";
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, nome.c_str(), 0, KEY_READ, &chave) != ERROR_SUCCESS) return "";
  DWORD tipo = 0, tamanho = 0;
  std::string valor;
  // The first query asks only for type and size, and the second fills a buffer of that size. A
  // value that is not text is treated as missing.
  LSTATUS status = RegQueryValueExA(chave, "Path", nullptr, &tipo, nullptr, &tamanho);
  if (status == ERROR_SUCCESS && (tipo == REG_SZ || tipo == REG_EXPAND_SZ)) {
    std::string buffer(tamanho, '\0');
    status = RegQueryValueExA(chave, "Path", nullptr, &tipo, reinterpret_cast<LPBYTE>(buffer.data()), &tamanho);
    // The stored size may count the terminating null. Copying up to the first null keeps it out of
    // the path, to which a backslash is added below.
    if (status == ERROR_SUCCESS) valor.assign(buffer.c_str());
  } else {
    status = ERROR_FILE_NOT_FOUND;
  }
  RegCloseKey(chave);
  if (status != ERROR_SUCCESS) return "";
  return valor + "\\";
}

std::string CComandosOrcamento::LinhaComando(const std::string& pasta, const std::string& programa,
                                             const std::string& modo) const {
  const std::string empresa = m_doc.m_szEmpresa;
  if (!EmpresaPodeSerPassada(empresa)) return "";
  std::string arquivo = pasta + programa;
  // A folder with blanks is quoted, so the program file stays one argument.
  if (arquivo.find(' ') != std::string::npos || arquivo.find('\t') != std::string::npos)
    arquivo = "\"" + arquivo + "\"";
  // With folder C:\Norvo\OR\, program VEKLAN.EXE, company DEMO, user 1, session 7 and mode -TA
  // this gives C:\Norvo\OR\VEKLAN.EXE -E"DEMO" -U1 -L7 -TA. The company is quoted even when it has
  // no blanks.
  return arquivo + " -E\"" + empresa + "\" -U" + std::to_string(m_doc.m_iUsuario) + " -L" +
         std::to_string(m_doc.m_lNumeroSecao) + modo;
}

void CComandosOrcamento::IniciaPrograma(const std::string& pasta, const std::string& programa,
                                        const std::string& modo) {
  const std::string linha = LinhaComando(pasta, programa, modo);
  // LinhaComando returns an empty line only for a company that cannot pass, so emptiness serves as
  // the refusal signal.
  if (linha.empty()) {
    CaixaMensagem(kMsgEmpresaNaoPassa, kTituloAplicacao, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  m_servicos.ExecutaModulo(linha);
}
