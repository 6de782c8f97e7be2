/*
 * Gives access to fixed-length records behind a header of one record length, opening the file only
 * when it is needed. Abre stores the path, mode and length, and the operations go through
 * AbreArquivo, which opens the file if it is closed and checks or creates it. Le and LeRegistros
 * copy from a memory window that Recarrega fills; a counter shared by all objects of the process
 * tells whether that window is still current. Record writes go to the file with retries, and a
 * rewrite advances the counter. LeBytes, GravaBytes and Posiciona bypass the window.
 */
#include "foundation/recfile/vq_arq_ex.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/recfile/vq_ctl_arq.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"
#include "foundation/recfile/vq_marca_erro.h"

namespace {

constexpr int kTentativasGravacao = 60;
constexpr int kRecargaCurta = 512;
constexpr DWORD kPausaRegistroCortado = 10;

}  // namespace

// Each refill remembers this count, and a window is current only while the two match. If a window
// was filled at 7 and another object's rewrite moves the count to 8, its next Le goes to the file.
std::atomic<std::uint64_t> CVQArqEx::s_geracaoCache{0};

CVQArqEx::CVQArqEx() = default;

CVQArqEx::~CVQArqEx() {
  CVQArqEx::Fecha();
  LiberaMarca();
}

int CVQArqEx::MarcaErro(char tipo) {
  return CVQMarcaErro::Marca(tipo, CVQArquivo::Nome(caminho_));
}

int CVQArqEx::LimpaErro() { return CVQMarcaErro::Limpa(CVQArquivo::Nome(caminho_)); }

// Runs after the file has passed its checks and aberto_ is set; its result becomes the result of
// the open.
int CVQArqEx::AposAbrir() { return 0; }

// Drops this object's window through the negative count and, through the shared counter, the
// windows of all other objects too.
void CVQArqEx::Invalida() {
  contagemJanela_ = -1;
  s_geracaoCache.fetch_add(1, std::memory_order_acq_rel);
}

void CVQArqEx::AlocaCache(int tamanho) {
  // No byte of a window is read before a refill wrote it: the memory is not
  // cleared, and a window of the size the object held before is used again.
  if (!cache_ || tamanhoCache_ != tamanho) {
    if (reserva_ && tamanhoReserva_ == tamanho) {
      cache_ = std::move(reserva_);
    } else {
      cache_ = std::make_unique_for_overwrite<BYTE[]>(static_cast<std::size_t>(tamanho));
    }
  }
  reserva_.reset();
  tamanhoCache_ = tamanho;
  // -1 stands for no refill since the allocation, which makes Recarrega read the full window
  // first; 0 means refilled but not hit since.
  acertosJanela_ = -1;
  Invalida();
}

bool CVQArqEx::CacheValido() const {
  if (!cache_ || contagemJanela_ < 0) return false;
  if (geracaoJanela_ != s_geracaoCache.load(std::memory_order_acquire)) return false;
  // Unsigned subtraction stays right when the tick count wraps: a refill at 0xFFFFFFF0 checked at
  // 0x10 is 0x20, or 32 ms, old.
  return !expiraCache_ || static_cast<DWORD>(GetTickCount() - horaRecarga_) <= kValidadeCacheMs;
}

// With a window in place and the same path, only the parameters are stored unless agora is set. A
// file that is already open stays open as it is, so a new mode takes effect only after Fecha.
int CVQArqEx::Abre(std::string_view caminho, char modo, int tamanhoRegistro, int criar,
                   bool agora) {
  if (cache_ && caminho != caminho_) {
    // A different file: the open one is closed, never read under the new name.
    if (aberto_) Fecha();
    // Setting the memory aside leaves cache_ empty, which forces the immediate open below, while
    // AlocaCache can still take the buffer back if its size fits.
    reserva_ = std::move(cache_);
    tamanhoReserva_ = tamanhoCache_;
    tamanhoCache_ = 0;
    Invalida();
  }
  caminho_ = caminho;
  modo_ = modo;
  tamanhoRegistro_ = tamanhoRegistro;
  criar_ = criar;
  if (!cache_) {
    AlocaCache(kTamanhoCache);
    agora = true;
  }
  return agora ? AbreArquivo() : 0;
}

int CVQArqEx::AbreArquivo() {
  if (aberto_) return 0;
  if (caminho_.empty() || !CVQArquivo::ModoValido(modo_)) return VQ_ERRO_ARGUMENTO;
  // A window enlarged by CarregaArquivo admits longer records than the standard one.
  if (tamanhoRegistro_ < 1 || tamanhoRegistro_ > std::max(tamanhoCache_, kTamanhoCache))
    return VQ_ERRO_ARGUMENTO;
  if (caminho_.size() > kCaminhoMaximo) {
    Marca();
    return VQ_ERRO_CAMINHO;
  }
  return AbreComTentativas(criar_ != 0);
}

