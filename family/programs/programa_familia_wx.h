// The stand-in program's window: its title and one line per thing it was given.
// REQUIRES: user-interface thread.
#pragma once

#include "family/controls/wx_plataforma.h"

#include <wx/frame.h>

#include "family/programs/programa_familia.h"

class CProgramaFamiliaWx : public wxFrame {
 public:
  explicit CProgramaFamiliaWx(const CProgramaFamilia& programa);
};
