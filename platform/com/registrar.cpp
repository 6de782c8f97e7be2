/*
 * Turns a registry script into registry changes in three passes: Run expands the %NAME% parts,
 * ScriptParser builds a tree of Node values below predefined root keys, and RegisterNode or
 * UnregisterNode walks that tree. Nothing is written until the whole tree exists. Parse errors
 * travel as ScriptError and leave Run as E_INVALIDARG, while registry errors travel as LSTATUS and
 * end the walk at the first failure, with earlier changes left in place.
 */
#include "platform/com/registrar.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "platform/process.h"
#include "platform/registry.h"

namespace vq::com {

namespace {

// Holds the bytes just as RegSetValueExA takes them, so SetValue needs no case per type; for
// strings they include the terminating zero.
struct Value {
  DWORD type = REG_SZ;
  std::vector<BYTE> data;
};

enum class Mark { kNone, kNoRemove, kForceRemove, kDelete };

struct Node {
  Mark mark = Mark::kNone;
  std::string name;
  // Kept apart from default_value because an empty string is a legal default, unlike a key written
  // without one.
  bool has_default = false;
  Value default_value;
  std::vector<Node> children;
  std::vector<std::pair<std::string, Value>> values;
};

struct Root {
  HKEY key;
  std::vector<Node> children;
};

class ScriptError {};

// Recursive descent with pos_ as its only moving state. It keeps a reference to the text, so the
// string must outlive the parser.
class ScriptParser {
 public:
  explicit ScriptParser(const std::string& text) : text_(text) {}

  std::vector<Root> Parse() {
    std::vector<Root> roots;
    while (!AtEnd()) {
      Root root{RootKey(Word()), {}};
      Block(&root.children, nullptr);
      roots.push_back(std::move(root));
    }
    return roots;
  }

 private:
  static HKEY RootKey(const std::string& name) {
    if (name == "HKCR" || name == "HKEY_CLASSES_ROOT") return HKEY_CLASSES_ROOT;
    if (name == "HKLM" || name == "HKEY_LOCAL_MACHINE") return HKEY_LOCAL_MACHINE;
    if (name == "HKCU" || name == "HKEY_CURRENT_USER") return HKEY_CURRENT_USER;
    if (name == "HKU" || name == "HKEY_USERS") return HKEY_USERS;
    throw ScriptError();
  }

  void SkipSpace() {
    while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
  }
  bool AtEnd() {
    SkipSpace();
    return pos_ >= text_.size();
  }
  // Skips blanks but does not consume c: a caller that gets true must step over it, as Expect
  // does.
  bool Peek(char c) {
    SkipSpace();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    // "{" opens a block only when a blank follows; "{6F4D...}" is a name.
    return c != '{' || pos_ + 1 >= text_.size() || std::isspace(static_cast<unsigned char>(text_[pos_ + 1]));
  }
  void Expect(char c) {
    if (!Peek(c)) throw ScriptError();
    ++pos_;
  }

  // A bare word or a quoted text.
  std::string Word() {
    SkipSpace();
    if (pos_ >= text_.size()) throw ScriptError();
    std::string word;
    // A doubled quote inside quotes stands for one, so 'It''s' yields It's. Blanks, '=' and braces
    // are kept, and the result may be empty, which a bare word may not.
    if (text_[pos_] == '\'') {
      for (++pos_;; ++pos_) {
        if (pos_ >= text_.size()) throw ScriptError();
        if (text_[pos_] == '\'') {
          if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
            word += '\'';
            ++pos_;
            continue;
          }
          ++pos_;
          return word;
        }
        word += text_[pos_];
      }
    }
    if (text_[pos_] == '{') {
      std::size_t end = text_.find('}', pos_);
      if (end == std::string::npos) throw ScriptError();
      word = text_.substr(pos_, end + 1 - pos_);
      pos_ = end + 1;
      return word;
    }
    while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_])) &&
           text_[pos_] != '=' && text_[pos_] != '{' && text_[pos_] != '}' && text_[pos_] != '\'') {
      word += text_[pos_++];
    }
    // Nothing was read when the next character is '=' or '}', as in "val = s 'v'", where the
    // value's name is absent.
    if (word.empty()) throw ScriptError();
    return word;
  }

  Value TypedValue() {
    std::string type = Word();
    std::string text = Word();
    Value v;
    if (type == "s" || type == "e") {
      v.type = type == "s" ? REG_SZ : REG_EXPAND_SZ;
      v.data.assign(text.begin(), text.end());
      v.data.push_back(0);
    } else if (type == "d") {
      char* end = nullptr;
      unsigned long n = std::strtoul(text.c_str(), &end, 0);
      // The number must use up the whole text, so 'doze' and '12x' are refused, while '0x10' gives
      // 16.
      if (text.empty() || *end != '\0' || n > 0xFFFFFFFFul) throw ScriptError();
      DWORD d = static_cast<DWORD>(n);
      v.type = REG_DWORD;
      v.data.assign(reinterpret_cast<BYTE*>(&d), reinterpret_cast<BYTE*>(&d) + sizeof d);
    } else if (type == "b") {
      if (text.size() % 2) throw ScriptError();
      v.type = REG_BINARY;
      for (std::size_t i = 0; i < text.size(); i += 2) {
        // Checked before std::stoul, which would accept a sign or a blank and throw exceptions
        // that Run does not catch. '00FF10' becomes the three bytes 00, FF and 10.
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1]))) {
          throw ScriptError();
        }
        v.data.push_back(static_cast<BYTE>(std::stoul(text.substr(i, 2), nullptr, 16)));
      }
    } else {
      throw ScriptError();
    }
    return v;
  }

  // "{ key... }", with named values allowed when node is given.
  void Block(std::vector<Node>* children, Node* node) {
    Expect('{');
    // At the end of the text Peek is false and Word throws, so an unclosed block is an error.
    while (!Peek('}')) {
      std::string word = Word();
      // Directly under a root, node is null and "val" is read as an ordinary key name.
      if (word == "val" && node) {
        std::string name = Word();
        Expect('=');
        node->values.emplace_back(name, TypedValue());
        continue;
      }
      Node child;
      if (word == "NoRemove") child.mark = Mark::kNoRemove;
      if (word == "ForceRemove") child.mark = Mark::kForceRemove;
      if (word == "Delete") child.mark = Mark::kDelete;
      child.name = child.mark == Mark::kNone ? word : Word();
      if (Peek('=')) {
        ++pos_;
        child.has_default = true;
        child.default_value = TypedValue();
      }
      if (Peek('{')) Block(&child.children, &child);
      children->push_back(std::move(child));
    }
    Expect('}');
  }

  const std::string& text_;
  std::size_t pos_ = 0;
};

