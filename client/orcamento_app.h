// COrcamentoApp: the application object of VEKGUI without its windows. Start-up
// prepares COM and the client library, reads the command line (-E company, -U user,
// -L session), lets the document template create the hidden frame and the document
// (which opens the company) and then shows and titles the main window; shutdown
// ends COM. A company given with -E that does not fit its field or is not UTF-8,
// and a user code given with -U that does not fit 16 bits, are refused with a
// message and the program ends: a cut or misread name, or a wrapped code, could
// open another company or user.
//
// REQUIRES: the services outlive the object; user-interface thread only.
#pragma once

#include <string>

#include "client/servicos_familia.h"
#include "clientui/perfil_aplicacao.h"

inline constexpr const char* kTituloAplicacao = "Norvo Vorevovav";
inline constexpr const char* kChaveRegistroAplicacao = "VQ Davevuzi";
inline constexpr const char* kNomePerfilAplicacao = "Vorevovav";
inline constexpr LONG kMsgInicializaCom = 239925;

// The single-document template: it makes the hidden main frame with its document.
class IModeloDocumento {
 public:
  virtual ~IModeloDocumento() = default;
  // Creates frame, form and document; false when the document could not be
  // created (no company opened).
  virtual bool CriaDocumento() = 0;
  // Shows the main window (normal show command), updates it and sets its text.
  virtual void MostraJanelaPrincipal(const std::string& titulo) = 0;
  // A message box owned by the program.
  virtual int MostraMensagem(const std::string& texto, const std::string& titulo, UINT estilo) = 0;
};

class COrcamentoApp {
 public:
  explicit COrcamentoApp(IServicosCliente& servicos);

  // TRUE when a company was opened and the window is shown. The arguments are the
  // process's own (UTF-8 from a terminal; see TextoDoArgumento).
  BOOL InitInstance(int argc, const char* const* argv, IModeloDocumento& modelo);
  int ExitInstance();

  IServicosCliente& Servicos() { return m_servicos; }
  CPerfilAplicacao& Perfil() { return m_perfil; }

  INT m_iUsuario = 0;
  BOOL m_bEmpresaParametro = 0;
  char m_szEmpresa[24] = {};
  LONG m_lNumeroSecao = 0;
  std::string m_strTitulo;

 private:
  IServicosCliente& m_servicos;
  CPerfilAplicacao m_perfil;
};
