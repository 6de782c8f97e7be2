/*
 * Parks interface references in a process-wide table and writes their numbers to streams, so that
 * another thread can collect them. Marshalling adds a reference under a new number; unmarshalling
 * or releasing the data reads the number back and takes the entry out. The stream functions at the
 * end wrap this pair with creating, rewinding and releasing the stream. A mutex guards the table,
 * but callers hand the stream itself from thread to thread.
 */
#include "platform/com/inter_thread_marshal.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

namespace {

constexpr DWORD kMark = 0x494D5156;  // "VQMI"

#pragma pack(push, 1)
// Packed to 4 + 4 + 8 + 16 = 32 bytes, since the struct is written and read as raw memory.
struct MarshalledForm {
  DWORD mark;
  DWORD reserved;
  ULONGLONG number;
  IID iid;
};
#pragma pack(pop)
static_assert(sizeof(MarshalledForm) == 32);

// The references that marshalled forms stand for, by their numbers.
class MarshalTable {
 public:
  static MarshalTable& Instance() {
    static MarshalTable table;
    return table;
  }
  // The table takes over the caller's reference without an AddRef. Numbers start at 1 and count
  // up, so a form already used does not match a later entry.
  ULONGLONG Add(IUnknown* reference) {
    std::lock_guard<std::mutex> lock(mutex_);
    const ULONGLONG number = ++last_;
    references_[number] = reference;
    return number;
  }
  // The reference, which the caller now owns; null when it was taken before.
  IUnknown* Take(ULONGLONG number) {
    // Lookup and erase share one lock, so of two threads holding the same form just one gets the
    // reference.
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = references_.find(number);
    if (it == references_.end()) return nullptr;
    IUnknown* reference = it->second;
    references_.erase(it);
    return reference;
  }

 private:
  std::mutex mutex_;
  ULONGLONG last_ = 0;
  std::unordered_map<ULONGLONG, IUnknown*> references_;
};

HRESULT ReadForm(IStream* stream, MarshalledForm& form) {
  if (!stream) return E_INVALIDARG;
  ULONG read = 0;
  const HRESULT hr = stream->Read(&form, sizeof form, &read);
  if (FAILED(hr)) return hr;
  // A stream may report success for a short read, so the byte count is checked before any field is
  // used.
  if (read != sizeof form) return STG_E_READFAULT;
  return form.mark == kMark ? S_OK : RPC_E_INVALID_OBJREF;
}

}  // namespace

HRESULT CoMarshalInterface(IStream* pStm, REFIID riid, IUnknown* pUnk, DWORD dwDestContext, void*,
                           DWORD mshlflags) {
  if (!pStm || !pUnk) return E_INVALIDARG;
  if (dwDestContext != MSHCTX_INPROC || mshlflags != MSHLFLAGS_NORMAL) return E_INVALIDARG;
  void* itf = nullptr;
  const HRESULT hr = pUnk->QueryInterface(riid, &itf);
  if (FAILED(hr)) return hr;
  // The reference from QueryInterface passes to the table, which is why the success path has no
  // Release.
  auto* reference = static_cast<IUnknown*>(itf);
  MarshalledForm form{kMark, 0, MarshalTable::Instance().Add(reference), riid};
  ULONG written = 0;
  const HRESULT written_hr = pStm->Write(&form, sizeof form, &written);
  if (FAILED(written_hr) || written != sizeof form) {
    // Without the complete form nobody could collect this entry, so it is taken back and released.
    if (IUnknown* back = MarshalTable::Instance().Take(form.number)) back->Release();
    return FAILED(written_hr) ? written_hr : STG_E_MEDIUMFULL;
  }
  return S_OK;
}

HRESULT CoUnmarshalInterface(IStream* pStm, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  MarshalledForm form{};
  if (const HRESULT hr = ReadForm(pStm, form); FAILED(hr)) return hr;
  IUnknown* reference = MarshalTable::Instance().Take(form.number);
  if (!reference) return CO_E_OBJNOTCONNECTED;
  // The marshalled reference keeps the object alive during this call and is released afterwards
  // whether or not the interface was found.
  const HRESULT hr = reference->QueryInterface(riid, ppv);
  reference->Release();
  return hr;
}

HRESULT CoReleaseMarshalData(IStream* pStm) {
  MarshalledForm form{};
  if (const HRESULT hr = ReadForm(pStm, form); FAILED(hr)) return hr;
  IUnknown* reference = MarshalTable::Instance().Take(form.number);
  if (!reference) return CO_E_OBJNOTCONNECTED;
  reference->Release();
  return S_OK;
}

HRESULT CoMarshalInterThreadInterfaceInStream(REFIID riid, IUnknown* pUnk, LPSTREAM* ppStm) {
  if (!ppStm) return E_INVALIDARG;
  *ppStm = nullptr;
  IStream* stream = nullptr;
  HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  if (FAILED(hr)) return hr;
  hr = CoMarshalInterface(stream, riid, pUnk, MSHCTX_INPROC, nullptr, MSHLFLAGS_NORMAL);
  if (FAILED(hr)) {
    stream->Release();
    return hr;
  }
  // Writing left the position after the form; the receiver reads from the current position, so it
  // must go back to the start.
  LARGE_INTEGER start{};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  *ppStm = stream;
  return S_OK;
}

HRESULT CoGetInterfaceAndReleaseStream(LPSTREAM pStm, REFIID iid, void** ppv) {
  if (!pStm) {
    if (ppv) *ppv = nullptr;
    return E_INVALIDARG;
  }
  const HRESULT hr = CoUnmarshalInterface(pStm, iid, ppv);
  pStm->Release();
  return hr;
}
