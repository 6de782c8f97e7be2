// A small company for tests of the stand-ins and of their callers: two branches,
// a dozen accounting and three managerial accounts, two users, two titles, one
// treasury entry, two opening balances and one alternative plan (the values are
// listed in test_company.cpp). Tests change the returned fixture as they need
// before registering it.
#pragma once

#include <string>

#include "family/company_fixture.h"

namespace vq::test {

family::CompanyFixture SmallCompanyFixture(const std::string& name = "TESTE");

}  // namespace vq::test
