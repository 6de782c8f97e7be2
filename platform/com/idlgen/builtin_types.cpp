/*
 * Maps the type names of an interface definition to descriptions of their C++ spelling, size and
 * alignment. A single table, built on first use and not changed afterwards, answers the lookups,
 * so the returned pointers stay valid and callers must not free them. BSTR is kept apart from the
 * table, so a lookup by that name gives null.
 */
#include "platform/com/idlgen/builtin_types.h"

#include <map>

namespace vq::idl {

namespace {

// Alignment equals size here, so an 8-byte integer is 8-aligned; types that differ go through
// Plain.
Type Integer(const char* cpp, std::uint32_t size, bool is_signed) {
  Type t;
  t.cpp_name = cpp;
  t.size = t.align = size;
  t.is_integer = true;
  t.is_signed = is_signed;
  return t;
}

Type Plain(const char* cpp, std::uint32_t size, std::uint32_t align) {
  Type t;
  t.cpp_name = cpp;
  t.size = size;
  t.align = align;
  return t;
}

// Synonyms are separate entries with the same content: "long" and "LONG" both give cpp_name "LONG"
// but different addresses, so types should not be compared by pointer.
const std::map<std::string, Type>& Builtins() {
  static const std::map<std::string, Type> types = [] {
    std::map<std::string, Type> m;
    for (const char* n : {"BYTE", "byte", "UCHAR", "unsigned char", "BOOLEAN", "boolean"}) {
      // The comparison is case-sensitive: "BOOLEAN" keeps its name, while "boolean" comes out as
      // BYTE like the rest.
      m[n] = Integer(std::string(n) == "BOOLEAN" ? "BOOLEAN" : "BYTE", 1, false);
    }
    for (const char* n : {"CHAR", "char"}) m[n] = Integer("CHAR", 1, true);
    for (const char* n : {"SHORT", "short"}) m[n] = Integer("SHORT", 2, true);
    for (const char* n : {"USHORT", "unsigned short"}) m[n] = Integer("USHORT", 2, false);
    m["WORD"] = Integer("WORD", 2, false);
    for (const char* n : {"LONG", "long"}) m[n] = Integer("LONG", 4, true);
    for (const char* n : {"INT", "int"}) m[n] = Integer("INT", 4, true);
    m["BOOL"] = Integer("BOOL", 4, true);
    for (const char* n : {"ULONG", "unsigned long"}) m[n] = Integer("ULONG", 4, false);
    for (const char* n : {"UINT", "unsigned int"}) m[n] = Integer("UINT", 4, false);
    m["DWORD"] = Integer("DWORD", 4, false);
    for (const char* n : {"LONGLONG", "hyper"}) m[n] = Integer("LONGLONG", 8, true);
    for (const char* n : {"ULONGLONG", "unsigned hyper"}) m[n] = Integer("ULONGLONG", 8, false);
    for (const char* n : {"FLOAT", "float"}) m[n] = Plain("float", 4, 4);
    for (const char* n : {"DOUBLE", "double"}) m[n] = Plain("double", 8, 8);
    for (const char* n : {"CY", "CURRENCY"}) {
      m[n] = Plain("CY", 8, 8);
      m[n].needs_currency_header = true;
    }
    // Aligned to 4 although 16 bytes long, because the widest member of a GUID is its 32-bit first
    // field.
    for (const char* n : {"GUID", "IID", "CLSID"}) m[n] = Plain(n, 16, 4);
    return m;
  }();
  return types;
}

}  // namespace

// Matches the exact spelling, so two-word names need a single space between the words.
const Type* FindBuiltinType(const std::string& name) {
  auto it = Builtins().find(name);
  return it == Builtins().end() ? nullptr : &it->second;
}

const Type* BstrType() {
  static const Type bstr = [] {
    Type t = Plain("BSTR", kPointerSize, kPointerSize);
    t.is_bstr = true;
    return t;
  }();
  return &bstr;
}

}  // namespace vq::idl
