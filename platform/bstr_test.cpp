/*
 * Checks the BSTR functions and their owner UniqueBstr against the memory layout as well as the
 * results. Raw strings are freed by hand or handed to a holder, while the others are held by
 * UniqueBstr from the start. The cases cover null, embedded NULs, odd byte lengths, sizes past the
 * limit and sources inside the string being replaced.
 */
#include "platform/bstr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace {

using vq::platform::BstrView;
using vq::platform::UniqueBstr;

TEST(Bstr, NullReadsAsEmpty) {
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(SysStringByteLen(nullptr), 0u);
  EXPECT_TRUE(BstrView(nullptr).empty());
  SysFreeString(nullptr);
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
}

TEST(Bstr, CarriesItsLengthAndATerminator) {
  UniqueBstr empty(SysAllocString(u""));
  ASSERT_FALSE(empty.is_null());
  EXPECT_EQ(empty.length(), 0u);
  EXPECT_EQ(empty.get()[0], u'\0');

  UniqueBstr text(SysAllocString(u"Orçamento"));
  EXPECT_EQ(text.length(), 9u);
  EXPECT_EQ(SysStringByteLen(text.get()), 18u);
  EXPECT_EQ(text.view(), u"Orçamento");
  EXPECT_EQ(text.get()[9], u'\0');
  std::uint32_t prefix;
  // Reads the count where it lies, 4 bytes before the characters: 9 characters of 2 bytes make 18.
  std::memcpy(&prefix, reinterpret_cast<const char*>(text.get()) - 4, 4);
  EXPECT_EQ(prefix, 18u);
}

TEST(Bstr, KeepsEmbeddedNuls) {
  const char16_t source[] = {u'a', 0, u'b', 0, u'c'};
  UniqueBstr text(SysAllocStringLen(source, 5));
  EXPECT_EQ(text.length(), 5u);
  EXPECT_EQ(text.view(), std::u16string_view(source, 5));
  UniqueBstr blank(SysAllocStringLen(nullptr, 3));
  // The length is given because a view built from the pointer alone would end at the first NUL.
  EXPECT_EQ(blank.view(), std::u16string_view(u"\0\0\0", 3));
}

TEST(Bstr, ByteLengthsMayBeOdd) {
  UniqueBstr bytes(SysAllocStringByteLen("abc", 3));
  EXPECT_EQ(SysStringByteLen(bytes.get()), 3u);
  EXPECT_EQ(SysStringLen(bytes.get()), 1u);
  // Compares 3 data bytes and the 2 zero bytes after them, which the extra suffix byte leaves room
  // for.
  EXPECT_EQ(std::memcmp(bytes.get(), "abc\0\0", 5), 0);
  UniqueBstr zeros(SysAllocStringByteLen(nullptr, 4));
  EXPECT_EQ(zeros.view(), std::u16string_view(u"\0\0", 2));
}

TEST(Bstr, OverlongRequestsGiveNull) {
  const UINT max = std::numeric_limits<UINT>::max();
  EXPECT_EQ(SysAllocStringLen(nullptr, max), nullptr);
  // Twice 0x80000000 is 2^32 bytes, one more than the count can hold. The source has one
  // character, so the refusal must come before any copying.
  EXPECT_EQ(SysAllocStringLen(u"x", 0x80000000u), nullptr);
  EXPECT_EQ(SysAllocStringByteLen(nullptr, max), nullptr);
  // Fits the 32-bit count, but not together with the 4-byte prefix and 3-byte suffix.
  EXPECT_EQ(SysAllocStringByteLen(nullptr, max - 4), nullptr);
  BSTR kept = SysAllocString(u"kept");
  EXPECT_FALSE(SysReAllocStringLen(&kept, nullptr, max));
  EXPECT_EQ(BstrView(kept), u"kept");
  SysFreeString(kept);
}

TEST(Bstr, ReallocationMayReadFromItself) {
  BSTR text = SysAllocString(u"contabilidade");
  // The source is the tail of the string being replaced, so it must be copied before the old block
  // is freed.
  ASSERT_TRUE(SysReAllocString(&text, text + 5));
  EXPECT_EQ(BstrView(text), u"bilidade");
  ASSERT_TRUE(SysReAllocStringLen(&text, text, 3));
  EXPECT_EQ(BstrView(text), u"bil");
  ASSERT_TRUE(SysReAllocStringLen(&text, nullptr, 5));
  EXPECT_EQ(BstrView(text), std::u16string_view(u"bil\0\0", 5));
  // A null text succeeds here and leaves a null BSTR, with nothing left to free.
  ASSERT_TRUE(SysReAllocString(&text, nullptr));
  EXPECT_EQ(text, nullptr);
  EXPECT_FALSE(SysReAllocString(nullptr, u"x"));
}

TEST(Bstr, HolderFreesAndHandsOver) {
  UniqueBstr a(std::u16string_view(u"empresa"));
  UniqueBstr b(std::move(a));
  EXPECT_TRUE(a.is_null());
  EXPECT_EQ(b.view(), u"empresa");
  BSTR* slot = b.receive();
  // receive() has already freed "empresa", so writing through the slot leaks nothing.
  EXPECT_TRUE(b.is_null());
  *slot = SysAllocString(u"nova");
  EXPECT_EQ(b.view(), u"nova");
  BSTR raw = b.release();
  EXPECT_TRUE(b.is_null());
  // The raw string gets an owner again, and a frees it at the end of the test.
  a.reset(raw);
  EXPECT_EQ(a.view(), u"nova");
}

}  // namespace
