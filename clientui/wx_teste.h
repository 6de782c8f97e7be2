// For window tests: runs the GoogleTest cases inside a started toolkit, lets the
// toolkit handle what is pending, and saves a picture of a window.
// REQUIRES: a display (the tests run under xvfb-run); include in tests only.
#pragma once

#include "clientui/wx_plataforma.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/window.h>

#include "clientui/picture_ctrl.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

namespace vq::teste_wx {

// Handles pending events and repaints a few rounds.
inline void Processa(int rodadas = 5) {
  for (int i = 0; i < rodadas; ++i) {
    wxTheApp->ProcessPendingEvents();
    wxTheApp->Yield(true);
    wxTheApp->ProcessIdle();
  }
}

// Handles events until the condition holds (at most a generous number of rounds).
template <class Condicao>
bool ProcessaAte(Condicao condicao) {
  for (int i = 0; i < 2000 && !condicao(); ++i) {
    Processa(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condicao();
}

// The folder where window tests leave their pictures.
inline std::filesystem::path PastaSaida() {
  std::filesystem::path pasta = std::filesystem::current_path() / "guitest-output";
  std::filesystem::create_directories(pasta);
  return pasta;
}

// Copies what each window shows, parents before children, at its place on the
// picture (the toolkit's windows do not draw their children into their own DC).
inline void CopiaJanela(wxDC& destino, wxWindow* janela, const wxPoint& origem) {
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

// Saves a picture of the window and its children as a PNG and names it in the log.
inline std::string SalvaCaptura(wxWindow* janela, const std::string& nome) {
  janela->Raise();
  janela->Refresh();
  janela->Update();
  // Let the display server catch up with the painting before the picture is taken.
  for (int i = 0; i < 10; ++i) {
    Processa(2);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  wxPoint origem = janela->ClientToScreen(wxPoint(0, 0));
  wxRect area(origem, janela->GetClientSize());
  for (wxWindow* filho : janela->GetChildren())
    if (!filho->IsTopLevel() && filho->IsShown()) area.Union(wxRect(filho->GetScreenPosition(), filho->GetSize()));
  wxBitmap bmp(area.width, area.height);
  {
    wxMemoryDC mem(bmp);
    mem.SetBackground(*wxWHITE_BRUSH);
    mem.Clear();
    CopiaJanela(mem, janela, area.GetTopLeft());
  }
  std::string caminho = (PastaSaida() / (nome + ".png")).string();
  InicializaLeitoresImagem();
  bmp.ConvertToImage().SaveFile(caminho, wxBITMAP_TYPE_PNG);
  std::cout << "Screenshot: " << caminho << std::endl;
  return caminho;
}

// main() of a window-test program.
inline int RodaTestes(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  wxApp::SetInstance(new wxApp());
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::cerr << "no display for the window tests\n";
    return 1;
  }
  wxTheApp->CallOnInit();
  int resultado = RUN_ALL_TESTS();
  wxTheApp->OnExit();
  wxEntryCleanup();
  return resultado;
}

}  // namespace vq::teste_wx
