#include "client/servicos_com.h"

#include "family/family_servers.h"
#include "foundation/com/vq_com_seguranca.h"
#include "platform/com/com.h"
#include "platform/com/com_ptr.h"
#include "server/veksrv.h"

namespace {

// The session server's class and interface.
class SessaoCom : public IServidorSessao {
 public:
  explicit SessaoCom(IVQZB_Sessao* p) { m_p.Attach(p); }
  HRESULT Inicializa(BSTR bsEmpresa) override { return m_p->Inicializa(bsEmpresa); }
  HRESULT LiberaSecao(LONG lNumeroSecao) override { return m_p->LiberaSecao(lNumeroSecao); }

 private:
  CComPtr<IVQZB_Sessao> m_p;
};

class ManutencaoCom : public IManutencaoOrcamento {
 public:
  explicit ManutencaoCom(IVQOR_Manutencao* p) { m_p.Attach(p); }
  HRESULT Inicializa(BSTR bsEmpresa, WORD iUsuario, LONG lNumeroSecao) override {
    return m_p->Inicializa(bsEmpresa, iUsuario, lNumeroSecao);
  }
  HRESULT LeMestre(_OR_REG_MESTREPS* pMestre) override { return m_p->LeMestre(pMestre); }

 private:
  CComPtr<IVQOR_Manutencao> m_p;
};

}  // namespace

HRESULT CServicosCom::InicializaCom() { return CoInitializeEx(nullptr, COINIT_MULTITHREADED); }

HRESULT CServicosCom::InicializaSegurancaCom() { return InicializaSegurancaCOM(); }

void CServicosCom::FinalizaCom() { CoUninitialize(); }

HRESULT CServicosCom::CriaServidorSessao(std::unique_ptr<IServidorSessao>* ppSessao) {
  IVQZB_Sessao* p = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_VQZB_Sessao, nullptr, CLSCTX_SERVER, IID_IVQZB_Sessao,
                                reinterpret_cast<void**>(&p));
  if (FAILED(hr)) return hr;
  if (!p) return E_POINTER;
  *ppSessao = std::make_unique<SessaoCom>(p);
  return hr;
}

HRESULT CServicosCom::CriaManutencao(std::unique_ptr<IManutencaoOrcamento>* ppManutencao) {
  IVQOR_Manutencao* p = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_VQOR_Manutencao, nullptr, CLSCTX_ALL, IID_IVQOR_Manutencao,
                                reinterpret_cast<void**>(&p));
  if (FAILED(hr)) return hr;
  if (!p) return E_POINTER;
  *ppManutencao = std::make_unique<ManutencaoCom>(p);
  return hr;
}
