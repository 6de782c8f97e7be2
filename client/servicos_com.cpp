/*
 * Puts the client's service interfaces on top of COM servers. Most creating methods of
 * CServicosCom obtain an interface pointer, wrap it in an adapter that owns the reference and hand
 * that out in a unique_ptr; the adapters pass calls on and return the server's HRESULT unchanged.
 * The branch connection instead wraps a CConexaoFilial and asks it for the interface when needed.
 * COM has to be initialised before servers are created, and the adapters must be gone before
 * FinalizaCom, because destroying them releases their interfaces.
 */
#include "client/servicos_com.h"

#include "family/conexao_filial.h"
#include "family/family_servers.h"
#include "foundation/com/instancia_servidor.h"
#include "foundation/com/vq_com_seguranca.h"
#include "platform/com/com.h"
#include "platform/com/com_ptr.h"
#include "server/veksrv.h"

namespace {

// The session server's class and interface.
class SessaoCom : public IServidorSessao {
 public:
  // Attach takes over the reference the creation call returned, without an AddRef, so the
  // CComPtr's destructor makes the one matching Release. The caller must not release `p`
  // afterwards. The methods call through m_p unchecked, so `p` must not be null; the creating
  // functions test for that. The other adapters over a CComPtr work the same way.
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
  HRESULT InicializaEx(BSTR bsEmpresa, WORD iUsuario, LONG lNumeroSecao) override {
    return m_p->InicializaEx(bsEmpresa, iUsuario, lNumeroSecao);
  }
  HRESULT LeMestre(_OR_REG_MESTREPS* pMestre) override { return m_p->LeMestre(pMestre); }
  HRESULT GravaMestre(const _OR_REG_MESTREPS& mestre) override { return m_p->GravaMestre(mestre); }
  HRESULT GetValoresOrcados(LONG lQuantidade, const _REG_ORC* pPedidos, _REG_ORC* pRespostas) override {
    // The COM method takes a non-const request pointer, so const is cast away here; this holds
    // only while the call does not write to the caller's requests.
    return m_p->GetValoresOrcados(lQuantidade, const_cast<_REG_ORC*>(pPedidos), pRespostas);
  }
  HRESULT GetSaldoMensalGerencial(WORD iMesAnoInicial, LONG lQuantidade, LONG lContaContabil, LONG lContaGerencial,
                                  CY* pValores) override {
    return m_p->GetSaldoMensalGerencial(iMesAnoInicial, lQuantidade, lContaContabil, lContaGerencial, pValores);
  }

 private:
  CComPtr<IVQOR_Manutencao> m_p;
};

class ParametrosContabeisCom : public IParametrosContabeis {
 public:
  explicit ParametrosContabeisCom(IVQCN_Parametros* p) { m_p.Attach(p); }
  HRESULT Inicializa(BSTR bsEmpresa, WORD iUsuario, LONG lNumeroSecao) override {
    return m_p->Inicializa(bsEmpresa, iUsuario, lNumeroSecao);
  }
  HRESULT LeParametros(_PARAMETROS_CONTABEISPS* pParametros) override { return m_p->LeParametros(pParametros); }

 private:
  CComPtr<IVQCN_Parametros> m_p;
};

class SaldoRealizadoCom : public ISaldoRealizado {
 public:
  explicit SaldoRealizadoCom(IVQCN_SaldoRealizado* p) { m_p.Attach(p); }
  HRESULT Inicializa(BSTR bsEmpresa, WORD iUsuario, LONG lNumeroSecao, LONG lOpcao) override {
    return m_p->Inicializa(bsEmpresa, iUsuario, lNumeroSecao, lOpcao);
  }
  HRESULT BuscaSaldosMensais(_SALDO_MENSALPS* pSaldos) override { return m_p->BuscaSaldosMensais(pSaldos); }

 private:
  CComPtr<IVQCN_SaldoRealizado> m_p;
};

// Owns the connection object by value, so the connection lasts as long as this adapter. Inicializa
// and CriaServidor return the connection's own LONG, which is not to be read as an HRESULT.
class ConexaoFilial : public IConexaoFilial {
 public:
  LONG Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao, bool bFlag) override {
    return m_conexao.Inicializa(empresa, iUsuario, lNumeroSecao, bFlag);
  }
  LONG CriaServidor() override { return m_conexao.CriaServidor(); }
  HRESULT LeParametros(_PARAMETROS_FILIALPS* pParametros) override {
    // Asked for at each call rather than kept, so the call uses what the connection holds now;
    // with no interface the answer is E_POINTER instead of a call through null.
    IVQCN_Filial* p = m_conexao.GetInterface();
    return p ? p->LeParametros(pParametros) : E_POINTER;
  }

