/*
 * Draws small status bitmaps in code through a memory DC: a three-lamp signal, a filter picture
 * and a strip of animation frames. Each function releases its bitmap from the DC before handing it
 * on.
 */
#include "clientui/vq_bitmaps_status_wx.h"

#include <wx/dcmemory.h>

wxBitmap CriaBitmapSemaforo(int iIndice, const wxColour& face) {
  wxBitmap bmp(41, 13);
  wxMemoryDC dc(bmp);
  dc.SetBackground(wxBrush(face));
  dc.Clear();
  const wxColour acesas[3] = {wxColour(0, 200, 0), wxColour(240, 200, 0), wxColour(220, 0, 0)};
  const wxColour apagadas[3] = {wxColour(0, 70, 0), wxColour(80, 70, 0), wxColour(80, 0, 0)};
  for (int i = 0; i < 3; ++i) {
    dc.SetPen(wxPen(wxColour(0, 0, 0)));
    dc.SetBrush(wxBrush(i == iIndice ? acesas[i] : apagadas[i]));
    // The lamps start at x = 2, 15 and 28 and are 11 wide, leaving 2 pixels at both ends of the
    // 41. An index outside 0 to 2 leaves all three dark.
    dc.DrawEllipse(2 + i * 13, 1, 11, 11);
  }
  dc.SelectObject(wxNullBitmap);
  return bmp;
}

wxBitmap CriaImagemFiltro(int iImagem) {
  wxBitmap bmp(15, 14);
  {
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    if (iImagem == 1) {
      const wxPoint funil[] = {{1, 1}, {13, 1}, {9, 6}, {9, 12}, {6, 13}, {6, 6}};
      dc.SetPen(wxPen(wxColour(0, 0, 128)));
      dc.SetBrush(wxBrush(wxColour(30, 90, 230)));
      dc.DrawPolygon(6, funil);
    }
  }
  // The inner block has ended, so the DC no longer holds the bitmap. Black becomes transparent:
  // for an iImagem other than 1 nothing shows. The bitmap takes ownership of the mask.
  bmp.SetMask(new wxMask(bmp, *wxBLACK));
  return bmp;
}

wxBitmap CriaBitmapAnimacao() {
  wxBitmap bmp(78, 13);
  wxMemoryDC dc(bmp);
  dc.SetBackground(wxBrush(kMascaraAnimacao));
  dc.Clear();
  const wxColour acesa(0, 220, 0), apagada(0, 70, 0);
  for (int quadro = 0; quadro < 3; ++quadro) {
    for (int tela = 0; tela < 2; ++tela) {
      // Frames are 26 wide and hold two screens 13 apart; frame 1, right screen, starts at 26 + 1
      // + 13 = 40.
      const int x = quadro * 26 + 1 + tela * 13;
      // The screen on its foot.
      dc.SetPen(wxPen(wxColour(64, 64, 64)));
      dc.SetBrush(wxBrush(wxColour(0, 0, 96)));
      dc.DrawRectangle(x, 1, 11, 8);
      dc.SetBrush(wxBrush(wxColour(128, 128, 128)));
      dc.DrawRectangle(x + 3, 9, 5, 3);
      // Its lamp: lit in turn, left screen, right screen, both.
      const bool lit = quadro == 2 || quadro == tela;
      // At 2 by 2 pixels the outline covers the whole lamp, so the pen must carry the colour too.
      dc.SetPen(wxPen(lit ? acesa : apagada));
      dc.SetBrush(wxBrush(lit ? acesa : apagada));
      dc.DrawRectangle(x + 8, 10, 2, 2);
    }
  }
  dc.SelectObject(wxNullBitmap);
  return bmp;
}
