// Connections to a company's accounting chart (CConexaoPlanoContabil) and
// managerial chart (CConexaoPlanoGerencial). Inicializa opens the chart;
// GetInterface hands out its chart interface (IVQZB_Plano, chart_server.h for
// its slots), owned by the connection, from Inicializa on; Le reads one
// account. The interface exists from construction on (its slots fail until a
// successful Inicializa). Calls are logged and can be made to fail under the component
// "accounting_chart" or "managerial_chart" (the interface's slots by number,
// the connection's own methods by name).
// REQUIRES: one caller at a time per connection.
#pragma once

#include <string>

#include "family/conexao_servidor.h"
#include "family/family_objects.h"

class CConexaoPlano : public CConexaoServidor {
 public:
  // The two characters are fixed by the callers ('0', '0'). 0 on success.
  LONG Inicializa(const char* szEmpresa, WORD iUsuario, LONG lNumeroSecao, char c1, char c2);
  LONG Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao, char c1, char c2) {
    return Inicializa(empresa.c_str(), iUsuario, lNumeroSecao, c1, c2);
  }
  LONG CriaServidor();
  LONG Le(ULONG iConta, _RegContaPS* pConta);
  IVQZB_Plano* GetInterface() const;

 protected:
  explicit CConexaoPlano(char cPlano);

 private:
  char m_cPlano;
  vq::family::OwnedObject<vq::family::CVQZB_Plano> m_Plano;
};

class CConexaoPlanoContabil : public CConexaoPlano {
 public:
  CConexaoPlanoContabil() : CConexaoPlano('C') {}
};

class CConexaoPlanoGerencial : public CConexaoPlano {
 public:
  CConexaoPlanoGerencial() : CConexaoPlano('G') {}
};
