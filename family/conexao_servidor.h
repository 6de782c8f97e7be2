// The family's connection library (DOZEZoze): connections to a company's charts
// of accounts, its branch server and its user server. CConexaoServidor is what
// every connection shares: whether the library reports failures itself (to the
// message library, vq_mens.h) besides returning them. The callers switch both
// off before Inicializa and look only at the results.
#pragma once

#include <string>

#include "platform/win_types.h"

class CConexaoServidor {
 public:
  CConexaoServidor() = default;
  virtual ~CConexaoServidor() = default;
  CConexaoServidor(const CConexaoServidor&) = delete;
  CConexaoServidor& operator=(const CConexaoServidor&) = delete;

  void SetTrataErros(bool bTrataErros) { m_bTrataErros = bTrataErros; }
  void SetTratarMensagens(bool bTratarMensagens) { m_bTratarMensagens = bTratarMensagens; }

 protected:
  // Reports a failure of the connection's `method` when error handling is on;
  // returns the result.
  LONG Trata(LONG result, const char* method, const std::string& company) const;

  bool m_bTrataErros = true;
  bool m_bTratarMensagens = true;
};
