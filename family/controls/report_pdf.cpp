/*
 * Turns laid-out pages into the bytes of a PDF file and writes finished bytes to disk. The report
 * is laid out twice: once to find its widest line, which sets the font size, and again with the
 * number of lines that size allows. Objects are appended one by one while their byte offsets are
 * noted, and the cross-reference table at the end is made from those offsets.
 */
#include "family/controls/report_pdf.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

#include "family/controls/report_pages.h"
#include "platform/text_encoding.h"

namespace vq::viewer {

namespace {

constexpr double kPageWidth = 842;   // A4 landscape, points
constexpr double kPageHeight = 595;
constexpr double kMargin = 36;
constexpr double kCourierAdvance = 0.6;  // of the font size
constexpr double kLeading = 1.2;

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  // Locale-free: snprintf may have written a decimal comma.
  for (char* p = text; *p; ++p)
    if (*p == ',') *p = '.';
  return text;
}

// Converts before escaping, so each character is the single byte that the font's encoding expects.
// A bare parenthesis could end the PDF string early, and a bare backslash would start an escape.
std::string Escaped(const std::string& utf8) {
  std::string bytes = vq::platform::Cp1252FromUtf8(utf8);
  std::string out;
  for (char c : bytes) {
    if (c == '(' || c == ')' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  return out;
}

// Writes the page as one text object, switching fonts only where boldness changes. Tm places each
// line absolutely, with y counted from the bottom edge: at 9 points the first baseline is 595 - 36
// - 9 = 550.00 and the next 539.20.
std::string ContentStream(const ReportPage& page, double size) {
  std::string s = "BT\n";
  const double leading = size * kLeading;
  double y = kPageHeight - kMargin - size;
  bool bold = false;
  s += "/F1 " + Number(size) + " Tf\n";
  for (const auto& line : page.lines) {
    if (line.bold != bold) {
      bold = line.bold;
      s += std::string(bold ? "/F2 " : "/F1 ") + Number(size) + " Tf\n";
    }
    s += "1 0 0 1 " + Number(kMargin) + " " + Number(y) + " Tm (" + Escaped(line.text) + ") Tj\n";
    y -= leading;
  }
  s += "ET\n";
  return s;
}

}  // namespace

std::string FormatReportPdf(const vq::report_writer::ReportDocument& document) {
  std::vector<ReportPage> pages = LayOutPages(document);
  const std::size_t widest = std::max<std::size_t>(WidestLine(pages), 1);
  // The width between the margins is 770 points. A widest line of 100 characters would allow 12.83
  // points and is held to 9; one of 160 gives 8.02.
  double size = (kPageWidth - 2 * kMargin) / (kCourierAdvance * static_cast<double>(widest));
  size = std::clamp(size, 4.0, 9.0);
  PageLayout layout;
  // At 9 points a line takes 10.8 of the 523 points between the margins, so 48 whole lines fit.
  layout.lines_per_page = static_cast<std::size_t>((kPageHeight - 2 * kMargin) / (size * kLeading));
  pages = LayOutPages(document, layout);

  std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::size_t> offsets;
  auto object = [&](const std::string& body) {
    // The offset is noted before the object is written, and its place in the list is the object's
    // number. Calls must therefore follow the numbers used in the references.
    offsets.push_back(pdf.size());
    pdf += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  const std::size_t first_page = 5;  // objects 1-4: catalog, pages, two fonts
  std::string kids;
  // Each page takes two objects, itself and then its content: pages are 5, 7, 9 and their contents
  // 6, 8, 10. The references are written before those objects exist, so the loop below must keep
  // this order.
  for (std::size_t i = 0; i < pages.size(); ++i) kids += std::to_string(first_page + 2 * i) + " 0 R ";
  object("<< /Type /Catalog /Pages 2 0 R >>");
  object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  object("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  object("<< /Type /Font /Subtype /Type1 /BaseFont /Courier-Bold /Encoding /WinAnsiEncoding >>");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(kPageWidth) + " " + Number(kPageHeight) +
           "] /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " + std::to_string(first_page + 2 * i + 1) +
           " 0 R >>");
    std::string content = ContentStream(pages[i], size);
    object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream");
  }
  const std::size_t xref = pdf.size();
  // The count is one more than the objects, because entry 0 heads the list of free ones.
  pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t off : offsets) {
    char entry[48];
    // The format wants entries of exactly 20 bytes, hence the padded offset and the blank before
    // the line break.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", off);
    pdf += entry;
  }
  pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return pdf;
}

// Writes beside the target and then renames over it, so a failed write leaves an existing file as
// it was. The reason pointer must not be null, since failures store their text through it.
bool WriteWholeFile(const std::string& path, const std::string& bytes, std::string* reason) {
  const std::string temporary = path + ".part" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    // A failed stream stays failed, so this one check covers opening, writing and flushing.
    if (!out) {
      // Saved first, because closing and removing may change errno.
      int error = errno;
      out.close();
      std::remove(temporary.c_str());
      *reason = "não foi possível gravar " + path + ": " + std::strerror(error);
      return false;
    }
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    int error = errno;
    std::remove(temporary.c_str());
    *reason = "não foi possível gravar " + path + ": " + std::strerror(error);
    return false;
  }
  return true;
}

bool WriteReportPdf(const std::string& path, const vq::report_writer::ReportDocument& document,
                    std::string* reason) {
  return WriteWholeFile(path, FormatReportPdf(document), reason);
}

}  // namespace vq::viewer