 private:
  CConexaoFilial m_conexao;
};

// Creates the class's object through COM directly and wraps its interface.
template <typename Envelope, typename Interface, typename Base>
HRESULT CriaDireto(REFCLSID clsid, REFIID iid, DWORD contexto, std::unique_ptr<Base>* pp) {
  // Starts null so that a success that delivers no object can be told from a real one and turned
  // into E_POINTER below.
  Interface* p = nullptr;
  HRESULT hr = CoCreateInstance(clsid, nullptr, contexto, iid, reinterpret_cast<void**>(&p));
  // The failure paths leave *pp untouched, so callers must go by the HRESULT and not by the
  // pointer.
  if (FAILED(hr)) return hr;
  if (!p) return E_POINTER;
  *pp = std::make_unique<Envelope>(p);
  // Passes on the creation's own code instead of S_OK, so a success code other than S_OK is not
  // lost.
  return hr;
}

}  // namespace

// By COM's rules this puts the calling thread in the multithreaded apartment, and S_FALSE, for a
// thread already initialised that way, is a success too. Each success needs its own FinalizaCom on
// the same thread.
HRESULT CServicosCom::InicializaCom() { return CoInitializeEx(nullptr, COINIT_MULTITHREADED); }

HRESULT CServicosCom::InicializaSegurancaCom() { return InicializaSegurancaCOM(); }

void CServicosCom::FinalizaCom() { CoUninitialize(); }

HRESULT CServicosCom::CriaServidorSessao(std::unique_ptr<IServidorSessao>* ppSessao) {
  // The adapter and the interface are named here, while Base is deduced from ppSessao.
  return CriaDireto<SessaoCom, IVQZB_Sessao>(CLSID_VQZB_Sessao, IID_IVQZB_Sessao, CLSCTX_SERVER, ppSessao);
}

HRESULT CServicosCom::CriaManutencao(std::unique_ptr<IManutencaoOrcamento>* ppManutencao) {
  return CriaDireto<ManutencaoCom, IVQOR_Manutencao>(CLSID_VQOR_Manutencao, IID_IVQOR_Manutencao, CLSCTX_ALL,
                                                     ppManutencao);
}

HRESULT CServicosCom::InstanciaManutencao(std::unique_ptr<IManutencaoOrcamento>* ppManutencao) {
  IVQOR_Manutencao* p = nullptr;
  // Gives the same class and adapter as CriaManutencao, but goes through InstanciaServidor with
  // its own context and flags instead of a bare CoCreateInstance. That is why CriaDireto is not
  // used and its two checks are repeated below.
  HRESULT hr = InstanciaServidor(CLSID_VQOR_Manutencao, nullptr, kContextoServidores, IID_IVQOR_Manutencao,
                                 reinterpret_cast<void**>(&p), kInstanciaDiagnostico | kInstanciaRepete);
  if (FAILED(hr)) return hr;
  if (!p) return E_POINTER;
  *ppManutencao = std::make_unique<ManutencaoCom>(p);
  return hr;
}

HRESULT CServicosCom::CriaParametrosContabeis(std::unique_ptr<IParametrosContabeis>* ppParametros) {
  return CriaDireto<ParametrosContabeisCom, IVQCN_Parametros>(CLSID_VQCN_Parametros, IID_IVQCN_Parametros,
                                                              CLSCTX_SERVER, ppParametros);
}

HRESULT CServicosCom::CriaSaldoRealizado(std::unique_ptr<ISaldoRealizado>* ppSaldo) {
  return CriaDireto<SaldoRealizadoCom, IVQCN_SaldoRealizado>(CLSID_VQCN_SaldoRealizado, IID_IVQCN_SaldoRealizado,
                                                             CLSCTX_SERVER, ppSaldo);
}

// Has no HRESULT to give, as only the wrapper is built here; the caller goes on with Inicializa
// and CriaServidor and looks at their results.
std::unique_ptr<IConexaoFilial> CServicosCom::NovaConexaoFilial() { return std::make_unique<ConexaoFilial>(); }
