// CPerfilAplicacao: the application's profile in the current user's registry hive,
// as the class library keeps it: HKEY_CURRENT_USER\Software\<registry key>\<profile
// name>\<section>, one value per entry. Texts are Windows-1252.
// REQUIRES: VQ_ROOT names the machine root; one thread at a time.
#pragma once

#include <string>

#include "platform/win_types.h"

class CPerfilAplicacao {
 public:
  CPerfilAplicacao(std::string chaveRegistro, std::string nomePerfil)
      : m_chave(std::move(chaveRegistro)), m_perfil(std::move(nomePerfil)) {}

  const std::string& NomePerfil() const { return m_perfil; }
  // The key of a section below HKEY_CURRENT_USER.
  std::string ChaveSecao(const std::string& secao) const;

  // The entry's text; padrao when the entry is missing or not a text.
  std::string GetProfileString(const std::string& secao, const std::string& entrada,
                               const std::string& padrao = "") const;
  BOOL WriteProfileString(const std::string& secao, const std::string& entrada, const std::string& valor);
  // The entry's number; padrao when missing or not a number.
  UINT GetProfileInt(const std::string& secao, const std::string& entrada, int padrao) const;
  BOOL WriteProfileInt(const std::string& secao, const std::string& entrada, int valor);

 private:
  std::string m_chave;
  std::string m_perfil;
};
