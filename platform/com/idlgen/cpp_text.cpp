/*
 * Turns model values into C++ source text: GUID initializers, parameter types and declarations,
 * and identifiers made from file names.
 */
#include "platform/com/idlgen/cpp_text.h"

#include <cctype>
#include <cstdio>

namespace vq::idl {

// Bytes are printed in stored order, so 6F 4D 2C 60 becomes 0x6F4D2C60. The text is 78 characters
// long, well within the buffer.
std::string GuidInitializer(const Guid& g) {
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "{0x%02X%02X%02X%02X, 0x%02X%02X, 0x%02X%02X, "
                "{0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X}}",
                g[0], g[1], g[2], g[3], g[4], g[5], g[6], g[7], g[8], g[9], g[10], g[11], g[12], g[13],
                g[14], g[15]);
  return buf;
}

std::string ParamCppType(const Param& p) {
  std::string t = (p.is_const ? "const " : "") + p.type->cpp_name;
  for (int i = 0; i < p.pointer_depth; ++i) t += "*";
  return t;
}

std::string ParamDeclaration(const Param& p) { return ParamCppType(p) + " " + p.name; }

// Cuts at the first dot, not the last: "a/2-x.v1.idl" gives "2-x", then "2_x", then "_2_x". A path
// without a slash works too, since npos + 1 is 0.
std::string IdentifierFromFileName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  name = name.substr(0, name.find('.'));
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0]))) name = "_" + name;
  return name;
}

}  // namespace vq::idl
