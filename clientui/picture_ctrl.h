// CPictureCtrl: what the picture control holds and how it loads it, without a
// window: the image's bytes as loaded (its memory stream), the loaded flag and the
// fit flag. Every loader releases the previous image first, sets the thread's last
// error to 0, and on failure returns FALSE with the reason as the last error and
// no image. An image the decoder cannot read is a failure too (ERROR_INVALID_DATA):
// a loader never reports success for a picture that cannot be shown.
//
// REQUIRES: a decoder that tells whether bytes hold a picture it can read.
#pragma once

#include <functional>
#include <istream>
#include <span>
#include <string>
#include <vector>

#include "platform/win_types.h"

constexpr DWORD ERROR_INVALID_ADDRESS = 487;

class CPictureCtrl {
 public:
  using Decodificador = std::function<bool(std::span<const BYTE>)>;

  explicit CPictureCtrl(Decodificador decodifica) : m_decodifica(std::move(decodifica)) {}

  BOOL CarregaDeRecurso(UINT iId, const std::string& tipo);
  BOOL CarregaDeStream(std::istream* pStream);
  BOOL CarregaDeMemoria(const void* pDados, std::size_t iTamanho);
  BOOL CarregaDeArquivo(const std::string& caminho);
  BOOL Carrega(const std::string& caminho) { return CarregaDeArquivo(caminho); }
  BOOL Carrega(std::istream* pStream) { return CarregaDeStream(pStream); }
  BOOL Carrega(const void* pDados, std::size_t iTamanho) { return CarregaDeMemoria(pDados, iTamanho); }
  void LiberaImagem();

  bool Carregada() const { return m_bCarregada; }
  const std::vector<BYTE>& Fluxo() const { return m_fluxo; }
  bool GetAjusta() const { return m_bAjusta; }
  void SetAjusta(bool bAjusta) { m_bAjusta = bAjusta; }

 private:
  BOOL Aceita(std::vector<BYTE> fluxo);

  Decodificador m_decodifica;
  std::vector<BYTE> m_fluxo;
  bool m_bCarregada = false;
  bool m_bAjusta = false;
};

// Where the fitted image is drawn in a client area of cw x ch: at the top-left
// corner, scaled by the smaller of the two ratios, each side cut to a whole number.
struct TAMANHO_IMAGEM {
  int largura;
  int altura;
};
TAMANHO_IMAGEM TamanhoAjustado(int iLarguraImagem, int iAlturaImagem, int iLarguraCliente, int iAlturaCliente);
