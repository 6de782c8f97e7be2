#include "family/conexao_usuario.h"

#include "family/family_objects.h"
#include "family/family_results.h"

using vq::family::CVQZB_Usuario;
using vq::family::StandInCall;

CConexaoUsuario::CConexaoUsuario() {
  CComObject<CVQZB_Usuario>* usuario = nullptr;
  if (SUCCEEDED(CComObject<CVQZB_Usuario>::CreateInstance(&usuario))) {
    usuario->AddRef();
    m_pUsuario = usuario;
  }
}

CConexaoUsuario::~CConexaoUsuario() {
  if (m_pUsuario) m_pUsuario->Release();
}

LONG CConexaoUsuario::Inicializa(const char* szEmpresa, WORD iUsuario, LONG lNumeroSecao) {
  m_strEmpresa = szEmpresa ? szEmpresa : "";
  StandInCall call("user", -1, "Inicializa", vq::family::SessionArguments(m_strEmpresa, iUsuario, lNumeroSecao));
  if (call.Faulted()) return Trata(call.Result(), "Inicializa", m_strEmpresa);
  if (!m_pUsuario) return Trata(call.Return(E_OUTOFMEMORY), "Inicializa", m_strEmpresa);
  HRESULT hr = m_pUsuario->server().Open(m_strEmpresa, iUsuario, lNumeroSecao, call);
  return Trata(call.Return(hr), "Inicializa", m_strEmpresa);
}

LONG CConexaoUsuario::CriaServidor() {
  StandInCall call("user", -1, "CriaServidor");
  if (call.Faulted()) return Trata(call.Result(), "CriaServidor", m_strEmpresa);
  bool open = m_pUsuario && m_pUsuario->server().IsOpen();
  return Trata(call.Return(open ? S_OK : vq::family::kSessaoNaoAberta), "CriaServidor", m_strEmpresa);
}

LONG CConexaoUsuario::Le(WORD iUsuario, CDadosUsuario& dados) {
  StandInCall call("user", -1, "Le", "user=" + std::to_string(iUsuario));
  dados = CDadosUsuario();
  if (call.Faulted()) return Trata(call.Result(), "Le", m_strEmpresa);
  if (!m_pUsuario) return Trata(call.Return(vq::family::kSessaoNaoAberta), "Le", m_strEmpresa);
  HRESULT hr = m_pUsuario->server().ReadUser(iUsuario, &dados.m_RegUsuario, &dados.m_strNome);
  return Trata(call.Return(hr), "Le", m_strEmpresa);
}

IVQZB_Usuario* CConexaoUsuario::GetInterface() const { return m_pUsuario; }
