/*
 * Runs a registry command line: the arguments are parsed into Options, and one of Query, Add or
 * Delete acts on them. Arguments come in as UTF-8, names and data are held in Windows-1252, and
 * text is turned back into UTF-8 when printed. Errors at any depth are thrown as Failure and
 * become a message and exit code 1 in RunRegCommand. The input stream is read only for the
 * confirmation before something is replaced or deleted.
 */
#include "tools/vqreg/reg_command.h"

#include <iostream>
#include <optional>
#include <string_view>

#include "platform/registry.h"
#include "platform/registry_name.h"
#include "platform/text_encoding.h"
#include "tools/vqreg/reg_value_text.h"

namespace vq::tools {

namespace {

using platform::Cp1252FromUtf8;
using platform::Utf8FromCp1252;

// Ends the command with a message (internal to this file only).
struct Failure {
  std::string message;  // Windows-1252
  // Adds the hint on how to see the usage to the message.
  bool syntax = false;
};

// sub_key is what the registry calls get; display is for output, with the root spelled out and one
// trailing backslash dropped.
struct KeyName {
  HKEY root = nullptr;
  std::string display;  // "HKEY_LOCAL_MACHINE\SOFTWARE\X"
  std::string sub_key;  // without the root
};

struct Options {
  std::string verb;  // QUERY, ADD or DELETE
  KeyName key;
  // No value at all means the option was not given, which differs from "", the default value.
  std::optional<std::string> value;  // /v NAME; "" for /ve
  bool all_values = false;           // /va
  bool recursive = false;            // query /s
  std::optional<std::string> type;   // /t
  std::optional<std::string> data;   // /d
  // These are two characters, a backslash and a zero, not a NUL.
  std::string separator = "\\0";     // add /s
  bool force = false;                // /f
  bool help = false;                 // /?
};

// An open key, closed when it goes.
struct OpenKey {
  HKEY h = nullptr;
  OpenKey() = default;
  // Not copyable, because two copies would close the same handle twice.
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  ~OpenKey() {
    if (h) RegCloseKey(h);
  }
};

struct Value {
  std::string name;
  DWORD type = 0;
  std::string data;
};

// Changes only a to z, whatever the locale: "q" (113) becomes "Q" (81), and accented letters stay
// as they are.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

std::string ToCp1252(const std::string& utf8) {
  std::string text = Cp1252FromUtf8(utf8);
  // Converts there and back: a character with no place in Windows-1252 does not return as itself,
  // so the texts differ and the command stops instead of storing a changed name.
  if (Utf8FromCp1252(text) != utf8) {
    throw Failure{"The text \"" + text + "\" has characters that the registry (Windows-1252) cannot hold."};
  }
  return text;
}

void Print(std::ostream& out, std::string_view cp1252) { out << Utf8FromCp1252(cp1252) << '\n'; }

std::string ErrorText(LONG code) {
  switch (static_cast<DWORD>(code)) {
    case ERROR_FILE_NOT_FOUND: return "The system was unable to find the specified registry key or value.";
    case ERROR_ACCESS_DENIED: return "Access is denied.";
    case ERROR_BADKEY: return "Invalid key name.";
    case ERROR_INVALID_PARAMETER: return "The parameter is incorrect.";
    case ERROR_KEY_DELETED: return "The registry key was deleted while in use.";
    case ERROR_CANTOPEN: return "The registry could not be opened.";
    case ERROR_CANTREAD: return "The registry could not be read.";
    case ERROR_CANTWRITE: return "The registry could not be written.";
    case ERROR_BADDB: return "The registry is corrupt.";
    case ERROR_DISK_FULL: return "There is not enough space on the disk.";
    case ERROR_OUTOFMEMORY: return "Not enough memory.";
    default: return "Registry error " + std::to_string(code) + ".";
  }
}

// Throws on any code but success. Keys opened so far are closed by OpenKey as the exception
// passes.
void Check(LONG code) {
  if (code != ERROR_SUCCESS) throw Failure{ErrorText(code)};
}

// Splits at the first backslash and matches the root without case. "hklm\Software\X\" gives the
// sub-key "Software\X\" and the display "HKEY_LOCAL_MACHINE\Software\X"; a root alone gives an
// empty sub-key.
KeyName ParseKey(const std::string& utf8) {
  struct Root {
    const char* short_name;
    const char* long_name;
    HKEY key;
  };
  const Root roots[] = {
      {"HKLM", "HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},
      {"HKCU", "HKEY_CURRENT_USER", HKEY_CURRENT_USER},
      {"HKCR", "HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},
      {"HKU", "HKEY_USERS", HKEY_USERS},
  };
  const std::string text = ToCp1252(utf8);
  const std::size_t cut = text.find('\\');
  const std::string root = Upper(text.substr(0, cut));
  for (const Root& r : roots) {
    if (root == r.short_name || root == r.long_name) {
      KeyName key;
      key.root = r.key;
      key.sub_key = cut == std::string::npos ? std::string() : text.substr(cut + 1);
      std::string shown = key.sub_key;
      if (!shown.empty() && shown.back() == '\\') shown.pop_back();
      key.display = std::string(r.long_name) + (shown.empty() ? "" : "\\" + shown);
      return key;
    }
  }
  throw Failure{"Invalid key name."};
}

// Expects the verb, then the key, then the options. An option that is unknown, does not fit the
// verb or repeats one already given ends in the syntax error, because each branch tests for this;
// add's /s and /? may repeat, and the last separator counts.
Options ParseOptions(const std::vector<std::string>& args) {
  Options o;
  if (args.empty()) throw Failure{"Invalid syntax.", true};
  o.verb = Upper(args[0]);
  if (o.verb == "/?" || o.verb == "-?") {
    o.help = true;
    return o;
  }
  if (o.verb != "QUERY" && o.verb != "ADD" && o.verb != "DELETE") throw Failure{"Invalid syntax.", true};
  if (args.size() < 2) throw Failure{"Invalid syntax.", true};
  if (args[1] == "/?" || args[1] == "-?") {
    o.help = true;
    return o;
  }
  o.key = ParseKey(args[1]);
  const bool add = o.verb == "ADD", del = o.verb == "DELETE", query = o.verb == "QUERY";
  // Takes the following word as the option's value and moves the loop past it, so data that begins
  // with "/" is not read as an option.
  auto next = [&](std::size_t* i) -> std::string {
    if (*i + 1 >= args.size()) throw Failure{"Invalid syntax.", true};
    return args[++*i];
  };
  // /v, /ve and /va exclude one another, whichever comes first.
  auto set_value = [&](std::string name) {
    if (o.value || o.all_values) throw Failure{"Invalid syntax.", true};
    o.value = std::move(name);
  };
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word.size() < 2 || (word[0] != '/' && word[0] != '-')) throw Failure{"Invalid syntax.", true};
    const std::string option = Upper(word.substr(1));
    if (option == "?") {
      o.help = true;
    } else if (option == "V") {
      set_value(ToCp1252(next(&i)));
    } else if (option == "VE") {
      set_value(std::string());
    } else if (option == "VA" && del && !o.value && !o.all_values) {
      o.all_values = true;
    } else if (option == "S" && query && !o.recursive) {
      o.recursive = true;
    } else if (option == "S" && add) {
      o.separator = ToCp1252(next(&i));
    } else if (option == "T" && add && !o.type) {
      // Kept as typed; Add checks it against the known type names.
      o.type = next(&i);
    } else if (option == "D" && add && !o.data) {
      o.data = ToCp1252(next(&i));
    } else if (option == "F" && (add || del) && !o.force) {
      o.force = true;
    } else {
      throw Failure{"Invalid syntax.", true};
    }
  }
  // A type or data needs a value to go to. Without one, add only creates the key.
  if (add && !o.value && (o.type || o.data)) throw Failure{"Invalid syntax.", true};
  return o;
}

// Each line is left out only when another verb was named, so "/?" in place of a verb shows all
// three.
void PrintUsage(const std::string& verb, std::ostream& out) {
  if (verb != "ADD" && verb != "DELETE") {
    out << "vqreg query  KEY [/v NAME | /ve] [/s]\n";
  }
  if (verb != "QUERY" && verb != "DELETE") {
    out << "vqreg add    KEY [/v NAME | /ve] [/t TYPE] [/s SEPARATOR] [/d DATA] [/f]\n";
  }
  if (verb != "QUERY" && verb != "ADD") {
    out << "vqreg delete KEY [/v NAME | /ve | /va] [/f]\n";
  }
  out << "\n"
         "  KEY    ROOT\\SUBKEY, ROOT one of HKLM, HKCU, HKCR, HKU (or HKEY_LOCAL_MACHINE...)\n"
         "  /v     the value NAME;  /ve  the default value (no name);  /va  every value of the key\n"
         "  /s     query: also every key below;  add: the separator of REG_MULTI_SZ items (\\0)\n"
         "  /t     REG_SZ (default), REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_BINARY, REG_NONE\n"
         "  /d     the data: text, a number (decimal or 0x hex) or hex digits for binary data\n"
         "  /f     replace or delete without asking\n";
}

bool Confirm(const std::string& question, std::istream& in, std::ostream& out) {
  out << Utf8FromCp1252(question) << " (Yes/No)? " << std::flush;
  std::string answer;
  std::getline(in, answer);
  // Only an answer starting with y or Y agrees. An empty line or the end of the input counts as
  // no.
  if (!answer.empty() && (answer[0] == 'y' || answer[0] == 'Y')) return true;
  out << "The operation was cancelled by the user.\n";
  return false;
}

std::vector<std::string> SubKeys(HKEY h) {
  std::vector<std::string> names;
  for (DWORD i = 0;; ++i) {
    char name[REG_MAX_KEY_NAME + 1];
    // Goes in as the buffer size and comes back as the name's length without the terminator, so it
    // is set again for each key.
    DWORD chars = sizeof name;
    LONG err = RegEnumKeyExA(h, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
    if (err == static_cast<LONG>(ERROR_NO_MORE_ITEMS)) break;
    Check(err);
    names.emplace_back(name, chars);
  }
  return names;
}

std::vector<Value> Values(HKEY h) {
  std::vector<Value> values;
  std::vector<char> name(REG_MAX_VALUE_NAME + 1);
  for (DWORD i = 0;; ++i) {
    Value v;
    DWORD chars = static_cast<DWORD>(name.size());
    DWORD size = 0;
    // The first call asks only for the data's size; the loop below then reads name, type and data.
    LONG err = RegEnumValueA(h, i, name.data(), &chars, nullptr, &v.type, nullptr, &size);
    if (err == static_cast<LONG>(ERROR_NO_MORE_ITEMS)) break;
    Check(err);
    do {  // the data may grow between the two calls
      v.data.resize(size);
      // The call before overwrote chars with a length, so the full buffer size must be given
      // again.
      chars = static_cast<DWORD>(name.size());
      err = RegEnumValueA(h, i, name.data(), &chars, nullptr, &v.type, reinterpret_cast<BYTE*>(v.data.data()),
                          &size);
    } while (err == static_cast<LONG>(ERROR_MORE_DATA));
    Check(err);
    // The data may have shrunk since it was measured; only the bytes actually read are kept.
    v.data.resize(size);
    v.name.assign(name.data(), chars);
    values.push_back(std::move(v));
  }
  return values;
}

// The value of that name (without case), with the name as it is stored.
std::optional<Value> FindValue(HKEY h, const std::string& name) {
  // Both names are folded the same way before they are compared, and the stored spelling is the
  // one returned.
  const std::string wanted = platform::FoldRegistryName(name);
  for (Value& v : Values(h)) {
    if (platform::FoldRegistryName(v.name) == wanted) return std::move(v);
  }
  return std::nullopt;
}

void PrintValue(const Value& v, std::ostream& out) {
  Print(out, "    " + (v.name.empty() ? std::string("(Default)") : v.name) + "    " + RegTypeName(v.type) + "    " +
                 FormatRegData(v.type, v.data));
}

void Open(HKEY root, const std::string& sub_key, REGSAM sam, OpenKey* key) {
  Check(RegOpenKeyExA(root, std::string_view(sub_key), 0, sam, &key->h));
}

// A key's path, its values, then (recursive) every key below the same way,
// or (not recursive) the paths of its sub-keys.
void PrintKey(HKEY h, const std::string& path, bool recursive, std::ostream& out) {
  Print(out, path);
  std::vector<Value> values = Values(h);
  for (const Value& v : values) PrintValue(v, out);
  // The blank line closes the block of values; without values or recursion the sub-key paths
  // follow the key's path directly.
  if (!values.empty() || recursive) out << '\n';
  for (const std::string& name : SubKeys(h)) {
    if (!recursive) {
      Print(out, path + "\\" + name);
      continue;
    }
    // Stays open while everything below it is printed, so one handle is held per level of depth.
    OpenKey sub;
    Open(h, name, KEY_READ, &sub);
    PrintKey(sub.h, path + "\\" + name, true, out);
  }
}

// Every key at or below h that has the value; returns how many.
int SearchValue(HKEY h, const std::string& path, const std::string& name, std::ostream& out) {
  int found = 0;
  if (std::optional<Value> v = FindValue(h, name)) {
    Print(out, path);
    PrintValue(*v, out);
    out << '\n';
    ++found;
  }
  for (const std::string& sub_name : SubKeys(h)) {
    OpenKey sub;
    Open(h, sub_name, KEY_READ, &sub);
    // The search also goes on below a key that has the value, so nested matches all count.
    found += SearchValue(sub.h, path + "\\" + sub_name, name, out);
  }
  return found;
}

int Query(const Options& o, std::ostream& out) {
  OpenKey key;
  Open(o.key.root, o.key.sub_key, KEY_READ, &key);
  if (!o.value) {
    out << '\n';
    PrintKey(key.h, o.key.display, o.recursive, out);
    return 0;
  }
  if (o.recursive) {
    out << '\n';
    int found = SearchValue(key.h, o.key.display, *o.value, out);
    out << "End of search: " << found << " match(es) found.\n";
    // A search that finds nothing is not an error, but still gives exit code 1.
    return found ? 0 : 1;
  }
  std::optional<Value> v = FindValue(key.h, *o.value);
  // Check throws here, so nothing has been printed when the value is missing and v can be read
  // below.
  if (!v) Check(ERROR_FILE_NOT_FOUND);
  out << '\n';
  Print(out, o.key.display);
  PrintValue(*v, out);
  out << '\n';
  return 0;
}

// The type, the data and the user's consent are settled before the key is created, so a wrong
// type, bad data or a refusal leaves the registry as it was.
int Add(const Options& o, std::istream& in, std::ostream& out) {
  DWORD type = REG_SZ;
  if (o.type) {
    std::optional<DWORD> t = RegTypeFromName(*o.type);
    if (!t) throw Failure{"Unknown value type \"" + ToCp1252(*o.type) + "\"."};
    type = *t;
  }
  std::optional<std::string> data;
  if (o.value) {
    // Without /d the data is parsed from an empty text, and without /t the type is REG_SZ.
    data = ParseRegData(type, o.data.value_or(""), o.separator);
    if (!data) throw Failure{"Invalid data \"" + o.data.value_or("") + "\" for " + RegTypeName(type) + "."};
    if (!o.force) {
      OpenKey existing;
      // A key that cannot be opened has nothing to ask about; if the cause is a real error, the
      // create call below reports it.
      if (RegOpenKeyExA(o.key.root, std::string_view(o.key.sub_key), 0, KEY_READ, &existing.h) == ERROR_SUCCESS &&
          FindValue(existing.h, *o.value)) {
        const std::string shown = o.value->empty() ? std::string("(Default)") : *o.value;
        if (!Confirm("Value " + shown + " exists, overwrite", in, out)) return 1;
      }
    }
  }
  OpenKey key;
  Check(RegCreateKeyExA(o.key.root, std::string_view(o.key.sub_key), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_ALL_ACCESS, nullptr, &key.h, nullptr));
  if (o.value) {
    Check(RegSetValueExA(key.h, std::string_view(*o.value), 0, type, reinterpret_cast<const BYTE*>(data->data()),
                         static_cast<DWORD>(data->size())));
  }
  out << "The operation completed successfully.\n";
  return 0;
}

int Delete(const Options& o, std::istream& in, std::ostream& out) {
  // With none of /v, /ve and /va, the key itself is the target.
  const bool whole_key = !o.value && !o.all_values;
  if (whole_key && o.key.sub_key.empty()) throw Failure{"Invalid key name."};  // never a whole root
  OpenKey key;
  // Opened before any question is asked, so a missing key fails at once.
  Open(o.key.root, o.key.sub_key, KEY_ALL_ACCESS, &key);
  if (o.value) {
    // The value is looked up first, so the user is not asked to confirm the deletion of something
    // that is not there.
    if (!FindValue(key.h, *o.value)) Check(ERROR_FILE_NOT_FOUND);
    const std::string shown = o.value->empty() ? std::string("(Default)") : *o.value;
    if (!o.force && !Confirm("Delete the registry value " + shown, in, out)) return 1;
    Check(RegDeleteValueA(key.h, std::string_view(*o.value)));
  } else if (o.all_values) {
    if (!o.force && !Confirm("Delete all values under the registry key " + o.key.display, in, out)) return 1;
    // Values has collected the list before the first deletion; deleting while enumerating by index
    // would shift the entries and skip some.
    for (const Value& v : Values(key.h)) Check(RegDeleteValueA(key.h, std::string_view(v.name)));
  } else {
    if (!o.force && !Confirm("Permanently delete the registry key " + o.key.display, in, out)) return 1;
    Check(RegDeleteTreeA(o.key.root, std::string_view(o.key.sub_key)));
  }
  out << "The operation completed successfully.\n";
  return 0;
}

}  // namespace

int RunRegCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  // Worked out outside the try block because the error handler needs it, and the parsed options no
  // longer exist there.
  std::string verb = args.empty() ? std::string() : Upper(args[0]);
  try {
    Options o = ParseOptions(args);
    if (o.help) {
      PrintUsage(o.verb, out);
      return 0;
    }
    if (o.verb == "QUERY") return Query(o, out);
    if (o.verb == "ADD") return Add(o, in, out);
    return Delete(o, in, out);
  } catch (const Failure& f) {
    err << "ERROR: " << Utf8FromCp1252(f.message) << '\n';
    if (f.syntax) {
      // A recognised verb goes into the hint, as in "vqreg ADD /?"; otherwise the hint points to
      // the general usage.
      const bool known = verb == "QUERY" || verb == "ADD" || verb == "DELETE";
      err << "Type \"vqreg " << (known ? verb + " " : std::string()) << "/?\" for usage.\n";
    }
    return 1;
  }
}

}  // namespace vq::tools
