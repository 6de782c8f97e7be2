#include "family/conexao_plano.h"

#include "family/family_objects.h"
#include "family/family_results.h"

using vq::family::CVQZB_Plano;
using vq::family::SessionArguments;
using vq::family::StandInCall;

CConexaoPlano::CConexaoPlano(char cPlano) : m_cPlano(cPlano) {
  // The interface exists from the start, so that a caller may use it whatever
  // Inicializa answered; before a successful Inicializa its slots fail.
  CComObject<CVQZB_Plano>* plano = nullptr;
  if (SUCCEEDED(CComObject<CVQZB_Plano>::CreateInstance(&plano))) {
    plano->AddRef();
    plano->server().SetComponent(Component());
    m_pPlano = plano;
  }
}

CConexaoPlano::~CConexaoPlano() {
  if (m_pPlano) m_pPlano->Release();
}

const char* CConexaoPlano::Component() const { return m_cPlano == 'G' ? "managerial_chart" : "accounting_chart"; }

LONG CConexaoPlano::Inicializa(const char* szEmpresa, WORD iUsuario, LONG lNumeroSecao, char c1, char c2) {
  m_strEmpresa = szEmpresa ? szEmpresa : "";
  StandInCall call(Component(), -1, "Inicializa",
                   SessionArguments(m_strEmpresa, iUsuario, lNumeroSecao) + " " + c1 + c2);
  if (call.Faulted()) return Trata(call.Result(), "Inicializa", m_strEmpresa);
  if (!m_pPlano) return Trata(call.Return(E_OUTOFMEMORY), "Inicializa", m_strEmpresa);
  HRESULT hr = m_pPlano->server().Open(m_strEmpresa, iUsuario, lNumeroSecao, m_cPlano, call);
  return Trata(call.Return(hr), "Inicializa", m_strEmpresa);
}

LONG CConexaoPlano::CriaServidor() {
  StandInCall call(Component(), -1, "CriaServidor");
  if (call.Faulted()) return Trata(call.Result(), "CriaServidor", m_strEmpresa);
  bool open = m_pPlano && m_pPlano->server().IsOpen();
  return Trata(call.Return(open ? S_OK : vq::family::kSessaoNaoAberta), "CriaServidor", m_strEmpresa);
}

LONG CConexaoPlano::Le(ULONG iConta, _RegContaPS* pConta) {
  StandInCall call(Component(), -1, "Le", "account=" + std::to_string(iConta));
  if (call.Faulted()) return Trata(call.Result(), "Le", m_strEmpresa);
  if (!m_pPlano) return Trata(call.Return(vq::family::kSessaoNaoAberta), "Le", m_strEmpresa);
  return Trata(call.Return(m_pPlano->server().ReadAccount(iConta, pConta)), "Le", m_strEmpresa);
}

IVQZB_Plano* CConexaoPlano::GetInterface() const { return m_pPlano; }
