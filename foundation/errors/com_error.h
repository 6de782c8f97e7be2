// _com_error: the exception of the compiler's COM support, carrying the HRESULT of a
// failed COM call. Thrown and caught by value.
#pragma once

#include "platform/win_types.h"

class _com_error {
 public:
  explicit _com_error(HRESULT hr) : m_hresult(hr) {}
  HRESULT Error() const { return m_hresult; }

 private:
  HRESULT m_hresult;
};
