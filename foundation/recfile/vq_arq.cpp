/*
 * Reads and writes fixed-length records in a file whose first record-length block is a header, so
 * record n starts at byte n times the record length. An open tries the existing file first,
 * creates it if asked and opens it again, then checks that it holds whole records and allocates
 * the read window. Le copies from that window and refills it from the file on a miss, while writes
 * go straight to the file with retries. An open must come first, because it sets the record
 * length, the window and the name under which errors are marked.
 */
#include "foundation/recfile/vq_arq.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "foundation/recfile/vq_ctl_arq.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"
#include "foundation/recfile/vq_marca_erro.h"

namespace {
constexpr int kTentativasGravacao = 30;
constexpr std::size_t kNomeNoControle = 30;
}  // namespace

CVQarq::~CVQarq() { Fecha(); }

int CVQarq::MarcaErro(char tipo) { return CVQMarcaErro::Marca(tipo, nome_); }

int CVQarq::LimpaErro() { return CVQMarcaErro::Limpa(nome_); }

int CVQarq::Abre(std::string_view caminho, char modo, int tamanhoRegistro, int criar) {
  return AbreArquivo(caminho, modo, tamanhoRegistro, criar, 1);
}

// Argument errors return before nome_ is set and leave no marker; an overlong path is marked and
// gets its own code.
int CVQarq::AbreArquivo(std::string_view caminho, char modo, int tamanhoRegistro, int criar,
                        int registra) {
  inicioJanela_ = -1;
  contagemJanela_ = 0;
  tamanhoRegistro_ = tamanhoRegistro;
  if (caminho.empty() || !CVQArquivo::ModoValido(modo)) return VQ_ERRO_ARGUMENTO;
  // The upper limit guarantees that at least one whole record fits in the window; for a longer one
  // the window size would work out as zero.
  if (tamanhoRegistro < 1 || tamanhoRegistro > kJanelaMaxima) return VQ_ERRO_ARGUMENTO;
  // An object opened again gives up the file it held.
  if (arquivo_.Aberto()) Fecha();
  // Set after the old file is closed, so a failing close is marked under the old name, and before
  // the path check, so that failure is marked under the new one.
  nome_ = CVQArquivo::Nome(caminho);
  if (caminho.size() > kCaminhoMaximo) {
    Marca();
    return VQ_ERRO_CAMINHO;
  }
  return AbreComTentativas(std::string(caminho), modo, criar != 0, registra);
}

// The create path comes back here through CriaArquivo with criar false, so a file that is missing
// again ends as not found instead of being created in a loop.
int CVQarq::AbreComTentativas(const std::string& caminho, char modo, bool criar, int registra) {
  bool naoEncontrado = false;
  const auto disposicao =
      modo == 'C' ? CVQArquivo::Disposicao::Recria : CVQArquivo::Disposicao::Existente;
  const int codigo =
      arquivo_.AbreComTentativas(caminho, modo, disposicao, CVQArquivo::kTentativasAbertura,
                                 false, [this] { Marca(); }, naoEncontrado);
  if (naoEncontrado) {
    if (!criar) {
      Marca();
      return VQ_ERRO_NAO_ENCONTRADO;
    }
    const int r = CriaArquivo(caminho, modo, tamanhoRegistro_, registra);
    if (r > 0) Marca();
    return r;
  }
  if (codigo != 0) return codigo;
  if (modo == 'C') {
    LimpaErro();
  } else if (const int inteiro =
                 arquivo_.VerificaRegistros(tamanhoRegistro_, modo == 'L', [this] { Marca(); })) {
    return inteiro;  // a file cut inside a record is never read as whole nor appended to
  }
  // Rounded down to whole records: with 46-byte records, 65536 / 46 gives 1424 and the window
  // takes 65504 bytes.
  tamanhoJanela_ = tamanhoRegistro_ * (kJanelaMaxima / tamanhoRegistro_);
  janela_ = std::make_unique<BYTE[]>(static_cast<std::size_t>(tamanhoJanela_));
  inicioJanela_ = -1;
  contagemJanela_ = 0;
  return 0;
}

int CVQarq::CriaArquivo(std::string_view caminho, char modo, int tamanhoRegistro, int registra) {
  const std::string_view nome = CVQArquivo::Nome(caminho);
  if (nome.empty()) return VQ_ERRO_FIM_ARQUIVO;
  tamanhoRegistro_ = tamanhoRegistro;
  // Created under the name as the caller spelt it, listed in upper case.
  const std::string caminhoDados(caminho);
  const auto cria = [&] {
    return CVQArquivo::CriaComCabecalho(caminhoDados, tamanhoRegistro, [this] { Marca(); });
  };
  bool listado = false;
  const int codigo =
      registra ? CVQCtlArq::CriaListado(
                     CVQArquivo::Diretorio(caminho),
                     CVQArquivo::Maiusculas(nome.substr(0, std::min(nome.size(), kNomeNoControle))),
                     {true, static_cast<int>(kNomeNoControle), false}, cria, listado)
               : cria();
  if (codigo != 0) return codigo;
  // A listed name is never created again, but may have just been created by
  // another process.
  return AbreComTentativas(caminhoDados, modo, false, registra);
}

