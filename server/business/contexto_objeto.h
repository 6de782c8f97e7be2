// CBase: the context of a business object of the server: the module whose
// data folder it uses, the session, the user, the company and the company's
// data folder for that module, resolved once by Inicializa.
//
// REQUIRES: Inicializa before the folder is used; one thread at a time.
#pragma once

#include <string>
#include <string_view>

#include "platform/win_types.h"

// The HRESULT of a company whose data folder cannot be resolved.
constexpr HRESULT kErroDiretorioEmpresa = static_cast<HRESULT>(0x80043F59);

class CBase {
 public:
  CBase() = default;
  virtual ~CBase();

  // Stores the context and resolves the company's folder for the module:
  // 0, or kErroDiretorioEmpresa with the folder empty (the rest stays set).
  HRESULT Inicializa(std::string_view sistema, std::string_view empresa, USHORT usuario,
                     LONG numeroSecao);

  // Ends with a backslash once resolved; empty before and after a failure.
  std::string GetDiretorioDados() const { return diretorioDados_; }
  USHORT GetUsuario() const { return usuario_; }
  LONG GetNumeroSecao() const { return numeroSecao_; }
  std::string GetNomeEmpresa() const { return nomeEmpresa_; }

 private:
  std::string sistema_;
  LONG numeroSecao_ = 0;
  USHORT usuario_ = 0;
  std::string nomeEmpresa_;
  std::string diretorioDados_;
};
