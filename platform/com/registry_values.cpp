/*
 * Reads and writes single string values by opening the key, making the call and closing the key
 * again, with failures reported as false and no error code.
 */
#include "platform/com/registry_values.h"

#include <vector>

namespace vq::com {

bool ReadRegistryString(HKEY root, const std::string& key, const std::string& name, std::string* value) {
  HKEY k = nullptr;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  DWORD type = 0;
  DWORD size = 0;
  bool ok = false;
  // The first query gets just the type and size, so a value that is not a string is refused before
  // its data is read.
  if (RegQueryValueExA(k, name.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    std::vector<BYTE> data(size + 1, 0);
    if (RegQueryValueExA(k, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
      value->assign(reinterpret_cast<const char*>(data.data()), size);
      while (!value->empty() && value->back() == '\0') value->pop_back();
      ok = true;
    }
  }
  RegCloseKey(k);
  return ok;
}

bool WriteRegistryString(HKEY root, const std::string& key, const std::string& name, const std::string& value) {
  HKEY k = nullptr;
  if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &k, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  // The size counts the terminating zero, which ReadRegistryString strips again.
  LSTATUS s = RegSetValueExA(k, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>(value.size() + 1));
  RegCloseKey(k);
  return s == ERROR_SUCCESS;
}

}  // namespace vq::com
