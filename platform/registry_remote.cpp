/*
 * Carries registry calls to another machine through the pipes of an ssh child, and answers them
 * there. A client function looks up its handle in Keys(), packs an operation and its arguments
 * into a Writer, and Session::Call sends that and waits for the answer. In the helper, Serve reads
 * each request and Server turns it into a local registry call. Connect comes first: it exchanges
 * the greeting and yields the first handle. Keys of one connection share its Session, which runs
 * one exchange at a time. Both sides must write and read the fields in the same order and width.
 */
#include "platform/registry_remote.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

#include "platform/handle_table.h"
#include "platform/ssh_child.h"
#include "platform/ssh_command.h"

namespace vq::platform::remote_registry {
namespace {

// The first byte of a request. The values run from 1 to kClose = 12 and both machines must agree
// on them, so inserting an operation in the middle would shift the meaning of those after it.
enum class Op : std::uint8_t {
  kHello = 1,
  kOpen,
  kCreate,
  kQuery,
  kSet,
  kEnumKey,
  kEnumValue,
  kInfo,
  kDeleteKey,
  kDeleteTree,
  kDeleteValue,
  kClose,
};

// Limits of one message, and of the data one call may ask for.
constexpr std::uint32_t kMaxMessage = 32u << 20;
// Half of kMaxMessage, which leaves 16 MiB of a message for the names and numbers that travel with
// the data.
constexpr DWORD kMaxData = 16u << 20;
// How long an answer may take once connected.
constexpr int kAnswerMilliseconds = 30000;
// Connect accepts only this exact text in the answer, so changing it cuts a client off from
// helpers that still send the old one.
constexpr char kHelloText[] = "vq registry 1";

// Builds a message body field by field; each call returns the writer, so a request reads as one
// chain. Numbers are copied in the machine's own byte order, and Reader takes them back the same
// way.
class Writer {
 public:
  Writer& U8(std::uint8_t v) { return Raw(&v, 1); }
  Writer& U32(std::uint32_t v) { return Raw(&v, 4); }
  Writer& U64(std::uint64_t v) { return Raw(&v, 8); }
  // The length goes first, so any byte, NUL included, may follow. "ab" takes 4 + 2 = 6 bytes, an
  // empty string 4.
  Writer& Bytes(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    return Raw(s.data(), s.size());
  }
  // The message: its length, then its body.
  std::vector<char> Message() const {
    // The length counts the body without itself. The greeting has a body of 1 + 4 + 13 = 18 bytes,
    // so the message is 22 bytes long and starts with the number 18.
    std::vector<char> m(4 + body_.size());
    const auto n = static_cast<std::uint32_t>(body_.size());
    std::memcpy(m.data(), &n, 4);
    if (!body_.empty()) std::memcpy(m.data() + 4, body_.data(), body_.size());
    return m;
  }

 private:
  Writer& Raw(const void* p, std::size_t n) {
    body_.insert(body_.end(), static_cast<const char*>(p), static_cast<const char*>(p) + n);
    return *this;
  }
  std::vector<char> body_;
};

// Takes a body apart in the order in which Writer filled it. A getter returns false when too few
// bytes are left, and its caller then gives up on the whole message.
class Reader {
 public:
  explicit Reader(std::vector<char> body) : body_(std::move(body)) {}
  bool U8(std::uint8_t* v) { return Raw(v, 1); }
  bool U32(std::uint32_t* v) { return Raw(v, 4); }
  bool U64(std::uint64_t* v) { return Raw(v, 8); }
  bool Bytes(std::string* s) {
    std::uint32_t n = 0;
    // at_ never passes the end, so the subtraction cannot wrap. In a body of 10 bytes whose first
    // 4 were the length, n may be 6 at most. After a failure here the length is already consumed,
    // so the reader cannot be used to try again.
    if (!U32(&n) || n > body_.size() - at_) return false;
    s->assign(body_.data() + at_, n);
    at_ += n;
    return true;
  }

