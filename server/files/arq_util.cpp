/*
 * Gives the record files their common open, read, write and close steps, turning the record
 * library's error codes into HRESULTs. A whole-record operation opens the file, checks the number
 * where needed, transfers and closes; the helpers for an open file close it themselves when they
 * fail, so callers just return the code. Record 0 is the header and data starts at 1. Reads may
 * keep the file open between calls while seguraLeituras_ is set, and a writing open ends that
 * handle first.
 */
#include "server/files/arq_util.h"

#include <algorithm>
#include <exception>

#include "foundation/recfile/vq_erro.h"
#include "foundation/recfile/vq_file_exception.h"
#include "server/files/bloqueio_pasta.h"
#include "server/files/hresult_arquivo.h"

namespace {

// Keeps the closing separator: "dados\A.DAT" gives "dados\", and a bare file name gives an empty
// string.
std::string PastaDoCaminho(const std::string& caminho) {
  const auto fim = caminho.find_last_of("\\/");
  return fim == std::string::npos ? std::string() : caminho.substr(0, fim + 1);
}

}  // namespace

CArqUtil::CArqUtil(int tamanhoRegistro) : tamanhoRegistro_(tamanhoRegistro) {}

CArqUtil::~CArqUtil() = default;

HRESULT CArqUtil::ComoHresult(int codigo) { return HresultDeArquivo(codigo); }

void CArqUtil::SetCriaArquivo(int cria) { criaArquivo_ = cria; }

HRESULT CArqUtil::BuscaPonteiros(LONG quantidade, LONG* registros) {
  // The sign is tested before the cast, which would turn a negative count into a huge one. Asking
  // for fewer numbers than the list holds is fine.
  if (quantidade < 0 || static_cast<std::size_t>(quantidade) > registros_.size()) return E_INVALIDARG;
  if (quantidade > 0 && registros == nullptr) return E_POINTER;
  std::copy_n(registros_.begin(), quantidade, registros);
  return S_OK;
}

HRESULT CArqUtil::SetNomeArquivo(std::string_view caminho) {
  caminho_ = caminho;
  return S_OK;
}

HRESULT CArqUtil::Abre(char modo, int cria) {
  // A file held open for reading is opened anew in a writing mode.
  if (modo != 'L' && seguraLeituras_) arquivo_.Fecha();
  return ComoHresult(arquivo_.Abre(caminho_, modo, tamanhoRegistro_, cria, false));
}

HRESULT CArqUtil::AbreModoL() { return Abre('L', 1); }
HRESULT CArqUtil::AbreModoG() { return Abre('G', 0); }
HRESULT CArqUtil::AbreModoC() { return Abre('C', 0); }
HRESULT CArqUtil::AbreLeitura() { return AbreModoL(); }

HRESULT CArqUtil::AbreGravacao() {
  auto abreAgora = [this] {
    HRESULT r = AbreModoG();
    // Abre can succeed with the file not yet open, so AbreArquivo is called here to bring out a
    // missing file now, not at the first write.
    return r != S_OK ? r : ComoHresult(arquivo_.AbreArquivo());
  };
  HRESULT r = abreAgora();
  if (r == S_OK || HRESULT_CODE(r) != VQ_ERRO_NAO_ENCONTRADO || !criaArquivo_) return r;
  // Two writers that both find the file missing must not both create it: the
  // second would empty what the first has just written.
  CBloqueioPasta bloqueio(PastaDoCaminho(caminho_));
  if (bloqueio.Resultado() != S_OK) return bloqueio.Resultado();
  // Another writer may have created the file while this one waited for the folder lock, so look
  // again before creating.
  r = abreAgora();
  if (r == S_OK || HRESULT_CODE(r) != VQ_ERRO_NAO_ENCONTRADO) return r;
  // Created with its header in one step: a crash never leaves it empty.
  if ((r = ComoHresult(CVQArquivo::CriaComCabecalho(caminho_, tamanhoRegistro_,
                                                    [this] { arquivo_.MarcaErro('A'); }))) != S_OK)
    return r;
  return abreAgora();
}

HRESULT CArqUtil::AbreLeituraOuGravacao() {
  HRESULT r = AbreLeitura();
  if (r == S_OK) r = ComoHresult(arquivo_.AbreArquivo());
  // Any failure to read falls through to the write open, which creates a missing file if the flag
  // allows; the caller then gets that second result.
  return r == S_OK ? r : AbreGravacao();
}

HRESULT CArqUtil::ContaRegistros(LONG* quantidade) {
  *quantidade = 0;
  // A file that cannot be opened (one cut inside a record among them) has no
  // count; only a missing one counts as empty.
  if (!arquivo_.EstaAberto()) {
    const int codigo = arquivo_.AbreArquivo();
    if (codigo == VQ_ERRO_NAO_ENCONTRADO) return S_OK;
    if (codigo != 0) return ComoHresult(codigo);
  }
  try {
    *quantidade = arquivo_.Tamanho() / tamanhoRegistro_;
  } catch (const CVQFileException& e) {
    if (e.m_cause == CVQFileException::fileNotFound) return S_OK;
    // Puts the cause in the low word of a failure code: 0x3E95 would become 0x80043E95.
    return static_cast<HRESULT>(static_cast<DWORD>(e.m_cause) | 0x80040000u);
  } catch (const std::exception&) {
  }
  return S_OK;
}

