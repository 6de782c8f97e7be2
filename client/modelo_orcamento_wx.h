// CModeloOrcamento: the single-document template of VEKGUI on the toolkit. It makes
// the hidden main frame with its bars, the form in it and the document, lets the
// document open the company, gives the form its initial update and activates the
// frame (which restores the saved placement). It owns the document; the toolkit
// owns the windows.
//
// REQUIRES: the application object and the services outlive it; UI thread.
#pragma once

#include <memory>

#include "client/comandos_orcamento.h"
#include "client/comandos_relatorio.h"
#include "client/fabrica_dialogos_relatorio_wx.h"
#include "client/orcamento_app.h"
#include "client/orcamento_doc.h"
#include "client/servicos_comandos_wx.h"
#include "client/servicos_relatorio_familia.h"

class CMainFrameWx;

class CModeloOrcamento : public IModeloDocumento {
 public:
  CModeloOrcamento(COrcamentoApp& app, IServicosCliente& servicos) : m_app(app), m_servicos(servicos) {}
  ~CModeloOrcamento() override;

  bool CriaDocumento() override;
  void MostraJanelaPrincipal(const std::string& titulo) override;
  int MostraMensagem(const std::string& texto, const std::string& titulo, UINT estilo) override;

  CMainFrameWx* Quadro() const { return m_pQuadro; }
  COrcamentoDoc* Documento() const { return m_pDoc.get(); }
  // The frame went away (closed by the user or the program).
  void EsqueceQuadro() { m_pQuadro = nullptr; }

 private:
  COrcamentoApp& m_app;
  IServicosCliente& m_servicos;
  CMainFrameWx* m_pQuadro = nullptr;
  std::unique_ptr<COrcamentoDoc> m_pDoc;
  // The report commands of the document.
  std::unique_ptr<CServicosRelatorioFamilia> m_pServicosRelatorio;
  std::unique_ptr<CFabricaDialogosRelatorioWx> m_pDialogosRelatorio;
  std::unique_ptr<CComandosRelatorio> m_pComandosRelatorio;
  // The menu's other commands.
  std::unique_ptr<CServicosComandosWx> m_pServicosComandos;
  std::unique_ptr<CComandosOrcamento> m_pComandosOrcamento;
};

// The start's show command (normal).
inline constexpr UINT kMostraInicial = 1;
