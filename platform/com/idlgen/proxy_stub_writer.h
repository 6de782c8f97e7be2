// Writes the C++ source of a definition's proxy/stub library: for every
// interface, the tables that describe its methods to the runtime's marshaller,
// a stub thunk per method that calls the real object with unpacked arguments,
// a proxy class that hands each call to the runtime's channel, and the
// library's entry point VqGetProxyStubModule.
#pragma once

#include <string>

#include "platform/com/idlgen/idl_model.h"

namespace vq::idl {

// header_include: how the source includes the definition's header.
std::string WriteProxyStub(const Definition& def, const std::string& header_include);

}  // namespace vq::idl
