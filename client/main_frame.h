// CMainFrame: what the main frame decides without a window: its placement in
// the profile (section "Settings", value "WindowPos"), what its first activation
// does (restore the saved placement, record the start's show command, run the
// export), and what closing saves. CMainFrameWx (main_frame_wx.h) supplies the window.
//
// REQUIRES: the profile outlives the object.
#pragma once

#include <functional>

#include "clientui/perfil_aplicacao.h"
#include "clientui/window_placement.h"

inline constexpr const char* kSecaoPlacement = "Settings";
inline constexpr const char* kValorPlacement = "WindowPos";

// The frame window as the logic drives it.
class CJanelaQuadro {
 public:
  virtual ~CJanelaQuadro() = default;
  virtual void MostraJanela(UINT nCmdShow) = 0;
  virtual bool GetPlacement(WINDOWPLACEMENT& wp) const = 0;
  virtual void SetPlacement(const WINDOWPLACEMENT& wp) = 0;
  virtual bool EstaMaximizada() const = 0;
  // The bars' state under the application's profile name.
  virtual void CarregaEstadoBarras(const std::string& perfil) = 0;
  virtual void GravaEstadoBarras(const std::string& perfil) = 0;
  // Posts the close request to the frame.
  virtual void PostaFechamento() = 0;
};

class CMainFrame {
 public:
  explicit CMainFrame(CPerfilAplicacao& perfil) : m_perfil(perfil) {}

  // TRUE with a complete saved placement (length set).
  BOOL LeWindowPlacement(WINDOWPLACEMENT* pwp) const;
  void GravaWindowPlacement(const WINDOWPLACEMENT& wp);

  // The first activation with the start's show command. In export mode the report
  // runs, then the frame is asked to close; without a saved placement an export
  // run fails (it would wait for someone to close the window) and closes.
  void ActivateFrame(UINT nCmdShow, CJanelaQuadro& janela, bool bExportando = false,
                     const std::function<void()>& disparaExportacao = {});
  // The export dispatch: the configuration's report name turned into its report
  // command, which `enviaComando` runs synchronously; an unknown name goes to the
  // export interface, which ends the program.
  static void DisparaRelatorioExportacao(const std::function<void(int)>& enviaComando);
  // Saves placement (flags 2 when maximised, else 0) and bar state.
  void OnClose(CJanelaQuadro& janela);

 private:
  CPerfilAplicacao& m_perfil;
};
