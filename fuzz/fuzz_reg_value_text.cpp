// The value texts of vqreg, as a person types them after /d: any text is read
// as data of its type, or refused, without reading outside it; stored data of
// any bytes is shown as text, and a string shown reads back as the same data.
//
// Input: one byte choosing the type, one the separator, then the text.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "platform/registry.h"
#include "tools/vqreg/reg_value_text.h"

namespace {

constexpr DWORD kTypes[] = {REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_BINARY, REG_NONE, 11, 0x7FFF};
constexpr const char* kSeparators[] = {"\\0", "#", ";", "", "\\0\\0"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vq::fuzz::FuzzInput input(data, size);
  const DWORD type = kTypes[input.Choice(std::size(kTypes))];
  const std::string_view separator = kSeparators[input.Choice(std::size(kSeparators))];
  const std::string_view text = input.Rest();
  vq::tools::RegTypeName(type);
  vq::tools::RegTypeFromName(text);
  // The text as stored data, shown.
  vq::tools::FormatRegData(type, text, separator.empty() ? "\\0" : separator);
  // The text as a person's data, stored; a plain string shows as itself.
  std::optional<std::string> parsed = vq::tools::ParseRegData(type, text, separator);
  if (parsed && type == REG_SZ && text.find('\0') == std::string_view::npos &&
      vq::tools::FormatRegData(type, *parsed) != text)
    vq::fuzz::Finding("a string does not show as it was given");
  return 0;
}
