// The export configuration as the report dialogs see it: the keys they read when
// the program runs a report unattended, and the keys they write when the user asks
// for a configuration file. The program binds both to the control library's export
// interface; tests bind them to a table.
//
// Keys and text values are Windows-1252. A reader leaves the variable unchanged
// and answers false when the key is missing.
#pragma once

#include <string>

#include "platform/win_types.h"

class ILeitorExportacao {
 public:
  virtual ~ILeitorExportacao() = default;
  virtual bool GetValue_INT(const std::string& chave, int& valor) const = 0;
  virtual bool GetValue_UINT(const std::string& chave, unsigned& valor) const = 0;
  virtual bool GetValue_MA(const std::string& chave, WORD& valor) const = 0;
  virtual bool GetValue_STRING(const std::string& chave, std::string& valor) const = 0;
};

class IGravadorExportacao {
 public:
  virtual ~IGravadorExportacao() = default;
  virtual void SetModulo(int modulo) = 0;
  virtual void SetEmpresa(const std::string& empresa) = 0;
  virtual void SetApelidoUsuario(const std::string& apelido) = 0;
  virtual void SetSenhaUsuario(const std::string& senha) = 0;
  virtual void SetModeloRelatorio(const std::string& modelo) = 0;
  virtual void SetRelatorio(const std::string& relatorio) = 0;
  virtual void SetValue_INT(const std::string& chave, int valor) = 0;
  virtual void SetValue_UINT(const std::string& chave, unsigned valor) = 0;
  virtual void SetValue_MA(const std::string& chave, WORD valor) = 0;
  virtual void SetValue_STRING(const std::string& chave, const std::string& valor) = 0;
};

// The budget module's number in the export configuration.
inline constexpr int kModuloOrcamento = 8;
