/*
 * Asks the branch-permission server for one user's table. The name check comes before the server
 * is created, the session is opened before the question is put, and the caller's table is written
 * only after each step has returned S_OK.
 */
#include "server/business/permissoes_filial.h"

#include <array>
#include <cstring>

#include "family/family_servers.h"
#include "platform/com/com.h"
#include "platform/com/com_ptr.h"

namespace {

// In-process servers and handlers, local and remote servers.
constexpr DWORD kContexto = 23;

static_assert(sizeof(_PERMISSAO_FILIAISPS) == std::tuple_size_v<TabelaPermissoesFilial>);

}  // namespace

HRESULT BuscaPermissoesFilial(const std::string& empresa, USHORT usuario, LONG numeroSecao,
                              TabelaPermissoesFilial& tabela) {
  _IDENTIFICACAO_PERMISSAOPS identificacao{};
  // The comparison is >= so that a zero byte remains after the name in the zeroed field: 31
  // characters pass, 32 are refused.
  if (empresa.size() >= sizeof identificacao.szEmpresa) return E_INVALIDARG;
  std::memcpy(identificacao.szEmpresa, empresa.data(), empresa.size());
  identificacao.iUsuario = usuario;
  identificacao.lNumeroSecao = numeroSecao;

  CComPtr<IVQZB_PermissaoFilial> servidor;
  HRESULT r = servidor.CoCreateInstance(CLSID_VQZB_PermissaoFilial, nullptr, kContexto);
  if (r != S_OK) return r;
  if ((r = servidor->Inicializa(identificacao)) != S_OK) return r;
  _PERMISSAO_FILIAISPS resposta{};
  if ((r = servidor->BuscaPermissoes(usuario, &resposta)) != S_OK) return r;
  std::memcpy(tabela.data(), &resposta, sizeof resposta);
  return S_OK;
}