HRESULT FromStatus(LSTATUS s) { return s == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(static_cast<DWORD>(s)); }

LSTATUS SetValue(HKEY key, const std::string& name, const Value& v) {
  return RegSetValueExA(key, name.c_str(), 0, v.type, v.data.data(), static_cast<DWORD>(v.data.size()));
}

// A key that does not exist counts as deleted, so ForceRemove works on a first registration and
// Delete can be repeated.
LSTATUS DeleteTree(HKEY parent, const std::string& name) {
  LSTATUS s = RegDeleteTreeA(parent, name.c_str());
  return s == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : s;
}

LSTATUS RegisterNode(HKEY parent, const Node& n) {
  // Returns before any default value, named value or sub-key given for the node is looked at.
  if (n.mark == Mark::kDelete) return DeleteTree(parent, n.name);
  if (n.mark == Mark::kForceRemove) {
    LSTATUS s = DeleteTree(parent, n.name);
    if (s != ERROR_SUCCESS) return s;
  }
  HKEY key = nullptr;
  LSTATUS s = RegCreateKeyExA(parent, n.name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &key, nullptr);
  if (s != ERROR_SUCCESS) return s;
  // From here s guards each step, so an error skips the remaining writes but still reaches
  // RegCloseKey.
  if (n.has_default) s = SetValue(key, "", n.default_value);
  for (std::size_t i = 0; s == ERROR_SUCCESS && i < n.values.size(); ++i) {
    s = SetValue(key, n.values[i].first, n.values[i].second);
  }
  for (std::size_t i = 0; s == ERROR_SUCCESS && i < n.children.size(); ++i) s = RegisterNode(key, n.children[i]);
  RegCloseKey(key);
  return s;
}

LSTATUS UnregisterNode(HKEY parent, const Node& n) {
  if (n.mark == Mark::kDelete || n.mark == Mark::kForceRemove) return DeleteTree(parent, n.name);
  HKEY key = nullptr;
  // A key already gone leaves nothing to remove, which lets a second unregistration succeed.
  if (RegOpenKeyExA(parent, n.name.c_str(), 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return ERROR_SUCCESS;
  LSTATUS s = ERROR_SUCCESS;
  // Sub-keys go first, so the count taken below sees just those that others added or that their
  // marks kept.
  for (std::size_t i = 0; s == ERROR_SUCCESS && i < n.children.size(); ++i) s = UnregisterNode(key, n.children[i]);
  for (const auto& [name, value] : n.values) RegDeleteValueA(key, name.c_str());
  DWORD sub_keys = 0;
  bool empty = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &sub_keys, nullptr, nullptr, nullptr, nullptr,
                                nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
               sub_keys == 0;
  RegCloseKey(key);
  if (s == ERROR_SUCCESS && n.mark == Mark::kNone && empty) s = RegDeleteKeyA(parent, n.name.c_str());
  return s;
}

}  // namespace

std::string ModuleReplacement() {
  char path[4096];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  // A length equal to the buffer size means the path was cut short; the result is then empty
  // rather than a truncated path.
  std::string module(path, n < sizeof path ? n : 0);
  if (module.find_first_of(" \t") != std::string::npos) module = "\"" + module + "\"";
  return module;
}

Registrar::Registrar() { replacements_["MODULE"] = ModuleReplacement(); }

void Registrar::AddReplacement(const std::string& name, const std::string& value) { replacements_[name] = value; }

HRESULT Registrar::Register(std::string_view script) { return Run(script, true); }
HRESULT Registrar::Unregister(std::string_view script) { return Run(script, false); }

HRESULT Registrar::Run(std::string_view script, bool registering) {
  std::string text;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '%') {
      text += script[i];
      continue;
    }
    std::size_t end = script.find('%', i + 1);
    if (end == std::string_view::npos) return E_INVALIDARG;
    std::string name(script.substr(i + 1, end - i - 1));
    // For "%%" the closing sign directly follows the opening one, so the name is empty and one '%'
    // is written.
    if (name.empty()) {
      text += '%';
    } else {
      auto it = replacements_.find(name);
      if (it == replacements_.end()) return E_INVALIDARG;
      text += it->second;
    }
    // Resumes after the closing '%'. Inserted text is not scanned again, so a '%' inside a
    // replacement stays as it is.
    i = end;
  }
  std::vector<Root> roots;
  try {
    roots = ScriptParser(text).Parse();
  } catch (const ScriptError&) {
    return E_INVALIDARG;
  }
  for (const Root& root : roots) {
    for (const Node& n : root.children) {
      LSTATUS s = registering ? RegisterNode(root.key, n) : UnregisterNode(root.key, n);
      if (s != ERROR_SUCCESS) return FromStatus(s);
    }
  }
  return S_OK;
}

}  // namespace vq::com
