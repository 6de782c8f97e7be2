/*
 * Exercises CPictureCtrl with the wx decoder handed to its constructor, and the scaling function
 * TamanhoAjustado. The picture tests build PNG bytes in memory with Png, feed them through the
 * memory, stream, file and resource loaders, then compare Fluxo with the same bytes and read
 * Carregada and GetLastError for the outcome.
 */
#include "clientui/picture_ctrl.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <fstream>
#include <sstream>

#include "clientui/picture_ctrl_wx.h"
#include "clientui/vq_recursos.h"
#include "testing/scoped_machine_root.h"

namespace {

// wxImage can save a PNG only when a handler for that format is registered, hence the initialising
// call before SaveFile.
std::vector<BYTE> Png(int w, int h) {
  InicializaLeitoresImagem();
  wxImage imagem(w, h);
  imagem.SetRGB(wxRect(0, 0, w, h), 10, 20, 30);
  wxMemoryOutputStream saida;
  EXPECT_TRUE(imagem.SaveFile(saida, wxBITMAP_TYPE_PNG));
  std::vector<BYTE> bytes(saida.GetSize());
  saida.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

TEST(CPictureCtrl, LoadsFromMemoryAndKeepsOnlyTheLast) {
  CPictureCtrl dados(DecodificaImagemWx);
  // The widths differ so that the 7 read back below can only come from the second picture.
  auto a = Png(4, 3), b = Png(7, 2);
  EXPECT_TRUE(dados.CarregaDeMemoria(a.data(), a.size()));
  EXPECT_TRUE(dados.CarregaDeMemoria(b.data(), b.size()));
  EXPECT_EQ(dados.Fluxo(), b);
  EXPECT_TRUE(dados.Carregada());
  EXPECT_EQ(ImagemDeBytes(dados.Fluxo()).GetWidth(), 7);
  dados.LiberaImagem();
  EXPECT_FALSE(dados.Carregada());
  EXPECT_TRUE(dados.Fluxo().empty());
}

TEST(CPictureCtrl, FailuresLeaveNoImageAndSayWhy) {
  CPictureCtrl dados(DecodificaImagemWx);
  auto png = Png(4, 3);
  const std::string lixo = "isto nao e uma imagem";
  std::istringstream fluxoLixo(lixo);
  vq::test::ScopedMachineRoot raiz;

  struct {
    const char* caso;
    std::function<BOOL()> carrega;
    DWORD erro;
  } casos[] = {
      {"null stream", [&] { return dados.CarregaDeStream(nullptr); }, ERROR_INVALID_ADDRESS},
      {"bytes that are no picture", [&] { return dados.CarregaDeMemoria(lixo.data(), lixo.size()); },
       ERROR_INVALID_DATA},
      {"empty memory", [&] { return dados.CarregaDeMemoria(png.data(), 0); }, ERROR_INVALID_DATA},
      {"stream that is no picture", [&] { return dados.CarregaDeStream(&fluxoLixo); }, ERROR_INVALID_DATA},
      {"missing file", [&] { return dados.CarregaDeArquivo(raiz.path() + "/nao_existe.png"); }, ERROR_FILE_NOT_FOUND},
      {"missing resource", [&] { return dados.CarregaDeRecurso(9999, "PNG"); }, ERROR_RESOURCE_NAME_NOT_FOUND},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Each case starts with a picture loaded, so the empty state checked below shows that the
    // failed load dropped it.
    ASSERT_TRUE(dados.CarregaDeMemoria(png.data(), png.size()));
    EXPECT_FALSE(c.carrega());
    EXPECT_EQ(GetLastError(), c.erro);
    EXPECT_FALSE(dados.Carregada());
    EXPECT_TRUE(dados.Fluxo().empty());
  }
}

TEST(CPictureCtrl, LoadsFromStreamFileAndResource) {
  vq::test::ScopedMachineRoot raiz;
  CPictureCtrl dados(DecodificaImagemWx);
  auto png = Png(5, 5);

  std::istringstream fluxo(std::string(png.begin(), png.end()));
  fluxo.seekg(10);  // the stream is read from its start
  EXPECT_TRUE(dados.CarregaDeStream(&fluxo));
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_EQ(dados.Fluxo(), png);

  const std::string caminho = raiz.path() + "/fundo.png";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Carrega reads it.
  std::ofstream(caminho, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                 static_cast<std::streamsize>(png.size()));
  dados.LiberaImagem();
  EXPECT_TRUE(dados.Carrega(caminho));
  EXPECT_EQ(dados.Fluxo(), png);

  RegistraRecurso(7001, "PNG", png);
  dados.LiberaImagem();
  // Registered as "PNG" and found as "png": the case of the type does not matter, but the same id
  // under "BMP" fails.
  EXPECT_TRUE(dados.CarregaDeRecurso(7001, "png"));
  EXPECT_EQ(dados.Fluxo(), png);
  EXPECT_FALSE(dados.CarregaDeRecurso(7001, "BMP"));
}

// Each row holds the picture size, the space for it and the expected size. For 200x100 in 100x100
// the ratios are 0.5 and 1, so 0.5 applies and gives 100x50; 3x3 grows to 10x10, and a zero width
// yields 0x0.
TEST(TamanhoAjustado, SmallerRatioWins) {
  struct {
    int iw, ih, cw, ch, w, h;
  } casos[] = {
      {200, 100, 200, 100, 200, 100}, {200, 100, 100, 100, 100, 50}, {200, 100, 400, 100, 200, 100},
      {3, 3, 10, 10, 10, 10},         {0, 10, 10, 10, 0, 0},
  };
  for (const auto& c : casos) {
    auto t = TamanhoAjustado(c.iw, c.ih, c.cw, c.ch);
    EXPECT_EQ(t.largura, c.w);
    EXPECT_EQ(t.altura, c.h);
  }
}

}  // namespace
