// IVisaoOrcamento: the windows the application object and the document reach: the
// main window (title, shown or not), the form (enabled or not) and the status bar's
// user and company. The wx frame implements it; tests give a recorder.
#pragma once

#include <string>

class IVisaoOrcamento {
 public:
  virtual ~IVisaoOrcamento() = default;
  virtual bool JanelaPrincipalExiste() const = 0;
  virtual void SetTextoJanelaPrincipal(const std::string& texto) = 0;
  virtual bool FormularioExiste() const = 0;
  virtual bool FormularioHabilitado() const = 0;
  virtual void HabilitaFormulario(bool bHabilita) = 0;
  virtual void SetUsuarioEmpresa(const std::string& usuario, const std::string& empresa) = 0;
};