 private:
  bool Raw(void* p, std::size_t n) {
    if (n > body_.size() - at_) return false;
    std::memcpy(p, body_.data() + at_, n);
    at_ += n;
    return true;
  }
  std::vector<char> body_;
  std::size_t at_ = 0;
};

// Writes to a pipe whose reader may have gone (an ssh that ended) without
// the SIGPIPE that would end this process: the signal is held back on this
// thread meanwhile and, if raised, taken off again.
bool WriteAll(int fd, const std::vector<char>& bytes) {
  sigset_t pipe_signal, before;
  sigemptyset(&pipe_signal);
  sigaddset(&pipe_signal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe_signal, &before);
  bool ok = true;
  // A pipe may take fewer bytes than offered, so each round goes on from done. An interrupted
  // write has sent nothing and is simply repeated.
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  // If the caller already had SIGPIPE blocked, a pending one is left for the caller to deal with.
  // Otherwise it must be taken off before the old mask returns, or it would be delivered at that
  // moment. The zero timeout makes sigtimedwait return at once when nothing is pending.
  if (!ok && errno == EPIPE && !sigismember(&before, SIGPIPE)) {
    const timespec none{0, 0};
    while (sigtimedwait(&pipe_signal, nullptr, &none) < 0 && errno == EINTR) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return ok;
}

// Reads exactly n bytes, waiting at most timeout_ms between two arrivals
// (negative: no limit).
bool ReadAll(int fd, char* p, std::size_t n, int timeout_ms) {
  for (std::size_t done = 0; done < n;) {
    if (timeout_ms >= 0) {
      pollfd pfd{fd, POLLIN, 0};
      // The full wait starts again after each arrival and each interruption, so it limits silence
      // and not the whole read: with 30000 ms, a byte every 20 seconds never times out.
      const int ready = ::poll(&pfd, 1, timeout_ms);
      if (ready < 0 && errno == EINTR) continue;
      if (ready <= 0) return false;
    }
    const ssize_t got = ::read(fd, p + done, n - done);
    if (got < 0 && errno == EINTR) continue;
    // Zero means that the other side closed the pipe; before n bytes have arrived that is a
    // failure, just like an error.
    if (got <= 0) return false;
    done += static_cast<std::size_t>(got);
  }
  return true;
}

// Reads the four-byte length, then the body. The length is checked before the resize, so a stray
// number cannot make this side allocate more than 32 MiB. A length of 0 succeeds here, and the
// Reader then fails at its first field.
bool ReadMessage(int fd, std::vector<char>* body, int timeout_ms) {
  std::uint32_t n = 0;
  if (!ReadAll(fd, reinterpret_cast<char*>(&n), 4, timeout_ms) || n > kMaxMessage) return false;
  body->resize(n);
  return ReadAll(fd, body->data(), n, timeout_ms);
}

// One connection to another machine's helper.
class Session {
 public:
  explicit Session(std::unique_ptr<SshChild> ssh) : ssh_(std::move(ssh)) {}
  SshChild& ssh() { return *ssh_; }

  // ERROR_BAD_NETPATH when the connection is broken or breaks.
  LSTATUS Call(const Writer& request, std::unique_ptr<Reader>* reply, int timeout_ms = kAnswerMilliseconds) {
    // Held over both the write and the read: answers carry no request number and are matched to
    // requests by order alone, so two threads must not interleave.
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<char> body;
    // A failure breaks the session for good. After a timeout the late answer could still arrive,
    // and the next call would take it for its own; with broken_ set, later calls return without
    // touching the pipes.
    if (broken_ || !WriteAll(ssh_->to_child(), request.Message()) || !ReadMessage(ssh_->from_child(), &body, timeout_ms)) {
      broken_ = true;
      return ERROR_BAD_NETPATH;
    }
    *reply = std::make_unique<Reader>(std::move(body));
    std::uint32_t status = 0;
    if (!(*reply)->U32(&status)) {
      broken_ = true;
      return ERROR_BAD_NETPATH;
    }
    // The status is already consumed, so callers read on from the field after it. *reply is set
    // for error statuses too, because ERROR_MORE_DATA comes with fields that callers need.
    return static_cast<LSTATUS>(status);
  }

 private:
  std::unique_ptr<SshChild> ssh_;
  std::mutex mutex_;
  bool broken_ = false;
};

// What a remote HKEY on this side stands for. Find hands out a copy, whose shared pointer keeps
// the connection alive during a call even if another thread closes the key meanwhile.
struct RemoteKey {
  std::shared_ptr<Session> session;
  std::uint64_t handle = 0;  // the helper's
};

// Remote keys live far above the local registry's handles.
constexpr std::uintptr_t kFirstRemote = std::uintptr_t{1} << 40;

// The table is created at first use and never destroyed, so code that runs while the process exits
// can still look up and close keys.
HandleTable<RemoteKey>& Keys() {
  static auto* table = new HandleTable<RemoteKey>(kFirstRemote, 4);
  return *table;
}

// Handles cross the connection as 64-bit numbers that mean something only in the helper. A
// predefined key keeps its sign-extended value: HKEY_LOCAL_MACHINE travels as 0xFFFFFFFF80000002.
std::uint64_t Wire(HKEY h) { return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(h)); }
HKEY FromWire(std::uint64_t v) { return reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(v)); }

LSTATUS Find(HKEY h, RemoteKey* key) {
  std::optional<RemoteKey> found = Keys().Find(h);
  if (!found) return ERROR_INVALID_HANDLE;
  *key = *found;
  return ERROR_SUCCESS;
}

// Copies into a caller's buffer as the local registry does.
void CopyOut(const std::string& bytes, LPBYTE data) {
  if (data && !bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
}

// Only the session is taken from parent; its handle is not looked at, which is why Connect can
// pass 0 there.
LSTATUS NewKey(const RemoteKey& parent, std::uint64_t handle, PHKEY result) {
  *result = Keys().Add<HKEY>(RemoteKey{parent.session, handle});
  return ERROR_SUCCESS;
}

}  // namespace

bool IsRemoteKey(HKEY key) {
  // The comparison spares low local handles the table lookup. Predefined keys are sign-extended
  // and so lie above kFirstRemote as well; for them the table decides.
  return reinterpret_cast<std::uintptr_t>(key) >= kFirstRemote && Keys().Find(key).has_value();
}

LSTATUS Connect(const std::string& machine, HKEY root, PHKEY result) {
  // Checked before anything is started, because the name becomes part of the ssh command line.
  if (!IsUsableHostName(machine)) return ERROR_BAD_NETPATH;
  const SshSettings settings = ReadSshSettings();
  std::unique_ptr<SshChild> ssh;
  if (SshChild::Start(SshArguments(settings, machine, {}, RemoteCommand({settings.helper, "registry"})), true, &ssh) !=
      ERROR_SUCCESS)
    return ERROR_BAD_NETPATH;
  auto session = std::make_shared<Session>(std::move(ssh));
  Writer hello;
  hello.U8(static_cast<std::uint8_t>(Op::kHello)).Bytes(kHelloText);
  std::unique_ptr<Reader> reply;
  // This first answer also has to wait until ssh has connected, so it gets the connect time plus
  // 10 seconds: a setting of 15 gives 25000 ms.
  const LSTATUS status = session->Call(hello, &reply, static_cast<int>(settings.connect_seconds) * 1000 + 10000);
  std::string text;
  if (status != ERROR_SUCCESS || !reply->Bytes(&text) || text != kHelloText) {
    DWORD code = 0;
    // The pipe can close before the exit of ssh can be seen, so the child gets up to 100 times 10
    // ms, about a second, to end. Only then can its exit code and error text tell a refusal from
    // an unreachable machine.
    for (int i = 0; i < 100 && !session->ssh().Ended(&code); ++i) ::usleep(10000);
    if (session->ssh().Ended(&code) && code == kSshFailed && SshFailure(session->ssh().Errors()) == E_ACCESSDENIED)
      return ERROR_ACCESS_DENIED;
    return ERROR_BAD_NETPATH;
  }
  // No request is sent to open the root: its predefined value serves as the helper's handle and is
  // resolved there by each call that uses it.
  return NewKey(RemoteKey{session, 0}, Wire(root), result);
}

// Opens a key below a remote one. After the first check *result is null until the call succeeds.
// The new key holds the session itself, so the connection outlives the closing of the parent.
LSTATUS OpenKey(HKEY h, std::string_view sub_key, REGSAM sam, PHKEY result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  RemoteKey key;
  if (LSTATUS e = Find(h, &key)) return e;
  Writer w;
  w.U8(static_cast<std::uint8_t>(Op::kOpen)).U64(key.handle).Bytes(sub_key).U32(sam);
  std::unique_ptr<Reader> r;
  if (LSTATUS e = key.session->Call(w, &r)) return e;
  std::uint64_t handle = 0;
  if (!r->U64(&handle)) return ERROR_BAD_NETPATH;
  return NewKey(key, handle, result);
}

LSTATUS CreateKey(HKEY h, std::string_view sub_key, DWORD options, REGSAM sam, PHKEY result, LPDWORD disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  RemoteKey key;
  if (LSTATUS e = Find(h, &key)) return e;
  Writer w;
  // The options go before the access rights, as Server reads them; an open request has no options
  // field.
  w.U8(static_cast<std::uint8_t>(Op::kCreate)).U64(key.handle).Bytes(sub_key).U32(options).U32(sam);
  std::unique_ptr<Reader> r;
  if (LSTATUS e = key.session->Call(w, &r)) return e;
  std::uint64_t handle = 0;
  std::uint32_t how = 0;
  if (!r->U64(&handle) || !r->U32(&how)) return ERROR_BAD_NETPATH;
  if (disposition) *disposition = how;
  return NewKey(key, handle, result);
}

LSTATUS QueryValue(HKEY h, std::string_view name, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (data && !size) return ERROR_INVALID_PARAMETER;
  RemoteKey key;
  if (LSTATUS e = Find(h, &key)) return e;
  Writer w;
  // Whether a buffer is given and its size, so that the other side answers ERROR_MORE_DATA as it would here.
  w.U8(static_cast<std::uint8_t>(Op::kQuery)).U64(key.handle).Bytes(name).U8(data != nullptr).U8(size != nullptr);
  // Capped because the helper treats a size above kMaxData as malformed and ends, which would
  // break every key of the session. A caller with a 64 MiB buffer is therefore presented as one
  // with 16 MiB.
  w.U32(size ? std::min<DWORD>(*size, kMaxData) : 0);
  std::unique_ptr<Reader> r;
  const LSTATUS status = key.session->Call(w, &r);
  // ERROR_MORE_DATA brings the type and the needed size, so it is read on like a success. Any
  // other error leaves the caller's variables as they were.
  if (status != ERROR_SUCCESS && status != static_cast<LSTATUS>(ERROR_MORE_DATA)) return status;
  std::uint32_t t = 0, n = 0;
  std::string bytes;
  if (!r->U32(&t) || !r->U32(&n) || !r->Bytes(&bytes)) return ERROR_BAD_NETPATH;
  if (type) *type = t;
  if (size) *size = n;
  if (status == ERROR_SUCCESS) CopyOut(bytes, data);
  return status;
}

LSTATUS SetValue(HKEY h, std::string_view name, DWORD type, const BYTE* data, DWORD size) {
  if (!data && size) return ERROR_INVALID_PARAMETER;
  // Refused on this side: a message above kMaxMessage would make the helper stop reading and end
  // the session for all its keys.
  if (size > kMaxData) return ERROR_INVALID_PARAMETER;
  RemoteKey key;
  if (LSTATUS e = Find(h, &key)) return e;
  Writer w;
  w.U8(static_cast<std::uint8_t>(Op::kSet)).U64(key.handle).Bytes(name).U32(type);
  w.Bytes(std::string_view(reinterpret_cast<const char*>(data), data ? size : 0));
  std::unique_ptr<Reader> r;
  return key.session->Call(w, &r);
}

LSTATUS EnumKey(HKEY h, DWORD index, LPSTR name, LPDWORD chars, LPSTR class_name, LPDWORD class_chars,
                FILETIME* written) {
  if (!name || !chars) return ERROR_INVALID_PARAMETER;
  RemoteKey key;
  if (LSTATUS e = Find(h, &key)) return e;
  Writer w;
  w.U8(static_cast<std::uint8_t>(Op::kEnumKey)).U64(key.handle).U32(index).U32(std::min<DWORD>(*chars, kMaxData));
  std::unique_ptr<Reader> r;
  if (LSTATUS e = key.session->Call(w, &r)) return e;
  std::string text;
  std::uint64_t time = 0;
  // The name needs room for its NUL: with *chars = 4, "abc" fits, while "abcd" can only be a
  // broken answer, since the helper was told the buffer size.
  if (!r->Bytes(&text) || !r->U64(&time) || text.size() + 1 > *chars) return ERROR_BAD_NETPATH;
  std::memcpy(name, text.data(), text.size());
  name[text.size()] = '\0';
  *chars = static_cast<DWORD>(text.size());
  // Classes are not kept, so the caller gets an empty one, with its NUL only if the buffer has
  // room for it.
  if (class_name && class_chars && *class_chars > 0) *class_name = '\0';
  if (class_chars) *class_chars = 0;
  if (written) std::memcpy(written, &time, sizeof *written);
  return ERROR_SUCCESS;
}

LSTATUS EnumValue(HKEY h, DWORD index, LPSTR name, LPDWORD chars, LPDWORD type, LPBYTE data, LPDWORD size) {
  if (!name || !chars || (data && !size)) return ERROR_INVALID_PARAMETER;
  RemoteKey key;
  if (LSTATUS e = Find(h, &key)) return e;
  Writer w;
  w.U8(static_cast<std::uint8_t>(Op::kEnumValue)).U64(key.handle).U32(index).U32(std::min<DWORD>(*chars, kMaxData));
  w.U8(data != nullptr).U8(size != nullptr).U32(size ? std::min<DWORD>(*size, kMaxData) : 0);
  std::unique_ptr<Reader> r;
  const LSTATUS status = key.session->Call(w, &r);
  if (status != ERROR_SUCCESS && status != static_cast<LSTATUS>(ERROR_MORE_DATA)) return status;
  std::string text, bytes;
  // name_chars travels apart from the name because the two can differ: when the length reported
  // exceeds the buffer, the helper sends an empty name along with that length.
  std::uint32_t name_chars = 0, t = 0, n = 0;
  if (!r->Bytes(&text) || !r->U32(&name_chars) || !r->U32(&t) || !r->U32(&n) || !r->Bytes(&bytes))
    return ERROR_BAD_NETPATH;
  if (text.size() + 1 > *chars && !text.empty()) return ERROR_BAD_NETPATH;
  // With ERROR_MORE_DATA an empty text may mean that the name did not fit, so the buffer is left
  // alone. With ERROR_SUCCESS it is the default value, whose empty name still needs its NUL.
  if (!text.empty() || status == ERROR_SUCCESS) {
    std::memcpy(name, text.data(), text.size());
    name[text.size()] = '\0';
  }
  *chars = name_chars;
  if (type) *type = t;
  if (size) *size = n;
  if (status == ERROR_SUCCESS) CopyOut(bytes, data);
  return status;
}

LSTATUS QueryInfo(HKEY h, LPDWORD sub_keys, LPDWORD max_sub_key, LPDWORD values, LPDWORD max_value_name,
                  LPDWORD max_value, FILETIME* written) {
  RemoteKey key;
  if (LSTATUS e = Find(h, &key)) return e;
  Writer w;
  w.U8(static_cast<std::uint8_t>(Op::kInfo)).U64(key.handle);
  std::unique_ptr<Reader> r;
  if (LSTATUS e = key.session->Call(w, &r)) return e;
  // In the order in which Server sends them: sub-keys, longest sub-key name, values, longest value
  // name, largest data. All are read before the first is handed out, so a short answer changes
  // none of the caller's variables.
  std::uint32_t v[5] = {};
  std::uint64_t time = 0;
  for (std::uint32_t& x : v)
    if (!r->U32(&x)) return ERROR_BAD_NETPATH;
  if (!r->U64(&time)) return ERROR_BAD_NETPATH;
  if (sub_keys) *sub_keys = v[0];
  if (max_sub_key) *max_sub_key = v[1];
  if (values) *values = v[2];
  if (max_value_name) *max_value_name = v[3];
  if (max_value) *max_value = v[4];
  if (written) std::memcpy(written, &time, sizeof *written);
  return ERROR_SUCCESS;
}

namespace {

// The one request form of the three deletions. Only kDeleteTree looks at the flag, but it is sent
// for each of them because Server reads all three with the same code.
LSTATUS Simple(Op op, HKEY h, std::string_view text, std::uint8_t flag = 0) {
  RemoteKey key;
  if (LSTATUS e = Find(h, &key)) return e;
  Writer w;
  w.U8(static_cast<std::uint8_t>(op)).U64(key.handle).Bytes(text).U8(flag);
  std::unique_ptr<Reader> r;
  return key.session->Call(w, &r);
}

}  // namespace

LSTATUS DeleteKey(HKEY h, std::string_view sub_key) { return Simple(Op::kDeleteKey, h, sub_key); }
// With whole set, the named key goes together with everything under it. Without it the helper
// ignores sub_key and passes a null name, which empties the key of h but keeps the key itself.
LSTATUS DeleteTree(HKEY h, std::string_view sub_key, bool whole) {
  return Simple(Op::kDeleteTree, h, sub_key, whole ? 1 : 0);
}
LSTATUS DeleteValue(HKEY h, std::string_view name) { return Simple(Op::kDeleteValue, h, name); }

LSTATUS CloseKey(HKEY h) {
  RemoteKey key;
  if (LSTATUS e = Find(h, &key)) return e;
  // Removed before the helper is told, so the handle is gone here even if the connection is
  // broken. The copy in key keeps the session alive for the last request, whose outcome is
  // deliberately not passed on.
  Keys().Remove(h);
  Writer w;
  w.U8(static_cast<std::uint8_t>(Op::kClose)).U64(key.handle);
  std::unique_ptr<Reader> r;
  key.session->Call(w, &r);  // the session ends with its last key
  return ERROR_SUCCESS;
}

// ---- the helper's side ----

namespace {

// Answers requests by calling the local registry. It remembers the handles it gave out, so that
// those a client never closed are closed when the connection ends.
class Server {
 public:
  ~Server() {
    for (std::uint64_t h : opened_) RegCloseKey(FromWire(h));
  }

