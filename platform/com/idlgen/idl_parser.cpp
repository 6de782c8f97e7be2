/*
 * Turns the text of a definition into a Definition by recursive descent over a token list built in
 * full first. Structs, interfaces and classes are built as local objects and appended when
 * complete, so what they refer to has to be declared before them. The packing default and the sets
 * of used names and GUIDs carry over between statements. Layout and cross-parameter rules are left
 * to LayOutRecord and CheckMethod, called once a struct or method has been read whole. The first
 * fault throws DefinitionError and the partial result is dropped.
 */
#include "platform/com/idlgen/idl_parser.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "platform/com/idlgen/builtin_types.h"
#include "platform/com/idlgen/method_checks.h"
#include "platform/com/idlgen/record_layout.h"

namespace vq::idl {

namespace {

struct Attribute {
  std::string name;
  std::vector<Token> args;  // tokens between the parentheses, commas included
  int line = 0;
};

class Parser {
 public:
  Parser(const std::string& text, const std::string& source_name) : tokens_(Tokenize(text)) {
    def_.source_name = source_name;
  }

  Definition Run() {
    while (Peek().kind != TokenKind::kEnd) Statement();
    // The moved unique_ptrs still own the same heap objects, so the pointers between types,
    // records and interfaces stay valid.
    return std::move(def_);
  }

 private:
  // ---- token access
  const Token& Peek(std::size_t ahead = 0) const {
    // Clamped to the last token, so looking ahead near the end needs no bounds check. The list
    // must hold at least the end token, or size() - 1 wraps.
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
  }
  Token Take() {
    Token t = Peek();
    // The end token is never passed: taking it again returns it again, so loops need another way
    // to stop.
    if (pos_ < tokens_.size() - 1) ++pos_;
    return t;
  }
  bool IsPunct(const char* p, std::size_t ahead = 0) const {
    return Peek(ahead).kind == TokenKind::kPunct && Peek(ahead).text == p;
  }
  bool IsWord(const char* w, std::size_t ahead = 0) const {
    return Peek(ahead).kind == TokenKind::kIdentifier && Peek(ahead).text == w;
  }
  bool AcceptPunct(const char* p) {
    if (!IsPunct(p)) return false;
    Take();
    return true;
  }
  bool AcceptWord(const char* w) {
    if (!IsWord(w)) return false;
    Take();
    return true;
  }
  // Reports the line of the next untaken token, so call it before taking the offending one. Checks
  // made later throw with a saved line instead.
  [[noreturn]] void Fail(const std::string& what) const {
    throw DefinitionError(Peek().line, what);
  }
  void ExpectPunct(const char* p) {
    if (!AcceptPunct(p)) Fail(std::string("expected '") + p + "' before '" + Peek().text + "'");
  }
  std::string ExpectIdentifier(const std::string& what) {
    if (Peek().kind != TokenKind::kIdentifier) Fail("expected " + what);
    return Take().text;
  }
  std::uint64_t ExpectNumber(const std::string& what) {
    if (Peek().kind != TokenKind::kNumber) Fail("expected " + what);
    return Take().number;
  }

  // ---- statements
  void Statement() {
    std::vector<Attribute> attrs = Attributes();
    int line = Peek().line;
    if (AcceptWord("cpp_include")) {
      NoAttributes(attrs, "cpp_include");
      if (Peek().kind != TokenKind::kString) Fail("expected a quoted header name");
      def_.includes.push_back(Take().text);
      ExpectPunct(";");
    } else if (AcceptWord("pragma")) {
      NoAttributes(attrs, "pragma");
      if (!AcceptWord("pack")) Fail("only 'pragma pack(N);' is known");
      ExpectPunct("(");
      default_pack_ = CheckedPack(ExpectNumber("a packing"), line);
      ExpectPunct(")");
      ExpectPunct(";");
    } else if (AcceptWord("struct")) {
      StructDefinition(attrs, line);
    } else if (AcceptWord("extern")) {
      ExternalStruct(attrs, line);
    } else if (AcceptWord("interface")) {
      InterfaceDefinition(attrs, line);
    } else if (AcceptWord("coclass")) {
      CoClassDefinition(attrs, line);
    } else {
      Fail("expected cpp_include, pragma, struct, interface or coclass, not '" + Peek().text + "'");
    }
  }

