/*
 * Opens or creates the folder's lock file and holds an exclusive lock on its first byte from
 * constructor to destructor; a failure at either step is kept as the result and leaves no handle
 * open.
 */
#include "server/files/bloqueio_pasta.h"

#include "platform/file.h"

namespace {

// An error code of 0 would convert to S_OK and pass for a held lock, hence E_FAIL.
HRESULT FalhaDaPlataforma() {
  const DWORD erro = GetLastError();
  return erro == 0 ? E_FAIL : HRESULT_FROM_WIN32(erro);
}

}  // namespace

CBloqueioPasta::CBloqueioPasta(const std::string& pasta) {
  const std::string caminho = pasta + kNomeArquivo;
  // Sharing is wide open so that waiting objects can open the file too; the exclusion comes from
  // the byte lock alone.
  arquivo_ = CreateFileA(caminho.c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (arquivo_ == INVALID_HANDLE_VALUE) {
    resultado_ = FalhaDaPlataforma();
    return;
  }
  OVERLAPPED ov{};
  if (!LockFileEx(arquivo_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &ov)) {
    // The error is fetched before CloseHandle, which may change the last-error value.
    resultado_ = FalhaDaPlataforma();
    CloseHandle(arquivo_);
    arquivo_ = INVALID_HANDLE_VALUE;
  }
}

CBloqueioPasta::~CBloqueioPasta() {
  if (arquivo_ == INVALID_HANDLE_VALUE) return;
  OVERLAPPED ov{};
  UnlockFileEx(arquivo_, 0, 1, 0, &ov);
  CloseHandle(arquivo_);
}
