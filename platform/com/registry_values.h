// The few registry reads and writes the runtime makes: string values of keys
// under HKEY_CLASSES_ROOT, by key path.
#pragma once

#include <string>

#include "platform/registry.h"

namespace vq::com {

// The string value (empty name: the key's default value); false when the key
// or value is missing or not a string.
bool ReadRegistryString(HKEY root, const std::string& key, const std::string& name, std::string* value);

// Creates the key as needed and sets the string value; false on failure.
bool WriteRegistryString(HKEY root, const std::string& key, const std::string& name, const std::string& value);

}  // namespace vq::com
