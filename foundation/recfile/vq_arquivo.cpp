/*
 * Wraps one Win32 file handle and turns its failures into causes, then builds retrying operations
 * on top. The basic calls ask the test injector first, then the platform, and pass errors through
 * Falha, which keeps the Win32 code for ErroSO(). The retry loops hand the cause to TraduzFalha,
 * whose rule decides between another try and a final code, and call the caller's `marca` to record
 * the failure. Reads, writes and seeks need a successful Abre before them, and Fecha or the
 * destructor releases the handle.
 */
#include "foundation/recfile/vq_arquivo.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"
#include "foundation/recfile/vq_marca_erro.h"

namespace {

// Lets calls skip the mutex when no injector is set. The function itself is touched only under
// g_injetorMutex.
std::atomic<bool> g_injetorAtivo{false};
std::mutex g_injetorMutex;
CVQArquivo::Injetor g_injetor;

constexpr DWORD kPausaEntreTentativas = 10;

}  // namespace

CVQArquivo::~CVQArquivo() { Fecha(); }

void CVQArquivo::SetInjetorDeFalhas(Injetor injetor) {
  std::lock_guard<std::mutex> trava(g_injetorMutex);
  g_injetor = std::move(injetor);
  g_injetorAtivo.store(static_cast<bool>(g_injetor), std::memory_order_release);
}

// The injector is copied under the lock and called outside it, so it may replace itself without a
// deadlock and another thread cannot destroy it in mid-call. The copy is tested again because it
// may have been cleared after the flag was read.
DWORD CVQArquivo::Injetada(Chamada chamada) const {
  if (!g_injetorAtivo.load(std::memory_order_acquire)) return 0;
  Injetor injetor;
  {
    std::lock_guard<std::mutex> trava(g_injetorMutex);
    injetor = g_injetor;
  }
  return injetor ? injetor(chamada, caminho_) : 0;
}

int CVQArquivo::Falha(DWORD erro) {
  erroSO_ = erro;
  return CVQFileException::CausaDoErroSO(erro);
}

