/*
 * Keeps a registry in one SQLite database: a key is a row holding its parent's id, a value is a
 * row holding its key's id, and both are looked up by a folded name stored beside the original
 * spelling. A public operation hands a body to Run, which takes the mutex, connects if needed,
 * opens a transaction, and commits if the body succeeds or rolls back if it fails. The helpers
 * used by the bodies rely on that mutex and transaction, so they must not call public operations,
 * which would lock again. Prepared statements are cached per connection, and a forked process
 * makes its own connection.
 */
#include "platform/registry_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <map>

#include "platform/registry_name.h"
#include "platform/time_source.h"

namespace vq::platform {

namespace {

// How long SQLite keeps retrying a lock held by another connection before it gives up with
// SQLITE_BUSY, which ErrorOf turns into a read or write error.
constexpr int kBusyTimeoutMs = 60000;
// Has to equal the number in kSetVersion, or CreateSchema would set up a finished database again
// or refuse its own.
constexpr int kSchemaVersion = 1;  // kSetVersion writes it

// AUTOINCREMENT keeps the id of a deleted key from being given out again, so a KeyId held after
// the deletion fails in CheckKey instead of reaching an unrelated new key. UNIQUE(parent, fold)
// and UNIQUE(key, fold) allow one entry per folded name and also index the lookups. No foreign key
// ties vals to keys, so deleting keys must remove their values explicitly, as RemoveTree does.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS keys("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " parent INTEGER NOT NULL,"
    " name BLOB NOT NULL,"
    " fold BLOB NOT NULL,"
    " written INTEGER NOT NULL,"
    " UNIQUE(parent, fold));"
    "CREATE TABLE IF NOT EXISTS vals("
    " id INTEGER PRIMARY KEY,"
    " key INTEGER NOT NULL,"
    " name BLOB NOT NULL,"
    " fold BLOB NOT NULL,"
    " type INTEGER NOT NULL,"
    " data BLOB NOT NULL,"
    " UNIQUE(key, fold));";

// Every key below `?1`, `?1` included.
#define VQ_SUBTREE "WITH RECURSIVE t(id) AS (SELECT ?1 UNION ALL SELECT k.id FROM keys k JOIN t ON k.parent = t.id) "

// The root has id 1 and parent 0, an id that no row has. CreateSchema creates the skeleton below
// kRootKey right after this insert, so kRootKey must be this id.
constexpr const char* kAddRoot = "INSERT INTO keys(id, parent, name, fold, written) VALUES(1, 0, x'', x'', ?1)";
constexpr const char* kSetVersion = "PRAGMA user_version = 1";
constexpr const char* kKeyExists = "SELECT 1 FROM keys WHERE id = ?1";
constexpr const char* kFindChild = "SELECT id FROM keys WHERE parent = ?1 AND fold = ?2";
constexpr const char* kAddChild = "INSERT INTO keys(parent, name, fold, written) VALUES(?1, ?2, ?3, ?4)";
constexpr const char* kTouch = "UPDATE keys SET written = ?2 WHERE id = ?1";
constexpr const char* kParentOf = "SELECT parent FROM keys WHERE id = ?1";
constexpr const char* kHasChild = "SELECT 1 FROM keys WHERE parent = ?1 LIMIT 1";
constexpr const char* kDeleteValuesOfTree = VQ_SUBTREE "DELETE FROM vals WHERE key IN t";
// ?2 is the one key to spare. RemoveTree passes 0, which matches no row, when the top is to go as
// well.
constexpr const char* kDeleteKeysOfTree = VQ_SUBTREE "DELETE FROM keys WHERE id IN t AND id <> ?2";
constexpr const char* kQueryValue = "SELECT name, type, data FROM vals WHERE key = ?1 AND fold = ?2";
// Leaves name and id alone, so a value that is set again keeps its first spelling and its place in
// kEnumValue's order.
constexpr const char* kUpdateValue = "UPDATE vals SET type = ?3, data = ?4 WHERE key = ?1 AND fold = ?2";
constexpr const char* kInsertValue = "INSERT INTO vals(key, fold, type, data, name) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kDeleteValue = "DELETE FROM vals WHERE key = ?1 AND fold = ?2";
// OFFSET counts from the current first child on every call, so a change between two calls shifts
// the indexes. With children a, b and c, deleting index 0 and then asking for index 1 gives c and
// passes over b.
constexpr const char* kEnumKey = "SELECT name, written FROM keys WHERE parent = ?1 ORDER BY fold LIMIT 1 OFFSET ?2";
constexpr const char* kEnumValue = "SELECT name, type, data FROM vals WHERE key = ?1 ORDER BY id LIMIT 1 OFFSET ?2";
// Names are stored as BLOBs, so length() counts bytes. max() over no rows is NULL, which coalesce
// turns into 0.
constexpr const char* kKeyCounts =
    "SELECT count(*), coalesce(max(length(name)), 0) FROM keys WHERE parent = ?1";
constexpr const char* kValueCounts =
    "SELECT count(*), coalesce(max(length(name)), 0), coalesce(max(length(data)), 0) FROM vals WHERE key = ?1";
constexpr const char* kWritten = "SELECT written FROM keys WHERE id = ?1";

std::int64_t NowFiletime() {
  FILETIME now{};
  GetSystemTimeAsFileTime(&now);
  return static_cast<std::int64_t>(FileTimeToCount(now));
}

// Maps an SQLite result to a registry error; `write` picks between the two errors for a busy
// database or failed I/O. Connect turns on extended codes, which carry detail above the low byte,
// so the mask recovers the primary code: SQLITE_IOERR_READ is 266, and 266 & 0xFF is 10,
// SQLITE_IOERR.
LONG ErrorOf(int rc, bool write) {
  switch (rc & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return ERROR_SUCCESS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
      return static_cast<LONG>(write ? ERROR_CANTWRITE : ERROR_CANTREAD);
    case SQLITE_NOMEM:
      return static_cast<LONG>(ERROR_OUTOFMEMORY);
    case SQLITE_FULL:
      return static_cast<LONG>(ERROR_DISK_FULL);
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
      return static_cast<LONG>(ERROR_CANTOPEN);
    default:
      return static_cast<LONG>(ERROR_BADDB);
  }
}

// An exclusive lock on a file, held while the object lives.
class SetupLock {
 public:
  explicit SetupLock(const std::string& path) : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
    if (fd_ < 0) return;
    int rc;
    // flock blocks until the lock is free, and a signal can interrupt the wait with EINTR, which
    // is no failure.
    do {
      rc = ::flock(fd_, LOCK_EX);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
      ::close(fd_);
      // Makes held() report the failure and keeps the destructor from closing the descriptor
      // twice.
      fd_ = -1;
    }
  }
  SetupLock(const SetupLock&) = delete;
  SetupLock& operator=(const SetupLock&) = delete;
  ~SetupLock() {
    // Closing the descriptor gives up the lock; the lock file itself stays on disk for the next
    // process.
    if (fd_ >= 0) ::close(fd_);
  }
  bool held() const { return fd_ >= 0; }

