// Lays out a record as the platform's compilers do under a packing N: a field
// starts at a multiple of min(its alignment, N), the record's alignment is
// min(its largest field alignment, N), and its size is rounded up to that.
// Also checks pointer fields ("[size_is(count)] T* entries"): the count is an
// integer field of the same record, and the entries hold no pointers.
#pragma once

#include "platform/com/idlgen/idl_model.h"

namespace vq::idl {

// Fills offsets, sizes, record size, alignment and has_pointers.
// Throws DefinitionError on a rule broken.
void LayOutRecord(Record& record);

}  // namespace vq::idl
