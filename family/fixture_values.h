// The value forms of the fixture files: amounts as decimal texts with a point
// ("1234.56", "-0.0001", at most four decimals), dates as "YYYY-MM-DD" and months
// as "YYYY-MM". Parsing is strict and never depends on the process locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vq::family {

// Ten-thousandths, or nothing when the text is not an amount of that form or
// does not fit the platform's currency range.
std::optional<std::int64_t> ParseAmount(std::string_view text);
// "1234.56"; at least two decimals, trailing zeros beyond two dropped.
std::string FormatAmount(std::int64_t amount);

// The day number of a date from 1 January 1848 to 4 June 2027; nothing for a
// text of another form, a date that does not exist or one outside that range.
std::optional<std::uint16_t> ParseDate(std::string_view text);
std::string FormatDate(std::uint16_t day);

// The month number of "YYYY-MM" (January 1848 onwards).
std::optional<std::uint16_t> ParseMonth(std::string_view text);
std::string FormatMonth(std::uint16_t month);

}  // namespace vq::family
