/*
 * Implements a byte stream held in memory. The bytes live in a vector that a stream and its clones
 * own together, while position and reference count belong to the single stream object.
 * CreateStreamOnHGlobal makes a stream with fresh contents, and Clone makes further ones on the
 * same contents, so a write or resize through one shows in the others. The bytes are freed when
 * the last stream that shares them is released.
 */
#include "platform/com/istream.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/sync.h"

namespace {

// The bytes of a stream and of its clones.
struct Contents {
  std::vector<unsigned char> bytes;
};

class MemoryStream final : public IStream {
 public:
  explicit MemoryStream(std::shared_ptr<Contents> contents, ULONGLONG position = 0)
      : contents_(std::move(contents)), position_(position) {}

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_ISequentialStream || riid == IID_IStream) {
      *ppv = static_cast<IStream*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
  ULONG Release() override {
    // The new count is kept in a local because the object, and references_ with it, may be gone by
    // the return.
    const LONG r = InterlockedDecrement(&references_);
    if (r == 0) delete this;
    return static_cast<ULONG>(r);
  }

  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    const auto& b = contents_->bytes;
    ULONG n = 0;
    // A read is cut at the end: with 10 bytes, position 8 and cb 5, n is 2. At or past the end n
    // stays 0 and the result is still S_OK, so callers must look at *pcbRead.
    if (position_ < b.size()) n = static_cast<ULONG>(std::min<ULONGLONG>(cb, b.size() - position_));
    if (n) std::memcpy(pv, b.data() + position_, n);
    position_ += n;
    if (pcbRead) *pcbRead = n;
    return S_OK;
  }

  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    if (pcbWritten) *pcbWritten = 0;
    if (!pv && cb) return STG_E_INVALIDPOINTER;
    auto& b = contents_->bytes;
    const ULONGLONG end = position_ + cb;
    try {
      // Writing past the end first grows the vector, which fills the gap with zeros: size 4,
      // position 10 and cb 2 give size 12 with bytes 4 to 9 zero.
      if (end > b.size()) b.resize(static_cast<std::size_t>(end));
    } catch (const std::bad_alloc&) {
      return STG_E_MEDIUMFULL;
    }
    if (cb) std::memcpy(b.data() + position_, pv, cb);
    position_ = end;
    if (pcbWritten) *pcbWritten = cb;
    return S_OK;
  }

  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override {
    LONGLONG base = 0;
    switch (dwOrigin) {
      case STREAM_SEEK_SET: base = 0; break;
      case STREAM_SEEK_CUR: base = static_cast<LONGLONG>(position_); break;
      case STREAM_SEEK_END: base = static_cast<LONGLONG>(contents_->bytes.size()); break;
      default: return STG_E_INVALIDFUNCTION;
    }
    const LONGLONG target = base + dlibMove.QuadPart;
    // A target before the start is refused and the position stays. One past the end is accepted
    // and does not grow the stream.
    if (target < 0) return STG_E_INVALIDFUNCTION;
    position_ = static_cast<ULONGLONG>(target);
    if (plibNewPosition) plibNewPosition->QuadPart = position_;
    return S_OK;
  }

  HRESULT SetSize(ULARGE_INTEGER libNewSize) override {
    try {
      contents_->bytes.resize(static_cast<std::size_t>(libNewSize.QuadPart));
    } catch (const std::exception&) {
      return STG_E_MEDIUMFULL;
    }
    return S_OK;
  }

  HRESULT CopyTo(IStream* pstm, ULARGE_INTEGER cb, ULARGE_INTEGER* pcbRead, ULARGE_INTEGER* pcbWritten) override {
    if (!pstm) return STG_E_INVALIDPOINTER;
    const auto& b = contents_->bytes;
    ULONGLONG n = position_ < b.size() ? std::min<ULONGLONG>(cb.QuadPart, b.size() - position_) : 0;
    // Write takes a 32-bit count, so one call copies at most 0xFFFFFFFF bytes.
    n = std::min<ULONGLONG>(n, 0xFFFFFFFFu);
    ULONG written = 0;
    const HRESULT hr = pstm->Write(n ? b.data() + position_ : b.data(), static_cast<ULONG>(n), &written);
    position_ += n;
    if (pcbRead) pcbRead->QuadPart = n;
    if (pcbWritten) pcbWritten->QuadPart = written;
    return hr;
  }

  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return S_OK; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return STG_E_INVALIDFUNCTION; }

  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override {
    if (!pstatstg) return STG_E_INVALIDPOINTER;
    if (grfStatFlag != STATFLAG_DEFAULT && grfStatFlag != STATFLAG_NONAME) return STG_E_INVALIDFLAG;
    std::memset(pstatstg, 0, sizeof *pstatstg);
    pstatstg->type = STGTY_STREAM;
    pstatstg->cbSize.QuadPart = contents_->bytes.size();
    return S_OK;
  }

  HRESULT Clone(IStream** ppstm) override {
    if (!ppstm) return STG_E_INVALIDPOINTER;
    auto* copy = new (std::nothrow) MemoryStream(contents_, position_);
    *ppstm = copy;
    if (!copy) return E_OUTOFMEMORY;
    copy->AddRef();
    return S_OK;
  }

 private:
  ~MemoryStream() = default;

  // Starts at zero, so whoever creates a stream must call AddRef before handing it out, as Clone
  // and CreateStreamOnHGlobal do.
  LONG volatile references_ = 0;
  std::shared_ptr<Contents> contents_;
  ULONGLONG position_;
};

}  // namespace

HRESULT CreateStreamOnHGlobal(HGLOBAL hGlobal, BOOL, LPSTREAM* ppstm) {
  if (!ppstm) return E_INVALIDARG;
  *ppstm = nullptr;
  if (hGlobal != nullptr) return E_INVALIDARG;
  auto* stream = new (std::nothrow) MemoryStream(std::make_shared<Contents>());
  if (!stream) return E_OUTOFMEMORY;
  stream->AddRef();
  *ppstm = stream;
  return S_OK;
}
