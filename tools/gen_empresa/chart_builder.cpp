/*
 * Turns ordered rows into an indexed chart in a single pass. Parents are looked up among the
 * numbers already given, so a row ahead of its parent makes number_of.at throw, and the index is
 * built once all accounts are in.
 */
#include "tools/gen_empresa/chart_builder.h"

#include "platform/text_encoding.h"

namespace vq::gen {

std::string Text(const char* utf8) { return vq::platform::Cp1252FromUtf8(utf8); }

vq::family::Chart BuildChart(const std::vector<ChartRow>& rows, const std::map<char, vq::family::ChartGroup>& groups,
                             std::uint32_t first_number) {
  vq::family::Chart chart;
  chart.groups = groups;
  std::map<std::string, std::uint32_t> number_of;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ChartRow& row = rows[i];
    vq::family::ChartAccount a;
    a.number = first_number + static_cast<std::uint32_t>(i);
    a.classification = row.classification;
    a.name = row.name.substr(0, 49);
    std::size_t dot = row.classification.rfind('.');
    if (dot != std::string::npos) a.parent = number_of.at(row.classification.substr(0, dot));
    // One row of lookahead is enough in chart order. The added dot keeps "1.1" from taking "1.10"
    // as its child.
    bool has_children = i + 1 < rows.size() && rows[i + 1].classification.rfind(row.classification + ".", 0) == 0;
    a.kind = has_children ? 'T' : 'A';
    if (!has_children) a.side = chart.GroupOf(a.Group()).nature;
    a.code = std::to_string(a.number);
    a.short_code = a.code;
    number_of[row.classification] = a.number;
    chart.accounts.push_back(std::move(a));
  }
  chart.Index();
  return chart;
}

}  // namespace vq::gen
