// CVQArqEx: a record file (fixed-length records, record 0 the header) with
// lazy opens, retries against other processes and a read cache.
//
// Reads go through a window of up to 32 KiB of the file, read from the record
// asked for. The window survives Fecha and a new Abre of the same path, so
// callers that open and close around every operation are answered from memory
// for 60 s after a refill (or for ever with SetExpiraCache(false)). Any
// invalidation by any object of the process (a rewrite, a header write, the
// allocation of a cache) makes every window of the process miss until that
// window is refilled: each window remembers the process-wide generation at its
// refill. Other processes' writes are seen only after a refill.
//
// Every operation returns 0 or a record-file code (vq_erro.h) and writes the
// registry marker (CVQMarcaErro) on failure; only Tamanho throws: the length
// query's CVQFileException, by value.
//
// REQUIRES: one thread at a time per object; 1 <= record length <= the cache
// size (32768 unless CarregaArquivo enlarged it); buffers hold a whole record
// (or the length passed).
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/recfile/vq_arquivo.h"

class CVQArqEx {
 public:
  static constexpr int kTamanhoCache = 32768;
  static constexpr DWORD kValidadeCacheMs = 60000;
  static constexpr std::size_t kCaminhoMaximo = 259;  // characters, without the terminating zero

  CVQArqEx();
  virtual ~CVQArqEx();
  CVQArqEx(const CVQArqEx&) = delete;
  CVQArqEx& operator=(const CVQArqEx&) = delete;

  // Sets the file: path, mode ('L', 'G' or 'C'), record length and whether a
  // missing file is created. Opens at once when `agora`, when the object has
  // no cache yet, or when the path differs from the one set before (which
  // drops the cache); otherwise the first operation that needs the file opens
  // it. Arguments are checked when the file is opened.
  int Abre(std::string_view caminho, char modo, int tamanhoRegistro, int criar, bool agora);
  // Opens the file set by Abre; 0 at once when it is open.
  int AbreArquivo();

  int Le(int registro, void* buffer);
  // Records registro to registro + quantidade - 1 into `buffer`, one after the
  // other, as that many calls of Le read them (what the window holds is copied
  // at once; a miss refills it from the record missed). Stops at the first
  // record that cannot be read, with its code; the records before it are read.
  int LeRegistros(int registro, int quantidade, void* buffer);
  // Writes `tamanho` bytes at registro * tamanho; registro 0 appends. Reports
  // the record's number (offset / record length).
  int Grava(const void* buffer, int& registro, int tamanho);
  // The same with the record length, then invalidates when the expiry flag is set.
  int Grava(const void* buffer, int& registro);
  int GravaCabecalho(const void* buffer, int tamanho);
  virtual int Fecha();
  // Called after every successful open; its result is the open's.
  virtual int AposAbrir();

  // The file length (low 32 bits); 0 when the file cannot be opened. Throws
  // CVQFileException when the length query itself fails.
  int Tamanho();
  // Tamanho() / record length - 1.
  int QuantidadeRegistros();
  // 'F' end (position = length), 'I' start (0), 'P' the offset (position 0).
  int Posiciona(char tipo, int deslocamento, int& posicao);
  int LeBytes(int quantidade, void* buffer);
  int GravaBytes(int quantidade, const void* buffer);
  // When open: the cache becomes as large as the whole file, so the next Le
  // reads from its record to the end in one refill.
  int CarregaArquivo();

  bool EstaAberto() const { return aberto_; }
  int GetTamanhoRegistro() const { return tamanhoRegistro_; }
  void SetRegistraControle(int registra) { registraControle_ = registra; }
  int GetRegistraControle() const { return registraControle_; }
  void SetExpiraCache(bool expira) { expiraCache_ = expira; }
  const std::string& GetCaminho() const { return caminho_; }

  // Registry marker for this file (kind 'A').
  int MarcaErro(char tipo);
  int LimpaErro();

  // Creates a missing file: lists it in the folder's control file (unless the
  // register flag is off) and creates it under its upper-case name with one
  // header record of zero bytes, then opens it in `modo`. A name the control
  // file lists already is not created again: VQ_ERRO_NAO_ENCONTRADO unless it
  // has meanwhile appeared (another process created it).
  int CriaArquivo(std::string_view caminho, char modo, int tamanhoRegistro);

 private:
  int AbreComTentativas(bool criar);
  bool CacheValido() const;
  void Invalida();
  void AlocaCache(int tamanho);
  int Recarrega(LONGLONG posicao);
  void Marca() { MarcaErro('A'); }

  std::unique_ptr<BYTE[]> cache_;
  int tamanhoCache_ = 0;
  // The window dropped with the path before, kept for the next one.
  std::unique_ptr<BYTE[]> reserva_;
  int tamanhoReserva_ = 0;
  LONGLONG inicioJanela_ = 0;
  int contagemJanela_ = -1;
  int tamanhoRegistro_ = 0;
  bool aberto_ = false;
  int registraControle_ = 1;
  bool expiraCache_ = true;
  DWORD horaRecarga_ = 0;
  std::string caminho_;
  char modo_ = 0;
  int criar_ = 0;

  // Generation of the process-wide cache counter at the last refill.
  std::uint64_t geracaoJanela_ = 0;
  // Reads the window answered since its refill; -1 before the first refill
  // of a cache. A window that answered none makes the next refill a short
  // one, so random reads do not pay for 32 KiB each.
  int acertosJanela_ = -1;

  // Bumped by every invalidation of any object.
  static std::atomic<std::uint64_t> s_geracaoCache;

  CVQArquivo arquivo_;
};
