// One platform file under the record-file classes (CVQArqEx, CVQarq and the
// control file): opens it by the record-file mode letters and reports every
// failure as a file-exception cause (CVQFileException numbering) instead of
// a Win32 error, so the classes can apply their failure tables. It also holds
// the two retry loops the classes share: the open (tries 10 ms apart) and the
// seek-and-write (tries without a pause).
//
// Modes: 'L' read, others may read and write; 'G' and 'C' read and write,
// others may only read.
// REQUIRES: one thread at a time per object; buffers hold the sizes passed.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "foundation/recfile/vq_falha_arquivo.h"
#include "platform/file.h"

class CVQArquivo {
 public:
  enum class Disposicao {
    Existente,   // the file must exist
    Recria,      // created, an existing file emptied
    SoSeFaltar,  // created only when missing; an existing file is left as it is
  };

  CVQArquivo() = default;
  ~CVQArquivo();
  CVQArquivo(const CVQArquivo&) = delete;
  CVQArquivo& operator=(const CVQArquivo&) = delete;

  // Each returns 0 or the cause of the failure. A cause 0 never means failure.
  int Abre(const std::string& caminho, char modo, Disposicao disposicao);
  int LeEm(LONGLONG posicao, void* buffer, DWORD tamanho, DWORD& lidos);  // file position unchanged
  int Le(void* buffer, DWORD tamanho, DWORD& lidos);                      // at the file position
  int Grava(const void* buffer, DWORD tamanho);                           // at the file position
  int Posiciona(LONGLONG distancia, DWORD origem, LONGLONG& novaPosicao);  // FILE_BEGIN / FILE_END
  int Tamanho(LONGLONG& tamanho);
  // Closes; the handle is given up even when the close fails.
  int Fecha();

  bool Aberto() const { return handle_ != INVALID_HANDLE_VALUE; }
  // The platform error behind the last failure.
  DWORD ErroSO() const { return erroSO_; }

  // Open with up to `tentativas` tries, 10 ms apart, following the open column
  // of the failure table; `marca` is called after every failed try and once
  // more when the tries run out. A missing file ends the tries at once with
  // naoEncontrado set and returns VQ_ERRO_NAO_ENCONTRADO without calling
  // `marca` (the caller creates the file or marks it). Access denied on the
  // last try gives VQ_ERRO_SOMENTE_LEITURA for a read-only file when
  // `distingueSomenteLeitura`.
  int AbreComTentativas(const std::string& caminho, char modo, Disposicao disposicao,
                        int tentativas, bool distingueSomenteLeitura,
                        const std::function<void()>& marca, bool& naoEncontrado);

  // Where GravaComTentativas writes: at an offset, at the end (each try
  // seeks the end again), or at the end found by the first try.
  enum class Destino { Posicao, Fim, FimDaPrimeira };

  // Seek and write with up to `tentativas` tries without a pause, following
  // the write column. `gravadoEm` receives the offset written to. An append
  // (destination at the end) to a file whose length is not a whole number of
  // `tamanhoRegistro` bytes is refused with VQ_ERRO_TAMANHO_REGISTROS (0: no
  // such check). A failed try leaves the file no longer than it was, so that
  // the next append still lands on a record boundary.
  int GravaComTentativas(Destino destino, LONGLONG posicao, const void* buffer, DWORD tamanho,
                         int tentativas, const std::function<void()>& marca,
                         LONGLONG& gravadoEm, int tamanhoRegistro = 0);

  // 0 when the open file holds its header and whole records of
  // `tamanhoRegistro` bytes; VQ_ERRO_TAMANHO_REGISTROS for a file cut inside a
  // record, or shorter than its header (a crash or a short write leaves one).
  // With `outrosGravam` (the file is shared with writers) a cut length is
  // looked at again a few times, 10 ms apart: another writer's append may be
  // under way. Other failures: the position column's code. On failure the
  // file is closed and `marca` called.
  int VerificaRegistros(int tamanhoRegistro, bool outrosGravam, const std::function<void()>& marca);

  // Creates a missing file holding one header of `tamanhoCabecalho` zero
  // bytes: it appears whole or not at all (an existing file, which another
  // process may have just created, is left as it is), and the registry marker
  // of its name is cleared. Codes as the open and the write; `marca` names the
  // file.
  static int CriaComCabecalho(const std::string& caminho, int tamanhoCabecalho,
                              const std::function<void()>& marca);

  // Tries of VerificaRegistros (and of a record read cut short) while other
  // writers may be appending.
  static constexpr int kTentativasRegistroCortado = 5;

  // Open tries of the record-file classes.
  static constexpr int kTentativasAbertura = 60;

  static bool ModoValido(char modo) { return modo == 'L' || modo == 'G' || modo == 'C'; }
  static bool SomenteLeitura(const std::string& caminho);

  // The name part of a path (after its last '\' or '/'; the whole path when it
  // has none) and the folder part (up to and including that separator).
  static std::string_view Nome(std::string_view caminho);
  static std::string_view Diretorio(std::string_view caminho);
  // A name in upper case (ASCII letters only, whatever the locale).
  static std::string Maiusculas(std::string_view nome);

  // Test seam: when set, every call first asks the injector, which returns a
  // Win32 error for the call to fail with (0: go ahead). A failed Fecha still
  // closes the file.
  enum class Chamada { Abre, Le, Grava, Posiciona, Tamanho, Fecha };
  using Injetor = std::function<DWORD(Chamada, std::string_view caminho)>;
  static void SetInjetorDeFalhas(Injetor injetor);

 private:
  int Falha(DWORD erro);
  DWORD Injetada(Chamada chamada) const;
  // The file's length without the test seam; -1 when it cannot be taken.
  LONGLONG TamanhoAtual() const;
  // Cuts what a failed write added beyond `tamanho`.
  void VoltaAoTamanho(LONGLONG tamanho);

  HANDLE handle_ = INVALID_HANDLE_VALUE;
  std::string caminho_;
  DWORD erroSO_ = 0;
};
