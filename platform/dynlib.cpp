/*
 * Turns Windows library names into host shared objects and opens them with dlopen, keeping one
 * process-wide table from handle to file path and load count. LoadLibraryA resolves the name
 * through LibraryFileFor, opens the file and records it; the calls that take a module handle then
 * look it up in that table. The table's mutex guards its contents only: dlopen, dlsym and dlclose
 * run outside the lock.
 */
#include "platform/dynlib.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <vector>
#include <mutex>

#include "platform/path_map.h"

namespace vq::platform {

namespace {

struct Loaded {
  std::string path;
  // Loads not yet freed. dlopen returns the same handle for a library that is already open, so two
  // loads share one entry with count 2, and the second free removes it.
  int count = 0;
};

struct ModuleTable {
  std::mutex mutex;
  std::map<void*, Loaded> modules;
};

ModuleTable& Table() {
  // Never deleted, so calls made while static objects are destroyed at exit still find the table.
  static ModuleTable* table = new ModuleTable;
  return *table;
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ProgramFolder() {
  std::string program = ModuleFilePath(nullptr);
  auto slash = program.find_last_of('/');
  return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}

}  // namespace

std::string LibraryFileFor(std::string_view name) {
  if (name.empty()) return {};
  // Such a name gets no "lib" prefix and no folder search: the mapped path is a regular file or
  // the look-up fails.
  if (name.find('/') != std::string_view::npos || EndsWithNoCase(name, ".so")) {
    std::string host;
    if (MapPath(name, &host) != ERROR_SUCCESS || !IsRegularFile(host)) return {};
    return host;
  }
  auto separator = name.find_last_of('\\');
  std::string_view base = separator == std::string_view::npos ? name : name.substr(separator + 1);
  if (EndsWithNoCase(base, ".dll")) base.remove_suffix(4);
  // ".dll" alone, or a name ending in a backslash, leaves nothing to look for.
  if (base.empty()) return {};
  const std::string file = "lib" + std::string(base) + ".so";
  std::vector<std::string> folders;
  // A library named with its folder is looked for there first.
  if (separator != std::string_view::npos) {
    std::string host;
    if (MapPath(name.substr(0, separator), &host) == ERROR_SUCCESS) folders.push_back(host);
  }
  if (const char* set = std::getenv("VQ_LIB_DIR"); set && *set) {
    folders.push_back(set);
  } else {
    folders.push_back(ProgramFolder());
    folders.push_back(ProgramFolder() + "/../lib");
  }
  for (const std::string& folder : folders) {
    std::string found = FindNameInFolder(folder, file);
    // Uses the spelling found in the folder, which may differ in case from the one asked for, and
    // passes over anything that is not a regular file.
    if (!found.empty() && IsRegularFile(folder + "/" + found)) return folder + "/" + found;
  }
  return {};
}

std::string ModuleFilePath(HMODULE module) {
  if (!module) {
    char path[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
  }
  ModuleTable& table = Table();
  std::lock_guard lock(table.mutex);
  auto it = table.modules.find(module);
  return it == table.modules.end() ? std::string() : it->second.path;
}

}  // namespace vq::platform

HMODULE LoadLibraryA(LPCSTR library_name) {
  std::string path = vq::platform::LibraryFileFor(library_name ? library_name : "");
  if (path.empty()) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  // RTLD_NOW makes an unresolved symbol fail here instead of at a later call; RTLD_LOCAL keeps the
  // exports from resolving symbols of other libraries.
  void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    SetLastError(ERROR_BAD_EXE_FORMAT);
    return nullptr;
  }
  auto& table = vq::platform::Table();
  std::lock_guard lock(table.mutex);
  auto& loaded = table.modules[handle];
  loaded.path = path;
  ++loaded.count;
  return static_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR proc_name) {
  {
    auto& table = vq::platform::Table();
    std::lock_guard lock(table.mutex);
    if (!module || !table.modules.count(module)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
  }
  // Names only: values below 0x10000 would be ordinals, which have no meaning here.
  if (!proc_name || reinterpret_cast<std::uintptr_t>(proc_name) < 0x10000) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  void* symbol = ::dlsym(module, proc_name);
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  auto& table = vq::platform::Table();
  {
    std::lock_guard lock(table.mutex);
    auto it = table.modules.find(module);
    if (!module || it == table.modules.end()) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    // The entry goes before dlclose: afterwards another thread could load a library at the same
    // handle value, and its new entry would be the one erased.
    if (--it->second.count == 0) table.modules.erase(it);
  }
  ::dlclose(module);
  return TRUE;
}
