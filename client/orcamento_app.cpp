#include "client/orcamento_app.h"

#include <cstring>

#include "clientui/vq_classes_janela.h"
#include "clientui/vq_parametros.h"
#include "foundation/errors/vq_caixa_mensagem.h"

COrcamentoApp::COrcamentoApp(IServicosCliente& servicos)
    : m_servicos(servicos), m_perfil(kChaveRegistroAplicacao, kNomePerfilAplicacao) {}

BOOL COrcamentoApp::InitInstance(int argc, const char* const* argv, IModeloDocumento& modelo) {
  HRESULT hr = m_servicos.InicializaCom();
  if (FAILED(hr))
    m_servicos.Erros().VUVudezUdod2(hr, kMsgInicializaCom, 0, nullptr, "Orcamento", 59, DataCompilacao());
  m_servicos.InicializaSegurancaCom();
  RegistraClassesJanela();

  CVQParametros parametros;
  ParseCommandLine(argc, argv, parametros);

  m_bEmpresaParametro = 0;
  std::memset(m_szEmpresa, 0, sizeof m_szEmpresa);
  m_iUsuario = 0;
  m_lNumeroSecao = 0;
  m_strTitulo = kTituloAplicacao;

  if (parametros.m_bEmpresaRecusada) {
    modelo.MostraMensagem("O nome da empresa informado na linha de comando tem mais de 23 caracteres:\n\"" +
                              parametros.m_strEmpresaRecusada + "\"",
                          kTituloAplicacao, MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (parametros.m_szEmpresa[0] != '\0') {
    std::memcpy(m_szEmpresa, parametros.m_szEmpresa, sizeof m_szEmpresa);
    m_bEmpresaParametro = 1;
  }
  if (parametros.m_iUsuario > 0) m_iUsuario = parametros.m_iUsuario;
  if (parametros.m_lNumeroSecao != 0) m_lNumeroSecao = parametros.m_lNumeroSecao;

  if (!modelo.CriaDocumento()) return FALSE;
  modelo.MostraJanelaPrincipal(m_strTitulo);
  return TRUE;
}

int COrcamentoApp::ExitInstance() {
  m_servicos.FinalizaCom();
  return 0;
}
