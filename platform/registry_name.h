// Rules for registry key and value names: splitting a key path into its
// components, refusing names that could be taken for anything but opaque
// text, and the case folding under which names compare.
//
// Names are Windows-1252 bytes. Folding maps the lower-case ASCII and
// Windows-1252 Latin letters to their capitals; every other byte stays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace vq::platform {

// The upper-case form of a name, under which names compare.
std::string FoldRegistryName(std::string_view name);

// Splits "A\\B\\C" into its components. An empty path gives none; one
// trailing backslash is allowed. ERROR_BADKEY for an empty component, a NUL,
// a "/", a component "..", or a component longer than 255 bytes.
LONG SplitRegistryKeyPath(std::string_view path, std::vector<std::string>* components);

// ERROR_INVALID_PARAMETER for a value name with a NUL or longer than 16383
// bytes; ERROR_SUCCESS otherwise.
LONG CheckRegistryValueName(std::string_view name);

}  // namespace vq::platform
