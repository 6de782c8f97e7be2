/*
 * Brings a picture's bytes from a resource, stream, memory block or file into a vector and keeps
 * them only if the decoder accepts them. Each loader drops the old picture before it looks at the
 * new source and ends in Aceita, the one place that stores a picture and raises the loaded flag.
 * TamanhoAjustado stands apart and only computes a drawing size.
 */
#include "clientui/picture_ctrl.h"

#include <cmath>

#include "clientui/vq_recursos.h"
#include "platform/file.h"

void CPictureCtrl::LiberaImagem() {
  m_bCarregada = false;
  m_fluxo.clear();
  // clear alone keeps the capacity; this asks for the memory to be given back.
  m_fluxo.shrink_to_fit();
}

BOOL CPictureCtrl::Aceita(std::vector<BYTE> fluxo) {
  // Decoding comes before the members are touched, so a refused picture leaves them empty, as
  // LiberaImagem made them.
  if (!m_decodifica(fluxo)) {
    SetLastError(ERROR_INVALID_DATA);
    return FALSE;
  }
  m_fluxo = std::move(fluxo);
  m_bCarregada = true;
  return TRUE;
}

BOOL CPictureCtrl::CarregaDeRecurso(UINT iId, const std::string& tipo) {
  SetLastError(0);
  LiberaImagem();
  auto recurso = EncontraRecurso(iId, tipo);
  if (!recurso) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return FALSE;
  }
  return Aceita(std::vector<BYTE>(recurso->begin(), recurso->end()));
}

BOOL CPictureCtrl::CarregaDeStream(std::istream* pStream) {
  SetLastError(0);
  LiberaImagem();
  if (pStream == nullptr) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  // A stream read past its end may carry failbit, under which the seek does nothing and tellg
  // answers -1.
  pStream->clear();
  pStream->seekg(0, std::ios::end);
  std::streamoff tamanho = pStream->tellg();
  pStream->seekg(0, std::ios::beg);
  if (tamanho < 0 || !*pStream) {
    SetLastError(ERROR_READ_FAULT);
    return FALSE;
  }
  std::vector<BYTE> fluxo(static_cast<std::size_t>(tamanho));
  if (!pStream->read(reinterpret_cast<char*>(fluxo.data()), tamanho)) {
    SetLastError(ERROR_READ_FAULT);
    return FALSE;
  }
  return Aceita(std::move(fluxo));
}

BOOL CPictureCtrl::CarregaDeMemoria(const void* pDados, std::size_t iTamanho) {
  SetLastError(0);
  LiberaImagem();
  // Null with size 0 passes as an empty picture, which the decoder then judges.
  if (pDados == nullptr && iTamanho > 0) {
    SetLastError(ERROR_INVALID_ADDRESS);
    return FALSE;
  }
  const auto* p = static_cast<const BYTE*>(pDados);
  return Aceita(std::vector<BYTE>(p, p + iTamanho));
}

BOOL CPictureCtrl::CarregaDeArquivo(const std::string& caminho) {
  SetLastError(0);
  LiberaImagem();
  HANDLE h = CreateFileA(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FALSE;  // the open's error stays the last error
  std::vector<BYTE> fluxo;
  BYTE bloco[8192];
  for (;;) {
    DWORD lidos = 0;
    if (!ReadFile(h, bloco, sizeof bloco, &lidos, nullptr)) {
      // Saved because closing the handle may replace the last error.
      DWORD erro = GetLastError();
      CloseHandle(h);
      SetLastError(erro);
      return FALSE;
    }
    if (lidos == 0) break;
    fluxo.insert(fluxo.end(), bloco, bloco + lidos);
  }
  CloseHandle(h);
  return Aceita(std::move(fluxo));
}

TAMANHO_IMAGEM TamanhoAjustado(int iLarguraImagem, int iAlturaImagem, int iLarguraCliente, int iAlturaCliente) {
  if (iLarguraImagem <= 0 || iAlturaImagem <= 0) return {0, 0};
  double rx = static_cast<double>(iLarguraCliente) / iLarguraImagem;
  double ry = static_cast<double>(iAlturaCliente) / iAlturaImagem;
  // The smaller ratio makes both sides fit: a 200 x 100 image in a 100 x 100 area has ratios 0.5
  // and 1, and becomes 100 x 50.
  double escala = rx < ry ? rx : ry;
  return {static_cast<int>(iLarguraImagem * escala), static_cast<int>(iAlturaImagem * escala)};
}
