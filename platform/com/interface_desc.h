// Descriptions of interfaces, methods and parameters that the interface
// generator writes into a proxy/stub library, and the channel through which a
// generated proxy hands its calls to the runtime.
//
// The runtime marshals every call by reading these tables: generated code only
// packs a method's arguments into an array of pointers (args[i] points at the
// i-th argument as the method received it) and, on the server side, unpacks
// such an array into a call of the real method. The tables are plain constant
// data, so a proxy/stub library needs nothing of the runtime at load time.
// REQUIRES: tables stay valid while their library is loaded (it never unloads).
#pragma once

#include <cstdint>

#include "platform/com/unknown.h"

namespace vq::com {

// Bumped whenever these tables change shape; a library of another version is refused.
inline constexpr std::uint32_t kProxyStubAbiVersion = 1;

enum class ParamKind : std::uint8_t {
  kValue,      // a scalar or a record passed by value; [in]
  kBstr,       // a BSTR passed by value; [in]
  kPointer,    // T*: one element or a counted array in the caller's memory
  kBstrPointer,  // BSTR*: [out] or [in, out]
  kAllocated,  // T**: a counted array the callee allocates with CoTaskMemAlloc; [out]
};

enum ParamFlag : std::uint8_t {
  kIn = 1,
  kOut = 2,
  kRetval = 4,
};

// Where an array's element count comes from: none (one element), the value of
// an integer argument, or the integer an argument points at.
enum class CountSource : std::uint8_t { kNone, kValue, kPointee };

struct CountDesc {
  CountSource source;
  std::uint8_t param;    // index of the counting argument
  std::uint8_t size;     // its width in bytes: 1, 2, 4 or 8
  bool is_signed;
};

// A pointer field inside a record ("a count, then a pointer to the entries"):
// the entries are allocated with CoTaskMemAlloc on the receiving side.
struct PointerFieldDesc {
  std::uint32_t offset;
  std::uint32_t element_size;
  std::uint32_t count_offset;  // the record's field holding the entry count
  std::uint8_t count_size;
  bool count_signed;
};

struct RecordDesc {
  std::uint32_t size;
  const PointerFieldDesc* pointers;
  std::uint32_t pointer_count;
};

struct ParamDesc {
  const char* name;
  ParamKind kind;
  std::uint8_t flags;          // ParamFlag bits
  std::uint32_t element_size;  // bytes of one value or element
  CountDesc count;
  const RecordDesc* record;    // elements holding pointer fields; else null
};

struct MethodDesc {
  std::uint16_t slot;
  const char* name;
  const ParamDesc* params;
  std::uint16_t param_count;
  // Calls the method on the interface pointer itf with the unpacked arguments.
  HRESULT (*invoke)(void* itf, void* const* args);
};

// Implemented by the runtime for each interface proxy it builds.
class ProxyChannel {
 public:
  virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;
  virtual HRESULT Invoke(const MethodDesc& method, void* const* args) = 0;

 protected:
  ~ProxyChannel() = default;
};

struct InterfaceDesc {
  IID iid;
  const char* name;
  std::uint16_t slot_count;      // slots of the function table, IUnknown's included
  const MethodDesc* methods;     // in slot order; slots without an entry answer E_NOTIMPL
  std::uint16_t method_count;
  // Builds a proxy; returns it as a pointer to the interface.
  void* (*create_proxy)(ProxyChannel* channel);
  void (*destroy_proxy)(void* proxy);
};

struct ProxyStubModule {
  std::uint32_t abi_version;
  CLSID clsid;  // the class id the library is registered under
  const InterfaceDesc* interfaces;
  std::uint32_t interface_count;
};

// The one entry point of a proxy/stub library.
inline constexpr const char kProxyStubEntryPoint[] = "VqGetProxyStubModule";
using GetProxyStubModuleFn = const ProxyStubModule* (*)();

}  // namespace vq::com
