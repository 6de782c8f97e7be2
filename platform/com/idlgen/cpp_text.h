// Pieces of C++ text shared by the header and the proxy/stub writers.
#pragma once

#include <string>

#include "platform/com/idlgen/idl_model.h"

namespace vq::idl {

// {0x6F4D2C60, 0x8E37, 0x4A91, {0xB5, ...}}
std::string GuidInitializer(const Guid& g);

// "LONG* lpPonteiros", "const _REG_ORC* pIn", "BSTR bsNome".
std::string ParamDeclaration(const Param& p);

// The C++ type of the variable that holds the argument: "LONG*", "BSTR".
std::string ParamCppType(const Param& p);

// "comtest" from "path/to/comtest.idl", reduced to identifier characters.
std::string IdentifierFromFileName(const std::string& path);

}  // namespace vq::idl
