/*
 * Checks the event log from end to end: what goes in through ReportEventA must come back from
 * ReadEventLog with the same texts, bytes, numbers and order. Each test has a machine root of its
 * own and so starts without a log. Besides the round trip, the tests cover refused calls, two
 * processes appending at once, and entry times taken from a replaceable time source.
 */
#include "platform/event_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/time_source.h"
#include "testing/forked_child.h"
#include "testing/scoped_machine_root.h"

namespace vq::platform {
namespace {

class EventLogTest : public ::testing::Test {
 protected:
  vq::test::ScopedMachineRoot root_;
};

TEST_F(EventLogTest, EntriesReadBackWhole) {
  EXPECT_TRUE(ReadEventLog().empty());
  HANDLE source = RegisterEventSourceA(nullptr, "VQ Davevuzi");
  ASSERT_NE(source, nullptr);
  // Texts with line breaks, tabs, backslashes and Windows-1252 letters.
  const char* strings[] = {"\n\nErro instanciando servidor",
                           "\nHR: 0x800706BA (O servidor RPC n\xE3o est\xE1 dispon\xEDvel)\nCLSID: {X}\n"
                           "Programa: C:\\VQ\\VEKSRV.EXE\t\n"};
  // An id with its top bit set shows that the number is kept as unsigned 32 bits.
  ASSERT_TRUE(ReportEventA(source, EVENTLOG_ERROR_TYPE, 0, 0x800706BAu, nullptr, 2, 0, strings, nullptr));
  // One empty text must stay distinct from no texts at all; only the count field in the line tells
  // them apart.
  const char* one[] = {""};
  // A zero byte and a line feed, which must not break up the text line.
  BYTE raw[] = {0x00, 0xAB, 0x0A};
  ASSERT_TRUE(ReportEventA(source, EVENTLOG_WARNING_TYPE, 3, 7, nullptr, 1, sizeof raw, one, raw));
  ASSERT_TRUE(ReportEventA(source, EVENTLOG_INFORMATION_TYPE, 0, 0, nullptr, 0, 0, nullptr, nullptr));
  EXPECT_TRUE(DeregisterEventSource(source));

  std::vector<EventLogEntry> log = ReadEventLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].source, "VQ Davevuzi");
  EXPECT_EQ(log[0].type, EVENTLOG_ERROR_TYPE);
  EXPECT_EQ(log[0].category, 0);
  EXPECT_EQ(log[0].event_id, 0x800706BAu);
  EXPECT_EQ(log[0].strings, (std::vector<std::string>{strings[0], strings[1]}));
  EXPECT_EQ(log[0].data, "");
  // 10 characters of date, "T", 12 of time with milliseconds, and "Z".
  EXPECT_EQ(log[0].time.size(), 24u);
  EXPECT_EQ(log[0].time.back(), 'Z');
  EXPECT_EQ(log[1].type, EVENTLOG_WARNING_TYPE);
  EXPECT_EQ(log[1].category, 3);
  EXPECT_EQ(log[1].strings, std::vector<std::string>{""});
  // The length is given because a plain literal would end at its leading zero byte.
  EXPECT_EQ(log[1].data, std::string("\x00\xAB\x0A", 3));
  EXPECT_EQ(log[2].type, EVENTLOG_INFORMATION_TYPE);
  EXPECT_TRUE(log[2].strings.empty());

  // One line per entry in the file.
  std::ifstream in(EventLogPath());
  // The first entry's texts hold several line breaks, so a count of 3 shows that they were
  // escaped.
  int lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, 3);
}