  // Reads one bracketed list, or returns an empty one when no '[' follows. Names are not judged
  // here, since which are valid depends on the caller.
  std::vector<Attribute> Attributes() {
    std::vector<Attribute> attrs;
    if (!AcceptPunct("[")) return attrs;
    for (;;) {
      Attribute a;
      a.line = Peek().line;
      a.name = ExpectIdentifier("an attribute");
      if (AcceptPunct("(")) {
        int depth = 1;
        // Nested parentheses are kept as arguments: for size_is((n)) the depth goes 1, 2, 1, 0 and
        // args holds '(', 'n', ')'. The closing one is left for ExpectPunct.
        for (;;) {
          // Take does not move past the end token, so without this test an unclosed list would
          // grow forever.
          if (Peek().kind == TokenKind::kEnd) Fail("attribute not closed");
          if (IsPunct("(")) ++depth;
          if (IsPunct(")") && --depth == 0) break;
          a.args.push_back(Take());
        }
        ExpectPunct(")");
      }
      attrs.push_back(std::move(a));
      if (AcceptPunct("]")) return attrs;
      ExpectPunct(",");
    }
  }

  static void NoAttributes(const std::vector<Attribute>& attrs, const char* what) {
    if (!attrs.empty()) throw DefinitionError(attrs[0].line, std::string(what) + " takes no attributes");
  }

  static std::uint32_t CheckedPack(std::uint64_t n, int line) {
    if (n != 1 && n != 2 && n != 4 && n != 8) throw DefinitionError(line, "packing must be 1, 2, 4 or 8");
    return static_cast<std::uint32_t>(n);
  }

  static std::uint64_t NumberArgument(const Attribute& a) {
    if (a.args.size() != 1 || a.args[0].kind != TokenKind::kNumber) {
      throw DefinitionError(a.line, a.name + " takes one number");
    }
    return a.args[0].number;
  }

  static Guid GuidArgument(const Attribute& a) {
    Guid g;
    if (a.args.size() != 1 || !ParseGuidText(a.args[0].text, &g)) {
      throw DefinitionError(a.line, "malformed uuid");
    }
    return g;
  }

  // Also records the uuid as used, so it must run once per definition. Interface and class ids
  // share one set, so a class cannot reuse an interface's id. A helpstring is accepted and
  // dropped.
  Guid RequiredUuid(const std::vector<Attribute>& attrs, const std::string& of, int line) {
    const Attribute* uuid = nullptr;
    for (const Attribute& a : attrs) {
      if (a.name == "uuid") {
        uuid = &a;
      } else if (a.name != "helpstring") {
        throw DefinitionError(a.line, "unknown attribute '" + a.name + "' on " + of);
      }
    }
    if (!uuid) throw DefinitionError(line, of + " needs a uuid");
    Guid g = GuidArgument(*uuid);
    if (!guids_.insert(g).second) throw DefinitionError(line, "uuid of " + of + " used twice");
    return g;
  }

  // Structs, extern structs, interfaces and classes share one set of names, so a name cannot be
  // reused even for a different kind.
  void NewName(const std::string& name, int line) {
    if (!names_.insert(name).second) throw DefinitionError(line, "'" + name + "' defined twice");
  }

  // ---- types
  const Type* TypeName() {
    int line = Peek().line;
    std::string word = ExpectIdentifier("a type");
    // 'unsigned long' is looked up as two words, while 'signed long' becomes plain 'long'. A sign
    // word alone is refused: one of the five integer words must follow it.
    if (word == "unsigned" || word == "signed") {
      std::string next = ExpectIdentifier("a type after " + word);
      word = word == "unsigned" ? "unsigned " + next : next;
      if (next != "char" && next != "short" && next != "long" && next != "int" && next != "hyper") {
        throw DefinitionError(line, "unknown type '" + word + "'");
      }
    }
    if (word == "BSTR") return BstrType();
    if (const Type* t = FindBuiltinType(word)) {
      if (t->needs_currency_header) def_.uses_currency = true;
      return t;
    }
    // Holds the structs completed so far, so a struct cannot name itself, not even through a
    // pointer field.
    auto it = record_types_.find(word);
    if (it == record_types_.end()) throw DefinitionError(line, "unknown type '" + word + "'");
    return it->second;
  }

