/*
 * Carries out file and folder operations through the Win32 file calls. Existence and write access
 * are mostly tested by opening the path, so the answers depend on sharing and permissions as well
 * as on the name. AbreParaGravar serves both kinds of test, and the error code it leaves behind is
 * part of its result.
 */
#include "foundation/system/vq_arquivos.h"

#include "foundation/system/vq_caminhos.h"
#include "platform/file.h"

namespace {

// Opens the file for reading and writing, read and write sharing, with the
// disposition given; true when it opens.
bool AbreParaGravar(const std::string& caminho, DWORD disposicao) {
  HANDLE arquivo = CreateFileA(caminho.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, disposicao, FILE_ATTRIBUTE_NORMAL, nullptr);
  // No other system call follows the failure, so ExisteArquivo can still read CreateFileA's error.
  if (arquivo == INVALID_HANDLE_VALUE) return false;
  CloseHandle(arquivo);
  return true;
}

// Error 5 becomes 0x80070005. Even error 0 gives a failing code, so a failed step cannot come out
// as S_OK.
HRESULT ErroComoHresult(DWORD erro) { return MakeHresult((erro & 0xFFFFu) | 0x80070000u); }

bool EhPontoOuPontoPonto(const char* nome) {
  return std::string_view(nome) == "." || std::string_view(nome) == "..";
}

}  // namespace

std::string PastaTemporaria() {
  char pasta[MAX_PATH] = {};
  DWORD n = GetTempPathA(MAX_PATH, pasta);
  // On success n is the length without the terminator; MAX_PATH or more means the buffer was too
  // small and n is the size needed.
  return n > 0 && n < MAX_PATH ? std::string(pasta, n) : std::string();
}

std::string NomeArquivoTemporario(const char* prefixo) {
  char caminho[MAX_PATH] = {};
  std::string pasta = PastaTemporaria();
  // The number 0 makes the system pick a unique name and create the file, which reserves it.
  if (pasta.empty() || GetTempFileNameA(pasta.c_str(), prefixo ? prefixo : "VQ", 0, caminho) == 0) return "";
  return caminho;
}

std::string CriaNomeTemporario(const char* prefixo) { return NomeArquivoTemporario(prefixo); }

bool CriaPastas(const std::string& caminho) {
  // Starting after the root avoids creating the drive: for "C:\a\b\" the search starts at 3 and
  // makes "C:\a", then "C:\a\b".
  std::size_t raiz = RaizDoCaminho(caminho).size();
  for (std::size_t barra = caminho.find('\\', raiz); barra != std::string::npos;
       barra = caminho.find('\\', barra + 1)) {
    // A path with a single leading backslash has no root, and its first part would be an empty
    // folder name.
    if (barra == 0) continue;
    std::string pasta = caminho.substr(0, barra);
    if (!CreateDirectoryA(pasta.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) return false;
  }
  return true;
}

bool ExisteCaminho(const std::string& caminho) {
  HANDLE arquivo = CreateFileA(caminho.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (arquivo != INVALID_HANDLE_VALUE) {
    CloseHandle(arquivo);
    return true;
  }
  // CreateFileA with these flags does not open a folder, so folders are recognised by their
  // attributes. A file that exists but refuses reading stays false.
  DWORD atributos = GetFileAttributesA(caminho.c_str());
  return atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool ExisteArquivo(const std::string& caminho) {
  if (AbreParaGravar(caminho, OPEN_EXISTING)) return true;
  DWORD erro = GetLastError();
  return erro != ERROR_FILE_NOT_FOUND && erro != ERROR_PATH_NOT_FOUND;
}

bool MoveArquivo(const std::string& origem, const std::string& destino, bool bFalhaSeExiste) {
  // If the deletion fails after the copy, the result is false and both files remain.
  if (!CopyFileA(origem.c_str(), destino.c_str(), bFalhaSeExiste ? TRUE : FALSE)) return false;
  return DeleteFileA(origem.c_str()) != FALSE;
}

HRESULT ApagaPasta(const std::string& pasta) {
  WIN32_FIND_DATAA dados;
  // For a missing folder the search fails and RemoveDirectoryA below supplies the error.
  HANDLE busca = FindFirstFileA(JuntaCaminho(pasta, "*.*").c_str(), &dados);
  if (busca != INVALID_HANDLE_VALUE) {
    do {
      // Following these entries would recurse into the folder itself or its parent; continue still
      // advances to FindNextFileA.
      if (EhPontoOuPontoPonto(dados.cFileName)) continue;
      std::string entrada = JuntaCaminho(pasta, dados.cFileName);
      if (dados.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        HRESULT resultado = ApagaPasta(entrada);
        if (resultado != S_OK) {
          FindClose(busca);
          return resultado;
        }
      } else if (!DeleteFileA(entrada.c_str())) {
        // The error is saved first because FindClose may replace it.
        DWORD erro = GetLastError();
        FindClose(busca);
        return ErroComoHresult(erro);
      }
    } while (FindNextFileA(busca, &dados));
    FindClose(busca);
  }
  if (RemoveDirectoryA(pasta.c_str())) return S_OK;
  // One more try after half a second; the error returned is that of the second try.
  Sleep(500);
  if (RemoveDirectoryA(pasta.c_str())) return S_OK;
  return ErroComoHresult(GetLastError());
}

bool PodeGravar(const std::string& caminho) {
  if (ExisteCaminho(caminho)) {
    std::string teste = JuntaCaminho(caminho, "ZB0001.tmp");
    // Must be asked before OPEN_ALWAYS creates the file, or a file that was already there would be
    // deleted.
    bool existia = ExisteArquivo(teste);
    bool pode = AbreParaGravar(teste, OPEN_ALWAYS);
    if (!existia) DeleteFileA(teste.c_str());
    return pode;
  }
  if (!ExisteArquivo(caminho)) return false;
  return AbreParaGravar(caminho, OPEN_ALWAYS);
}