int CVQarq::Le(int registro, void* buffer) {
  if (tamanhoRegistro_ < 1) return VQ_ERRO_ARGUMENTO;
  // Widened before multiplying: record 70000 of 65536 bytes starts at 4587520000, which does not
  // fit in 32 bits.
  const LONGLONG posicao = static_cast<LONGLONG>(registro) * tamanhoRegistro_;
  if (janela_ && inicioJanela_ >= 0 && posicao >= inicioJanela_ &&
      posicao < inicioJanela_ + contagemJanela_) {
    std::memcpy(buffer, janela_.get() + (posicao - inicioJanela_),
                static_cast<std::size_t>(tamanhoRegistro_));
    return 0;
  }
  if (!arquivo_.Aberto() || !janela_) {
    Marca();
    return VQ_ERRO_ARQUIVO_INVALIDO;
  }
  if (posicao < 0) {
    Marca();
    return VQ_ERRO_FIM_ARQUIVO;
  }
  // Forgotten before the read, so that a failed or short read leaves no window for the next Le to
  // use.
  inicioJanela_ = -1;
  contagemJanela_ = 0;
  std::memset(janela_.get(), 0, static_cast<std::size_t>(tamanhoJanela_));
  DWORD lidos = 0;
  if (const int causa =
          arquivo_.LeEm(posicao, janela_.get(), static_cast<DWORD>(tamanhoJanela_), lidos)) {
    if (causa != CVQFileException::endOfFile) Marca();
    return CodigoDaFalha(OperacaoArquivo::LeRegistro, causa);
  }
  if (lidos == 0) {  // at or beyond the end
    Marca();
    return VQ_ERRO_FIM_ARQUIVO;
  }
  // With 46-byte records, record 3 starts at 138; a file of 161 bytes yields only 23 bytes there.
  if (lidos < static_cast<DWORD>(tamanhoRegistro_)) {
    // The file ends inside the record (it was whole when opened).
    Marca();
    return VQ_ERRO_TAMANHO_REGISTROS;
  }
  inicioJanela_ = posicao;
  contagemJanela_ = static_cast<int>(lidos);
  std::memcpy(buffer, janela_.get(), static_cast<std::size_t>(tamanhoRegistro_));
  return 0;
}

int CVQarq::QuantidadeRegistros(LONG& quantidade) {
  quantidade = 0;
  if (!arquivo_.Aberto() || tamanhoRegistro_ < 1) return VQ_ERRO_ARQUIVO_INVALIDO;
  LONGLONG tamanho = 0;
  if (const int causa = arquivo_.Tamanho(tamanho)) {
    Marca();
    return CodigoDaFalha(OperacaoArquivo::Posiciona, causa);
  }
  // The header counts as one record and is taken off: 184 bytes of 46 give 4 - 1 = 3. A file
  // shorter than its header gives -1, which the clamp turns into 0.
  const LONGLONG registros = tamanho / tamanhoRegistro_ - 1;
  quantidade = static_cast<LONG>(std::clamp<LONGLONG>(registros, 0, std::numeric_limits<LONG>::max()));
  return 0;
}

int CVQarq::Grava(const void* buffer, int& registro, int tamanho) {
  if (tamanho < 0 || tamanhoRegistro_ < 1) return VQ_ERRO_ARGUMENTO;
  const LONGLONG posicao = static_cast<LONGLONG>(registro) * tamanhoRegistro_;
  LONGLONG gravadoEm = 0;
  // Position 0 means append, so Grava cannot overwrite the header; GravaCabecalho does that.
  const int codigo = arquivo_.GravaComTentativas(
      posicao == 0 ? CVQArquivo::Destino::FimDaPrimeira : CVQArquivo::Destino::Posicao, posicao,
      buffer, static_cast<DWORD>(tamanho), kTentativasGravacao, [this] { Marca(); }, gravadoEm,
      tamanhoRegistro_);
  if (codigo != 0) return codigo;
  // The number comes from where the bytes landed: an append at byte 184 with 46-byte records
  // reports 4. On failure the caller's number stays unchanged.
  registro = static_cast<int>(static_cast<ULONGLONG>(gravadoEm) /
                              static_cast<ULONGLONG>(tamanhoRegistro_));
  return 0;
}

// tamanho should not exceed the record length, since the bytes past it would land in record 1.
int CVQarq::GravaCabecalho(const void* buffer, int tamanho) {
  if (tamanho < 0) return VQ_ERRO_ARGUMENTO;
  LONGLONG gravadoEm = 0;
  return arquivo_.GravaComTentativas(CVQArquivo::Destino::Posicao, 0, buffer,
                                     static_cast<DWORD>(tamanho), kTentativasGravacao,
                                     [this] { Marca(); }, gravadoEm);
}

int CVQarq::Fecha() {
  // Dropped even when no file is open, so Le after Fecha fails instead of answering from memory.
  janela_.reset();
  inicioJanela_ = -1;
  contagemJanela_ = 0;
  if (!arquivo_.Aberto()) return 1;
  if (const int causa = arquivo_.Fecha()) {
    Marca();
    return CodigoDaFalha(OperacaoArquivo::Fecha, causa);
  }
  return 0;
}
