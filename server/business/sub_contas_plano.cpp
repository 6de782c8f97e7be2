/*
 * Lists the accounts under a title in two steps, a count and then a fill of a buffer sized from
 * it.
 */
#include "server/business/sub_contas_plano.h"

#include "family/family_records.h"
#include "platform/bstr.h"

HRESULT ListaSubContas(IVQZB_Plano* plano, ULONG conta, std::vector<ULONG>* subContas) {
  // Cleared first, so that each early return leaves an empty list.
  subContas->clear();
  vq::platform::UniqueBstr grupo(std::u16string_view(u"G"));
  LONG quantidade = 0;
  HRESULT hr = plano->BuscaQuantidade(grupo.get(), conta, &quantidade);
  if (hr != S_OK) return hr;
  if (quantidade <= 0) return S_OK;
  // Room for one entry more than the count, as the chart expects of its callers.
  std::vector<_REGCON_INDEXPS> entradas(static_cast<std::size_t>(quantidade) + 1, _REGCON_INDEXPS{});
  hr = plano->BuscaIndice(quantidade, entradas.data());
  if (hr != S_OK) return hr;
  subContas->reserve(static_cast<std::size_t>(quantidade));
  for (LONG i = 0; i < quantidade; ++i) {
    const ULONG numero = entradas[static_cast<std::size_t>(i)].iConta;
    // The mask keeps 24 bits, so 70000 (0x011170) stays whole; 16 bits would turn it into 4464.
    subContas->push_back(numero & kMascaraNumeroConta);
  }
  return S_OK;
}
