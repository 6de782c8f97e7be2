/*
 * Starts and ends the client independently of the toolkit: InitInstance prepares COM, turns the
 * arguments into fields of the application object and asks the template for the document, which
 * reads those fields while it opens the company. Refusals come before the document is created, so
 * a rejected argument never opens anything.
 */
#include "client/orcamento_app.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "clientui/command_line_info.h"
#include "clientui/quebra_texto.h"
#include "clientui/vq_classes_janela.h"
#include "family/controls/vq_grid.h"
#include "clientui/vq_parametros.h"
#include "foundation/errors/vq_caixa_mensagem.h"

COrcamentoApp::COrcamentoApp(IServicosCliente& servicos)
    : m_servicos(servicos), m_perfil(kChaveRegistroAplicacao, kNomePerfilAplicacao) {}

BOOL COrcamentoApp::InitInstance(int argc, const char* const* argv, IModeloDocumento& modelo) {
  HRESULT hr = m_servicos.InicializaCom();
  if (FAILED(hr))
    m_servicos.Erros().VUVudezUdod2(hr, kMsgInicializaCom, 0, nullptr, "Orcamento", 59, DataCompilacao());
  m_servicos.InicializaSegurancaCom();
  InicializaGrid();
  RegistraClassesJanela();

  // The arguments as the system's texts. A company name that is not UTF-8 is
  // not what the user typed (the toolkit itself ignores such an argument).
  std::vector<std::string> textos;
  std::string empresaInvalida;
  for (int i = 0; i < argc; ++i) {
    const std::string_view argumento(argv[i]);
    // Index 0 is the program's name and is skipped. Each further -E overwrites the verdict, so the
    // last one decides: a valid name after an invalid one clears the refusal.
    if (i > 0 && argumento.size() >= 2 && (argumento[0] == '-' || argumento[0] == '/') && argumento[1] == 'E')
      empresaInvalida = EhUtf8Valido(argumento) ? "" : std::string(argumento.substr(2));
    textos.push_back(i == 0 ? std::string(argumento) : TextoDoArgumento(argumento));
  }
  std::vector<const char*> argumentos;
  // The pointers refer into textos, so they are collected only once it has stopped growing; a
  // later push_back could move the strings and leave them dangling.
  for (const std::string& t : textos) argumentos.push_back(t.c_str());
  CVQParametros parametros;
  ParseCommandLine(static_cast<int>(argumentos.size()), argumentos.data(), parametros);

  m_bEmpresaParametro = 0;
  std::memset(m_szEmpresa, 0, sizeof m_szEmpresa);
  m_iUsuario = 0;
  m_lNumeroSecao = 0;
  m_strTitulo = kTituloAplicacao;

  // Shows the reason with the rejected value and yields FALSE, so each check can return its result
  // directly.
  const auto recusa = [&](const std::string& motivo, const std::string& valor) {
    modelo.MostraMensagem(QuebraTexto(motivo + ":\n\"" + valor + "\""), kTituloAplicacao,
                          MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  };
  if (!empresaInvalida.empty())
    return recusa("O nome da empresa informado na linha de comando n\xE3o \xE9 um texto UTF-8 v\xE1lido",
                  empresaInvalida);
  if (parametros.m_bEmpresaRecusada)
    return recusa("O nome da empresa informado na linha de comando tem mais de 23 caracteres",
                  parametros.m_strEmpresaRecusada);
  if (parametros.m_bUsuarioRecusado)
    return recusa("O c\xF3" "digo do usu\xE1rio informado na linha de comando \xE9 maior que 65535",
                  parametros.m_strUsuarioRecusado);
  if (parametros.m_szEmpresa[0] != '\0') {
    std::memcpy(m_szEmpresa, parametros.m_szEmpresa, sizeof m_szEmpresa);
    m_bEmpresaParametro = 1;
  }
  // Zero or less counts as not given and leaves the user at 0.
  if (parametros.m_iUsuario > 0) m_iUsuario = parametros.m_iUsuario;
  if (parametros.m_lNumeroSecao != 0) m_lNumeroSecao = parametros.m_lNumeroSecao;

  if (!modelo.CriaDocumento()) return FALSE;
  // The title is read after CriaDocumento because opening a company appends its legal name to
  // m_strTitulo.
  modelo.MostraJanelaPrincipal(m_strTitulo);
  return TRUE;
}

int COrcamentoApp::ExitInstance() {
  m_servicos.FinalizaCom();
  return 0;
}
