/*
 * Computes where each field of a record sits and how large the whole becomes, refusing fields that
 * cannot be laid out or marshalled. A first pass over the fields checks them and assigns offsets
 * in declaration order; a second checks the pointer fields against their counts. Sizes, alignments
 * and has_pointers are read from the field types, so a nested record must be laid out before the
 * record that contains it.
 */
#include "platform/com/idlgen/record_layout.h"

#include <algorithm>

#include "platform/com/idlgen/builtin_types.h"
#include "platform/com/idlgen/idl_lexer.h"

namespace vq::idl {

namespace {

const Field* FindField(const Record& record, const std::string& name) {
  for (const Field& f : record.fields) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

void CheckPointerField(const Record& record, const Field& f) {
  if (f.type->is_bstr) throw DefinitionError(f.line, "BSTR fields are not supported; use a byte array");
  if (!f.dims.empty()) throw DefinitionError(f.line, "a pointer field cannot be an array");
  if (f.size_is.empty()) throw DefinitionError(f.line, "pointer field '" + f.name + "' needs size_is(count field)");
  if (f.type->record && f.type->record->has_pointers) {
    throw DefinitionError(f.line, "entries of a pointer field cannot hold pointers themselves");
  }
  const Field* count = FindField(record, f.size_is);
  if (!count || !count->type->is_integer || count->is_pointer || !count->dims.empty()) {
    throw DefinitionError(f.line, "size_is(" + f.size_is + ") must name an integer field of " + record.name);
  }
}

}  // namespace

void LayOutRecord(Record& record) {
  std::uint32_t offset = 0;
  std::uint32_t align = 1;
  for (Field& f : record.fields) {
    // FindField returns the first field of that name, so for a repeated name it yields the earlier
    // field, not f.
    if (FindField(record, f.name) != &f) throw DefinitionError(f.line, "field '" + f.name + "' declared twice");
    if (f.type->is_bstr && !f.is_pointer) {
      throw DefinitionError(f.line, "BSTR fields are not supported; use a byte array");
    }
    if (!f.size_is.empty() && !f.is_pointer) {
      throw DefinitionError(f.line, "size_is applies only to a pointer field");
    }
    if (f.type->is_external) {
      throw DefinitionError(f.line, "an extern struct cannot be a field; define it here instead");
    }
    if (f.type->record && f.type->record->has_pointers && !f.is_pointer) {
      throw DefinitionError(f.line, "a record holding pointers cannot be a field of another record");
    }
    std::uint32_t natural = f.is_pointer ? kPointerSize : f.type->align;
    // Packing can lower an alignment but not raise it: a type aligned to 8 under pack 4 is placed
    // at multiples of 4, so after 5 bytes it starts at (5 + 3) / 4 * 4 = 8.
    std::uint32_t field_align = std::min(natural, record.pack);
    std::uint64_t size = f.is_pointer ? kPointerSize : f.type->size;
    for (std::uint32_t d : f.dims) size *= d;
    if (size > (1u << 30)) throw DefinitionError(f.line, "field '" + f.name + "' is too large");
    offset = (offset + field_align - 1) / field_align * field_align;
    f.offset = offset;
    f.size = static_cast<std::uint32_t>(size);
    offset += f.size;
    align = std::max(align, field_align);
    if (f.is_pointer) record.has_pointers = true;
  }
  // This waits until all fields are known because a count may be declared after the pointer it
  // counts.
  for (const Field& f : record.fields) {
    if (f.is_pointer) CheckPointerField(record, f);
  }
  record.align = align;
  // Tail padding keeps array elements aligned: 9 bytes at alignment 4 become 12. A record without
  // fields gets size 0 and alignment 1.
  record.size = (offset + align - 1) / align * align;
}

}  // namespace vq::idl