TEST_F(EventLogTest, BadCallsFailAndWriteNothing) {
  // Clears the last error so that the code checked next comes from the call under test.
  SetLastError(0);
  EXPECT_EQ(RegisterEventSourceA("\\\\outra-maquina-que-nao-existe", "VQ Davevuzi"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_BAD_NETPATH);
  EXPECT_EQ(RegisterEventSourceA(nullptr, ""), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);

  HANDLE source = RegisterEventSourceA("", "VQ Davevuzi");
  ASSERT_NE(source, nullptr);
  const char* text[] = {"x"};
  // 3 joins the bits of error and warning, and is not itself a type.
  EXPECT_FALSE(ReportEventA(source, 3, 0, 1, nullptr, 1, 0, text, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
  // Two texts are promised without an array, then four data bytes without a pointer.
  EXPECT_FALSE(ReportEventA(source, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 2, 0, nullptr, nullptr));
  EXPECT_FALSE(ReportEventA(source, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 0, 4, nullptr, nullptr));
  EXPECT_TRUE(DeregisterEventSource(source));
  // The arguments are good this time; only the handle is stale.
  EXPECT_FALSE(ReportEventA(source, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 1, 0, text, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  EXPECT_FALSE(DeregisterEventSource(source));
  EXPECT_FALSE(ReportEventA(INVALID_HANDLE_VALUE, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 1, 0, text, nullptr));
  // Each refusal above must have come before anything was appended.
  EXPECT_TRUE(ReadEventLog().empty());
}

TEST_F(EventLogTest, TwoProcessesAppendInOrderAndLoseNothing) {
  constexpr int kEntries = 300;
  std::vector<bool> ok = vq::test::RunInChildren(2, [&](int writer) {
    HANDLE source = RegisterEventSourceA(nullptr, ("writer " + std::to_string(writer)).c_str());
    if (!source) return false;
    // Long texts, so that a torn write would show.
    const std::string padding(3000, static_cast<char>('a' + writer));
    for (int i = 0; i < kEntries; ++i) {
      const std::string text = std::to_string(i);
      // The running number is stored both as event id and as text, and the padding letter differs
      // by writer, so a lost, repeated or mixed entry can be told.
      const char* strings[] = {text.c_str(), padding.c_str()};
      if (!ReportEventA(source, EVENTLOG_INFORMATION_TYPE, 0, static_cast<DWORD>(i), nullptr, 2, 0, strings,
                        nullptr)) {
        return false;
      }
    }
    return DeregisterEventSource(source) == TRUE;
  });
  EXPECT_EQ(ok, std::vector<bool>(2, true));

  std::vector<EventLogEntry> log = ReadEventLog();
  ASSERT_EQ(log.size(), 2u * kEntries);
  // next[w] is the number expected from writer w. The writers may interleave in any way, but each
  // one's own entries must rise by one without gaps.
  int next[2] = {0, 0};
  for (const EventLogEntry& e : log) {
    ASSERT_TRUE(e.source == "writer 0" || e.source == "writer 1") << e.source;
    // The last character of the source is the writer's digit, so "writer 1" gives 1.
    const int writer = e.source.back() - '0';
    EXPECT_EQ(e.event_id, static_cast<DWORD>(next[writer]));
    ASSERT_EQ(e.strings.size(), 2u);
    EXPECT_EQ(e.strings[0], std::to_string(next[writer]));
    EXPECT_EQ(e.strings[1], std::string(3000, static_cast<char>('a' + writer)));
    ++next[writer];
  }
  EXPECT_EQ(next[0], kEntries);
  EXPECT_EQ(next[1], kEntries);
}

TEST_F(EventLogTest, EntriesCarryTheTimeOfTheTimeSource) {
  // The manual clock moves only when advanced, so exact times can be expected.
  ScopedTimeSource clock(std::make_shared<ManualTimeSource>());
  HANDLE source = RegisterEventSourceA(nullptr, "VQ Davevuzi");
  ASSERT_TRUE(ReportEventA(source, EVENTLOG_ERROR_TYPE, 0, 1, nullptr, 0, 0, nullptr, nullptr));
  // 61001 milliseconds are one minute, one second and one millisecond.
  std::static_pointer_cast<ManualTimeSource>(CurrentTimeSource())->Advance(61001);
  ASSERT_TRUE(ReportEventA(source, EVENTLOG_ERROR_TYPE, 0, 2, nullptr, 0, 0, nullptr, nullptr));
  DeregisterEventSource(source);
  std::vector<EventLogEntry> log = ReadEventLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].time, "2024-01-01T00:00:00.000Z");
  EXPECT_EQ(log[1].time, "2024-01-01T00:01:01.001Z");
}

}  // namespace
}  // namespace vq::platform
