/*
 * Composes one bitmap from a window and its shown descendants and writes it to a file.
 * SalvaImagemJanela lets painting settle, works out the area to cover, then CopiaJanela walks the
 * window tree and copies each client area to its screen position less the area's top-left corner.
 */
#include "clientui/captura_janela_wx.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <chrono>
#include <thread>

#include "clientui/picture_ctrl_wx.h"

namespace {

// Each window's own picture, parents before children (the toolkit's windows do
// not draw their children into their own DC).
void CopiaJanela(wxDC& destino, wxWindow* janela, const wxPoint& origem) {
  if (!janela->IsShown()) return;
  wxSize tamanho = janela->GetClientSize();
  if (tamanho.x > 0 && tamanho.y > 0) {
    wxClientDC fonte(janela);
    wxPoint p = janela->ClientToScreen(wxPoint(0, 0)) - origem;
    destino.Blit(p.x, p.y, tamanho.x, tamanho.y, &fonte, 0, 0);
  }
  for (wxWindow* filho : janela->GetChildren())
    if (!filho->IsTopLevel()) CopiaJanela(destino, filho, origem);
}

}  // namespace

bool SalvaImagemJanela(wxWindow* pJanela, const std::string& caminho) {
  pJanela->Raise();
  pJanela->Refresh();
  pJanela->Update();
  // The display server catches up with the painting first.
  for (int i = 0; i < 10; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  wxPoint origem = pJanela->ClientToScreen(wxPoint(0, 0));
  wxRect area(origem, pJanela->GetClientSize());
  // A child may reach beyond the client area, even to its left or above it. The corner of the
  // union can therefore differ from origem, and the copy has to use area.GetTopLeft().
  for (wxWindow* filho : pJanela->GetChildren())
    if (!filho->IsTopLevel() && filho->IsShown()) area.Union(wxRect(filho->GetScreenPosition(), filho->GetSize()));
  if (area.width <= 0 || area.height <= 0) return false;
  wxBitmap bmp(area.width, area.height);
  {
    // The block ends the memory DC, which lets go of the bitmap before ConvertToImage reads it.
    wxMemoryDC mem(bmp);
    mem.SetBackground(*wxWHITE_BRUSH);
    mem.Clear();
    CopiaJanela(mem, pJanela, area.GetTopLeft());
  }
  InicializaLeitoresImagem();
  return bmp.ConvertToImage().SaveFile(caminho, wxBITMAP_TYPE_PNG);
}
