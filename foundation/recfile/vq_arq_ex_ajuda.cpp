// CVQArqEx's helpers on a whole file: verification, length and record count,
// texts and bytes at offsets, one-record reads and writes; and ArquivoExiste.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/recfile/vq_arq_ex.h"
#include "foundation/recfile/vq_erro.h"
#include "platform/file.h"
#include "platform/time_source.h"

namespace {

// Full sharing keeps these short opens from being refused because another process has the file
// open for writing, and lets others write or delete it meanwhile.
constexpr DWORD kCompartilhamentoTotal = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A file of texts is a run of bytes, not of records: it is opened with records
// of one byte, so any length is whole (a new one starts with one zero byte).
constexpr int kRegistroTextos = 1;

// Only the low 16 bits of the system error are kept: error 3 becomes 0x80070003. Call it only
// after a failure, since 0 would also come out as a failing 0x80070000.
HRESULT HresultDoSistema(DWORD erro) { return static_cast<HRESULT>(0x80070000u | (erro & 0xFFFFu)); }

// For codes that may be 0: or-ing the facility bits into 0 would turn success into a failure. The
// callers that use HresultDeErroVQ directly have already tested for a non-zero code.
HRESULT Hresult(int codigo) { return codigo == 0 ? S_OK : HresultDeErroVQ(codigo); }

}  // namespace

// OPEN_EXISTING makes this a pure probe: it never creates the file, and the handle is given back
// at once.
bool ArquivoExiste(std::string_view caminho) {
  // A string_view need not end with a zero byte, which CreateFileA requires, hence the copy.
  const std::string nome(caminho);
  HANDLE h = CreateFileA(nome.c_str(), GENERIC_READ | GENERIC_WRITE, kCompartilhamentoTotal, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return true;
  }
  return GetLastError() != ERROR_FILE_NOT_FOUND;
}

// Works on the system's own handle, without the cache, the retries or the registry marker of the
// class, so it can be static and never creates the file.
HRESULT CVQArqEx::ContaRegistrosArquivo(std::string_view caminho, int tamanhoRegistro, int& quantidade) {
  quantidade = 0;
  if (tamanhoRegistro < 1) return HresultDeErroVQ(VQ_ERRO_ARGUMENTO);
  const std::string nome(caminho);
  HANDLE h = CreateFileA(nome.c_str(), GENERIC_READ, kCompartilhamentoTotal, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD erro = GetLastError();
    return erro == ERROR_FILE_NOT_FOUND ? S_OK : HresultDoSistema(erro);
  }
  LARGE_INTEGER tamanho{};
  const BOOL ok = GetFileSizeEx(h, &tamanho);
  // The error is fetched before CloseHandle, which may replace the thread's last error.
  const DWORD erro = ok ? 0 : GetLastError();
  CloseHandle(h);
  if (!ok) return HresultDoSistema(erro);
  // A file shorter than its header holds no record (not minus one).
  const LONGLONG registros = tamanho.QuadPart / tamanhoRegistro - 1;
  // The header is taken off and a partial last record is not counted: 350 bytes in records of 100
  // give 350 / 100 - 1 = 2. An empty file gives -1, raised to 0, and a count beyond an int is held
  // at INT32_MAX.
  quantidade = registros < 0 ? 0 : registros > INT32_MAX ? INT32_MAX : static_cast<int>(registros);
  return S_OK;
}

