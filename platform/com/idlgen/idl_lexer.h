// Splits an interface definition into tokens: identifiers, numbers, strings,
// punctuation. Comments (// and /* */) and white space are skipped. The text
// inside "uuid(...)" is kept whole as one raw token, since a GUID's digits do
// not form tokens of their own.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vq::idl {

enum class TokenKind { kIdentifier, kNumber, kString, kRaw, kPunct, kEnd };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::string text;
  std::uint64_t number = 0;
  int line = 0;
};

// A fault in the definition, with the line it was found on.
class DefinitionError : public std::runtime_error {
 public:
  DefinitionError(int line, const std::string& what)
      : std::runtime_error(what), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Throws DefinitionError on a character that starts no token or an unended
// comment or string.
std::vector<Token> Tokenize(const std::string& text);

}  // namespace vq::idl
