/*
 * Converts report models between their text form and memory, and reads and writes them as files.
 * Parsing splits the text into lines and takes each apart with NextWord: the keyword first, then
 * what belongs to it. Texts are UTF-8 in the file and Windows-1252 in memory, so they are
 * converted on the way in and again on the way out. Reading a file reduces the parser's detailed
 * reason to an error code.
 */
#include "family/report_writer/report_model.h"

#include <algorithm>
#include <charconv>

#include "family/report_writer/line_records.h"
#include "family/report_writer/report_writer_errors.h"
#include "family/report_writer/text_file.h"
#include "platform/text_encoding.h"

namespace vq::report_writer {

namespace {

constexpr std::string_view kHeader = "VQMODELO";
constexpr std::string_view kVersion = "1";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// The first word of the text and the rest after the blanks that follow it.
std::string_view NextWord(std::string_view* text) {
  // The rest is trimmed at both ends: "CAMPO 101 Conta " yields "CAMPO" and leaves "101 Conta";
  // the next call yields "101" and leaves "Conta". A blank text yields an empty word.
  std::string_view s = Trim(*text);
  std::size_t end = 0;
  while (end < s.size() && !IsBlank(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  *text = Trim(s.substr(end));
  return word;
}

bool SameWord(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // Folds ASCII letters only, whatever the locale.
           auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
           return up(x) == up(y);
         });
}

// Counts bytes, so it must run after the conversion to Windows-1252, where a byte is a character;
// in UTF-8 it could split one.
std::string Cut(std::string text, std::size_t size) {
  if (text.size() > size) text.resize(size);
  return text;
}

}  // namespace

bool ReportModel::HasField(USHORT id) const {
  return std::any_of(fields.begin(), fields.end(), [id](const ReportModelField& f) { return f.id == id; });
}

std::string ReportModel::CaptionOf(USHORT id) const {
  for (const ReportModelField& f : fields)
    if (f.id == id) return f.caption;
  return "";
}

bool ParseReportModel(std::string_view text, ReportModel* model, std::string* reason) {
  // Filled apart and moved out only at the end, so a refused text leaves the caller's model as it
  // was.
  ReportModel read;
  std::vector<std::string_view> lines = SplitLines(text);
  bool header = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string_view rest = lines[n];
    // Left in place, the mark would stick to the first word and the keyword would not match.
    if (n == 0 && rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);  // a byte-order mark
    std::string line_no = std::to_string(n + 1);
    std::string_view word = NextWord(&rest);
    // Skipped before the header test, so comments and blank lines may also precede the header.
    if (word.empty() || word.front() == '#') continue;
    if (!header) {
      if (!SameWord(word, kHeader) || NextWord(&rest) != kVersion || !rest.empty()) {
        *reason = "o arquivo não começa por \"VQMODELO 1\"";
        return false;
      }
      header = true;
    } else if (SameWord(word, "TITULO")) {
      // A later TITULO replaces an earlier one.
      read.title = Cut(vq::platform::Cp1252FromUtf8(rest), kMaxTitle);
    } else if (SameWord(word, "CAMPO")) {
      std::string_view id_text = NextWord(&rest);
      unsigned value = 0;
      auto [end, error] = std::from_chars(id_text.data(), id_text.data() + id_text.size(), value);
      // Each part refuses something: the error an empty word or "-5", the end position "10x", the
      // range 0 and 65536.
      if (error != std::errc() || end != id_text.data() + id_text.size() || value == 0 || value > 0xFFFF) {
        *reason = "campo inválido na linha " + line_no;
        return false;
      }
      USHORT id = static_cast<USHORT>(value);
      if (read.HasField(id)) {
        *reason = "campo repetido na linha " + line_no;
        return false;
      }
      // Tested before adding, so field 200 is accepted and field 201 refused.
      if (read.fields.size() == kMaxModelFields) {
        *reason = "mais de " + std::to_string(kMaxModelFields) + " campos";
        return false;
      }
      read.fields.push_back({id, Cut(vq::platform::Cp1252FromUtf8(rest), kMaxCaption)});
    } else {
      *reason = "linha " + line_no + " não reconhecida";
      return false;
    }
  }
  // Reached without a header when the text is empty or holds only comments and blanks.
  if (!header) {
    *reason = "o arquivo não começa por \"VQMODELO 1\"";
    return false;
  }
  *model = std::move(read);
  return true;
}

std::string FormatReportModel(const ReportModel& model) {
  std::string text = std::string(kHeader) + " " + std::string(kVersion) + "\n";
  if (!model.title.empty()) text += "TITULO " + vq::platform::Utf8FromCp1252(model.title) + "\n";
  for (const ReportModelField& f : model.fields) {
    text += "CAMPO " + std::to_string(f.id);
    if (!f.caption.empty()) text += " " + vq::platform::Utf8FromCp1252(f.caption);
    text += "\n";
  }
  return text;
}

LONG ReadReportModel(const std::string& path, ReportModel* model) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes, kMaxModelFile)) return kModelNotFound;
  std::string reason;
  return ParseReportModel(bytes, model, &reason) ? 0 : kBadModel;
}

bool IsReportModelFile(const std::string& path) {
  std::string bytes;
  if (!ReadWholeFile(path, &bytes, kMaxModelFile)) return false;
  std::vector<std::string_view> lines = SplitLines(bytes);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    std::string_view rest = lines[n];
    if (n == 0 && rest.substr(0, 3) == "\xEF\xBB\xBF") rest.remove_prefix(3);
    std::string_view word = NextWord(&rest);
    if (word.empty() || word.front() == '#') continue;
    // The first real word decides; the version is left unchecked, so a model of another version is
    // recognised too.
    return SameWord(word, kHeader);
  }
  return false;
}

LONG WriteReportModel(const std::string& path, const ReportModel& model) {
  return WriteWholeFile(path, FormatReportModel(model)) ? 0 : kWriteFailed;
}

}  // namespace vq::report_writer
