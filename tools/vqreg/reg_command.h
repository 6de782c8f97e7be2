// The vqreg command: reads and writes the registry with the verbs of the
// platform's reg command.
//
//   vqreg query  KEY [/v NAME | /ve] [/s]
//   vqreg add    KEY [/v NAME | /ve] [/t TYPE] [/s SEPARATOR] [/d DATA] [/f]
//   vqreg delete KEY [/v NAME | /ve | /va] [/f]
//
// KEY starts with a root: HKLM, HKCU, HKCR, HKU or their long names
// (HKEY_LOCAL_MACHINE...). Options also start with "-" and compare without
// case. Without /f, add asks before replacing a value and delete before
// deleting anything (an answer other than yes cancels).
//
// Arguments and output are UTF-8; the registry keeps Windows-1252, so a text
// with a character Windows-1252 lacks is refused. Exit status 0 on success,
// 1 on any error or when cancelled, with the message on `err`.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace vq::tools {

// `args` are the words after the program's name.
int RunRegCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace vq::tools
