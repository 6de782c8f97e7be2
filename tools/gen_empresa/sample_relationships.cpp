/*
 * Finds each pair of accounts by classification and links them from the first accounting day,
 * which must be set beforehand; a pair missing from either chart is left out.
 */
#include "tools/gen_empresa/sample_relationships.h"

namespace vq::gen {

void AddSampleRelationships(vq::family::CompanyFixture& f) {
  const struct {
    std::uint16_t number;
    const char* accounting;
    const char* managerial;
  } rows[] = {{1, "3", "1"}, {2, "3", "1.1"}, {3, "4", "1.3"}};
  for (const auto& r : rows) {
    const auto* a = f.accounting.FindClassification(r.accounting);
    const auto* m = f.managerial.FindClassification(r.managerial);
    if (a && m) f.relationships.push_back({r.number, a->number, m->number, f.info.accounting_first_day});
  }
}

}  // namespace vq::gen
