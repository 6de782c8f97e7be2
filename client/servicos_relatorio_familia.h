// CServicosRelatorioFamilia: the report commands' services on the family's parts:
// the error reporter of the program, VQMensagem, VQAE, the report-designer bridge
// and CChamaVisualizadorRel; the wait cursor through the function the view gives.
//
// REQUIRES: the error reporter outlives the object; user-interface thread.
#pragma once

#include <functional>

#include "client/servicos_relatorio.h"

class CServicosRelatorioFamilia : public IServicosRelatorio {
 public:
  // cursorEspera(true) starts the wait cursor, (false) ends it; may be empty.
  CServicosRelatorioFamilia(IReportaErro& erros, std::function<void(bool)> cursorEspera)
      : m_erros(erros), m_cursorEspera(std::move(cursorEspera)) {}

  IReportaErro& Erros() override { return m_erros; }
  int MostraMensagem(LONG lMensagem, const char* pszModulo) override;
  bool Exportando() override;
  void RelatorioGravado(const std::string& arquivo) override;
  void FalhaExportacao(const std::string& mensagem) override;
  WORD EscolheModelo(const std::string& empresa, const std::string& familia, const std::string& titulo,
                     CVQString& strModelo) override;
  std::unique_ptr<IVisualizadorRelatorio> NovoVisualizador() override;
  void IniciaEspera() override;
  void TerminaEspera() override;

 private:
  IReportaErro& m_erros;
  std::function<void(bool)> m_cursorEspera;
};
