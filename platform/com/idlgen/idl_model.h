// What an interface definition holds once parsed: records with their computed
// layout, interfaces with their methods at their slots, and class ids.
//
// The parser fills and checks it (every rule of the definition format is
// enforced there); the writers only render it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vq::idl {

struct Record;

// A named type: a builtin scalar, BSTR, or a record of the definition.
struct Type {
  std::string cpp_name;
  std::uint32_t size = 0;
  std::uint32_t align = 1;
  bool is_integer = false;
  bool is_signed = false;
  bool is_bstr = false;
  bool needs_currency_header = false;
  bool is_external = false;  // declared by an included header; size 0 when not given
  const Record* record = nullptr;
};

struct Field {
  std::string name;
  const Type* type = nullptr;
  std::vector<std::uint32_t> dims;  // array dimensions, outermost first
  bool is_pointer = false;          // [size_is(count)] T* entries
  std::string size_is;              // the counting field of a pointer field
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
  int line = 0;
};

struct Record {
  std::string name;
  std::uint32_t pack = 8;
  std::uint32_t size = 0;
  std::uint32_t align = 1;
  std::vector<Field> fields;
  bool has_pointers = false;
  int line = 0;
};

struct Param {
  std::string name;
  const Type* type = nullptr;
  int pointer_depth = 0;  // 0 by value, 1 T*, 2 T**
  bool is_const = false;
  bool in = false;
  bool out = false;
  bool retval = false;
  std::string size_is;  // name of the counting argument
  bool size_is_pointee = false;  // size_is(*name)
  int line = 0;
};

enum class PropertyKind { kNone, kGet, kPut, kPutRef };

struct Method {
  std::string name;      // as in the definition
  std::string cpp_name;  // get_/put_/putref_ prefixed for properties
  PropertyKind property = PropertyKind::kNone;
  int slot = 0;
  std::vector<Param> params;
  int line = 0;
};

using Guid = std::array<std::uint8_t, 16>;  // in text order: Data1..Data4 bytes as written

struct Interface {
  std::string name;
  Guid iid{};
  const Interface* base = nullptr;  // null: derives from IUnknown directly
  int first_slot = 3;               // the first slot after the base's
  int slot_count = 3;               // slots of the whole table
  std::vector<Method> methods;      // own methods, in slot order
  int line = 0;
};

struct CoClass {
  std::string name;
  Guid clsid{};
  std::vector<std::string> interfaces;
};

struct Definition {
  std::string source_name;
  std::vector<std::string> includes;
  std::vector<std::unique_ptr<Record>> records;
  std::vector<std::unique_ptr<Type>> record_types;  // the types naming the records
  std::vector<const Type*> externals;               // extern structs, in order
  std::vector<std::unique_ptr<Interface>> interfaces;
  std::vector<CoClass> coclasses;
  bool uses_currency = false;
};

}  // namespace vq::idl
