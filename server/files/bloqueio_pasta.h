// CBloqueioPasta: an exclusive lock on a company's budget folder, held for the
// object's life, for the few operations that must not run twice at once: the
// format upgrade, the compaction and the creation of a missing budget file.
// The lock is a byte-range lock on the lock file "ORBLOQ.LCK" of the folder,
// which is created when missing and never removed. The constructor waits as
// long as another holder keeps the lock.
//
// REQUIRES: `pasta` is empty (the current folder) or ends with a separator.
#pragma once

#include <string>

#include "platform/win_types.h"

class CBloqueioPasta {
 public:
  explicit CBloqueioPasta(const std::string& pasta);
  ~CBloqueioPasta();
  CBloqueioPasta(const CBloqueioPasta&) = delete;
  CBloqueioPasta& operator=(const CBloqueioPasta&) = delete;

  // 0 when the lock is held, else the platform's failure as an HRESULT.
  HRESULT Resultado() const { return resultado_; }

  static constexpr const char* kNomeArquivo = "ORBLOQ.LCK";

 private:
  HANDLE arquivo_ = INVALID_HANDLE_VALUE;
  HRESULT resultado_ = S_OK;
};
