/*
 * Turns registry names into the form under which they compare, and checks key paths and value
 * names. The functions share no state, and folding works byte for byte, so a folded name keeps its
 * length.
 */
#include "platform/registry_name.h"

#include "platform/registry.h"

namespace vq::platform {

namespace {

unsigned char FoldByte(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
  // Windows-1252: à..þ except ÷ fold to À..Þ; š œ ž ÿ to Š Œ Ž Ÿ.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  // These capitals lie outside the range above; 0xFF in particular goes to 0x9F, not to 0xDF.
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

}  // namespace

std::string FoldRegistryName(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = static_cast<char>(FoldByte(static_cast<unsigned char>(c)));
  return out;
}

LONG SplitRegistryKeyPath(std::string_view path, std::vector<std::string>* components) {
  components->clear();
  if (path.empty()) return ERROR_SUCCESS;
  // Only one backslash is dropped: "A\\" gives the single part "A", while "A\\\\" still ends in an
  // empty part and is refused.
  if (path.back() == '\\') path.remove_suffix(1);
  // Gathered apart, so a path refused halfway leaves *components empty.
  std::vector<std::string> parts;
  while (true) {
    std::size_t cut = path.find('\\');
    std::string_view part = path.substr(0, cut);
    if (part.empty() || part == ".." || part.size() > REG_MAX_KEY_NAME ||
        part.find('\0') != std::string_view::npos || part.find('/') != std::string_view::npos) {
      return ERROR_BADKEY;
    }
    parts.emplace_back(part);
    if (cut == std::string_view::npos) break;
    path.remove_prefix(cut + 1);
  }
  *components = std::move(parts);
  return ERROR_SUCCESS;
}

LONG CheckRegistryValueName(std::string_view name) {
  if (name.size() > REG_MAX_VALUE_NAME || name.find('\0') != std::string_view::npos) {
    return ERROR_INVALID_PARAMETER;
  }
  return ERROR_SUCCESS;
}

}  // namespace vq::platform
