// CBufferRegistros: memory for a month file's records read whole. Buffers go
// back to a small process-wide reserve when their owner ends and are handed
// out again, so that a call reads into memory that is already mapped: a fresh
// buffer of a month file's size costs a page fault per page while it is
// filled, and returning it to the system costs every processor that touched
// it a flush of its address cache.
// REQUIRES: one thread at a time per buffer (the reserve itself is shared).
#pragma once

#include <cstddef>
#include <memory>

#include "platform/win_types.h"

class CBufferRegistros {
 public:
  CBufferRegistros() = default;
  ~CBufferRegistros();
  CBufferRegistros(const CBufferRegistros&) = delete;
  CBufferRegistros& operator=(const CBufferRegistros&) = delete;

  // At least `bytes` bytes (their contents are whatever was there).
  BYTE* Garante(std::size_t bytes);
  BYTE* get() const { return dados_.get(); }

 private:
  std::unique_ptr<BYTE[]> dados_;
  std::size_t capacidade_ = 0;
};
