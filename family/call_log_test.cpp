#include "family/call_log.h"

#include <gtest/gtest.h>

#include "family/stand_in_call.h"
#include "testing/test_company_root.h"

namespace vq::family {
namespace {

TEST(CallLogTest, AServerThatRunsForLongKeepsOnlyTheMostRecentCalls) {
  vq::test::TestCompanyRoot root;
  // A server process calls its stand-ins for as long as it is used: the log in
  // memory must not grow with every call.
  const std::size_t calls = 3 * CallLog::kKeptRecords + 17;
  for (std::size_t i = 0; i < calls; ++i) {
    StandInCall call("accounting_chart", 14, "BuscaQuantidade", std::to_string(i));
    call.Return(S_OK);
  }
  const std::vector<CallRecord> kept = CallLog::Instance().Records();
  ASSERT_EQ(kept.size(), CallLog::kKeptRecords);
  EXPECT_EQ(kept.front().arguments, std::to_string(calls - CallLog::kKeptRecords));
  EXPECT_EQ(kept.back().arguments, std::to_string(calls - 1));
  EXPECT_EQ(CallLog::Instance().Count("accounting_chart", 14), CallLog::kKeptRecords);
}

}  // namespace
}  // namespace vq::family
