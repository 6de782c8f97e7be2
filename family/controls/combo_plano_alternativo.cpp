/*
 * Keeps the texts and the chart numbers in two parallel lists, indexed by combo position.
 * Inicializa rebuilds both from the alternative-plan server, and the other methods rely on their
 * equal length and on position 0 being present.
 */
#include "family/controls/combo_plano_alternativo.h"

#include <cstring>

#include "platform/com/com.h"

HRESULT CComboPlanoAlternativo::Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao) {
  // Reset before anything can fail, so every early return leaves just position 0, selected.
  m_textos.assign(1, std::string());
  m_planos.assign(1, 0);
  m_iPosicao = 0;
  if (!m_servidor.get()) return E_OUTOFMEMORY;
  _SESSAO_PLANO_ALTPS sessao{};
  std::memcpy(sessao.szEmpresa, empresa.data(), std::min(empresa.size(), sizeof sessao.szEmpresa));
  sessao.iUsuario = iUsuario;
  sessao.lNumeroSecao = lNumeroSecao;
  if (HRESULT hr = m_servidor->Inicializa(sessao); FAILED(hr)) return hr;
  _LISTA_PLANOS_ALTPS* lista = nullptr;
  if (HRESULT hr = m_servidor->BuscaPlanos(&lista); FAILED(hr)) return hr;
  if (lista) {
    for (USHORT i = 0; i < lista->iQuantidade; ++i) {
      // The list's entries need not be aligned: each is copied out by bytes.
      _PLANO_ALTPS plano;
      std::memcpy(&plano, reinterpret_cast<const BYTE*>(lista->pPlanos) + i * sizeof plano, sizeof plano);
      // A name that fills the whole field has no terminator, so its length is bounded by the
      // field's size.
      m_textos.emplace_back(plano.szNome, strnlen(plano.szNome, sizeof plano.szNome));
      m_planos.push_back(ULONG{plano.iPlano});
    }
    // The array and the list are freed separately, the array first, because its pointer is read
    // from the list.
    CoTaskMemFree(lista->pPlanos);
    CoTaskMemFree(lista);
  }
  return S_OK;
}

void CComboPlanoAlternativo::SetCurSel(int iPosicao) {
  m_iPosicao = iPosicao >= 0 && iPosicao < GetCount() ? iPosicao : 0;
}

ULONG CComboPlanoAlternativo::GetPlano(int iPosicao) const {
  return iPosicao > 0 && iPosicao < GetCount() ? m_planos[static_cast<std::size_t>(iPosicao)] : 0;
}
