// For window tests: runs the GoogleTest cases inside a started toolkit, lets the
// toolkit handle what is pending, and saves a picture of a window.
// REQUIRES: a display (the tests run under xvfb-run); include in tests only.
#pragma once

#include "clientui/wx_plataforma.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/init.h>
#include <wx/window.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "clientui/captura_janela_wx.h"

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

// Saves a picture of the window in the output folder and names it in the log.
inline std::string SalvaCaptura(wxWindow* janela, const std::string& nome) {
  std::string caminho = (PastaSaida() / (nome + ".png")).string();
  EXPECT_TRUE(SalvaImagemJanela(janela, caminho));
  std::cout << "Screenshot: " << caminho << std::endl;
  return caminho;
}

// Saves a picture of the whole display (other programs' windows too) in the
// output folder and names it in the log.
inline std::string SalvaTela(const std::string& nome) {
  wxScreenDC tela;
  const wxSize tamanho = tela.GetSize();
  wxBitmap imagem(tamanho);
  {
    wxMemoryDC memoria(imagem);
    memoria.Blit(0, 0, tamanho.GetWidth(), tamanho.GetHeight(), &tela, 0, 0);
  }
  const std::string caminho = (PastaSaida() / (nome + ".png")).string();
  EXPECT_TRUE(imagem.SaveFile(caminho, wxBITMAP_TYPE_PNG));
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