  // ---- records
  void StructDefinition(const std::vector<Attribute>& attrs, int line) {
    auto record = std::make_unique<Record>();
    record->line = line;
    record->pack = default_pack_;
    // Zero stands for no size attribute, so size(0) checks nothing.
    std::uint64_t expected_size = 0;
    for (const Attribute& a : attrs) {
      if (a.name == "pack") {
        record->pack = CheckedPack(NumberArgument(a), a.line);
      } else if (a.name == "size") {
        expected_size = NumberArgument(a);
      } else {
        throw DefinitionError(a.line, "unknown attribute '" + a.name + "' on a struct");
      }
    }
    record->name = ExpectIdentifier("a struct name");
    NewName(record->name, line);
    ExpectPunct("{");
    while (!AcceptPunct("}")) record->fields.push_back(FieldDeclaration());
    ExpectPunct(";");
    if (record->fields.empty()) throw DefinitionError(line, "struct " + record->name + " has no fields");
    // Has to follow the last field and come before the Type below, which copies the size and
    // alignment it computes.
    LayOutRecord(*record);
    if (expected_size && expected_size != record->size) {
      throw DefinitionError(line, "struct " + record->name + " is " + std::to_string(record->size) +
                                      " bytes, not " + std::to_string(expected_size));
    }
    auto type = std::make_unique<Type>();
    type->cpp_name = record->name;
    type->size = record->size;
    type->align = record->align;
    // A plain pointer is enough: the record lives on the heap, so moving its unique_ptr into
    // def_.records leaves the address as it is.
    type->record = record.get();
    record_types_[record->name] = type.get();
    def_.record_types.push_back(std::move(type));
    def_.records.push_back(std::move(record));
  }

  // "extern struct Name;": a record declared by an included header, passed as
  // its raw bytes; it holds no pointers and cannot be a field here.
  void ExternalStruct(const std::vector<Attribute>& attrs, int line) {
    if (!AcceptWord("struct")) Fail("expected 'extern struct Name;'");
    auto type = std::make_unique<Type>();
    for (const Attribute& a : attrs) {
      if (a.name != "size") throw DefinitionError(a.line, "unknown attribute '" + a.name + "' on an extern struct");
      type->size = static_cast<std::uint32_t>(NumberArgument(a));
    }
    type->cpp_name = ExpectIdentifier("a struct name");
    type->is_external = true;
    NewName(type->cpp_name, line);
    ExpectPunct(";");
    def_.externals.push_back(type.get());
    record_types_[type->cpp_name] = type.get();
    def_.record_types.push_back(std::move(type));
  }

  // One '*' at most is taken, so 'T** p' fails where the name is expected. Array bounds are stored
  // as written: BYTE t[16][32] gives dims 16, 32.
  Field FieldDeclaration() {
    std::vector<Attribute> attrs = Attributes();
    Field f;
    f.line = Peek().line;
    f.type = TypeName();
    if (AcceptPunct("*")) f.is_pointer = true;
    f.name = ExpectIdentifier("a field name");
    while (AcceptPunct("[")) {
      std::uint64_t n = ExpectNumber("an array size");
      if (n == 0 || n > (1u << 24)) throw DefinitionError(f.line, "array size out of range");
      f.dims.push_back(static_cast<std::uint32_t>(n));
      ExpectPunct("]");
    }
    ExpectPunct(";");
    for (const Attribute& a : attrs) {
      if (a.name != "size_is") throw DefinitionError(a.line, "unknown attribute '" + a.name + "' on a field");
      if (a.args.size() != 1 || a.args[0].kind != TokenKind::kIdentifier) {
        throw DefinitionError(a.line, "size_is of a field names one field");
      }
      f.size_is = a.args[0].text;
    }
    return f;
  }

