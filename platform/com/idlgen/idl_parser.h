// Parses an interface definition (format in platform/com/README.md) into a
// Definition, computing record layouts and checking every rule of the format:
// known types, directions, array counts, slots, and what may hold a pointer.
#pragma once

#include <string>

#include "platform/com/idlgen/idl_lexer.h"
#include "platform/com/idlgen/idl_model.h"

namespace vq::idl {

// Throws DefinitionError naming the line of the first fault.
Definition ParseDefinition(const std::string& text, const std::string& source_name);

// "6F4D2C60-8E37-4A91-B5C8-3E17D09A6F24", braces optional; false when malformed.
bool ParseGuidText(const std::string& text, Guid* out);

}  // namespace vq::idl
