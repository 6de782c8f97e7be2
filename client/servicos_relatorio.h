// What the report commands and the report-server client reach outside the client:
// the message library (error reporter and message texts), the export interface,
// the report-designer bridge, the report viewer and the wait cursor. The program
// wires them to the family's parts (servicos_relatorio_familia.h); tests give
// fakes.
//
// Texts are Windows-1252. REQUIRES: user-interface thread.
#pragma once

#include <memory>
#include <string>

#include "client/servicos_familia.h"
#include "clientui/vq_string.h"

// The family's report viewer (CChamaVisualizadorRel) for one report file.
class IVisualizadorRelatorio {
 public:
  virtual ~IVisualizadorRelatorio() = default;
  virtual void SetAcao(WORD iAcao) = 0;
  virtual void SetRelatorio(const std::string& arquivo) = 0;
  virtual void Executa() = 0;
};

class IServicosRelatorio {
 public:
  virtual ~IServicosRelatorio() = default;
  virtual IReportaErro& Erros() = 0;
  // VQMensagem: the module's message of that number in a box.
  virtual int MostraMensagem(LONG lMensagem, const char* pszModulo) = 0;

  // VQAE
  virtual bool Exportando() = 0;
  // The outcome of an export run (the report file the server wrote, failures).
  virtual void RelatorioGravado(const std::string& arquivo) = 0;
  virtual void FalhaExportacao(const std::string& mensagem) = 0;

  // The report-designer bridge (CModeladorRelatorio::MostraConfigurador with
  // module "OR", kind 0, no list and zeros): the action, the model in strModelo.
  virtual WORD EscolheModelo(const std::string& empresa, const std::string& familia, const std::string& titulo,
                             CVQString& strModelo) = 0;
  virtual std::unique_ptr<IVisualizadorRelatorio> NovoVisualizador() = 0;

  // The class library's wait cursor.
  virtual void IniciaEspera() = 0;
  virtual void TerminaEspera() = 0;
};