// The old file is closed before caminho_ changes, so the injector sees the old path for that close
// and the new one for the open. The result of that close is dropped.
int CVQArquivo::Abre(const std::string& caminho, char modo, Disposicao disposicao) {
  Fecha();
  caminho_ = caminho;
  if (DWORD erro = Injetada(Chamada::Abre)) return Falha(erro);
  const DWORD acesso = modo == 'L' ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  // A reader must tolerate writers, or it could not open a file already held for writing. A writer
  // shares reading only, which keeps a second writer out.
  const DWORD compartilha = modo == 'L' ? FILE_SHARE_READ | FILE_SHARE_WRITE : FILE_SHARE_READ;
  HANDLE h = INVALID_HANDLE_VALUE;
  switch (disposicao) {
    case Disposicao::Existente:
      h = CreateFileA(caminho.c_str(), acesso, compartilha, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
      break;
    case Disposicao::Recria:
      h = CreateFileA(caminho.c_str(), acesso, compartilha, nullptr, CREATE_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
      break;
    case Disposicao::SoSeFaltar:
      h = CreateFileA(caminho.c_str(), acesso, compartilha, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
      // Another process may own the file already, so "exists" leads to a plain open that keeps its
      // contents.
      if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS)
        h = CreateFileA(caminho.c_str(), acesso, compartilha, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
      break;
  }
  if (h == INVALID_HANDLE_VALUE) return Falha(GetLastError());
  handle_ = h;
  erroSO_ = 0;
  return 0;
}

int CVQArquivo::LeEm(LONGLONG posicao, void* buffer, DWORD tamanho, DWORD& lidos) {
  lidos = 0;
  if (DWORD erro = Injetada(Chamada::Le)) return Falha(erro);
  // Without this check a negative position would be cast to a huge unsigned offset.
  if (posicao < 0) return Falha(ERROR_NEGATIVE_SEEK);
  OVERLAPPED onde{};
  // The 64-bit position is split in two halves: 4294967306 becomes Offset 10 and OffsetHigh 1.
  onde.Offset = static_cast<DWORD>(posicao);
  onde.OffsetHigh = static_cast<DWORD>(static_cast<ULONGLONG>(posicao) >> 32);
  if (!ReadFile(handle_, buffer, tamanho, &lidos, &onde)) return Falha(GetLastError());
  return 0;
}

// Reaching the end of the file is no failure: the result is 0 with `lidos` below `tamanho`, so
// callers must compare the two.
int CVQArquivo::Le(void* buffer, DWORD tamanho, DWORD& lidos) {
  lidos = 0;
  if (DWORD erro = Injetada(Chamada::Le)) return Falha(erro);
  if (!ReadFile(handle_, buffer, tamanho, &lidos, nullptr)) return Falha(GetLastError());
  return 0;
}

int CVQArquivo::Grava(const void* buffer, DWORD tamanho) {
  if (DWORD erro = Injetada(Chamada::Grava)) return Falha(erro);
  DWORD gravados = 0;
  if (!WriteFile(handle_, buffer, tamanho, &gravados, nullptr)) return Falha(GetLastError());
  // WriteFile can succeed with fewer bytes than asked; that counts as a full disk.
  if (gravados != tamanho) return Falha(ERROR_DISK_FULL);
  return 0;
}

int CVQArquivo::Posiciona(LONGLONG distancia, DWORD origem, LONGLONG& novaPosicao) {
  if (DWORD erro = Injetada(Chamada::Posiciona)) return Falha(erro);
  LARGE_INTEGER d;
  d.QuadPart = distancia;
  LARGE_INTEGER nova;
  nova.QuadPart = 0;
  if (!SetFilePointerEx(handle_, d, &nova, origem)) return Falha(GetLastError());
  novaPosicao = nova.QuadPart;
  return 0;
}

int CVQArquivo::Tamanho(LONGLONG& tamanho) {
  if (DWORD erro = Injetada(Chamada::Tamanho)) return Falha(erro);
  LARGE_INTEGER t;
  t.QuadPart = 0;
  if (!GetFileSizeEx(handle_, &t)) return Falha(GetLastError());
  tamanho = t.QuadPart;
  return 0;
}

// The handle is forgotten before closing, so it can never be closed twice. An injected failure is
// reported only after the real close, and a real close error takes precedence.
int CVQArquivo::Fecha() {
  if (handle_ == INVALID_HANDLE_VALUE) return 0;
  HANDLE h = handle_;
  handle_ = INVALID_HANDLE_VALUE;
  const DWORD injetada = Injetada(Chamada::Fecha);
  if (!CloseHandle(h)) return Falha(GetLastError());
  if (injetada) return Falha(injetada);
  return 0;
}

bool CVQArquivo::SomenteLeitura(const std::string& caminho) {
  const DWORD atributos = GetFileAttributesA(caminho.c_str());
  // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing file would pass
  // as read-only.
  return atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_READONLY) != 0;
}

// The result points into `caminho` and is valid only while that text lives. A path ending in a
// separator gives an empty name.
std::string_view CVQArquivo::Nome(std::string_view caminho) {
  const auto barra = caminho.find_last_of("\\/");
  return barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
}

std::string_view CVQArquivo::Diretorio(std::string_view caminho) {
  const auto barra = caminho.find_last_of("\\/");
  return barra == std::string_view::npos ? std::string_view() : caminho.substr(0, barra + 1);
}

std::string CVQArquivo::Maiusculas(std::string_view nome) {
  std::string r(nome);
  for (char& c : r)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return r;
}

// Sleeps only between tries, so 60 tries wait 59 * 10 = 590 ms. If the table never yields a code,
// `marca` runs 61 times: once a try and once at the end.
int CVQArquivo::AbreComTentativas(const std::string& caminho, char modo, Disposicao disposicao,
                                  int tentativas, bool distingueSomenteLeitura,
                                  const std::function<void()>& marca, bool& naoEncontrado) {
  naoEncontrado = false;
  for (int tentativa = 1; tentativa <= tentativas; ++tentativa) {
    const int causa = Abre(caminho, modo, disposicao);
    if (causa == 0) return 0;
    if (causa == CVQFileException::fileNotFound) {
      naoEncontrado = true;
      return VQ_ERRO_NAO_ENCONTRADO;
    }
    marca();
    const FalhaArquivo falha = TraduzFalha(OperacaoArquivo::Abre, causa);
    const bool ultima = tentativa == tentativas;
    if (falha.regra != FalhaArquivo::Repete) {
      // A code of 0 means this try does not settle the matter, and the loop goes on.
      if (int codigo = falha.CodigoNaTentativa(ultima)) {
        if (codigo == VQ_ERRO_ACESSO_NEGADO && distingueSomenteLeitura && SomenteLeitura(caminho))
          codigo = VQ_ERRO_SOMENTE_LEITURA;
        return codigo;
      }
    }
    if (!ultima) Sleep(kPausaEntreTentativas);
  }
  marca();
  return VQ_ERRO_GENERICO;
}

// Each try seeks again, since a failed write may have moved the file position. Seek failures are
// translated by the write column too.
int CVQArquivo::GravaComTentativas(Destino destino, LONGLONG posicao, const void* buffer,
                                   DWORD tamanho, int tentativas,
                                   const std::function<void()>& marca, LONGLONG& gravadoEm,
                                   int tamanhoRegistro) {
  for (int tentativa = 1; tentativa <= tentativas; ++tentativa) {
    LONGLONG onde = 0;
    const bool acrescenta = destino != Destino::Posicao;
    int causa = acrescenta ? Posiciona(0, FILE_END, onde) : Posiciona(posicao, FILE_BEGIN, onde);
    if (causa == 0) {
      // With 30-byte records an end at 65 leaves 5 over, so nothing is written: a record there
      // would be misaligned.
      if (acrescenta && tamanhoRegistro > 0 && onde % tamanhoRegistro != 0) {
        marca();
        return VQ_ERRO_TAMANHO_REGISTROS;
      }
      // From here on the retries go to the offset found now, even if the file's end moves.
      if (destino == Destino::FimDaPrimeira) {
        destino = Destino::Posicao;
        posicao = onde;
      }
      // For an append the end just found is the length. Otherwise it is asked for outside the test
      // seam, so it neither counts as a call nor fails by injection.
      const LONGLONG antes = acrescenta ? onde : TamanhoAtual();
      causa = Grava(buffer, tamanho);
      if (causa == 0) {
        gravadoEm = onde;
        return 0;
      }
      // If 10 of 30 bytes reached a 60-byte file, it is cut from 70 back to 60; otherwise the next
      // try at the end would be refused as misaligned. An unknown length (-1) means no cut.
      if (antes >= 0) VoltaAoTamanho(antes);
    }
    marca();
    const FalhaArquivo falha = TraduzFalha(OperacaoArquivo::Grava, causa);
    if (falha.regra != FalhaArquivo::Repete) {
      if (int codigo = falha.CodigoNaTentativa(tentativa == tentativas)) return codigo;
    }
  }
  marca();
  return VQ_ERRO_GENERICO;
}

LONGLONG CVQArquivo::TamanhoAtual() const {
  LARGE_INTEGER t;
  t.QuadPart = 0;
  return GetFileSizeEx(handle_, &t) ? t.QuadPart : -1;
}

// SetEndOfFile cuts at the current position, hence the seek first. Errors bypass Falha, so
// ErroSO() still holds the failed write's error. An unknown current length of -1 also ends here
// without a cut.
void CVQArquivo::VoltaAoTamanho(LONGLONG tamanho) {
  const LONGLONG agora = TamanhoAtual();
  if (agora <= tamanho) return;
  LARGE_INTEGER onde;
  onde.QuadPart = tamanho;
  if (SetFilePointerEx(handle_, onde, nullptr, FILE_BEGIN)) SetEndOfFile(handle_);
}

int CVQArquivo::VerificaRegistros(int tamanhoRegistro, bool outrosGravam,
                                  const std::function<void()>& marca) {
  int codigo = VQ_ERRO_TAMANHO_REGISTROS;
  for (int tentativa = 1; tentativa <= kTentativasRegistroCortado; ++tentativa) {
    LONGLONG tamanho = 0;
    if (const int causa = Tamanho(tamanho)) {
      codigo = CodigoDaFalha(OperacaoArquivo::Posiciona, causa);
      break;
    }
    // The first test rejects an empty file, since 0 % n is 0 as well. With 30-byte records 60
    // passes and 75 does not. `tamanhoRegistro` must not be 0.
    if (tamanho >= tamanhoRegistro && tamanho % tamanhoRegistro == 0) return 0;
    if (!outrosGravam) break;
    if (tentativa < kTentativasRegistroCortado) Sleep(kPausaEntreTentativas);
  }
  Fecha();
  marca();
  return codigo;
}

int CVQArquivo::CriaComCabecalho(const std::string& caminho, int tamanhoCabecalho,
                                 const std::function<void()>& marca) {
  const std::string zeros(static_cast<std::size_t>(std::max(tamanhoCabecalho, 0)), '\0');
  // This object is never opened; it only carries the path to the injector, so that injected open
  // and write failures reach the creation too.
  CVQArquivo arquivo;
  arquivo.caminho_ = caminho;
  DWORD erro = arquivo.Injetada(Chamada::Abre);
  if (erro == 0) erro = arquivo.Injetada(Chamada::Grava);
  if (erro == 0 && !vq::platform::CreateFileWithContents(caminho.c_str(), zeros.data(),
                                                         static_cast<DWORD>(zeros.size())))
    erro = GetLastError();
  if (erro != 0) {
    // Losing the race to another process counts as success, and the marker is cleared in that case
    // as well.
    if (erro != ERROR_FILE_EXISTS) {
      marca();
      const int causa = CVQFileException::CausaDoErroSO(erro);
      // A full disk is recognised by its Win32 error, before the open column is applied to the
      // remaining failures. There is no retry here.
      return erro == ERROR_DISK_FULL ? VQ_ERRO_DISCO_CHEIO
                                     : TraduzFalha(OperacaoArquivo::Abre, causa).codigo;
    }
  }
  CVQMarcaErro::Limpa(Nome(caminho));
  return 0;
}
