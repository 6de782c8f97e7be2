// COrcamentoAppWx: VEKGUI's toolkit application. It hands the process's own arguments
// (as the system's texts) to COrcamentoApp's start-up with the document template,
// and ends COM when the program ends, also when the start-up failed.
//
// REQUIRES: DefineArgumentos before the toolkit starts; the services outlive it.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/app.h>

#include <memory>
#include <string>
#include <vector>

#include "client/modelo_orcamento_wx.h"
#include "client/orcamento_app.h"
#include "clientui/ajuda_contexto_wx.h"

class COrcamentoAppWx : public wxApp {
 public:
  explicit COrcamentoAppWx(IServicosCliente& servicos);

  // The process's arguments as the program was started with them.
  static void DefineArgumentos(int argc, const char* const* argv);

  bool OnInit() override;
  int OnExit() override;

  COrcamentoApp& App() { return m_app; }
  CModeloOrcamento& Modelo() { return m_modelo; }

 private:
  // Saves the main window's picture and texts for the demo and the tests, then
  // closes the window.
  void CapturaEFecha(const std::string& caminho);

  COrcamentoApp m_app;
  CModeloOrcamento m_modelo;
  // The windowing side of the context help (viewer of the help books).
  CJanelasAjudaWx m_ajuda;
  bool m_bEncerrada = false;
};