HRESULT CArqUtil::ContaDados(LONG* quantidade) {
  *quantidade = 0;
  HRESULT r = AbreLeituraOuGravacao();
  if (r != S_OK) return r;
  LONG registros = 0;
  r = ContaRegistros(&registros);
  *quantidade = r == S_OK && registros > 0 ? registros - 1 : 0;
  Fecha();
  return r;
}

HRESULT CArqUtil::LeRegistro(LONG) { return S_OK; }
HRESULT CArqUtil::GravaRegistro(LONG*) { return S_OK; }

HRESULT CArqUtil::GravaCabecalho(const void* dados) {
  return ComoHresult(arquivo_.GravaCabecalho(dados, tamanhoRegistro_));
}

HRESULT CArqUtil::Fecha() { return ComoHresult(arquivo_.Fecha()); }

// Returns the former setting so that a caller can restore it. Turning the hold off closes the file
// at once.
bool CArqUtil::SeguraLeituras(bool segura) {
  const bool antes = seguraLeituras_;
  seguraLeituras_ = segura;
  if (!segura) arquivo_.Fecha();
  return antes;
}

// Passes on the code of the first failure, not that of the close. A file left open for reading
// would make the next write fail.
HRESULT CArqUtil::FalhaFecha(HRESULT r) {
  arquivo_.Fecha();
  return r;
}

HRESULT CArqUtil::LeAberto(LONG n, void* registro) {
  HRESULT r = ComoHresult(arquivo_.Le(n, registro));
  return r == S_OK ? r : FalhaFecha(r);
}

HRESULT CArqUtil::LeAbertos(LONG n, int quantidade, void* registros) {
  HRESULT r = ComoHresult(arquivo_.LeRegistros(n, quantidade, registros));
  return r == S_OK ? r : FalhaFecha(r);
}

HRESULT CArqUtil::LeDoDisco(LONG n, void* registro) {
  int posicao = 0;
  // Positions and reads by bytes to get the record from disk, not from the read window, which may
  // be older than another process's write. The header fills record 0, so n * size is the start of
  // record n.
  HRESULT r = ComoHresult(arquivo_.Posiciona('P', n * tamanhoRegistro_, posicao));
  if (r == S_OK) r = ComoHresult(arquivo_.LeBytes(tamanhoRegistro_, registro));
  return r == S_OK ? r : FalhaFecha(r);
}

HRESULT CArqUtil::GravaAberto(const void* registro, LONG* n) {
  // Works on a copy, so *n changes only after a successful write; 0 goes in for an append and the
  // new number comes out.
  int numero = *n;
  HRESULT r = ComoHresult(arquivo_.Grava(registro, numero));
  if (r != S_OK) return FalhaFecha(r);
  *n = numero;
  return S_OK;
}

HRESULT CArqUtil::AcrescentaAberto(const void* registros, int quantidade, LONG* n) {
  int numero = 0;
  // The whole run is passed as one write with its length in bytes, so its records stay together;
  // numero 0 places it at the end.
  HRESULT r = ComoHresult(arquivo_.Grava(registros, numero, quantidade * tamanhoRegistro_));
  if (r != S_OK) return FalhaFecha(r);
  *n = numero;
  return S_OK;
}

HRESULT CArqUtil::ConfereRegistro(LONG n) {
  if (n < 1) return FalhaFecha(E_INVALIDARG);
  LONG registros = 0;
  HRESULT r = ContaRegistros(&registros);
  if (r != S_OK) return FalhaFecha(r);
  // The count includes the header: with 14 records in the file, 13 is the last valid number and 14
  // gives the end-of-file code.
  if (n > registros - 1) return FalhaFecha(ComoHresult(VQ_ERRO_FIM_ARQUIVO));
  return S_OK;
}

HRESULT CArqUtil::LeUmRegistro(LONG n, void* registro) {
  HRESULT r = AbreLeitura();
  if (r == S_OK) r = LeAberto(n, registro);
  // FimLeitura instead of Fecha, so that a held file stays open for the next read.
  return r == S_OK ? FimLeitura() : r;
}

HRESULT CArqUtil::GravaUmRegistro(const void* registro, LONG* n, bool confere) {
  HRESULT r = AbreGravacao();
  // A number of 0 means append and has no record to check.
  if (r == S_OK && confere && *n != 0) r = ConfereRegistro(*n);
  if (r == S_OK) r = GravaAberto(registro, n);
  return r == S_OK ? Fecha() : r;
}

HRESULT CArqUtil::ExcluiUmRegistro(LONG n, void* registro, std::size_t posicaoFlags) {
  HRESULT r = AbreGravacao();
  if (r == S_OK) r = ConfereRegistro(n);
  // Read again under the write open, so that the write below changes the flag and keeps what
  // others stored meanwhile. The caller's buffer ends up with this record.
  if (r == S_OK) r = LeDoDisco(n, registro);
  if (r != S_OK) return r;
  // Sets bit 0 and keeps the other flag bits; deleting a record twice gives the same byte.
  static_cast<BYTE*>(registro)[posicaoFlags] |= 0x01;
  r = GravaAberto(registro, &n);
  return r == S_OK ? Fecha() : r;
}
