// CVQarq: the older record-file class. Same file format, open modes, codes,
// control file and registry marker as CVQArqEx, but it opens at once, reads
// through a window of up to 64 KiB of whole records that belongs to this
// object alone, retries writes 30 times and lists created files in the
// control file under their first 30 characters.
//
// Like CVQArqEx it refuses a file cut inside a record, or shorter than its
// header, with VQ_ERRO_TAMANHO_REGISTROS.
//
// The window is filled from the record asked for and is dropped only by Fecha
// and by the next open: writes through the object do not update it, so a
// record rewritten and read again before Fecha comes back as it was read.
//
// REQUIRES: one thread at a time per object; open before Le, Grava and
// GravaCabecalho (they fail with VQ_ERRO_ARQUIVO_INVALIDO otherwise);
// 1 <= record length <= 65536; buffers hold a whole record (or the length
// passed).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "foundation/recfile/vq_arquivo.h"

class CVQarq {
 public:
  static constexpr int kJanelaMaxima = 65536;
  static constexpr std::size_t kCaminhoMaximo = 259;  // characters, without the terminating zero

  CVQarq() = default;
  virtual ~CVQarq();
  CVQarq(const CVQarq&) = delete;
  CVQarq& operator=(const CVQarq&) = delete;

  // Opens at once; created files are always listed in the control file.
  int Abre(std::string_view caminho, char modo, int tamanhoRegistro, int criar);
  int AbreArquivo(std::string_view caminho, char modo, int tamanhoRegistro, int criar,
                  int registra);
  int Le(int registro, void* buffer);
  // Writes `tamanho` bytes at registro * record length; registro 0 appends.
  // Reports the record's number.
  int Grava(const void* buffer, int& registro, int tamanho);
  int GravaCabecalho(const void* buffer, int tamanho);
  // 0 when it closed the file, 1 when the file was not open.
  int Fecha();
  // The data records of the open file (the header not counted, a short last
  // record neither): 0 with their number, or the code of a failing length query.
  int QuantidadeRegistros(LONG& quantidade);
  int CriaArquivo(std::string_view caminho, char modo, int tamanhoRegistro, int registra);

  int MarcaErro(char tipo);
  int LimpaErro();

  bool EstaAberto() const { return arquivo_.Aberto(); }
  int GetTamanhoJanela() const { return tamanhoJanela_; }

 private:
  int AbreComTentativas(const std::string& caminho, char modo, bool criar, int registra);
  void Marca() { MarcaErro('A'); }

  std::unique_ptr<BYTE[]> janela_;
  LONGLONG inicioJanela_ = -1;
  int contagemJanela_ = 0;
  int tamanhoJanela_ = 0;
  int tamanhoRegistro_ = 0;
  std::string nome_;
  CVQArquivo arquivo_;
};
