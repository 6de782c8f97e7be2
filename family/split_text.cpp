/*
 * Flattens the account splits into lines whose meaning depends on their order, so a line added,
 * dropped or moved shifts what a reader takes from the rest. Each accounting split is followed at
 * once by its own text and managerial splits.
 */
#include "family/split_text.h"

#include "foundation/money/cy_texto.h"

namespace vq::family {
namespace {

std::string Amount(std::int64_t value) {
  CY cy;
  // CY counts ten-thousandths, so 12345600 stands for 1234,56.
  cy.int64 = value;
  std::string text;
  CYcomoTexto(cy, text);
  return text;
}

void Line(std::string& out, const std::string& value) { out += value + "\n"; }

}  // namespace

std::string SplitText(const std::vector<AccountSplit>& splits) {
  std::string out;
  for (std::size_t g = 0; g < splits.size(); ++g) {
    const AccountSplit& s = splits[g];
    Line(out, "1");
    Line(out, Amount(s.amount));
    Line(out, Amount(0));
    Line(out, "0");
    Line(out, std::to_string(s.account));
    Line(out, std::to_string(s.code));
    Line(out, std::to_string(s.branch));
    Line(out, "0");
    Line(out, "0");
    // No line feed follows the carriage return, so the next "G" or "1" comes directly after it.
    if (!s.text.empty()) out += "C\n" + s.text + "\r";
    for (const ManagerialSplit& m : s.managerial) {
      Line(out, "G");
      Line(out, Amount(m.amount));
      Line(out, Amount(0));
      Line(out, Amount(0));
      Line(out, std::to_string(m.account));
      Line(out, std::to_string(s.account));
      Line(out, "1");
      Line(out, std::to_string(g + 1));
    }
  }
  // Text that ends with a free text already has its carriage return and stays as it is.
  if (!out.empty() && out.back() == '\n') out.back() = '\r';
  return out;
}

}  // namespace vq::family
