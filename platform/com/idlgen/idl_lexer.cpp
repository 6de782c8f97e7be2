/*
 * Splits the text of an interface definition into tokens in one forward pass, ending with a kEnd
 * token. Run alternates between skipping blanks and comments and reading one token, and both steps
 * advance the shared position and line count. Malformed input stops the pass with a
 * DefinitionError that carries a line number.
 */
#include "platform/com/idlgen/idl_lexer.h"

#include <cctype>

namespace vq::idl {

namespace {

bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

class Lexer {
 public:
  explicit Lexer(const std::string& text) : text_(text) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    for (;;) {
      SkipSpaceAndComments();
      if (pos_ >= text_.size()) break;
      tokens.push_back(Next());
      // uuid( ... ) keeps its contents raw.
      std::size_t n = tokens.size();
      // An id such as 6F4D2C60-8E37 cannot go through Next: it would be read as a bad number, and
      // '-' is not an accepted character. The check looks at the last two tokens, so "uuid (" with
      // a space works as well.
      if (n >= 2 && tokens[n - 1].kind == TokenKind::kPunct && tokens[n - 1].text == "(" &&
          tokens[n - 2].kind == TokenKind::kIdentifier && tokens[n - 2].text == "uuid") {
        tokens.push_back(RawUntilClose());
      }
    }
    tokens.push_back(Token{TokenKind::kEnd, "", 0, line_});
    return tokens;
  }

 private:
  void SkipSpaceAndComments() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (std::isspace(static_cast<unsigned char>(c))) {
        ++pos_;
      } else if (text_.compare(pos_, 2, "//") == 0) {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (text_.compare(pos_, 2, "/*") == 0) {
        int start = line_;
        std::size_t end = text_.find("*/", pos_ + 2);
        if (end == std::string::npos) throw DefinitionError(start, "comment not ended");
        // Newlines inside the comment still count, or later tokens would carry too low a line.
        for (std::size_t i = pos_; i < end; ++i) line_ += text_[i] == '\n';
        pos_ = end + 2;
      } else {
        return;
      }
    }
  }

  Token Next() {
    Token t;
    t.line = line_;
    char c = text_[pos_];
    if (IsIdentStart(c)) {
      std::size_t start = pos_;
      while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
      t.kind = TokenKind::kIdentifier;
      t.text = text_.substr(start, pos_ - start);
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      std::size_t start = pos_;
      while (pos_ < text_.size() && IsIdentChar(text_[pos_])) ++pos_;
      t.kind = TokenKind::kNumber;
      t.text = text_.substr(start, pos_ - start);
      std::size_t used = 0;
      try {
        // Base 0 follows the C prefixes: "0x10" is 16, "010" is 8 and "10" is 10.
        t.number = std::stoull(t.text, &used, 0);
      } catch (const std::exception&) {
        // Covers a value too large for 64 bits: zero never equals the text's length, so the check
        // below reports it.
        used = 0;
      }
      if (used != t.text.size()) throw DefinitionError(line_, "bad number '" + t.text + "'");
    } else if (c == '"') {
      std::size_t end = text_.find('"', pos_ + 1);
      // A string must close on its own line. Backslashes have no special meaning, so a quote
      // cannot be escaped.
      if (end == std::string::npos || text_.find('\n', pos_) < end) {
        throw DefinitionError(line_, "string not ended");
      }
      t.kind = TokenKind::kString;
      t.text = text_.substr(pos_ + 1, end - pos_ - 1);
      pos_ = end + 1;
    } else if (std::string("[](){};,:*").find(c) != std::string::npos) {
      t.kind = TokenKind::kPunct;
      t.text = std::string(1, c);
      ++pos_;
    } else {
      throw DefinitionError(line_, std::string("unexpected character '") + c + "'");
    }
    return t;
  }

  // Drops blanks and quotes, so a quoted id and a bare one give the same text.
  Token RawUntilClose() {
    Token t;
    t.kind = TokenKind::kRaw;
    t.line = line_;
    std::size_t end = text_.find(')', pos_);
    if (end == std::string::npos) throw DefinitionError(line_, "uuid( not closed");
    std::string raw = text_.substr(pos_, end - pos_);
    for (char c : raw) {
      if (c == '\n') ++line_;
      if (!std::isspace(static_cast<unsigned char>(c)) && c != '"') t.text += c;
    }
    // Stops on the ')' without consuming it, so Next returns it as an ordinary token.
    pos_ = end;
    return t;
  }

  // Only a reference, so the text must outlive the lexer; the tokens hold their own copies.
  const std::string& text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace

std::vector<Token> Tokenize(const std::string& text) { return Lexer(text).Run(); }

}  // namespace vq::idl
