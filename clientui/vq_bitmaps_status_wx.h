// The status bar's pictures, drawn by the program: the traffic light (bitmaps 561,
// 560 and 562, 41 x 13, three lamps: left green, middle yellow, right red lit) on
// the given face colour, the animation's frames, and the filter marks (bitmap 563: two 15 x 14 images, an
// empty one and a blue funnel) with a mask that leaves their black out.
// REQUIRES: the toolkit is initialised (a display exists).
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/bitmap.h>
#include <wx/colour.h>

// The animation's frames (bitmap 579): 78 x 13, three frames of 26 pixels, two
// small screens whose lamps change, on the mask colour RGB(0, 255, 0).
inline const wxColour kMascaraAnimacao(0, 255, 0);
wxBitmap CriaBitmapAnimacao();

// iIndice 0 green, 1 yellow, 2 red.
wxBitmap CriaBitmapSemaforo(int iIndice, const wxColour& face);
// iImagem 0 empty, 1 the funnel.
wxBitmap CriaImagemFiltro(int iImagem);
