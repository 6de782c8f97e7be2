// CVQWaitCursor: the wait cursor of a long operation together with the status
// bar's animation: from construction to destruction the application shows the
// busy cursor and the animation pane plays with the given text.
// REQUIRES: lives on the stack of the user-interface thread; a status bar exists or
// the texts are only stored (vq_interface_status.h).
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/utils.h>

#include <string>

class CVQWaitCursor {
 public:
  CVQWaitCursor(const std::string& texto, int iPrimeiro, int iUltimo);
  virtual ~CVQWaitCursor();
  CVQWaitCursor(const CVQWaitCursor&) = delete;
  CVQWaitCursor& operator=(const CVQWaitCursor&) = delete;

  void SetTexto(const std::string& texto);

 private:
  wxBusyCursor m_cursor;
};