int CVQArqEx::AbreComTentativas(bool criar) {
  bool naoEncontrado = false;
  const auto disposicao =
      modo_ == 'C' ? CVQArquivo::Disposicao::Recria : CVQArquivo::Disposicao::Existente;
  const int codigo = arquivo_.AbreComTentativas(caminho_, modo_, disposicao,
                                                CVQArquivo::kTentativasAbertura, true,
                                                [this] { Marca(); }, naoEncontrado);
  if (naoEncontrado) {
    if (!criar) {
      Marca();
      return VQ_ERRO_NAO_ENCONTRADO;
    }
    // A copy is passed because CriaArquivo assigns caminho_ while its string_view parameter is
    // still in scope.
    const int r = CriaArquivo(std::string(caminho_), modo_, tamanhoRegistro_);
    if (r > 0) Marca();
    return r;
  }
  if (codigo != 0) return codigo;
  if (modo_ == 'C') {
    LimpaErro();
  } else if (const int inteiro =
                 arquivo_.VerificaRegistros(tamanhoRegistro_, modo_ == 'L', [this] { Marca(); })) {
    return inteiro;  // a file cut inside a record is never read as whole nor appended to
  }
  if (!cache_) AlocaCache(kTamanhoCache);
  // Set only after the checks, so a refused file counts as closed and the next operation tries the
  // whole open again.
  aberto_ = true;
  return AposAbrir();
}

// The file is created under its upper-case name and caminho_ keeps that spelling. After creating
// NOVO.DAT from novo.dat, another Abre with novo.dat therefore counts as a different file and
// closes this one.
int CVQArqEx::CriaArquivo(std::string_view caminho, char modo, int tamanhoRegistro) {
  const std::string_view nome = CVQArquivo::Nome(caminho);
  if (nome.empty()) return VQ_ERRO_FIM_ARQUIVO;
  const std::string diretorio(CVQArquivo::Diretorio(caminho));
  const std::string nomeMaiusculo = CVQArquivo::Maiusculas(nome);
  if (aberto_) Fecha();
  caminho_ = diretorio + nomeMaiusculo;
  modo_ = modo;
  tamanhoRegistro_ = tamanhoRegistro;
  Invalida();
  if (caminho_.size() > kCaminhoMaximo) {
    Marca();
    return VQ_ERRO_CAMINHO;
  }

  const auto cria = [this] {
    return CVQArquivo::CriaComCabecalho(caminho_, tamanhoRegistro_, [this] { Marca(); });
  };
  bool listado = false;
  const int codigo =
      registraControle_
          ? CVQCtlArq::CriaListado(diretorio, nomeMaiusculo, {false, 32, true}, cria, listado)
          : cria();
  if (codigo != 0) return codigo;
  // The second call covers windows that other objects filled while the creation was running.
  Invalida();
  // A listed name was created before and is never created again; but another
  // process may have created it just now, so it is opened once more.
  return AbreComTentativas(false);
}

int CVQArqEx::Recarrega(LONGLONG posicao) {
  // A window that was never hit suggests scattered reads, so the next refill is short: 512 bytes
  // for 46-byte records, 800 for 400-byte ones, and never more than the window. Otherwise the full
  // window is read.
  const int tamanho =
      acertosJanela_ == 0 ? std::min(tamanhoCache_, std::max(kRecargaCurta, 2 * tamanhoRegistro_))
                          : tamanhoCache_;
  // Read before the read: an invalidation during it leaves the window stale.
  const std::uint64_t geracao = s_geracaoCache.load(std::memory_order_acquire);
  // Dropped before the read, so that every failure below leaves no window to read from.
  contagemJanela_ = -1;
  DWORD lidos = 0;
  for (int tentativa = 1;; ++tentativa) {
    if (const int causa = arquivo_.LeEm(posicao, cache_.get(), static_cast<DWORD>(tamanho), lidos)) {
      if (causa != CVQFileException::endOfFile) Marca();
      return CodigoDaFalha(OperacaoArquivo::LeRegistro, causa);
    }
    if (lidos == 0) {  // at or beyond the end
      Marca();
      return VQ_ERRO_FIM_ARQUIVO;
    }
    if (lidos >= static_cast<DWORD>(tamanhoRegistro_)) break;
    // The file ends inside the record: cut since it was opened, or another
    // writer's append is under way.
    if (modo_ != 'L' || tentativa == CVQArquivo::kTentativasRegistroCortado) {
      Marca();
      return VQ_ERRO_TAMANHO_REGISTROS;
    }
    Sleep(kPausaRegistroCortado);
  }
  inicioJanela_ = posicao;
  contagemJanela_ = static_cast<int>(lidos);
  geracaoJanela_ = geracao;
  horaRecarga_ = GetTickCount();
  acertosJanela_ = 0;
  return 0;
}

