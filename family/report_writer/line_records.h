// The line records of the writer's report file: fields separated by one TAB, lines
// ended by LF, and inside a field a backslash escapes "\\" (backslash), "\t" (TAB),
// "\n" (LF) and "\r" (CR), so that any text fits in one field of one line.
//
// Pure functions; any thread may call them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vq::report_writer {

// One record: the fields escaped and joined by TABs, with the final LF.
std::string FormatRecord(const std::vector<std::string>& fields);
// Appends one field's text, escaped, to a record being built.
void AppendEscaped(std::string& line, std::string_view field);

// The fields of one line (without its line end), unescaped. An unknown escape keeps
// the character after the backslash; a backslash at the end is kept.
std::vector<std::string> ParseRecord(std::string_view line);

// The lines of a text: split at LF, a CR before the LF dropped, no empty last line
// after a final LF.
std::vector<std::string_view> SplitLines(std::string_view text);

}  // namespace vq::report_writer
