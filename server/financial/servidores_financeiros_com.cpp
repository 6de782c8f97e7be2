/*
 * Adapts the family's COM servers to the abstract classes the financial module calls. Creation
 * builds an adapter, lets CoCreateInstance fill its p, and passes the adapter on only after S_OK,
 * so the forwarding methods use p without a check. Each call then goes straight to the interface
 * and its HRESULT comes back unchanged; byte filters are copied into record types, while position
 * and record arrays are viewed in place.
 */
#include "server/financial/servidores_financeiros_com.h"

#include <cstring>

#include "family/family_servers.h"
#include "foundation/com/instancia_servidor.h"
#include "foundation/com/vq_com_ptr.h"
#include "platform/com/com_ptr.h"

namespace {

// Copies a record the caller holds as bytes into the interface's record type.
template <class Registro>
Registro Copia(const BYTE* bytes) {
  static_assert(sizeof(Registro) > 0);
  // Reads a whole Registro from bytes, whatever their alignment; a shorter buffer would be
  // overread.
  Registro registro;
  std::memcpy(&registro, bytes, sizeof registro);
  return registro;
}

// No copy is made: the server writes straight into the caller's buffer, which must hold the full
// count of records.
template <class Registro>
Registro* Como(BYTE* bytes) {
  // Callers give plain byte buffers, which may start at any address; a type with stricter
  // alignment could not be read through the cast pointer.
  static_assert(alignof(Registro) == 1, "records are packed");
  return reinterpret_cast<Registro*>(bytes);
}

template <class Registro>
const Registro* Como(const BYTE* bytes) {
  static_assert(alignof(Registro) == 1, "records are packed");
  return reinterpret_cast<const Registro*>(bytes);
}

// Callers know the records only by these constants, while the interfaces index arrays by sizeof:
// three titles take 3 * 676 = 2028 bytes, the third from byte 1352. A type of another size would
// shift the records after the first, so a mismatch must stop the build.
static_assert(sizeof(_FILTRO_TITULOPS) == kTamanhoFiltroTitulo);
static_assert(sizeof(_REG_TITULOPS) == kTamanhoTitulo);
static_assert(sizeof(_REG_BAIXAPS) == kTamanhoBaixa);
static_assert(sizeof(_POSICAO_REGISTROPS) == kTamanhoPosicao);
static_assert(sizeof(_FILTRO_TESOURARIAPS) == kTamanhoFiltroTesouraria);
static_assert(sizeof(_REG_TESOURARIAPS) == kTamanhoLancamentoTesouraria);
static_assert(sizeof(_SESSAO_PLANOPS) == kTamanhoInicializacaoPlano);
static_assert(sizeof(_RegContaPS) == kTamanhoRegContaPS);

class RecPagCom : public IRecPagServidor {
 public:
  CVQComPtr<IRecPag> p;

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override { return p->Inicializa(empresa, usuario, sessao); }
  HRESULT SetFiltro(const BYTE* filtro) override { return p->SetFiltro(Copia<_FILTRO_TITULOPS>(filtro)); }
  HRESULT BuscaRegistrosBaixa(WORD mesAno, DWORD titulo, WORD quantidade, BYTE* baixas) override {
    return p->BuscaRegistrosBaixa(mesAno, titulo, quantidade, Como<_REG_BAIXAPS>(baixas));
  }
  HRESULT BuscaQuantidade(BSTR tipo, WORD diaInicial, WORD diaFinal, WORD valor, LONG valor1, LONG valor2,
                          LONG* quantidade) override {
    return p->BuscaQuantidade(tipo, diaInicial, diaFinal, valor, valor1, valor2, quantidade);
  }
  HRESULT BuscaPonteiros(LONG quantidade, BYTE* posicoes) override {
    return p->BuscaPonteiros(quantidade, Como<_POSICAO_REGISTROPS>(posicoes));
  }
  HRESULT BuscaRegistros(LONG quantidade, const BYTE* posicoes, BYTE* titulos) override {
    return p->BuscaRegistros(quantidade, Como<_POSICAO_REGISTROPS>(posicoes), Como<_REG_TITULOPS>(titulos));
  }
  HRESULT BuscaContas(WORD mesAno, DWORD documento, SHORT tipo, BSTR* contas) override {
    return p->BuscaContas(mesAno, documento, tipo, contas);
  }
};

// The treasury's filter travels with BuscaQuantidade itself, where receivables/payables take it
// beforehand through SetFiltro. Positions have the same 6-byte type in both.
class TesourariaCom : public ITesourariaServidor {
 public:
  CVQComPtr<ITesouraria> p;