int CVQArqEx::Le(int registro, void* buffer) {
  if (tamanhoRegistro_ < 1) return VQ_ERRO_ARGUMENTO;
  const LONGLONG posicao = static_cast<LONGLONG>(registro) * tamanhoRegistro_;
  // Both ends are tested because a window may stop inside a record: 512 bytes hold 11 records of
  // 46 bytes and 6 bytes of the next, which has to be read again. A hit needs no open file, so Le
  // can still answer after Fecha.
  if (CacheValido() && posicao >= inicioJanela_ &&
      posicao + tamanhoRegistro_ <= inicioJanela_ + contagemJanela_) {
    std::memcpy(buffer, cache_.get() + (posicao - inicioJanela_),
                static_cast<std::size_t>(tamanhoRegistro_));
    if (acertosJanela_ < INT_MAX) ++acertosJanela_;
    return 0;
  }
  if (int codigo = AbreArquivo()) return codigo;
  // A new record length on an open object is not checked by the open.
  if (tamanhoRegistro_ > tamanhoCache_) return VQ_ERRO_ARGUMENTO;
  if (posicao < 0) {  // beyond any end, read as unsigned
    Marca();
    return VQ_ERRO_FIM_ARQUIVO;
  }
  if (int codigo = Recarrega(posicao)) return codigo;
  std::memcpy(buffer, cache_.get(), static_cast<std::size_t>(tamanhoRegistro_));
  return 0;
}

// Le fetches the record that misses, and the following pass copies the rest of the refilled window
// in one step: after a 512-byte refill with 46-byte records, one record comes from Le and up to 10
// from the copy. On an error, the records before the failing one are already in the buffer.
int CVQArqEx::LeRegistros(int registro, int quantidade, void* buffer) {
  if (tamanhoRegistro_ < 1 || quantidade < 0) return VQ_ERRO_ARGUMENTO;
  BYTE* destino = static_cast<BYTE*>(buffer);
  const LONGLONG tamanho = tamanhoRegistro_;
  for (LONGLONG n = registro, fim = static_cast<LONGLONG>(registro) + quantidade; n < fim;) {
    const LONGLONG posicao = n * tamanho;
    if (CacheValido() && posicao >= inicioJanela_ && posicao + tamanho <= inicioJanela_ + contagemJanela_) {
      const LONGLONG naJanela = std::min(fim - n, (inicioJanela_ + contagemJanela_ - posicao) / tamanho);
      std::memcpy(destino, cache_.get() + (posicao - inicioJanela_), static_cast<std::size_t>(naJanela * tamanho));
      acertosJanela_ = static_cast<int>(std::min<LONGLONG>(INT_MAX, acertosJanela_ + naJanela));
      destino += naJanela * tamanho;
      n += naJanela;
      continue;
    }
    // Past the numbers Le can name, no file holds a record.
    const int codigo = n <= INT_MAX ? Le(static_cast<int>(n), destino) : Le(-1, destino);
    if (codigo != 0) return codigo;
    destino += tamanho;
    ++n;
  }
  return 0;
}

int CVQArqEx::Grava(const void* buffer, int& registro, int tamanho) {
  if (int codigo = AbreArquivo()) return codigo;
  if (tamanho < 0 || tamanhoRegistro_ < 1) return VQ_ERRO_ARGUMENTO;
  const LONGLONG posicao = static_cast<LONGLONG>(registro) * tamanho;
  LONGLONG gravadoEm = 0;
  const int codigo = arquivo_.GravaComTentativas(
      posicao == 0 ? CVQArquivo::Destino::Fim : CVQArquivo::Destino::Posicao, posicao, buffer,
      static_cast<DWORD>(tamanho), kTentativasGravacao, [this] { Marca(); }, gravadoEm,
      tamanhoRegistro_);
  // A rewrite invalidates even when it failed: the record may be on disk.
  if (registro >= 1) Invalida();
  if (codigo != 0) return codigo;
  registro = static_cast<int>(gravadoEm / tamanhoRegistro_);
  return 0;
}

int CVQArqEx::Grava(const void* buffer, int& registro) {
  const int codigo = Grava(buffer, registro, tamanhoRegistro_);
  // With expiraCache_ set, appends and failed writes drop the windows as well.
  if (expiraCache_) Invalida();
  return codigo;
}

int CVQArqEx::GravaCabecalho(const void* buffer, int tamanho) {
  if (int codigo = AbreArquivo()) return codigo;
  if (tamanho < 0) return VQ_ERRO_ARGUMENTO;
  LONGLONG gravadoEm = 0;
  const int codigo = arquivo_.GravaComTentativas(CVQArquivo::Destino::Posicao, 0, buffer,
                                                 static_cast<DWORD>(tamanho), kTentativasGravacao,
                                                 [this] { Marca(); }, gravadoEm);
  if (codigo == 0 && expiraCache_) Invalida();
  return codigo;
}

