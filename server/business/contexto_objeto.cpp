/*
 * Stores a business object's session context and resolves the company's data folder, always ending
 * a non-empty path with a backslash.
 */
#include "server/business/contexto_objeto.h"

#include "foundation/registry/vq_pastas.h"

CBase::~CBase() = default;

HRESULT CBase::Inicializa(std::string_view sistema, std::string_view empresa, USHORT usuario,
                          LONG numeroSecao) {
  usuario_ = usuario;
  numeroSecao_ = numeroSecao;
  nomeEmpresa_ = empresa;
  sistema_ = sistema;
  // Cleared first, so a failed call does not keep an earlier company's folder.
  diretorioDados_.clear();
  std::string pasta;
  if (!LeDiretorioEmpresa(sistema_, nomeEmpresa_, pasta)) return kErroDiretorioEmpresa;
  if (!pasta.empty() && pasta.back() != '\\') pasta += '\\';
  diretorioDados_ = std::move(pasta);
  return S_OK;
}
