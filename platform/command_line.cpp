// The platform's command-line splitting and quoting (process.h).
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace vq::platform {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// An empty line has no arguments at all, but a line that starts with a blank has an empty program
// name: " a b" gives "", "a" and "b".
std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  if (line.empty()) return arguments;
  std::size_t i = 0;
  // The program name: quotes group, nothing escapes.
  std::string program;
  bool quoted = false;
  for (; i < line.size(); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && IsBlank(line[i])) {
      break;
    } else {
      program += line[i];
    }
  }
  arguments.push_back(std::move(program));

  for (;;) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size()) break;
    std::string argument;
    quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      const char c = line[i];
      // A run of backslashes is counted whole, since its meaning depends on whether a quote
      // follows.
      if (c == '\\') {
        std::size_t count = 0;
        while (i < line.size() && line[i] == '\\') {
          ++count;
          ++i;
        }
        if (i < line.size() && line[i] == '"') {
          // Each pair before a quote yields one backslash, and an odd one left over makes the
          // quote literal: three and a quote give \". After an even run the quote stays unread, so
          // the next round treats it as a delimiter.
          argument.append(count / 2, '\\');
          if (count % 2 == 1) {
            argument += '"';
            ++i;
          }
        } else {
          argument.append(count, '\\');
        }
      } else if (c == '"') {
        // A doubled quote inside quotes is one literal quote and quoting stays on, so "a""b" reads
        // as a"b.
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          argument += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        argument += c;
        ++i;
      }
    }
    // Added even when empty, which is how "" becomes an argument.
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

std::string QuoteArgument(std::string_view argument) {
  // Backslashes alone need no quoting, because they are literal unless a quote follows.
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string_view::npos)
    return std::string(argument);
  std::string quoted = "\"";
  for (std::size_t i = 0; i < argument.size(); ++i) {
    std::size_t count = 0;
    while (i < argument.size() && argument[i] == '\\') {
      ++count;
      ++i;
    }
    // The closing quote comes next, so the run is doubled to keep it a delimiter.
    if (i == argument.size()) {
      quoted.append(count * 2, '\\');  // before the closing quote
      break;
    }
    if (argument[i] == '"') {
      // Doubling keeps the n backslashes and one more escapes the quote: a\"b is written with
      // three.
      quoted.append(count * 2 + 1, '\\');
    } else {
      quoted.append(count, '\\');
    }
    quoted += argument[i];
  }
  quoted += '"';
  return quoted;
}

// Splitting the result gives the same arguments back, provided the program name holds no quote.
std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i == 0) {
      // The program name knows no escapes: only quotes around blanks.
      const std::string& program = arguments[0];
      line = program.empty() || program.find_first_of(" \t") != std::string::npos
                 ? "\"" + program + "\""
                 : program;
    } else {
      line += ' ';
      line += QuoteArgument(arguments[i]);
    }
  }
  return line;
}

}  // namespace vq::platform
