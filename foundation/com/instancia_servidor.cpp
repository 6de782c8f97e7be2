#include "foundation/com/instancia_servidor.h"

#include <array>
#include <cstdio>
#include <vector>

#include "foundation/com/vq_com_seguranca.h"
#include "foundation/errors/vq_tabela_erros_so.h"
#include "platform/event_log.h"
#include "platform/guid.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/sync.h"

namespace {

constexpr char kFonteEventos[] = "VQ Davevuzi";
constexpr int kTentativas = 500;
constexpr DWORD kPausaTentativas = 500;

// Room for a host name: 260 characters of command line less "ping ".
constexpr std::size_t kMaxNomeServidor = 255;

// Real time after which a ping that outlives its own limit is ended.
constexpr DWORD kLimitePing = 20000;

// The system's message text of an HRESULT, in the users' language, on one line:
// Win32 codes from the table of operating-system errors, COM's own codes here.
std::string TextoMensagemSistema(HRESULT hr) {
  constexpr DWORD kFacilidadeWin32 = 7;
  if (hr == S_OK || ((static_cast<DWORD>(hr) >> 16) & 0x1FFF) == kFacilidadeWin32) {
    std::string texto = TextoDoErroSO(HRESULT_CODE(hr));
    if (!texto.empty()) return texto;
  }
  struct Texto {
    HRESULT hr;
    const char* texto;
  };
  static constexpr Texto kTextos[] = {
      {E_NOTIMPL, "N\xE3o implementado"},
      {E_NOINTERFACE, "Interface n\xE3o suportada"},
      {E_POINTER, "Ponteiro inv\xE1lido"},
      {E_FAIL, "Erro n\xE3o especificado"},
      {E_UNEXPECTED, "Falha catastr\xF3" "fica"},
      {CLASS_E_NOAGGREGATION, "A classe n\xE3o oferece suporte a agrega\xE7\xE3o"},
      {CLASS_E_CLASSNOTAVAILABLE, "A f\xE1" "brica de classes n\xE3o pode fornecer a classe solicitada"},
      {REGDB_E_CLASSNOTREG, "Classe n\xE3o registrada"},
      {CO_E_NOTINITIALIZED, "CoInitialize n\xE3o foi chamado."},
      {CO_E_SERVER_EXEC_FAILURE, "Falha na execu\xE7\xE3o do servidor"},
      {CO_E_SERVER_STOPPING, "O servidor de objetos est\xE1 sendo encerrado"},
      {RPC_E_SERVERFAULT, "O servidor gerou uma exce\xE7\xE3o."},
      {RPC_E_DISCONNECTED, "O objeto chamado foi desconectado de seus clientes."},
      {RPC_S_CALL_FAILED_HR, "A chamada de procedimento remoto falhou."},
  };
  for (const Texto& t : kTextos)
    if (t.hr == hr) return t.texto;
  return {};
}

std::string CaminhoDoPrograma() {
  std::array<char, 4096> caminho{};
  DWORD n = GetModuleFileNameA(nullptr, caminho.data(), static_cast<DWORD>(caminho.size()));
  return std::string(caminho.data(), n < caminho.size() ? n : 0);
}

// Reads a string value of at most `limite` bytes; empty when anything fails.
std::string LeTextoRegistro(HKEY raiz, const std::string& chave, const char* valor, DWORD limite) {
  HKEY k = nullptr;
  if (RegOpenKeyExA(raiz, chave.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return {};
  std::vector<char> dados(limite + 1, '\0');
  DWORD tamanho = limite;
  DWORD tipo = 0;
  LSTATUS r = RegQueryValueExA(k, valor, nullptr, &tipo, reinterpret_cast<BYTE*>(dados.data()), &tamanho);
  RegCloseKey(k);
  if (r != ERROR_SUCCESS || (tipo != REG_SZ && tipo != REG_EXPAND_SZ)) return {};
  return std::string(dados.data());  // the extra zero byte ends an unterminated value
}

}  // namespace

std::string CLSIDcomoTexto(REFCLSID clsid) { return vq::platform::GuidToString(clsid); }

void RegistraEventoServidor(REFCLSID clsid, HRESULT hr, WORD tipo, const std::string& mensagem) {
  HANDLE fonte = RegisterEventSourceA(nullptr, kFonteEventos);
  if (!fonte) return;
  const std::string texto_clsid = CLSIDcomoTexto(clsid);
  const std::string programa = CaminhoDoPrograma();
  // The system's text is cut to 255 characters, as the message buffer holds.
  const std::string texto_hr = TextoMensagemSistema(hr).substr(0, 255);
  std::vector<char> detalhe(64 + texto_hr.size() + texto_clsid.size() + programa.size());
  std::snprintf(detalhe.data(), detalhe.size(), "\nHR: 0x%X (%s)\nCLSID: %s\nPrograma: %s\n",
                static_cast<unsigned>(hr), texto_hr.c_str(), texto_clsid.c_str(), programa.c_str());
  LPCSTR textos[2] = {mensagem.c_str(), detalhe.data()};
  ReportEventA(fonte, tipo, 0, static_cast<DWORD>(hr), nullptr, 2, 0, textos, nullptr);
  DeregisterEventSource(fonte);
}

std::string LeRemoteServerName(REFCLSID clsid) {
  const std::string appid = LeTextoRegistro(HKEY_CLASSES_ROOT, "CLSID\\" + CLSIDcomoTexto(clsid), "AppID", 64);
  if (appid.empty()) return {};
  return LeTextoRegistro(HKEY_CLASSES_ROOT, "AppID\\" + appid, "RemoteServerName", 256);
}

HRESULT ExecutaPing(const std::string& servidor, std::string& saida) {
  saida.clear();
  if (servidor.empty()) {
    saida = "Falta informar o IP";
    return S_OK;
  }
  // A name ping would read as an option, or one longer than a host name can be.
  if (servidor.front() == '-' || servidor.size() > kMaxNomeServidor) {
    saida = "Nome de servidor inv\xE1lido: " + servidor;
    return E_INVALIDARG;
  }
  // Linux ping never ends by itself: four echoes, and no more than ten seconds.
  // The name is one argument of its own; no shell sees it.
  const std::vector<std::string> argumentos = {"ping", "-c", "4", "-w", "10", servidor};
  DWORD codigo_saida = 0;
  DWORD erro = vq::platform::RunAndCapture(argumentos, kLimitePing, &saida, &codigo_saida);
  return erro == ERROR_SUCCESS || erro == WAIT_TIMEOUT ? S_OK : HRESULT_FROM_WIN32(erro);
}

HRESULT InstanciaServidor(REFCLSID clsid, IUnknown* externo, DWORD contexto, REFIID iid, void** ppv,
                          unsigned flags) {
  COAUTHINFO autenticacao = {RPC_C_AUTHN_NONE, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_NONE,
                             RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE};
  COSERVERINFO servidor = {0, nullptr, &autenticacao, 0};
  MULTI_QI pedido = {&iid, nullptr, S_OK};
  auto cria = [&](COSERVERINFO* info) {
    pedido = {&iid, nullptr, S_OK};
    HRESULT hr = CoCreateInstanceEx(clsid, externo, contexto, info, 1, &pedido);
    return SUCCEEDED(hr) ? pedido.hr : hr;
  };

  HRESULT hr = E_FAIL;
  for (int i = 0; i < kTentativas; ++i) {
    hr = cria(&servidor);
    if (SUCCEEDED(hr) && i > 1) {
      char mensagem[64];
      std::snprintf(mensagem, sizeof mensagem, "Instancia estabelecida com sucesso na vez %d", i);
      RegistraEventoServidor(clsid, hr, EVENTLOG_WARNING_TYPE, mensagem);
    }
    // A class whose registration rejects the server information decides without it.
    if (hr == E_INVALIDARG) hr = cria(nullptr);
    if (hr != RPC_S_SERVER_UNAVAILABLE_HR || !(flags & kInstanciaRepete)) break;
    if (i == 1 && (flags & kInstanciaDiagnostico)) {
      RegistraEventoServidor(clsid, hr, EVENTLOG_WARNING_TYPE,
                             "\n\nA primeira tentativa de instanciar o servidor falhou");
      std::string resposta;
      ExecutaPing(LeRemoteServerName(clsid), resposta);
      RegistraEventoServidor(clsid, hr, EVENTLOG_ERROR_TYPE, resposta);
    }
    Sleep(kPausaTentativas);
  }

  if (SUCCEEDED(hr)) {
    AjustaSegurancaProxy(pedido.pItf);
    *ppv = pedido.pItf;
  } else if (flags & kInstanciaDiagnostico) {
    RegistraEventoServidor(clsid, hr, EVENTLOG_ERROR_TYPE, "\n\nErro instanciando servidor");
  }
  return hr;
}
