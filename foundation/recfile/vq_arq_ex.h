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
// A file must hold its header and whole records: one cut inside a record (a
// crash or a short write leaves one) or shorter than its header is refused
// when it is opened, and a record found cut short later, with
// VQ_ERRO_TAMANHO_REGISTROS; an append never lands off a record boundary.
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

#include "foundation/recfile/vq_arq_marca_enum.h"
#include "foundation/recfile/vq_arquivo.h"

class CVQArqEx : public IVQArqMarcaEnum {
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

  // Inter-process marks (vq_arq_ex_marca.cpp): mark n of a folder is the file
  // "XXMARCA<n>.DAT" there, held open without sharing. The hold is a lock the
  // kernel drops when the holder ends, however it ends, so a killed holder
  // leaves no mark (the file itself stays). A busy mark is waited for up to
  // 50 s (the tick count), then CodigoMarcaOcupada(n); 17396 when this object
  // holds a mark already, 16080 on access denied, another system error or-ed
  // with 0x80070000. The last two arguments are not used.
  int PegaMarca(std::string_view diretorio, int marca, int = 0, int = 0);
  void LiberaMarca();
  bool TemMarca() const { return marca_ != INVALID_HANDLE_VALUE; }
  static constexpr DWORD kEsperaMarcaMs = 50000;

  // Helpers on a file (vq_arq_ex_ajuda.cpp). Results are HRESULTs: a code or-ed
  // with 0x80040000, a system error or-ed with 0x80070000.
  // The file opened in mode 'L' with creation through a temporary object with
  // this object's register flag, tried twice 10 ms apart on 16055 or 16110;
  // with `conferir` a length that is not a whole number of records is 0x80043F66.
  HRESULT VerificaArquivo(std::string_view caminho, int tamanhoRegistro, bool conferir);
  // The file's length, or 0 when it cannot be opened (through a temporary object).
  int TamanhoArquivo(std::string_view caminho, int tamanhoRegistro);
  // Data records of a file opened by the system with full sharing (0 for a
  // missing file, and at least 0).
  static HRESULT ContaRegistrosArquivo(std::string_view caminho, int tamanhoRegistro, int& quantidade);
  // Zero-terminated texts stored one after another: GravaTexto and LeTexto
  // open the file themselves and close it; the others work on this object's
  // file as set by Abre. `deslocamento` is the byte offset of a text.
  // A text read is cut to the buffer and always ends with a zero byte. The
  // file is opened with records of one byte (a new one starts with one zero).
  HRESULT GravaTexto(std::string_view caminho, std::string_view texto, int& deslocamento);
  HRESULT LeTexto(std::string_view caminho, int tamanho, int deslocamento, char* buffer);
  HRESULT AcrescentaTexto(const char* texto, int& deslocamento);
  HRESULT LeTextoEm(int tamanho, int deslocamento, char* buffer);
  // Raw bytes at an offset; an offset of 0 writes at the end and reports it.
  HRESULT GravaBytesEm(int tamanho, const void* dados, int& deslocamento);
  HRESULT LeBytesEm(int tamanho, int deslocamento, void* buffer);
  // One record: open, read or write it, close; the record-file code.
  int GravaUmRegistro(std::string_view caminho, const void* buffer, int tamanhoRegistro, int& registro, int criar);
  int LeUmRegistro(std::string_view caminho, int registro, void* buffer, int tamanhoRegistro);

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
  // The handle that holds this object's inter-process mark.
  HANDLE marca_ = INVALID_HANDLE_VALUE;
};

// Whether a file exists: false only when the system finds no such file on an
// open for reading and writing with full sharing; true when it opens and on
// any other failure (a missing folder, a file held without sharing, access
// denied).
bool ArquivoExiste(std::string_view caminho);
