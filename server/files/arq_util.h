// CArqUtil: the common base of the budget files (ORMANUT.DAT, ORCAIXA.DAT,
// ORDATVAL.DAT, ORFILTRO.DAT). Binds one record file to a path, a record length
// and a create-if-missing flag, answers in HRESULTs (a record-file code n comes
// back as n | 0x80040000) and keeps the list of record numbers that the
// budget-line file fills with the lines a user may see.
//
// Every operation of a subclass opens the file, does its reads or writes and
// closes it again; a failed read or write closes the file before it returns,
// so the next operation opens afresh in its own mode. While reads are held (a
// pass over many records), a read leaves the file open for the next one; an
// open for writing closes it first.
//
// REQUIRES: one thread at a time per object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/recfile/vq_arq_ex.h"
#include "platform/win_types.h"

class CArqUtil {
 public:
  explicit CArqUtil(int tamanhoRegistro);
  virtual ~CArqUtil();
  CArqUtil(const CArqUtil&) = delete;
  CArqUtil& operator=(const CArqUtil&) = delete;

  // When set, AbreGravacao creates a missing file with a zeroed header record.
  virtual void SetCriaArquivo(int cria);
  // Copies the first `quantidade` entries of the record-number list. A count
  // that is negative or past the list's length is refused (E_INVALIDARG) and
  // nothing is copied.
  virtual HRESULT BuscaPonteiros(LONG quantidade, LONG* registros);
  virtual HRESULT SetNomeArquivo(std::string_view caminho);
  // Mode 'L' (read, shared; a missing file is created), opened lazily so that
  // reads the read window answers never touch the file.
  virtual HRESULT AbreLeitura();
  // Mode 'G' (read and write, others may only read), opened at once. A missing
  // file is created when the create flag is set.
  virtual HRESULT AbreGravacao();
  // Whole records in the file, the header included.
  virtual HRESULT ContaRegistros(LONG* quantidade);
  // Data records of the file (the header not counted), as a whole operation:
  // opened for reading, or for writing when that fails, and closed again.
  HRESULT ContaDados(LONG* quantidade);
  virtual HRESULT LeRegistro(LONG n);
  virtual HRESULT GravaRegistro(LONG* n);
  // Writes one record length of bytes as the header record.
  virtual HRESULT GravaCabecalho(const void* dados);
  virtual HRESULT AbreModoG();
  virtual HRESULT AbreModoC();
  virtual HRESULT Fecha();
  virtual HRESULT AbreModoL();

  // Holds reads open (see above) or, with false, closes a held file; the
  // setting before comes back, for a pass inside another to restore.
  bool SeguraLeituras(bool segura);

  std::string GetNomeArquivo() const { return caminho_; }
  int GetTamanhoRegistro() const { return tamanhoRegistro_; }

  // A record-file code as this class returns it.
  static HRESULT ComoHresult(int codigo);

 protected:
  // Opens for reading at once; when that fails, for writing (which creates a
  // missing file when the create flag is set).
  HRESULT AbreLeituraOuGravacao();
  // The end of a whole read operation: closes the file unless reads are held.
  HRESULT FimLeitura() { return seguraLeituras_ ? S_OK : Fecha(); }
  // Reads record n through the read window; closes the file on failure.
  HRESULT LeAberto(LONG n, void* registro);
  // Reads records n to n + quantidade - 1 the same way, into consecutive
  // records of `registros`; closes the file at the first failure.
  HRESULT LeAbertos(LONG n, int quantidade, void* registros);
  // Reads record n from the disk itself, past the read window, under an open
  // file; closes the file on failure.
  HRESULT LeDoDisco(LONG n, void* registro);
  // Writes one record at *n (0 appends and reports the new number); closes the
  // file on failure.
  HRESULT GravaAberto(const void* registro, LONG* n);
  // Writes `quantidade` records at once at the end; reports the first one's number.
  HRESULT AcrescentaAberto(const void* registros, int quantidade, LONG* n);
  // One read, write or deletion of a whole operation: open, work, close.
  // GravaUmRegistro rewrites only records the file holds when `confere`.
  // ExcluiUmRegistro reads the record past the read window under the write
  // open and sets bit 0 of its flags byte at `posicaoFlags`.
  HRESULT LeUmRegistro(LONG n, void* registro);
  HRESULT GravaUmRegistro(const void* registro, LONG* n, bool confere);
  HRESULT ExcluiUmRegistro(LONG n, void* registro, std::size_t posicaoFlags);
  // 0 when record n is a data record of the open file (1 <= n <= last);
  // E_INVALIDARG for n < 1, the past-the-end code beyond the last record.
  // Closes the file when it answers anything but 0.
  HRESULT ConfereRegistro(LONG n);

  std::vector<DWORD> registros_;  // the record-number list
  std::string caminho_;
  CVQArqEx arquivo_;

 private:
  HRESULT Abre(char modo, int cria);
  HRESULT FalhaFecha(HRESULT r);

  int criaArquivo_ = 0;
  int tamanhoRegistro_;
  bool seguraLeituras_ = false;
};