 private:
  int fd_;
};

}  // namespace

// A cached prepared statement, reset when it goes out of scope.
class RegistryStore::Statement {
 public:
  // Does not own `s`, which stays in the cache until the connection is closed. Null stands for SQL
  // that could not be prepared: Bind then does nothing and Step returns SQLITE_MISUSE, so callers
  // need to check only the result of Step.
  explicit Statement(sqlite3_stmt* s) : s_(s) {}
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  ~Statement() {
    if (s_) {
      // A statement left on a row would keep its read open past the end of the transaction.
      // Clearing the bindings frees the copied bytes and leaves nothing behind for the next user
      // of the cached statement.
      sqlite3_reset(s_);
      sqlite3_clear_bindings(s_);
    }
  }
  bool ok() const { return s_ != nullptr; }
  Statement& Bind(int i, std::int64_t v) {
    if (s_) sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  // Bytes as a BLOB; never NULL, also when empty.
  Statement& Bind(int i, std::string_view bytes) {
    // A null pointer would bind NULL and break the NOT NULL columns, so empty bytes get a non-null
    // pointer with length 0. SQLITE_TRANSIENT makes SQLite copy the bytes, because callers pass
    // temporaries such as a folded name.
    if (s_) sqlite3_bind_blob64(s_, i, bytes.empty() ? "" : bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    return *this;
  }
  int Step() { return s_ ? sqlite3_step(s_) : SQLITE_MISUSE; }
  // Valid only after Step has returned SQLITE_ROW, as is Bytes.
  std::int64_t Int(int col) const { return sqlite3_column_int64(s_, col); }
  std::string Bytes(int col) const {
    const void* p = sqlite3_column_blob(s_, col);
    int n = sqlite3_column_bytes(s_, col);
    // SQLite returns a null pointer for a BLOB of length zero, so null here means empty data, not
    // an error.
    return p ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
  }

 private:
  sqlite3_stmt* s_;
};

// BEGIN (IMMEDIATE when writing) ... COMMIT, rolled back unless committed.
class RegistryStore::Transaction {
 public:
  // IMMEDIATE takes the write lock at the start, where the busy timeout applies. A plain BEGIN
  // that read first and wrote later could fail with SQLITE_BUSY in the middle, when its snapshot
  // had become outdated.
  Transaction(sqlite3* db, bool write) : db_(db) {
    rc_ = sqlite3_exec(db_, write ? "BEGIN IMMEDIATE" : "BEGIN", nullptr, nullptr, nullptr);
    open_ = rc_ == SQLITE_OK;
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  ~Transaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  int rc() const { return rc_; }
  int Commit() {
    int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // A failed COMMIT leaves open_ set, so the destructor still rolls back and the connection is
    // free for the next BEGIN.
    if (rc == SQLITE_OK) open_ = false;
    return rc;
  }

 private:
  sqlite3* db_;
  int rc_;
  bool open_;
};

// Gives one store per path text, so all users of it share one connection and mutex. The skeleton
// counts only in the call that creates the store; later calls get the existing one whatever they
// pass. Nothing is opened here, as the first Run connects.
std::shared_ptr<RegistryStore> RegistryStore::Shared(const std::string& path,
                                                     const std::vector<KeyPath>& skeleton) {
  // Never destroyed: threads may still use the registry while the process exits.
  static auto* mu = new std::mutex;
  static auto* stores = new std::map<std::string, std::shared_ptr<RegistryStore>>;
  std::lock_guard lock(*mu);
  auto& store = (*stores)[path];
  if (!store) store = std::make_shared<RegistryStore>(path, skeleton);
  return store;
}

RegistryStore::RegistryStore(std::string path, std::vector<KeyPath> skeleton)
    : path_(std::move(path)), skeleton_(std::move(skeleton)) {}

RegistryStore::~RegistryStore() {
  // In a forked child the handle still belongs to the parent, so it is left alone. Statements go
  // first because sqlite3_close refuses to close a connection that still has some.
  if (db_ && pid_ == ::getpid()) {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
}

namespace {

// A hive holds per-user data (the current user's profile, what the programs
// registered): it and its write-ahead files are the owner's alone, whatever the
// umask. The database is made here, empty, so that SQLite, which gives its
// journals the database's permissions, never creates it under the umask.
void KeepOwnerOnly(const std::string& database) {
  // Without O_TRUNC an existing database keeps its contents; the mode applies only to a file
  // created here.
  int fd = ::open(database.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
  for (const std::string& file : {database, database + "-wal", database + "-shm"}) {
    struct stat st {};
    // A file with any group or other permission is cut down to the owner's bits: 0644 & 077 is
    // 044, not zero, so it becomes 0644 & 0700, which is 0600. A journal that does not exist yet
    // fails stat and is skipped.
    if (::stat(file.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
      ::chmod(file.c_str(), st.st_mode & 0700);
  }
}

}  // namespace

// Called by Run with mu_ held. Returns at once if this process already has a connection; otherwise
// opens and sets one up. On failure db_ is null again, so the next operation starts afresh.
LONG RegistryStore::Connect() {
  if (db_ && pid_ == ::getpid()) return ERROR_SUCCESS;
  // A connection inherited over fork() belongs to the parent: neither used
  // nor closed here (closing it could remove the parent's write-ahead log).
  db_ = nullptr;
  // Dropped without finalizing, since these statements belong to the parent's connection too.
  statements_.clear();
  // SQLite does not wait for other processes while it switches a new
  // database to write-ahead logging, so setting up is done under a lock file.
  SetupLock lock(path_ + ".lock");
  if (!lock.held()) return ERROR_CANTOPEN;
  // Comes before the open because closing a descriptor drops the POSIX locks this process holds on
  // the file, and those would include SQLite's own.
  KeepOwnerOnly(path_);
  sqlite3* db = nullptr;
  // NOMUTEX leaves out SQLite's own locking of the connection; mu_, held by Run, does that work.
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    // A failed open usually still yields a handle that has to be released; closing null does
    // nothing.
    sqlite3_close(db);
    return ERROR_CANTOPEN;
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  // Set before CreateSchema, which reaches the connection through db_ and Prepare.
  db_ = db;
  pid_ = ::getpid();
  // StepError reads this to choose its error. Run sets it to the mode of its own operation after
  // Connect returns.
  writing_ = true;
  rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
  LONG err = rc == SQLITE_OK ? CreateSchema() : ErrorOf(rc, true);
  if (err != ERROR_SUCCESS) {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    statements_.clear();
    sqlite3_close(db_);
    db_ = nullptr;
  }
  return err;
}

// Runs on each new connection, in one write transaction, so the tables, root, skeleton and version
// appear together or not at all. A new file has user_version 0, below 1, and is set up; the next
// connection finds 1 and changes nothing.
LONG RegistryStore::CreateSchema() {
  Transaction txn(db_, true);
  if (txn.rc() != SQLITE_OK) return ErrorOf(txn.rc(), true);
  int found = 0;
  {
    Statement version = Prepare("PRAGMA user_version");
    int rc = version.Step();
    if (rc != SQLITE_ROW) return StepError(rc);
    found = static_cast<int>(version.Int(0));
  }
  // A database from a newer schema is refused untouched.
  if (found > kSchemaVersion) return ERROR_BADDB;
  if (found < kSchemaVersion) {
    int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(rc, true);
    Statement root = Prepare(kAddRoot);
    if (rc = root.Bind(1, NowFiletime()).Step(); rc != SQLITE_DONE) return StepError(rc);
    // The standard keys every machine has.
    for (const KeyPath& path : skeleton_) {
      KeyId key = 0;
      bool created = false;
      // Create rather than CreateKey, which would go through Run, lock mu_ a second time and begin
      // a transaction inside this one.
      if (LONG err = Create(kRootKey, path, &key, &created); err != ERROR_SUCCESS) return err;
    }
    rc = sqlite3_exec(db_, kSetVersion, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return ErrorOf(rc, true);
  }
  return ErrorOf(txn.Commit(), true);
}

// Returns the cached statement for `sql`, preparing it on first use. Two live Statements for the
// same SQL would share one cursor and its bindings, so one must go out of scope before the next is
// prepared. A failure is not cached and is tried again next time.
RegistryStore::Statement RegistryStore::Prepare(const char* sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) return Statement(it->second);
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
    sqlite3_finalize(s);
    return Statement(nullptr);
  }
  statements_.emplace(sql, s);
  return Statement(s);
}

LONG RegistryStore::StepError(int rc) const { return ErrorOf(rc == SQLITE_MISUSE ? SQLITE_ERROR : rc, writing_); }

// Runs `body` as one transaction under the mutex, so its checks and changes see a single state of
// the database. Whatever the body stores through its caller's pointers counts only when Run
// returns ERROR_SUCCESS, since the commit can still fail.
template <typename Body>
LONG RegistryStore::Run(bool write, Body&& body) {
  std::lock_guard lock(mu_);
  if (LONG err = Connect(); err != ERROR_SUCCESS) return err;
  writing_ = write;
  Transaction txn(db_, write);
  if (txn.rc() != SQLITE_OK) return ErrorOf(txn.rc(), write);
  // Returning here destroys txn, which rolls back everything the body did before its error.
  if (LONG err = body(); err != ERROR_SUCCESS) return err;
  return ErrorOf(txn.Commit(), write);
}

// Tells a deleted key from a missing child or value: without this check, a lookup below a deleted
// key would report ERROR_FILE_NOT_FOUND or an empty list.
LONG RegistryStore::CheckKey(KeyId key) {
  Statement s = Prepare(kKeyExists);
  int rc = s.Bind(1, key).Step();
  if (rc == SQLITE_ROW) return ERROR_SUCCESS;
  return rc == SQLITE_DONE ? static_cast<LONG>(ERROR_KEY_DELETED) : StepError(rc);
}

LONG RegistryStore::FindChild(KeyId parent, std::string_view name, KeyId* child) {
  Statement s = Prepare(kFindChild);
  int rc = s.Bind(1, parent).Bind(2, FoldRegistryName(name)).Step();
  if (rc == SQLITE_ROW) {
    *child = s.Int(0);
    return ERROR_SUCCESS;
  }
  return rc == SQLITE_DONE ? static_cast<LONG>(ERROR_FILE_NOT_FOUND) : StepError(rc);
}

// The caller must have found that no such child exists, as a duplicate breaks UNIQUE and comes
// back as ERROR_BADDB.
LONG RegistryStore::AddChild(KeyId parent, std::string_view name, KeyId* child) {
  Statement s = Prepare(kAddChild);
  int rc = s.Bind(1, parent).Bind(2, name).Bind(3, FoldRegistryName(name)).Bind(4, NowFiletime()).Step();
  if (rc != SQLITE_DONE) return StepError(rc);
  *child = sqlite3_last_insert_rowid(db_);
  // `parent` was passed by value, so it still names the parent even when `child` points to the
  // caller's same variable. A new subkey counts as a change to its parent.
  return Touch(parent);
}

// Follows `path` one name at a time. An empty path gives `base` itself, and `key` is left unset on
// failure.
LONG RegistryStore::Walk(KeyId base, const KeyPath& path, KeyId* key) {
  if (LONG err = CheckKey(base); err != ERROR_SUCCESS) return err;
  KeyId id = base;
  for (const std::string& name : path) {
    if (LONG err = FindChild(id, name, &id); err != ERROR_SUCCESS) return err;
  }
  *key = id;
  return ERROR_SUCCESS;
}

// Succeeds without effect if the key has no row.
LONG RegistryStore::Touch(KeyId key) {
  Statement s = Prepare(kTouch);
  int rc = s.Bind(1, key).Bind(2, NowFiletime()).Step();
  return rc == SQLITE_DONE ? static_cast<LONG>(ERROR_SUCCESS) : StepError(rc);
}

LONG RegistryStore::ParentOf(KeyId key, KeyId* parent) {
  Statement s = Prepare(kParentOf);
  int rc = s.Bind(1, key).Step();
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? static_cast<LONG>(ERROR_KEY_DELETED) : StepError(rc);
  *parent = s.Int(0);
  return ERROR_SUCCESS;
}

LONG RegistryStore::RemoveTree(KeyId key, bool keep_top) {
  KeyId parent = 0;
  // Read first, because the row that holds the parent's id may be deleted below.
  if (LONG err = ParentOf(key, &parent); err != ERROR_SUCCESS) return err;
  {
    // Values go before keys: the subtree is found through the rows of keys, so afterwards it could
    // no longer be traced.
    Statement s = Prepare(kDeleteValuesOfTree);
    if (int rc = s.Bind(1, key).Step(); rc != SQLITE_DONE) return StepError(rc);
  }
  {
    Statement s = Prepare(kDeleteKeysOfTree);
    // If key 5 has children 8 and 9, the subtree is 5, 8 and 9. With keep_top, ?2 is 5 and only 8
    // and 9 go; otherwise ?2 is 0 and all three go.
    if (int rc = s.Bind(1, key).Bind(2, keep_top ? key : 0).Step(); rc != SQLITE_DONE) return StepError(rc);
  }
  return Touch(keep_top ? key : parent);
}

LONG RegistryStore::OpenKey(KeyId base, const KeyPath& path, KeyId* key) {
  return Run(false, [&] { return Walk(base, path, key); });
}

// Opens `path` below `base`, adding what is missing. If only A exists of A, B, C, then A is found,
// B and C are added, and `created` is true. A new key has no children, so once one is added the
// rest are too, and the flag tells whether the last key is new.
LONG RegistryStore::Create(KeyId base, const KeyPath& path, KeyId* key, bool* created) {
  if (LONG err = CheckKey(base); err != ERROR_SUCCESS) return err;
  KeyId id = base;
  bool made = false;
  for (const std::string& name : path) {
    // A failed search leaves `id` at the parent, which AddChild then uses.
    LONG err = FindChild(id, name, &id);
    if (err == static_cast<LONG>(ERROR_FILE_NOT_FOUND)) {
      err = AddChild(id, name, &id);
      made = true;
    }
    if (err != ERROR_SUCCESS) return err;
  }
  *key = id;
  *created = made;
  return ERROR_SUCCESS;
}

LONG RegistryStore::CreateKey(KeyId base, const KeyPath& path, KeyId* key, bool* created) {
  return Run(true, [&] { return Create(base, path, key, created); });
}

// Deletes a key that has no subkeys, along with its values. An empty path means `base` itself. The
// root and a key with subkeys are refused.
LONG RegistryStore::DeleteKey(KeyId base, const KeyPath& path) {
  return Run(true, [&]() -> LONG {
    KeyId id = 0;
    if (LONG err = Walk(base, path, &id); err != ERROR_SUCCESS) return err;
    if (id == kRootKey) return ERROR_ACCESS_DENIED;
    Statement s = Prepare(kHasChild);
    int rc = s.Bind(1, id).Step();
    if (rc == SQLITE_ROW) return ERROR_ACCESS_DENIED;
    if (rc != SQLITE_DONE) return StepError(rc);
    return RemoveTree(id, false);
  });
}

LONG RegistryStore::DeleteTree(KeyId base, const KeyPath& path, bool keep_top) {
  return Run(true, [&]() -> LONG {
    KeyId id = 0;
    if (LONG err = Walk(base, path, &id); err != ERROR_SUCCESS) return err;
    // The root row must stay, but with keep_top it may be emptied.
    if (id == kRootKey && !keep_top) return ERROR_ACCESS_DENIED;
    // The top key's own values are deleted in both modes.
    return RemoveTree(id, keep_top);
  });
}

LONG RegistryStore::QueryValue(KeyId key, std::string_view name, Value* value) {
  return Run(false, [&]() -> LONG {
    if (LONG err = CheckKey(key); err != ERROR_SUCCESS) return err;
    Statement s = Prepare(kQueryValue);
    int rc = s.Bind(1, key).Bind(2, FoldRegistryName(name)).Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? static_cast<LONG>(ERROR_FILE_NOT_FOUND) : StepError(rc);
    // The stored spelling, which can differ from the `name` asked for.
    value->name = s.Bytes(0);
    value->type = static_cast<DWORD>(s.Int(1));
    value->data = s.Bytes(2);
    return ERROR_SUCCESS;
  });
}

LONG RegistryStore::SetValue(KeyId key, std::string_view name, DWORD type, std::string_view data) {
  return Run(true, [&]() -> LONG {
    if (LONG err = CheckKey(key); err != ERROR_SUCCESS) return err;
    const std::string fold = FoldRegistryName(name);
    {
      Statement s = Prepare(kUpdateValue);
      int rc = s.Bind(1, key).Bind(2, fold).Bind(3, static_cast<std::int64_t>(type)).Bind(4, data).Step();
      if (rc != SQLITE_DONE) return StepError(rc);
    }
    // SQLite counts the rows an UPDATE matched, even when the new data equals the old, so 0 means
    // the value does not exist yet. The count must be read before Touch, whose own UPDATE replaces
    // it.
    if (sqlite3_changes(db_) == 0) {
      Statement s = Prepare(kInsertValue);
      int rc = s.Bind(1, key).Bind(2, fold).Bind(3, static_cast<std::int64_t>(type)).Bind(4, data).Bind(5, name).Step();
      if (rc != SQLITE_DONE) return StepError(rc);
    }
    return Touch(key);
  });
}

LONG RegistryStore::DeleteValue(KeyId key, std::string_view name) {
  return Run(true, [&]() -> LONG {
    if (LONG err = CheckKey(key); err != ERROR_SUCCESS) return err;
    {
      Statement s = Prepare(kDeleteValue);
      int rc = s.Bind(1, key).Bind(2, FoldRegistryName(name)).Step();
      if (rc != SQLITE_DONE) return StepError(rc);
    }
    // Nothing matched, so the key's time stays as it was.
    if (sqlite3_changes(db_) == 0) return ERROR_FILE_NOT_FOUND;
    return Touch(key);
  });
}

LONG RegistryStore::EnumKey(KeyId key, DWORD index, std::string* name, std::int64_t* written) {
  return Run(false, [&]() -> LONG {
    if (LONG err = CheckKey(key); err != ERROR_SUCCESS) return err;
    Statement s = Prepare(kEnumKey);
    int rc = s.Bind(1, key).Bind(2, static_cast<std::int64_t>(index)).Step();
    // No row at this offset means the index is past the last subkey, which ends the caller's
    // enumeration.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? static_cast<LONG>(ERROR_NO_MORE_ITEMS) : StepError(rc);
    *name = s.Bytes(0);
    *written = s.Int(1);
    return ERROR_SUCCESS;
  });
}

LONG RegistryStore::EnumValue(KeyId key, DWORD index, Value* value) {
  return Run(false, [&]() -> LONG {
    if (LONG err = CheckKey(key); err != ERROR_SUCCESS) return err;
    Statement s = Prepare(kEnumValue);
    int rc = s.Bind(1, key).Bind(2, static_cast<std::int64_t>(index)).Step();
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? static_cast<LONG>(ERROR_NO_MORE_ITEMS) : StepError(rc);
    value->name = s.Bytes(0);
    value->type = static_cast<DWORD>(s.Int(1));
    value->data = s.Bytes(2);
    return ERROR_SUCCESS;
  });
}

// The three queries share one transaction, so the counts, lengths and time belong to the same
// state. Lengths are in bytes as stored.
LONG RegistryStore::QueryInfo(KeyId key, KeyInfo* info) {
  return Run(false, [&]() -> LONG {
    if (LONG err = CheckKey(key); err != ERROR_SUCCESS) return err;
    {
      Statement s = Prepare(kKeyCounts);
      int rc = s.Bind(1, key).Step();
      // An aggregate yields one row even for a key without subkeys, so anything else is a real
      // error.
      if (rc != SQLITE_ROW) return StepError(rc);
      info->sub_keys = static_cast<DWORD>(s.Int(0));
      info->max_sub_key_len = static_cast<DWORD>(s.Int(1));
    }
    {
      Statement s = Prepare(kValueCounts);
      int rc = s.Bind(1, key).Step();
      if (rc != SQLITE_ROW) return StepError(rc);
      info->values = static_cast<DWORD>(s.Int(0));
      info->max_value_name_len = static_cast<DWORD>(s.Int(1));
      info->max_value_len = static_cast<DWORD>(s.Int(2));
    }
    Statement s = Prepare(kWritten);
    int rc = s.Bind(1, key).Step();
    // CheckKey saw this row in the same transaction, so it is still there.
    if (rc != SQLITE_ROW) return StepError(rc);
    info->written = s.Int(0);
    return ERROR_SUCCESS;
  });
}

}  // namespace vq::platform