// A missing file is created by the check itself, so S_OK means the file can be opened now, not
// that it existed before.
HRESULT CVQArqEx::VerificaArquivo(std::string_view caminho, int tamanhoRegistro, bool conferir) {
  int codigo = 0;
  for (int tentativa = 0; tentativa < 2; ++tentativa) {
    // Each try uses a fresh object, so no state of a failed open reaches the second try, and this
    // object's own file and window are left alone.
    CVQArqEx temporario;
    // Creation lists the file in the folder's control file unless this flag is off, so the
    // temporary object must follow the caller's choice.
    temporario.SetRegistraControle(registraControle_);
    codigo = temporario.Abre(caminho, 'L', tamanhoRegistro, 1, true);
    if (codigo == 0) {
      const int tamanho = temporario.Tamanho();
      temporario.Fecha();
      if (conferir && tamanho % tamanhoRegistro != 0) return HresultDeErroVQ(VQ_ERRO_TAMANHO_REGISTROS);
      return S_OK;
    }
    // Only these two codes can pass by themselves, when another process finishes creating the file
    // or closes it; the others end the loop at once.
    if (codigo != VQ_ERRO_NAO_ENCONTRADO && codigo != VQ_ERRO_COMPARTILHAMENTO) break;
    if (tentativa == 0) Sleep(10);
  }
  return HresultDeErroVQ(codigo);
}

// Because the open creates a missing file with its header record, the result for one is
// tamanhoRegistro, not 0.
int CVQArqEx::TamanhoArquivo(std::string_view caminho, int tamanhoRegistro) {
  CVQArqEx temporario;
  temporario.SetRegistraControle(registraControle_);
  if (temporario.Abre(caminho, 'L', tamanhoRegistro, 1, true) != 0) return 0;
  int posicao = 0;
  // Posiciona reports a failure as a code, where Tamanho would throw, so every failure here can
  // end as 0.
  const int codigo = temporario.Posiciona('F', 0, posicao);
  temporario.Fecha();
  return codigo == 0 ? posicao : 0;
}

// Abre only sets the path; Posiciona normally does the opening. The end found before the append is
// the new text's offset: in a new file, which holds one zero byte, "ABC" goes to offset 1 with 4
// bytes, and the next text to offset 5.
HRESULT CVQArqEx::GravaTexto(std::string_view caminho, std::string_view texto, int& deslocamento) {
  // The text plus its zero byte may fill kTamanhoCache exactly, so the longest text is 32767
  // characters.
  if (texto.size() >= static_cast<std::size_t>(kTamanhoCache)) return HresultDeErroVQ(VQ_ERRO_ARGUMENTO);
  const int tamanho = static_cast<int>(texto.size()) + 1;
  if (int codigo = Abre(caminho, 'G', kRegistroTextos, 1, false)) return HresultDeErroVQ(codigo);
  int fim = 0;
  std::string comZero(texto);
  comZero.push_back('\0');
  int registro = 0;
  int codigo = Posiciona('F', 0, fim);
  // registro is 0, which asks Grava to append.
  if (codigo == 0) codigo = Grava(comZero.data(), registro, tamanho);
  // With the lazy open a failure may leave the file closed, and then there is nothing to close.
  const bool abriu = EstaAberto();
  if (abriu) Fecha();
  if (codigo != 0) return HresultDeErroVQ(codigo);
  deslocamento = fim;
  return S_OK;
}

HRESULT CVQArqEx::AcrescentaTexto(const char* texto, int& deslocamento) {
  deslocamento = 0;
  // An empty text writes nothing and reports offset 0. No stored text has that offset in a file
  // created here, whose first byte is the initial zero, so 0 can stand for "no text".
  if (texto == nullptr || *texto == 0) return S_OK;
  const std::size_t n = std::strlen(texto);
  if (n >= static_cast<std::size_t>(kTamanhoCache)) return HresultDeErroVQ(VQ_ERRO_ARGUMENTO);
  int fim = 0;
  int registro = 0;
  int codigo = Posiciona('F', 0, fim);
  // The extra byte is the text's own terminator, which marks where the next text starts.
  if (codigo == 0) codigo = Grava(texto, registro, static_cast<int>(n) + 1);
  if (codigo != 0) return HresultDeErroVQ(codigo);
  deslocamento = fim;
  return S_OK;
}

