// The sample company's relationships between accounting and managerial accounts:
// 1 revenues / the whole managerial result, 2 revenues / the commercial unit,
// 3 expenses / administration; each from the start of the accounting period.
#pragma once

#include "family/company_fixture.h"

namespace vq::gen {

// REQUIRES: both charts are built and hold the classifications named above.
void AddSampleRelationships(vq::family::CompanyFixture& f);

}  // namespace vq::gen
