// Writes a company fixture as the JSON files that fixture_reader.h reads, into
// a host folder (created when missing). Texts go out as UTF-8.
// REQUIRES: the fixture passes the reader's checks (the writer checks nothing).
#pragma once

#include <string>

#include "family/company_fixture.h"

namespace vq::family {

// "" on success, else a message naming the file that could not be written.
std::string SaveCompanyFixture(const CompanyFixture& fixture, const std::string& folder);

}  // namespace vq::family
