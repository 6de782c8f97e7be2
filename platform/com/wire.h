// The byte format of messages between a client process and a server process:
// a 16-byte header (body size, kind, call id) and a body of little-endian
// fields written and read in order. Readers check every length against what
// is left, so a short or malformed body is detected, never overrun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win_types.h"

namespace vq::com {

enum class MessageKind : std::uint16_t {
  kReply = 1,        // i32 result, then the call's outputs
  kActivate,         // clsid, iid -> object id
  kGetClassObject,   // clsid -> object id of the class factory
  kFactoryCreate,    // factory id, iid -> object id
  kLockServer,       // factory id, i32 lock flag
  kQueryInterface,   // object id, iid
  kCall,             // object id, iid, u32 slot, inputs
  kRelease,          // object id; no reply
  kHello,            // u64 session id, u32 client process id -> i32 result, u32 server process id
};

struct MessageHeader {
  std::uint32_t size;  // body bytes
  std::uint16_t kind;
  std::uint16_t reserved;
  std::uint32_t call_id;
  std::uint32_t reserved2;
};
static_assert(sizeof(MessageHeader) == 16);

// A message body beyond this is a broken peer: the connection is dropped.
inline constexpr std::uint32_t kMaxMessageBytes = 512u << 20;

// Whether a header's body size is one its kind may have: requests that carry
// only ids and a flag have a fixed size, a call at least its object, interface
// and slot; kinds this runtime does not read are left to the dispatcher.
// Checked before any of the body is read, so that a lying header costs nothing.
inline bool BodySizeAllowed(const MessageHeader& header) {
  constexpr std::uint32_t kGuid = 16;
  if (header.size > kMaxMessageBytes) return false;
  switch (static_cast<MessageKind>(header.kind)) {
    case MessageKind::kActivate: return header.size == 2 * kGuid;
    case MessageKind::kGetClassObject: return header.size == kGuid;
    case MessageKind::kFactoryCreate: return header.size == 8 + kGuid;
    case MessageKind::kLockServer: return header.size == 8 + 4;
    case MessageKind::kQueryInterface: return header.size == 8 + kGuid;
    case MessageKind::kCall: return header.size >= 8 + kGuid + 4;
    case MessageKind::kRelease: return header.size == 8;
    case MessageKind::kHello: return header.size == 8 + 4;
    default: return true;
  }
}
// An array, string or record list beyond this is refused (RPC_S_INVALID_BOUND).
inline constexpr std::uint64_t kMaxArrayBytes = 128u << 20;
// Stands for a null pointer or a null BSTR where a count is expected.
inline constexpr std::uint32_t kNullMarker = 0xFFFFFFFFu;

class WireWriter {
 public:
  // Starts a message; the header is filled by Finish.
  void Begin(MessageKind kind, std::uint32_t call_id) {
    buffer_.assign(sizeof(MessageHeader), 0);
    const auto kind_word = static_cast<std::uint16_t>(kind);
    std::memcpy(buffer_.data() + offsetof(MessageHeader, kind), &kind_word, sizeof kind_word);
    std::memcpy(buffer_.data() + offsetof(MessageHeader, call_id), &call_id, sizeof call_id);
  }
  // Sets the body size; returns the whole message.
  std::vector<std::uint8_t>& Finish() {
    std::uint32_t size = static_cast<std::uint32_t>(buffer_.size() - sizeof(MessageHeader));
    std::memcpy(buffer_.data(), &size, sizeof size);
    return buffer_;
  }
  // Drops what was written after the first n body bytes.
  void TruncateBody(std::size_t n) { buffer_.resize(sizeof(MessageHeader) + n); }
  std::size_t BodySize() const { return buffer_.size() - sizeof(MessageHeader); }

  void Bytes(const void* p, std::size_t n) {
    if (n == 0) return;
    const auto* b = static_cast<const std::uint8_t*>(p);
    buffer_.insert(buffer_.end(), b, b + n);
  }
  void U32(std::uint32_t v) { Bytes(&v, sizeof v); }
  void I32(std::int32_t v) { Bytes(&v, sizeof v); }
  void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
  void Guid(const GUID& g) { Bytes(&g, sizeof g); }
  // Room for n bytes at the end; returns where they start.
  std::uint8_t* Extend(std::size_t n) {
    std::size_t at = buffer_.size();
    buffer_.resize(at + n);
    return buffer_.data() + at;
  }

 private:
  std::vector<std::uint8_t> buffer_;
};

class WireReader {
 public:
  WireReader(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}

  // A pointer to the next n bytes, or null when fewer are left (then ok() is false).
  const std::uint8_t* Take(std::size_t n) {
    if (!ok_ || n > left_) {
      ok_ = false;
      return nullptr;
    }
    const std::uint8_t* p = data_;
    data_ += n;
    left_ -= n;
    return p;
  }
  bool Bytes(void* out, std::size_t n) {
    const std::uint8_t* p = Take(n);
    if (p && n) std::memcpy(out, p, n);
    return p != nullptr;
  }
  bool U32(std::uint32_t* v) { return Bytes(v, sizeof *v); }
  bool I32(std::int32_t* v) { return Bytes(v, sizeof *v); }
  bool U64(std::uint64_t* v) { return Bytes(v, sizeof *v); }
  bool Guid(GUID* g) { return Bytes(g, sizeof *g); }

  bool ok() const { return ok_; }
  std::size_t left() const { return left_; }

 private:
  const std::uint8_t* data_;
  std::size_t left_;
  bool ok_ = true;
};

}  // namespace vq::com
