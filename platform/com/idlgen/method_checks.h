// Checks a method's parameters against the rules of the definition format:
// directions, what may be passed by value or through a pointer, array counts
// and retval. Parameters without a direction are inputs.
#pragma once

#include "platform/com/idlgen/idl_model.h"

namespace vq::idl {

// Settles default directions; throws DefinitionError on a rule broken.
void CheckMethod(Method& method);

// The parameter a size_is names, or null (after CheckMethod: never null).
const Param* CountParam(const Method& method, const Param& array);

}  // namespace vq::idl
