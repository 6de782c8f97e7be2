#include "family/conexao_filial.h"

#include "family/family_objects.h"
#include "family/family_results.h"

using vq::family::CVQCN_Filial;
using vq::family::StandInCall;

CConexaoFilial::CConexaoFilial() {
  CComObject<CVQCN_Filial>* filial = nullptr;
  if (SUCCEEDED(CComObject<CVQCN_Filial>::CreateInstance(&filial))) {
    filial->AddRef();
    m_pFilial = filial;
  }
}

CConexaoFilial::~CConexaoFilial() {
  if (m_pFilial) m_pFilial->Release();
}

LONG CConexaoFilial::Inicializa(const char* szEmpresa, WORD iUsuario, LONG lNumeroSecao, bool bFlag) {
  m_strEmpresa = szEmpresa ? szEmpresa : "";
  StandInCall call("branch", -1, "Inicializa",
                   vq::family::SessionArguments(m_strEmpresa, iUsuario, lNumeroSecao) + (bFlag ? " true" : " false"));
  if (call.Faulted()) return Trata(call.Result(), "Inicializa", m_strEmpresa);
  if (!m_pFilial) return Trata(call.Return(E_OUTOFMEMORY), "Inicializa", m_strEmpresa);
  HRESULT hr = m_pFilial->server().Open(m_strEmpresa, iUsuario, lNumeroSecao, call);
  return Trata(call.Return(hr), "Inicializa", m_strEmpresa);
}

LONG CConexaoFilial::CriaServidor() {
  StandInCall call("branch", -1, "CriaServidor");
  if (call.Faulted()) return Trata(call.Result(), "CriaServidor", m_strEmpresa);
  bool open = m_pFilial && m_pFilial->server().IsOpen();
  return Trata(call.Return(open ? S_OK : vq::family::kSessaoNaoAberta), "CriaServidor", m_strEmpresa);
}

LONG CConexaoFilial::Le(USHORT iFilial, _REG_FILIALPS* pFilial) {
  StandInCall call("branch", -1, "Le", "branch=" + std::to_string(iFilial));
  if (call.Faulted()) return Trata(call.Result(), "Le", m_strEmpresa);
  if (!m_pFilial) return Trata(call.Return(vq::family::kSessaoNaoAberta), "Le", m_strEmpresa);
  return Trata(call.Return(m_pFilial->server().ReadBranch(iFilial, pFilial)), "Le", m_strEmpresa);
}

IVQCN_Filial* CConexaoFilial::GetInterface() const { return m_pFilial; }
