// Writes the C++ header of a definition: its records (packed, with their size
// and every field offset checked at compile time), interface ids and class ids,
// and the interfaces as abstract classes with their methods at their slots;
// a gap between slots is filled by a method that answers E_NOTIMPL.
#pragma once

#include <string>

#include "platform/com/idlgen/idl_model.h"

namespace vq::idl {

// library_file: the file name of the proxy/stub library, published in the
// header as kProxyStubLibrary_<definition name>; empty to leave it out.
std::string WriteHeader(const Definition& def, const std::string& library_file);

}  // namespace vq::idl
