/*
 * Each call opens its own session on the permission server: it creates the COM object, identifies
 * the user through Inicializa, asks BuscaPermissoes and releases the object.
 */
#include "server/permissoes_filial.h"

#include <cstddef>
#include <cstring>

#include "platform/com/com.h"
#include "server/veksrv_ids.h"

namespace {

constexpr GUID kClsid = vq::server::GuidDeTexto("{4D7E6A0E-C829-4B3F-9A74-E6153C8B0D92}");
constexpr GUID kIid = vq::server::GuidDeTexto("{4D7E6A0D-C829-4B3F-9A74-E6153C8B0D92}");
// In-process servers, handlers, local and remote servers.
constexpr DWORD kContexto = 23;

}  // namespace

using vq::server::permissao_filial::IdentificacaoPermissao;
using vq::server::permissao_filial::IPermissaoFilial;

HRESULT BuscaPermissoesFilial(const std::string& empresa, USHORT usuario, LONG numeroSecao,
                              TabelaPermissoesFilial& tabela) {
  IdentificacaoPermissao identificacao{};
  // 31 characters pass and 32 do not: the copy must leave one zero byte of the 32-byte field as
  // the NUL.
  if (empresa.size() >= sizeof identificacao.szEmpresa) return E_INVALIDARG;
  std::memcpy(identificacao.szEmpresa, empresa.data(), empresa.size());
  identificacao.iUsuario = usuario;
  identificacao.lNumeroSecao = numeroSecao;

  IPermissaoFilial* servidor = nullptr;
  HRESULT r = CoCreateInstance(kClsid, nullptr, kContexto, kIid, reinterpret_cast<void**>(&servidor));
  if (r != S_OK) return r;
  r = servidor->Inicializa(identificacao);
  TabelaPermissoesFilial resposta{};
  if (r == S_OK) r = servidor->BuscaPermissoes(usuario, &resposta);
  servidor->Release();
  // The answer went to a local table first, so a failed call leaves the caller's untouched.
  if (r == S_OK) tabela = resposta;
  return r;
}
