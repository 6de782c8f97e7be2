// The bars' state of a frame in the application's profile, as the class library
// keeps it under the profile's name: "<name>-Summary" with the number of bars and
// one section "<name>-Bar<i>" per bar, with its id, whether it is shown, whether it
// floats and where (its window's position), and the side it docks on with its row
// and place there. A missing or unreadable section gives the bar's defaults.
// REQUIRES: the profile outlives the calls; one thread.
#pragma once

#include <string>
#include <vector>

#include "clientui/perfil_aplicacao.h"
#include "platform/win_types.h"

// The frame's dock bars, as their ids name the sides.
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
inline constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
inline constexpr UINT AFX_IDW_STATUS_BAR_ID = 0xE801;

struct ESTADO_BARRA {
  UINT iBarId = 0;
  bool bVisivel = true;
  bool bFlutuante = false;
  LONG xFlutuante = 0, yFlutuante = 0;  // the floating window's position
  UINT iDocagem = AFX_IDW_DOCKBAR_TOP;  // the side it docks on (also while floating)
  LONG iLinha = 0, iPosicao = 0;        // its row and place on that side
};

// Writes the bars (replacing what was there).
void GravaEstadoBarras(CPerfilAplicacao& perfil, const std::string& nome, const std::vector<ESTADO_BARRA>& barras);
// The saved state of the bar with that id, or `padrao` when none is saved (or a
// saved value is out of range).
ESTADO_BARRA LeEstadoBarra(const CPerfilAplicacao& perfil, const std::string& nome, UINT iBarId,
                           const ESTADO_BARRA& padrao);