  // ---- interfaces
  void InterfaceDefinition(const std::vector<Attribute>& attrs, int line) {
    auto itf = std::make_unique<Interface>();
    itf->line = line;
    itf->name = ExpectIdentifier("an interface name");
    itf->iid = RequiredUuid(attrs, "interface " + itf->name, line);
    NewName(itf->name, line);
    ExpectPunct(":");
    std::string base = ExpectIdentifier("a base interface");
    if (base != "IUnknown") {
      auto it = std::find_if(def_.interfaces.begin(), def_.interfaces.end(),
                             [&](const auto& i) { return i->name == base; });
      if (it == def_.interfaces.end()) throw DefinitionError(line, "unknown base interface '" + base + "'");
      itf->base = it->get();
      // The table continues where the base's ends: a base with 20 slots in all puts the first own
      // method at 20. Without a base the default of 3 follows the three methods of IUnknown.
      itf->first_slot = itf->base->slot_count;
    }
    ExpectPunct("{");
    int next_slot = itf->first_slot;
    std::set<std::string> cpp_names;
    while (!AcceptPunct("}")) {
      Method m = MethodDeclaration(next_slot);
      // Compared with the get_, put_ or putref_ prefix, so a property can have both a getter and a
      // setter, while two plain methods of one name are refused.
      if (!cpp_names.insert(m.cpp_name).second) {
        throw DefinitionError(m.line, "method '" + m.cpp_name + "' declared twice");
      }
      // Counts on from the slot the method got, not from the number of methods, so after slot(14)
      // the next method gets 15.
      next_slot = m.slot + 1;
      itf->methods.push_back(std::move(m));
    }
    ExpectPunct(";");
    itf->slot_count = next_slot;
    def_.interfaces.push_back(std::move(itf));
  }

  Method MethodDeclaration(int next_slot) {
    std::vector<Attribute> attrs = Attributes();
    Method m;
    m.line = Peek().line;
    m.slot = next_slot;
    for (const Attribute& a : attrs) {
      if (a.name == "slot") {
        std::uint64_t s = NumberArgument(a);
        // Compared as 64-bit values before the cast, so a huge number cannot wrap to a valid slot.
        if (s < static_cast<std::uint64_t>(next_slot) || s > 1023) {
          throw DefinitionError(a.line, "slot " + std::to_string(s) + " must be at least " +
                                            std::to_string(next_slot) + " (slots only grow) and below 1024");
        }
        m.slot = static_cast<int>(s);
      } else if (a.name == "propget") {
        m.property = PropertyKind::kGet;
      } else if (a.name == "propput") {
        m.property = PropertyKind::kPut;
      } else if (a.name == "propputref") {
        m.property = PropertyKind::kPutRef;
      } else if (a.name != "helpstring") {
        throw DefinitionError(a.line, "unknown attribute '" + a.name + "' on a method");
      }
    }
    if (!AcceptWord("HRESULT")) Fail("methods return HRESULT");
    m.name = ExpectIdentifier("a method name");
    // Indexed by PropertyKind, so the order must match that enum: none, get, put, putref.
    static const char* const kPrefixes[] = {"", "get_", "put_", "putref_"};
    m.cpp_name = kPrefixes[static_cast<int>(m.property)] + m.name;
    ExpectPunct("(");
    // '(void)' means no parameters. The look ahead to ')' leaves a 'void*' parameter to
    // ParamDeclaration.
    if (IsWord("void") && IsPunct(")", 1)) Take();
    if (!IsPunct(")")) {
      do {
        m.params.push_back(ParamDeclaration(m.params.size()));
      } while (AcceptPunct(","));
    }
    ExpectPunct(")");
    ExpectPunct(";");
    // Needs the whole list, since a size_is can refer to another parameter. A parameter written
    // without a direction still has in and out both false here.
    CheckMethod(m);
    return m;
  }

