// vq_idlgen: turns an interface definition into the C++ header of its records
// and interfaces and the source of its proxy/stub library.
//
//   vq_idlgen --header OUT.h --source OUT_ps.cpp --include INCLUDE/NAME.h
//             [--library-file libNAME.so] DEFINITION.idl
//
// Outputs are rewritten only when their text changes. Faults in the definition
// are reported as "file:line: message" with exit code 1.
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "platform/com/idlgen/header_writer.h"
#include "platform/com/idlgen/idl_parser.h"
#include "platform/com/idlgen/proxy_stub_writer.h"

namespace {

bool WriteIfChanged(const std::string& path, const std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (in) {
    std::stringstream old;
    old << in.rdbuf();
    if (old.str() == text) return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out.flush());
}

int Usage() {
  std::cerr << "usage: vq_idlgen --header OUT.h --source OUT_ps.cpp --include NAME.h "
               "[--library-file FILE] DEFINITION.idl\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options;
  std::string input;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a.rfind("--", 0) == 0) {
      if (i + 1 >= argc) return Usage();
      options[a] = argv[++i];
    } else {
      input = a;
    }
  }
  if (input.empty() || !options.count("--header") || !options.count("--source") || !options.count("--include")) {
    return Usage();
  }
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << input << ": cannot be read\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::string name = input.substr(input.find_last_of('/') + 1);
  try {
    vq::idl::Definition def = vq::idl::ParseDefinition(text.str(), name);
    if (!WriteIfChanged(options["--header"], vq::idl::WriteHeader(def, options["--library-file"])) ||
        !WriteIfChanged(options["--source"], vq::idl::WriteProxyStub(def, options["--include"]))) {
      std::cerr << "vq_idlgen: cannot write the outputs\n";
      return 1;
    }
  } catch (const vq::idl::DefinitionError& e) {
    std::cerr << input << ":" << e.line() << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}
