/*
 * Pins the GUID text form, parsing and creation through both the vq::platform helpers and the
 * Windows-style calls. One sample value and its text are the reference for the formatting and
 * parsing tests: formatting must give exactly that text, and parsing takes it back along with
 * damaged copies of it. The last two tests cover freshly made GUIDs and hashing.
 */
#include "platform/guid.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

using vq::platform::GuidToString;
using vq::platform::ParseGuid;

// {6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}
constexpr GUID kSample = {0x6F4D2C61, 0x8E37, 0x4A91, {0xB5, 0xC8, 0x3E, 0x17, 0xD0, 0x9A, 0x6F, 0x24}};
constexpr char kSampleText[] = "{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}";

TEST(Guid, TextFormIsBracedUpperCase) {
  EXPECT_EQ(GuidToString(kSample), kSampleText);
  EXPECT_EQ(GuidToString(GUID_NULL), "{00000000-0000-0000-0000-000000000000}");
  OLECHAR buffer[39];
  // The text is 38 characters; both the capacity and the returned count include the terminating
  // NUL, hence 39 twice.
  ASSERT_EQ(StringFromGUID2(kSample, buffer, 39), 39);
  EXPECT_EQ(std::u16string(buffer), u"{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}");
}

TEST(Guid, TextIntoTooSmallABufferWritesNothing) {
  OLECHAR buffer[40];
  std::fill(std::begin(buffer), std::end(buffer), u'x');
  // A capacity of 38 would hold the text but not its NUL, so the call returns 0 although the array
  // itself is larger.
  EXPECT_EQ(StringFromGUID2(kSample, buffer, 38), 0);
  EXPECT_EQ(buffer[0], u'x');
  EXPECT_EQ(StringFromGUID2(kSample, nullptr, 39), 0);
}

TEST(Guid, ParsesEitherCaseAndRoundTrips) {
  GUID out{};
  ASSERT_TRUE(ParseGuid(std::string_view(kSampleText), &out));
  EXPECT_EQ(out, kSample);
  ASSERT_TRUE(ParseGuid(std::string_view("{6f4d2c61-8e37-4a91-b5c8-3e17d09a6f24}"), &out));
  EXPECT_EQ(out, kSample);
  // Fresh values bring digits the sample lacks, and each must survive formatting and parsing
  // unchanged.
  for (int i = 0; i < 20; ++i) {
    GUID fresh;
    ASSERT_EQ(CoCreateGuid(&fresh), S_OK);
    GUID back;
    ASSERT_TRUE(ParseGuid(GuidToString(fresh), &back));
    EXPECT_EQ(back, fresh);
  }
}

TEST(Guid, RejectsMalformedTextAndChangesNothing) {
  const char* malformed[] = {
      "",
      "6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24",      // no braces
      "{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24",     // no closing brace
      "6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}",     // no opening brace
      "(6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24)",    // wrong brackets
      "{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F2}",     // one digit short
      "{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F245}",   // one digit more
      "{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}x",   // trailing junk
      " {6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}",   // leading blank
      "{6F4D2C6G-8E37-4A91-B5C8-3E17D09A6F24}",    // bad hex digit
      "{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F2 }",    // blank for a digit
      "{6F4D2C61+8E37-4A91-B5C8-3E17D09A6F24}",    // wrong separator
      "{6F4D2C618-E37-4A91-B5C8-3E17D09A6F24}",    // hyphen misplaced
      "{6F4D2C61-8E37-4A91-B5C83E17-D09A6F24}",    // hyphen misplaced
      "{0x4D2C61-8E37-4A91-B5C8-3E17D09A6F24}",    // prefix
  };
  for (const char* text : malformed) {
    GUID out = kSample;
    EXPECT_FALSE(ParseGuid(std::string_view(text), &out)) << text;
    EXPECT_EQ(out, kSample) << text;
    const std::u16string wide(text, text + std::char_traits<char>::length(text));
    EXPECT_EQ(CLSIDFromString(wide.c_str(), &out), CO_E_CLASSSTRING) << text;
    // One bad text gives two different codes: CO_E_CLASSSTRING from CLSIDFromString, E_INVALIDARG
    // from IIDFromString.
    EXPECT_EQ(IIDFromString(wide.c_str(), &out), E_INVALIDARG) << text;
    EXPECT_EQ(out, kSample) << text;
  }
  // A NUL inside the text ends it.
  const std::string embedded("{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}\0", 39);
  GUID out = kSample;
  // The view holds 39 characters, the 38 of a valid text plus the NUL, and that extra one is
  // enough for a refusal.
  EXPECT_FALSE(ParseGuid(std::string_view(embedded), &out));
  EXPECT_FALSE(ParseGuid(std::string_view(kSampleText), nullptr));
}

TEST(Guid, PlatformParsing) {
  GUID out{};
  EXPECT_EQ(CLSIDFromString(u"{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}", &out), S_OK);
  EXPECT_EQ(out, kSample);
  // A non-zero start value shows that a null text really writes GUID_NULL while still reporting
  // S_OK.
  out = kSample;
  EXPECT_EQ(IIDFromString(nullptr, &out), S_OK);
  EXPECT_EQ(out, GUID_NULL);
  EXPECT_EQ(CLSIDFromString(u"{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}", nullptr), E_INVALIDARG);
  // A long text is refused without being read past its 39th character.
  const std::u16string long_text(1000, u'{');
  EXPECT_EQ(CLSIDFromString(long_text.c_str(), &out), CO_E_CLASSSTRING);
}

TEST(Guid, NewGuidsAreVersionFourAndDistinct) {
  // No hasher is named here, so this also needs std::hash to support GUID.
  std::unordered_set<GUID> seen;
  for (int i = 0; i < 100; ++i) {
    GUID g;
    ASSERT_EQ(CoCreateGuid(&g), S_OK);
    // The version is the top four bits of Data3. The variant is the top two bits of Data4[0],
    // binary 10, so that byte lies between 0x80 and 0xBF.
    EXPECT_EQ(g.Data3 >> 12, 4);
    EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
    EXPECT_TRUE(seen.insert(g).second);
  }
  EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}

TEST(Guid, KeysAnUnorderedMap) {
  std::unordered_map<GUID, int, vq::platform::GuidHash> by_class;
  by_class[kSample] = 1;
  GUID other = kSample;
  // Flips one bit, 0x24 to 0x25, so the two keys differ only in their last byte.
  other.Data4[7] ^= 1;
  by_class[other] = 2;
  EXPECT_EQ(by_class.size(), 2u);
  EXPECT_EQ(by_class.at(kSample), 1);
  EXPECT_EQ(by_class.at(other), 2);
}

}  // namespace
