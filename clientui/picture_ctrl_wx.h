// CPictureCtrlWx: the picture control on the screen, over a CPictureCtrl. As a
// bitmap static (the default) a picture loaded from a resource is shown at its real
// size and the control takes that size; as an owner-drawn static every loaded
// picture is drawn from the held bytes, stretched over the client area, or, with
// the fit flag, with the parent and the control resized to the picture.
//
// REQUIRES: the toolkit is initialised; user-interface thread only.
#pragma once

#include "clientui/wx_plataforma.h"

#include <wx/bitmap.h>
#include <wx/window.h>

#include "clientui/picture_ctrl.h"

class CPictureCtrlWx : public wxWindow {
 public:
  enum class Estilo { kBitmap, kDonoDesenha };

  CPictureCtrlWx();
  bool Create(wxWindow* pPai, wxWindowID id, const wxPoint& pos, const wxSize& tamanho,
              Estilo estilo = Estilo::kBitmap);

  BOOL CarregaDeRecurso(UINT iId, const std::string& tipo);
  BOOL CarregaDeStream(std::istream* pStream);
  BOOL CarregaDeMemoria(const void* pDados, std::size_t iTamanho);
  BOOL CarregaDeArquivo(const std::string& caminho);
  BOOL Carrega(const std::string& caminho) { return CarregaDeArquivo(caminho); }
  BOOL Carrega(std::istream* pStream) { return CarregaDeStream(pStream); }
  BOOL Carrega(const void* pDados, std::size_t iTamanho) { return CarregaDeMemoria(pDados, iTamanho); }
  void LiberaImagem();

  void SetAjusta(bool bAjusta) { m_dados.SetAjusta(bAjusta); }
  const CPictureCtrl& Dados() const { return m_dados; }
  // The bitmap handed to the static (bitmap style), if any.
  const wxBitmap& BitmapEstatico() const { return m_bmpEstatico; }

 private:
  BOOL Conclui(BOOL bCarregou, bool bParaEstatico);
  void OnPaint(wxPaintEvent& evento);
  void DesenhaItem(wxDC& dc);

  CPictureCtrl m_dados;
  Estilo m_estilo = Estilo::kBitmap;
  wxBitmap m_bmpEstatico;
  wxBitmap m_bmpFluxo;  // the held bytes decoded, for the owner drawing
};

// Makes the toolkit's picture readers and writers known, once per process.
void InicializaLeitoresImagem();
// Whether the toolkit can read a picture from these bytes (PNG, JPEG, GIF, BMP).
bool DecodificaImagemWx(std::span<const BYTE> bytes);
// The picture held in the bytes; an invalid image when it cannot be read.
wxImage ImagemDeBytes(std::span<const BYTE> bytes);
