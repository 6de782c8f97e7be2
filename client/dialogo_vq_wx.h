// What the values and properties dialogs' windows share: their OK and Cancelar
// buttons, and F1, which hands the help request of the control that has the focus
// (the nearest window of a control id of the dialog's, up from the focused one) to
// the dialogs' common context-help handler (module "OR").
// REQUIRES: user-interface thread.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/sizer.h>
#include <wx/window.h>

// "OK" (the default button) and "Cancelar", for the dialog's sizer.
wxSizer* CriaBotoesOkCancelar(wxWindow* pDialogo);
// From now on F1 and the toolkit's help event in the dialog ask the context help.
void LigaAjudaContexto(wxWindow* pDialogo);
