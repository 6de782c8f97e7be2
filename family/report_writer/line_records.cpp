/*
 * Turns fields into one escaped line and back, and cuts a text into such lines. Because
 * FormatRecord escapes TAB and LF inside fields, ParseRecord and SplitLines can treat each raw one
 * as a separator.
 */
#include "family/report_writer/line_records.h"

namespace vq::report_writer {

void AppendEscaped(std::string& line, std::string_view field) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const char* escape = nullptr;
    switch (field[i]) {
      case '\\': escape = "\\\\"; break;
      case '\t': escape = "\\t"; break;
      case '\n': escape = "\\n"; break;
      case '\r': escape = "\\r"; break;
      default: continue;
    }
    // Plain characters are copied in runs: start marks the first byte not yet written. For "ab",
    // TAB, "c" this appends "ab", then the two-byte escape, and the tail "c" after the loop.
    line.append(field.data() + start, i - start);
    line.append(escape, 2);
    start = i + 1;
  }
  line.append(field.data() + start, field.size() - start);
}

std::string FormatRecord(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += '\t';
    AppendEscaped(line, fields[i]);
  }
  line += '\n';
  return line;
}

std::vector<std::string> ParseRecord(std::string_view line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (c == '\t') {
      fields.emplace_back();
    } else if (c == '\\' && i + 1 < line.size()) {
      char next = line[++i];
      // A backslash that was itself escaped takes the last branch and yields one backslash.
      fields.back() += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The views point into the caller's text, which must outlive them.
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

}  // namespace vq::report_writer