  HRESULT Inicializa(BSTR empresa, WORD usuario, LONG sessao) override { return p->Inicializa(empresa, usuario, sessao); }
  HRESULT BuscaQuantidade(const BYTE* filtro, LONG valor1, LONG valor2, LONG* quantidade) override {
    return p->BuscaQuantidade(Copia<_FILTRO_TESOURARIAPS>(filtro), valor1, valor2, quantidade);
  }
  HRESULT BuscaPonteiros(LONG quantidade, BYTE* posicoes) override {
    return p->BuscaPonteiros(quantidade, Como<_POSICAO_REGISTROPS>(posicoes));
  }
  HRESULT BuscaRegistros(LONG quantidade, const BYTE* posicoes, BYTE* lancamentos) override {
    return p->BuscaRegistros(quantidade, Como<_POSICAO_REGISTROPS>(posicoes), Como<_REG_TESOURARIAPS>(lancamentos));
  }
};

class PlanoContasCom : public IPlanoContasServidor {
 public:
  // Plain CComPtr: its creation call takes no retry flags, unlike the CVQComPtr of the other
  // adapters.
  CComPtr<IVQZB_Plano> p;

  HRESULT Inicializa(const BYTE* bloco) override { return p->Inicializa(Copia<_SESSAO_PLANOPS>(bloco)); }
  HRESULT LeConta(DWORD conta, BYTE* registro) override { return p->LeConta(conta, Como<_RegContaPS>(registro)); }
};

// Created through InstanciaServidor, with retries and diagnostics.
template <class Adaptador, class Servidor>
HRESULT CriaComRepeticao(REFCLSID clsid, std::unique_ptr<Servidor>* servidor) {
  auto novo = std::make_unique<Adaptador>();
  const HRESULT hr =
      novo->p.CoCreateInstance(clsid, nullptr, kContextoServidores, kInstanciaDiagnostico | kInstanciaRepete);
  // Any result but exactly S_OK, other success codes included, destroys the new adapter and leaves
  // *servidor as it was.
  if (hr == S_OK) *servidor = std::move(novo);
  return hr;
}

}  // namespace

HRESULT CServidoresFinanceirosCom::CriaRecPag(std::unique_ptr<IRecPagServidor>* servidor) {
  return CriaComRepeticao<RecPagCom>(CLSID_VQFN_RecPag, servidor);
}

HRESULT CServidoresFinanceirosCom::CriaTesouraria(std::unique_ptr<ITesourariaServidor>* servidor) {
  return CriaComRepeticao<TesourariaCom>(CLSID_VQFN_Tesouraria, servidor);
}

HRESULT CServidoresFinanceirosCom::CriaPlanoContas(std::unique_ptr<IPlanoContasServidor>* servidor) {
  auto novo = std::make_unique<PlanoContasCom>();
  const HRESULT hr = novo->p.CoCreateInstance(CLSID_VQZB_Plano, nullptr, kContextoServidores);
  if (hr == S_OK) *servidor = std::move(novo);
  return hr;
}

void CServidoresFinanceirosCom::RelataErro(HRESULT hr, LONG mensagem, LONG componente, const std::string& empresa,
                                           const char* arquivo, LONG linha, const char* dataCompilacao) {
  // Without a reporter the report is dropped. The reporter's own result is ignored, and the
  // company text it gets belongs to empresa, so a reporter that keeps it must copy it.
  if (m_relator) m_relator(hr, mensagem, componente, empresa.c_str(), arquivo, linha, dataCompilacao);
}