// Unlike CVQarq, closing a closed object returns 0, and the window and path are kept, so a later
// operation can open the file again.
int CVQArqEx::Fecha() {
  if (!aberto_) return 0;
  // The descriptor is gone even when the close fails; never close it twice.
  aberto_ = false;
  if (const int causa = arquivo_.Fecha()) {
    Marca();
    return CodigoDaFalha(OperacaoArquivo::Fecha, causa);
  }
  return 0;
}

// A failed open gives 0, the same as an empty file, while a failing length query throws. The int
// result holds the true length only below 2 GiB.
int CVQArqEx::Tamanho() {
  if (AbreArquivo() != 0) return 0;
  LONGLONG tamanho = 0;
  if (const int causa = arquivo_.Tamanho(tamanho))
    throw CVQFileException(causa, static_cast<LONG>(arquivo_.ErroSO()));
  return static_cast<int>(static_cast<DWORD>(tamanho));
}

int CVQArqEx::QuantidadeRegistros() {
  const int tamanho = Tamanho();
  if (tamanhoRegistro_ < 1) return -1;
  // 184 bytes of 46 give 3 data records. An empty file or a failed open gives -1, where CVQarq
  // reports 0.
  return tamanho / tamanhoRegistro_ - 1;
}

// 'F' goes to the end and reports that offset, 'I' goes to the start, and 'P' goes to deslocamento
// but sets posicao to 0.
int CVQArqEx::Posiciona(char tipo, int deslocamento, int& posicao) {
  if (tipo != 'F' && tipo != 'I' && tipo != 'P') return VQ_ERRO_ARGUMENTO;
  if (int codigo = AbreArquivo()) return codigo;
  LONGLONG nova = 0;
  int causa = 0;
  if (tipo == 'F') {
    causa = arquivo_.Posiciona(0, FILE_END, nova);
    if (causa == 0) posicao = static_cast<int>(nova);
  } else if (tipo == 'I') {
    causa = arquivo_.Posiciona(0, FILE_BEGIN, nova);
    if (causa == 0) posicao = 0;
  } else {
    posicao = 0;
    LONGLONG tamanho = 0;
    causa = arquivo_.Tamanho(tamanho);
    if (causa == 0) {
      // The end itself is refused: in a 138-byte file, 137 is the last offset accepted.
      if (deslocamento >= tamanho) {
        Marca();
        return VQ_ERRO_FIM_ARQUIVO;
      }
      causa = arquivo_.Posiciona(deslocamento, FILE_BEGIN, nova);
    }
  }
  if (causa != 0) {
    Marca();
    return CodigoDaFalha(OperacaoArquivo::Posiciona, causa);
  }
  return 0;
}

int CVQArqEx::LeBytes(int quantidade, void* buffer) {
  if (quantidade < 0) return VQ_ERRO_ARGUMENTO;
  if (int codigo = AbreArquivo()) return codigo;
  DWORD lidos = 0;
  if (const int causa = arquivo_.Le(buffer, static_cast<DWORD>(quantidade), lidos)) {
    if (causa != CVQFileException::endOfFile) Marca();
    return CodigoDaFalha(OperacaoArquivo::LeBytes, causa);
  }
  // A short read leaves the bytes it got in the buffer and sets no marker; the caller learns only
  // that the end was reached.
  return lidos < static_cast<DWORD>(quantidade) ? VQ_ERRO_FIM_ARQUIVO : 0;
}

// Writes once, without the retries of Grava, and does not invalidate windows.
int CVQArqEx::GravaBytes(int quantidade, const void* buffer) {
  if (quantidade < 0) return VQ_ERRO_ARGUMENTO;
  if (int codigo = AbreArquivo()) return codigo;
  if (const int causa = arquivo_.Grava(buffer, static_cast<DWORD>(quantidade))) {
    Marca();
    return CodigoDaFalha(OperacaoArquivo::GravaBytes, causa);
  }
  return 0;
}

// Only sizes the window; the next Le does the reading, starting at the record it asks for. 161
// bytes with 46-byte records count 2, so the window takes (2 + 1) * 46 = 138 bytes and leaves out
// the cut tail. A size of zero or beyond int falls back to the standard window.
int CVQArqEx::CarregaArquivo() {
  if (!aberto_) return 0;
  const LONGLONG tamanho =
      (static_cast<LONGLONG>(QuantidadeRegistros()) + 1) * tamanhoRegistro_;
  AlocaCache(tamanho <= 0 || tamanho > INT_MAX ? kTamanhoCache : static_cast<int>(tamanho));
  return 0;
}
