/*
 * Builds an in-memory index from ordinary accounts to the plan accounts they are linked to.
 * Carrega connects the plan server and fetches the plan's accounts, then VinculaContas asks for
 * the links of each one and expands them through the chart server into m_mapVinculos. Lookups
 * start from that map, but BuscaContas goes back to the plan server for each record, so that
 * connection must outlive the load. Errors in preparing the plan or listing its accounts reach the
 * caller; errors in the chart or in single links only leave fewer links.
 */
#include "server/business/conta_plano_alternativo.h"

#include <cstring>

#include "family/family_records.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "server/business/sub_contas_plano.h"

namespace {

constexpr unsigned kFlagsCriacao = kInstanciaDiagnostico | kInstanciaRepete;

// The entries of a list the plan server allocated; the list is freed.
std::vector<_ITEM_PLANO_ALTPS> TomaLista(_LISTA_ITENS_PLANO_ALTPS* lista) {
  std::vector<_ITEM_PLANO_ALTPS> itens;
  if (!lista) return itens;
  const USHORT quantidade = lista->iQuantidade;
  _ITEM_PLANO_ALTPS* entradas = lista->pItens;
  // A null array gives an empty result whatever the count says.
  if (entradas) itens.assign(entradas, entradas + quantidade);
  // The array goes first, because the block freed next is what pointed to it.
  CoTaskMemFree(entradas);
  CoTaskMemFree(lista);
  return itens;
}

// Copies a company name into a block's field that holds `campo` bytes with
// its terminator; false when it does not fit.
bool CopiaEmpresa(const std::string& empresa, char* destino, std::size_t campo) {
  // An equal size is refused to leave room for the terminator, which is not copied here: the
  // caller's zeroed block supplies it. A 30-byte field therefore takes 29 characters.
  if (empresa.size() >= campo) return false;
  std::memcpy(destino, empresa.data(), empresa.size());
  return true;
}

}  // namespace

void CContaPlanoAlternativo::Esquece() {
  m_mapVinculos.clear();
  m_contasPlano.clear();
  m_iQuantidadeContas = 0;
  m_iQuantidadeContasPlano = 0;
}

HRESULT CContaPlanoAlternativo::Carrega(const std::string& empresa, USHORT usuario, LONG sessao, LONG plano) {
  // Stored before any check, because ConectaServidorFinanceiro builds its own session from these
  // members.
  m_strEmpresa = empresa;
  m_iUsuario = usuario;
  m_lNumeroSecao = sessao;
  m_lPlano = plano;

  _SESSAO_PLANO_ALTPS sessaoPlano{};
  if (!CopiaEmpresa(empresa, sessaoPlano.szEmpresa, sizeof sessaoPlano.szEmpresa)) return E_INVALIDARG;
  sessaoPlano.iUsuario = usuario;
  sessaoPlano.lNumeroSecao = sessao;

  m_pPlano.Release();
  HRESULT hr = m_pPlano.CoCreateInstance(CLSID_VQZB_PlanoAlternativo, nullptr, kContextoServidores, kFlagsCriacao);
  if (FAILED(hr)) return hr;
  hr = m_pPlano->Inicializa(sessaoPlano);
  if (SUCCEEDED(hr)) hr = m_pPlano->SelecionaPlano(plano);
  if (FAILED(hr)) {
    // With the pointer empty, LeConta answers with a zeroed record instead of calling a server
    // that was not fully prepared.
    m_pPlano.Release();
    return hr;
  }

  m_iQuantidadeContas = 0;
  m_iQuantidadeContasPlano = 0;
  _LISTA_ITENS_PLANO_ALTPS* lista = nullptr;
  {
    vq::platform::UniqueBstr grupo(std::u16string_view(u"X"));
    hr = m_pPlano->BuscaContas(grupo.get(), 0, &lista);
  }
  // Taken before the result is tested, so a list returned along with a failure is freed too.
  std::vector<_ITEM_PLANO_ALTPS> contasPlano = TomaLista(lista);
  if (FAILED(hr)) {
    m_pPlano.Release();
    return hr;
  }
  if (contasPlano.empty()) return S_OK;

  m_iQuantidadeContasPlano = static_cast<LONG>(contasPlano.size());
  m_contasPlano = contasPlano;
  if (!m_pPlanoContas && FAILED(ConectaServidorFinanceiro())) return S_OK;  // no links without the chart

  for (const _ITEM_PLANO_ALTPS& conta : m_contasPlano) VinculaContas(conta.iConta & kMascaraNumeroConta);
  // Counts distinct ordinary accounts, not links: an account linked to two plan accounts counts
  // once.
  m_iQuantidadeContas = static_cast<LONG>(m_mapVinculos.size());
  return S_OK;
}

