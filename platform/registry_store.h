// One registry hive kept in an SQLite database file: a tree of keys, each
// with its typed values. Keys are found by id; an id is never reused, so a
// handle to a deleted key is told apart from a new key of the same name.
//
// Each operation is one transaction (writes take the write lock at their
// start), so many threads and processes may use one database at once; a
// process waits up to a minute for another's write before it gives up with
// ERROR_CANTWRITE / ERROR_CANTREAD. After fork() the child opens its own
// connection on first use (the parent's is left alone).
//
// REQUIRES: key paths are already split and checked (registry_name.h); names
// compare by FoldRegistryName.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vq::platform {

class RegistryStore {
 public:
  using KeyId = std::int64_t;
  using KeyPath = std::vector<std::string>;
  static constexpr KeyId kRootKey = 1;

  struct Value {
    std::string name;
    DWORD type = 0;
    std::string data;
  };

  struct KeyInfo {
    DWORD sub_keys = 0;
    DWORD max_sub_key_len = 0;
    DWORD values = 0;
    DWORD max_value_name_len = 0;
    DWORD max_value_len = 0;
    std::int64_t written = 0;  // FILETIME units
  };

  // The store of the database file at `path`, one object per path in the
  // process. A database created new gets the keys named in `skeleton`.
  static std::shared_ptr<RegistryStore> Shared(const std::string& path, const std::vector<KeyPath>& skeleton);

  RegistryStore(std::string path, std::vector<KeyPath> skeleton);
  ~RegistryStore();
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  // Every operation returns ERROR_SUCCESS or the platform's error code:
  // ERROR_KEY_DELETED when `key`/`base` no longer exists, ERROR_FILE_NOT_FOUND
  // for a missing key or value.
  LONG OpenKey(KeyId base, const KeyPath& path, KeyId* key);
  LONG CreateKey(KeyId base, const KeyPath& path, KeyId* key, bool* created);
  // A key with sub-keys, or the hive's root, gives ERROR_ACCESS_DENIED.
  LONG DeleteKey(KeyId base, const KeyPath& path);
  // With keep_top, only what is under the key goes (the root may be emptied
  // so, but not deleted).
  LONG DeleteTree(KeyId base, const KeyPath& path, bool keep_top);

  LONG QueryValue(KeyId key, std::string_view name, Value* value);
  LONG SetValue(KeyId key, std::string_view name, DWORD type, std::string_view data);
  LONG DeleteValue(KeyId key, std::string_view name);

  // ERROR_NO_MORE_ITEMS past the last one.
  LONG EnumKey(KeyId key, DWORD index, std::string* name, std::int64_t* written);
  LONG EnumValue(KeyId key, DWORD index, Value* value);
  LONG QueryInfo(KeyId key, KeyInfo* info);

 private:
  class Statement;
  class Transaction;

  template <typename Body>
  LONG Run(bool write, Body&& body);
  LONG Connect();
  LONG CreateSchema();
  Statement Prepare(const char* sql);
  LONG StepError(int rc) const;

  LONG CheckKey(KeyId key);
  LONG FindChild(KeyId parent, std::string_view name, KeyId* child);
  LONG AddChild(KeyId parent, std::string_view name, KeyId* child);
  LONG Walk(KeyId base, const KeyPath& path, KeyId* key);
  LONG Create(KeyId base, const KeyPath& path, KeyId* key, bool* created);
  LONG Touch(KeyId key);
  LONG ParentOf(KeyId key, KeyId* parent);
  LONG RemoveTree(KeyId key, bool keep_top);

  const std::string path_;
  const std::vector<KeyPath> skeleton_;
  std::mutex mu_;
  sqlite3* db_ = nullptr;
  pid_t pid_ = 0;
  bool writing_ = false;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace vq::platform
