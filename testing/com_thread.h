// For tests: COM initialised on the calling thread for the multithreaded
// apartment for the object's lifetime.
// REQUIRES: created and destroyed on one thread.
#pragma once

#include "platform/com/com.h"

namespace vq::test {

class ScopedComThread {
 public:
  ScopedComThread() : result_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ScopedComThread() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ScopedComThread(const ScopedComThread&) = delete;
  ScopedComThread& operator=(const ScopedComThread&) = delete;

  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace vq::test