HRESULT CVQArqEx::LeTexto(std::string_view caminho, int tamanho, int deslocamento, char* buffer) {
  if (buffer == nullptr || tamanho < 1) return HresultDeErroVQ(VQ_ERRO_ARGUMENTO);
  if (int codigo = Abre(caminho, 'L', kRegistroTextos, 1, false)) return HresultDeErroVQ(codigo);
  const HRESULT resultado = LeTextoEm(tamanho, deslocamento, buffer);
  Fecha();
  return resultado;
}

HRESULT CVQArqEx::LeTextoEm(int tamanho, int deslocamento, char* buffer) {
  if (buffer == nullptr || tamanho < 1) return HresultDeErroVQ(VQ_ERRO_ARGUMENTO);
  // Set before anything can fail in the file, so a caller that ignores the result still finds an
  // empty text.
  buffer[0] = 0;
  int posicao = 0;
  int codigo = Posiciona('P', deslocamento, posicao);
  if (codigo == 0) {
    codigo = LeBytes(tamanho, buffer);
    // The read asks for the whole buffer, so a text near the end of the file normally meets the
    // end first; that is no failure.
    if (codigo == VQ_ERRO_FIM_ARQUIVO) codigo = 0;
  }
  if (codigo != 0) return HresultDeErroVQ(codigo);
  // The text ends at its zero byte, and at the latest in the buffer's last
  // byte; whatever followed it (or was not read) is cleared.
  const void* zero = std::memchr(buffer, 0, static_cast<std::size_t>(tamanho));
  // With a buffer of 10, "ABC" has its zero at 3 and bytes 3 to 9 are cleared; with no zero found,
  // fim is 9 and the text is cut to 9 characters.
  const std::size_t fim = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - buffer)
                               : static_cast<std::size_t>(tamanho) - 1;
  std::memset(buffer + fim, 0, static_cast<std::size_t>(tamanho) - fim);
  return S_OK;
}

// Works on the file set by Abre and leaves it open. Offset 0 means "at the end", so byte 0 cannot
// be overwritten through this method.
HRESULT CVQArqEx::GravaBytesEm(int tamanho, const void* dados, int& deslocamento) {
  int posicao = 0;
  int codigo = deslocamento == 0 ? Posiciona('F', 0, posicao) : Posiciona('P', deslocamento, posicao);
  if (codigo != 0) return HresultDeErroVQ(codigo);
  // The offset is reported before the write, so it counts only when the result is S_OK.
  if (deslocamento == 0) deslocamento = posicao;
  return Hresult(GravaBytes(tamanho, dados));
}

HRESULT CVQArqEx::LeBytesEm(int tamanho, int deslocamento, void* buffer) {
  int posicao = 0;
  if (int codigo = Posiciona('P', deslocamento, posicao)) return HresultDeErroVQ(codigo);
  const int codigo = LeBytes(tamanho, buffer);
  // Reaching the end of the file counts as success, and the number of bytes read is not reported.
  return codigo == VQ_ERRO_FIM_ARQUIVO ? S_OK : Hresult(codigo);
}

int CVQArqEx::GravaUmRegistro(std::string_view caminho, const void* buffer, int tamanhoRegistro, int& registro,
                              int criar) {
  // The lazy Abre leaves the opening to Grava; registro 0 appends and comes back as the new
  // record's number.
  if (int codigo = Abre(caminho, 'G', tamanhoRegistro, criar, false)) return codigo;
  const int codigo = Grava(buffer, registro);
  Fecha();
  return codigo;
}

int CVQArqEx::LeUmRegistro(std::string_view caminho, int registro, void* buffer, int tamanhoRegistro) {
  // Creation is off, so reading from a missing file fails instead of leaving a new one behind,
  // unlike LeTexto.
  if (int codigo = Abre(caminho, 'L', tamanhoRegistro, 0, false)) return codigo;
  const int codigo = Le(registro, buffer);
  Fecha();
  return codigo;
}