  // The answer to one request; false for a malformed one (the helper then ends).
  bool Answer(Reader& in, Writer* out) {
    std::uint8_t op = 0;
    if (!in.U8(&op)) return false;
    std::uint64_t handle = 0;
    std::string text;
    // A number that matches no case reaches the return false at the end, which makes Serve stop.
    switch (static_cast<Op>(op)) {
      case Op::kHello:
        // The client's text is read but not compared; the client judges by the answer whether the
        // two sides fit together.
        if (!in.Bytes(&text)) return false;
        out->U32(ERROR_SUCCESS).Bytes(kHelloText);
        return true;
      case Op::kOpen:
      case Op::kCreate: {
        std::uint32_t options = 0, sam = 0;
        if (!in.U64(&handle) || !in.Bytes(&text)) return false;
        if (static_cast<Op>(op) == Op::kCreate && !in.U32(&options)) return false;
        if (!in.U32(&sam)) return false;
        HKEY result = nullptr;
        DWORD how = 0;
        const LSTATUS e = static_cast<Op>(op) == Op::kOpen
                              ? RegOpenKeyExA(FromWire(handle), std::string_view(text), 0, sam, &result)
                              : RegCreateKeyExA(FromWire(handle), std::string_view(text), 0, nullptr, options, sam,
                                                nullptr, &result, &how);
        // Predefined roots never enter this set, since Connect uses them without an open request.
        if (e == ERROR_SUCCESS) opened_.insert(Wire(result));
        out->U32(static_cast<std::uint32_t>(e)).U64(Wire(result));
        if (static_cast<Op>(op) == Op::kCreate) out->U32(how);
        return true;
      }
      case Op::kQuery: {
        std::uint8_t has_data = 0, has_size = 0;
        std::uint32_t size = 0;
        if (!in.U64(&handle) || !in.Bytes(&text) || !in.U8(&has_data) || !in.U8(&has_size) || !in.U32(&size) ||
            size > kMaxData)
          return false;
        std::vector<BYTE> data(has_data ? size : 0);
        // n goes in as the buffer size and comes out as the data size. For a value of 100 bytes
        // and a buffer of 10, the answer is ERROR_MORE_DATA with n = 100 and no bytes.
        DWORD type = 0, n = size;
        const LSTATUS e = RegQueryValueExA(FromWire(handle), std::string_view(text), nullptr, &type,
                                           has_data ? data.data() : nullptr, has_size ? &n : nullptr);
        const std::size_t copied = e == ERROR_SUCCESS && has_data ? std::min<std::size_t>(n, data.size()) : 0;
        out->U32(static_cast<std::uint32_t>(e)).U32(type).U32(n).Bytes(
            std::string_view(reinterpret_cast<const char*>(data.data()), copied));
        return true;
      }
      case Op::kSet: {
        std::uint32_t type = 0;
        std::string data;
        if (!in.U64(&handle) || !in.Bytes(&text) || !in.U32(&type) || !in.Bytes(&data)) return false;
        out->U32(static_cast<std::uint32_t>(RegSetValueExA(FromWire(handle), std::string_view(text), 0, type,
                                                           reinterpret_cast<const BYTE*>(data.data()),
                                                           static_cast<DWORD>(data.size()))));
        return true;
      }
      case Op::kEnumKey: {
        std::uint32_t index = 0, chars = 0;
        if (!in.U64(&handle) || !in.U32(&index) || !in.U32(&chars) || chars > kMaxData) return false;
        // One byte more than the client's buffer, so that the pointer is valid even for chars = 0.
        // n still starts at chars, so the local call applies the client's limit.
        std::vector<char> name(chars + 1u);
        DWORD n = chars;
        FILETIME time{};
        const LSTATUS e = RegEnumKeyExA(FromWire(handle), index, name.data(), &n, nullptr, nullptr, nullptr, &time);
        std::uint64_t t = 0;
        // The time crosses as the eight raw bytes of the FILETIME, and the client copies them back
        // the same way.
        std::memcpy(&t, &time, sizeof t);
        out->U32(static_cast<std::uint32_t>(e)).Bytes(e == ERROR_SUCCESS ? std::string_view(name.data(), n) : "").U64(t);
        return true;
      }
      case Op::kEnumValue: {
        std::uint32_t index = 0, chars = 0, size = 0;
        std::uint8_t has_data = 0, has_size = 0;
        if (!in.U64(&handle) || !in.U32(&index) || !in.U32(&chars) || !in.U8(&has_data) || !in.U8(&has_size) ||
            !in.U32(&size) || chars > kMaxData || size > kMaxData)
          return false;
        std::vector<char> name(chars + 1u);
        std::vector<BYTE> data(has_data ? size : 0);
        DWORD n = chars, type = 0, bytes = size;
        const LSTATUS e = RegEnumValueA(FromWire(handle), index, name.data(), &n, nullptr, &type,
                                        has_data ? data.data() : nullptr, has_size ? &bytes : nullptr);
        // ERROR_MORE_DATA may concern the data alone; the name is then complete and still goes
        // back.
        const bool named = e == ERROR_SUCCESS || e == static_cast<LSTATUS>(ERROR_MORE_DATA);
        const std::size_t copied = e == ERROR_SUCCESS && has_data ? std::min<std::size_t>(bytes, data.size()) : 0;
        out->U32(static_cast<std::uint32_t>(e))
            .Bytes(named && n <= chars ? std::string_view(name.data(), n) : "")
            .U32(n)
            .U32(type)
            .U32(bytes)
            .Bytes(std::string_view(reinterpret_cast<const char*>(data.data()), copied));
        return true;
      }
      case Op::kInfo: {
        if (!in.U64(&handle)) return false;
        DWORD v[5] = {};
        FILETIME time{};
        const LSTATUS e = RegQueryInfoKeyA(FromWire(handle), nullptr, nullptr, nullptr, &v[0], &v[1], nullptr, &v[2],
                                           &v[3], &v[4], nullptr, &time);
        std::uint64_t t = 0;
        std::memcpy(&t, &time, sizeof t);
        out->U32(static_cast<std::uint32_t>(e));
        // Sent even when the call failed, as zeros or whatever it filled in; the client stops at
        // the status then.
        for (DWORD x : v) out->U32(x);
        out->U64(t);
        return true;
      }
      case Op::kDeleteKey:
      case Op::kDeleteTree:
      case Op::kDeleteValue: {
        std::uint8_t flag = 0;
        if (!in.U64(&handle) || !in.Bytes(&text) || !in.U8(&flag)) return false;
        LSTATUS e;
        if (static_cast<Op>(op) == Op::kDeleteKey) {
          e = RegDeleteKeyA(FromWire(handle), std::string_view(text));
        } else if (static_cast<Op>(op) == Op::kDeleteValue) {
          e = RegDeleteValueA(FromWire(handle), std::string_view(text));
        } else {
          e = flag ? RegDeleteTreeA(FromWire(handle), std::string_view(text))
                   : RegDeleteTreeA(FromWire(handle), static_cast<LPCSTR>(nullptr));
        }
        out->U32(static_cast<std::uint32_t>(e));
        return true;
      }
      case Op::kClose:
        if (!in.U64(&handle)) return false;
        // Closes only what this connection opened. For a root from Connect, or a handle already
        // closed, erase finds nothing and no local call is made, yet the answer is still success.
        if (opened_.erase(handle)) RegCloseKey(FromWire(handle));
        out->U32(ERROR_SUCCESS);
        return true;
    }
    return false;
  }

 private:
  std::set<std::uint64_t> opened_;  // closed when the client goes
};

}  // namespace

// Runs until the client closes the pipe, a request is malformed or too long, or an answer cannot
// be written. Leaving destroys server, which closes the remaining handles. The wait has no limit
// because a client may stay idle between calls.
void Serve(int in, int out) {
  Server server;
  std::vector<char> body;
  while (ReadMessage(in, &body, -1)) {
    Reader request(std::move(body));
    Writer answer;
    if (!server.Answer(request, &answer) || !WriteAll(out, answer.Message())) return;
    // The body was moved into the Reader; this gives it a known empty state before the next
    // message is read into it.
    body = {};
  }
}

}  // namespace vq::platform::remote_registry