// Adds the links of one plan account to the map. A failure ends this plan account only: links
// already added stay, and Carrega goes on with the next one.
void CContaPlanoAlternativo::VinculaContas(ULONG contaPlano) {
  vinculo_t vinculo;
  vinculo.iContaPlano = contaPlano;
  _LISTA_ITENS_PLANO_ALTPS* lista = nullptr;
  const HRESULT hr = m_pPlano->BuscaVinculos(static_cast<LONG>(contaPlano), &lista);
  const std::vector<_ITEM_PLANO_ALTPS> itens = TomaLista(lista);
  if (FAILED(hr)) return;
  for (const _ITEM_PLANO_ALTPS& item : itens) {
    const ULONG conta = item.iConta & kMascaraNumeroConta;
    vinculo.iIndicador = item.iIndicador;
    std::vector<ULONG> subContas;
    if (ListaSubContas(m_pPlanoContas.get(), conta, &subContas) != S_OK) return;
    if (subContas.empty()) {
      // The same vinculo serves every entry, so the values left by an earlier title's sub-accounts
      // must be reset here.
      vinculo.cTipoConta = 0;
      vinculo.iContaReferencia = 0;
      vinculo.iConta = conta;
      m_mapVinculos[conta].push_back(vinculo);
      continue;
    }
    for (ULONG subConta : subContas) {
      // Starts zeroed, so a record the chart does not fill gives kind 0 and no reference.
      _RegContaPS registro{};
      m_pPlanoContas->LeConta(subConta, &registro);
      vinculo.cTipoConta = static_cast<BYTE>(registro.cTipo);
      vinculo.iContaReferencia = 0;
      if (registro.cTipo == 'S') {
        // The length is bounded by the field, since the text may fill it without a terminator.
        const std::string texto(registro.szClassificacao,
                                strnlen(registro.szClassificacao, sizeof registro.szClassificacao));
        vq::platform::UniqueBstr bsTexto(vq::platform::BstrFromCp1252(texto));
        ULONG referencia = 0;
        m_pPlanoContas->BuscaConta(bsTexto.get(), &referencia);
        vinculo.iContaReferencia = referencia;
      }
      // Names the account in the plan's entry, while the map key is the sub-account. A link to
      // title 21 covering 22 is filed under 22 with iConta 21.
      vinculo.iConta = item.iConta;
      m_mapVinculos[subConta].push_back(vinculo);
    }
  }
}

HRESULT CContaPlanoAlternativo::ConectaServidorFinanceiro() {
  _SESSAO_PLANOPS sessao{};
  if (!CopiaEmpresa(m_strEmpresa, sessao.szEmpresa, sizeof sessao.szEmpresa)) return E_INVALIDARG;
  sessao.iUsuario = m_iUsuario;
  sessao.lNumeroSecao = m_lNumeroSecao;
  sessao.cPlano = 'C';
  m_pPlanoContas.Release();
  HRESULT hr = m_pPlanoContas.CoCreateInstance(CLSID_VQZB_Plano, nullptr, kContextoServidores, kFlagsCriacao);
  if (FAILED(hr)) return hr;
  hr = m_pPlanoContas->Inicializa(sessao);
  if (FAILED(hr)) {
    // Released so that a non-null pointer means an initialised server, which is what Carrega tests
    // before connecting.
    m_pPlanoContas.Release();
    return hr;
  }
  return S_OK;
}

HRESULT CContaPlanoAlternativo::BuscaContas(ULONG conta, std::vector<tagREG_PLANO_ALT_PS>* contas) {
  contas->clear();
  auto achou = m_mapVinculos.find(conta);
  if (achou == m_mapVinculos.end()) return S_OK;
  contas->resize(achou->second.size());
  for (std::size_t i = 0; i < achou->second.size(); ++i) {
    const vinculo_t& v = achou->second[i];
    tagREG_PLANO_ALT_PS& registro = (*contas)[i];
    const HRESULT hr = LeConta(static_cast<LONG>(v.iContaPlano), &registro);
    // The vector keeps its full size here with the later records unread, so callers must check the
    // result before using it.
    if (FAILED(hr)) return hr;
    // Written after LeConta, which clears the whole record first.
    registro.iConta = v.iConta;
    registro.iContaReferencia = v.iContaReferencia;
    registro.iIndicador = v.iIndicador;
    registro.cTipoConta = static_cast<char>(v.cTipoConta);
  }
  return S_OK;
}

bool CContaPlanoAlternativo::BuscaPrimeiraConta(ULONG conta, tagREG_PLANO_ALT_PS* registro) {
  std::vector<tagREG_PLANO_ALT_PS> contas;
  // Reads the records of all the links, so a failure on a later one also gives false. The caller's
  // record is then left untouched.
  if (FAILED(BuscaContas(conta, &contas)) || contas.empty()) return false;
  *registro = contas.front();
  return true;
}

bool CContaPlanoAlternativo::BuscaVinculos(ULONG conta, std::vector<vinculo_t>* vinculos) const {
  vinculos->clear();
  auto achou = m_mapVinculos.find(conta);
  if (achou == m_mapVinculos.end()) return false;
  *vinculos = achou->second;
  return true;
}

HRESULT CContaPlanoAlternativo::LeConta(LONG contaPlano, tagREG_PLANO_ALT_PS* registro) {
  std::memset(registro, 0, sizeof *registro);
  if (!m_pPlano) return S_OK;
  return m_pPlano->LeConta(contaPlano, registro);
}

void CContaPlanoAlternativo::CopiaContasPlano(_ITEM_PLANO_ALTPS* destino) const {
  // The guard matters because data() of an empty vector may be null, which memcpy does not accept
  // even for zero bytes.
  if (!m_contasPlano.empty()) std::memcpy(destino, m_contasPlano.data(), m_contasPlano.size() * sizeof(_ITEM_PLANO_ALTPS));
}