  Param ParamDeclaration(std::size_t index) {
    std::vector<Attribute> attrs = Attributes();
    Param p;
    p.line = Peek().line;
    for (const Attribute& a : attrs) {
      if (a.name == "in") {
        p.in = true;
      } else if (a.name == "out") {
        p.out = true;
      } else if (a.name == "retval") {
        p.retval = true;
      } else if (a.name == "size_is") {
        SizeIs(a, &p);
      } else {
        throw DefinitionError(a.line, "unknown attribute '" + a.name + "' on a parameter");
      }
    }
    if (AcceptWord("const")) p.is_const = true;
    p.type = TypeName();
    if (AcceptWord("const")) p.is_const = true;
    while (AcceptPunct("*")) ++p.pointer_depth;
    if (Peek().kind == TokenKind::kIdentifier) {
      p.name = Take().text;
    } else {
      p.name = "arg" + std::to_string(index);
    }
    return p;
  }

  // size_is(n), size_is(*n) or size_is(, *n).
  static void SizeIs(const Attribute& a, Param* p) {
    // For size_is(, *n) the tokens are ',', '*', 'n': the comma is dropped, the star sets
    // size_is_pointee and one identifier must remain. The comma leaves no trace in Param.
    std::vector<Token> args = a.args;
    if (!args.empty() && args[0].kind == TokenKind::kPunct && args[0].text == ",") args.erase(args.begin());
    if (!args.empty() && args[0].kind == TokenKind::kPunct && args[0].text == "*") {
      p->size_is_pointee = true;
      args.erase(args.begin());
    }
    if (args.size() != 1 || args[0].kind != TokenKind::kIdentifier) {
      throw DefinitionError(a.line, "size_is names one parameter, or *parameter");
    }
    p->size_is = args[0].text;
  }

  // ---- classes
  void CoClassDefinition(const std::vector<Attribute>& attrs, int line) {
    CoClass c;
    c.name = ExpectIdentifier("a coclass name");
    c.clsid = RequiredUuid(attrs, "coclass " + c.name, line);
    NewName(c.name, line);
    ExpectPunct("{");
    while (!AcceptPunct("}")) {
      if (!AcceptWord("interface")) Fail("a coclass lists 'interface Name;' entries");
      std::string name = ExpectIdentifier("an interface name");
      // Checked here because the class stores just the name, not a pointer to the interface.
      if (std::none_of(def_.interfaces.begin(), def_.interfaces.end(),
                       [&](const auto& i) { return i->name == name; })) {
        throw DefinitionError(line, "unknown interface '" + name + "'");
      }
      c.interfaces.push_back(name);
      ExpectPunct(";");
    }
    ExpectPunct(";");
    def_.coclasses.push_back(std::move(c));
  }

  std::vector<Token> tokens_;
  std::size_t pos_ = 0;
  Definition def_;
  std::uint32_t default_pack_ = 8;
  std::map<std::string, const Type*> record_types_;
  std::set<std::string> names_;
  std::set<Guid> guids_;
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast matters: tolower is undefined for negative values, which a byte above 127 gives where
  // char is signed.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

// Walks the 36 characters in pairs, skipping the dashes, which leaves 32 digits for 16 bytes.
// Bytes keep the text order, so 6F4D2C60 starts with 6F and not with 60 as a little-endian Data1
// would. On false, *out may already be partly written.
bool ParseGuidText(const std::string& text, Guid* out) {
  std::string t = text;
  if (t.size() == 38 && t.front() == '{' && t.back() == '}') t = t.substr(1, 36);
  if (t.size() != 36) return false;
  std::size_t byte = 0;
  for (std::size_t i = 0; i < t.size();) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (t[i] != '-') return false;
      ++i;
      continue;
    }
    // The groups have 8, 4, 4, 4 and 12 digits, all even, so a pair neither crosses a dash nor
    // reads past the text.
    int hi = HexDigit(t[i]), lo = HexDigit(t[i + 1]);
    if (hi < 0 || lo < 0) return false;
    (*out)[byte++] = static_cast<std::uint8_t>(hi * 16 + lo);
    i += 2;
  }
  return byte == 16;
}

// A parser serves one call, so nothing carries over between definitions. source_name is only
// stored in the result; a thrown error holds the line but no file name.
Definition ParseDefinition(const std::string& text, const std::string& source_name) {
  return Parser(text, source_name).Run();
}

}  // namespace vq::idl
