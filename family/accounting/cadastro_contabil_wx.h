// The window of an accounting registration stand-in: a modal dialog with its
// title and lines (and, for the active branches, the list of branches), OK and
// Cancelar.
// REQUIRES: user-interface thread; the toolkit is running.
#pragma once

#include "family/controls/wx_plataforma.h"

#include <wx/window.h>

#include "family/accounting/cadastro_contabil.h"

// wxID_OK or wxID_CANCEL; *piEscolhida gets the chosen branch's position when
// the dialog lists branches.
int MostraCadastroContabil(const vq::family::CCadastroContabil& cadastro, wxWindow* pDono,
                           int* piEscolhida = nullptr);
