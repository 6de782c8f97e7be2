/*
 * Turns the texts of the fixture files into numbers and back: amounts into ten-thousandths, dates
 * and months into 16-bit numbers. The parsers accept a text only as a whole and return nothing for
 * one of another form or out of range. An amount read and written again keeps its value but not
 * always its text: "7" becomes "7.00".
 */
#include "family/fixture_values.h"

#include <cstdio>
#include <limits>

#include "foundation/dates/mes_ano.h"

namespace vq::family {
namespace {

// Writes the value only on success and takes digits alone, so a sign or space inside a date is
// refused.
bool Digits(std::string_view text, std::size_t from, std::size_t count, int* value) {
  if (from + count > text.size()) return false;
  int v = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  *value = v;
  return true;
}

bool LeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// The month must be 1 to 12, as it indexes the table; ParseDate tests it first.
int DaysInMonth(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace

std::optional<std::int64_t> ParseAmount(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && text[i] == '-') {
    negative = true;
    ++i;
  }
  std::size_t start = i;
  // Built negative so that the most negative amount fits.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  auto push = [&](int digit) {
    // Refuses the digit before the multiplication could overflow. With value -922337203685477580
    // the digit 8 still fits and gives the minimum, while 9 is refused.
    if (value < (kMin + digit) / 10) return false;
    value = value * 10 - digit;
    return true;
  };
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (!push(text[i] - '0')) return std::nullopt;
    ++i;
  }
  if (i == start) return std::nullopt;
  int decimals = 0;
  if (i < text.size() && text[i] == '.') {
    ++i;
    std::size_t first = i;
    // A fifth decimal is left unread, and the length check below then refuses the text.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && decimals < 4) {
      if (!push(text[i] - '0')) return std::nullopt;
      ++i;
      ++decimals;
    }
    if (i == first) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  // Scales to ten-thousandths: "7" gets four zeros and "1234.56" gets two.
  for (; decimals < 4; ++decimals)
    if (!push(0)) return std::nullopt;
  if (negative) return value;
  // The minimum has no positive counterpart, so negating it would overflow.
  if (value == kMin) return std::nullopt;
  return -value;
}

std::string FormatAmount(std::int64_t amount) {
  bool negative = amount < 0;
  // Unsigned subtraction gives the right magnitude even for the minimum, which cannot be negated
  // as a signed value.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
  std::string digits = std::to_string(magnitude % 10000);
  digits.insert(0, 4 - digits.size(), '0');
  while (digits.size() > 2 && digits.back() == '0') digits.pop_back();
  return (negative ? "-" : "") + std::to_string(magnitude / 10000) + "." + digits;
}

std::optional<std::uint16_t> ParseDate(std::string_view text) {
  int year = 0, month = 0, day = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text, 0, 4, &year) ||
      !Digits(text, 5, 2, &month) || !Digits(text, 8, 2, &day))
    return std::nullopt;
  if (year < 1848 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) return std::nullopt;
  // The day numbers count 1900 as a leap year, so 29 February 1900 exists for
  // them but not in the calendar: it is refused above.
  WORD dma = DiaMesAnoComoDMA(static_cast<WORD>(day), static_cast<WORD>(month), static_cast<WORD>(year));
  if (dma == 0) return std::nullopt;
  return dma;
}

std::string FormatDate(std::uint16_t day) {
  WORD d = 0, m = 0, y = 0;
  DMAcomoDiaMesAno(day, &d, &m, &y);
  char text[24];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", unsigned{y}, unsigned{m}, unsigned{d});
  return text;
}

std::optional<std::uint16_t> ParseMonth(std::string_view text) {
  int year = 0, month = 0;
  if (text.size() != 7 || text[4] != '-' || !Digits(text, 0, 4, &year) || !Digits(text, 5, 2, &month))
    return std::nullopt;
  if (year < 1848 || month < 1 || month > 12) return std::nullopt;
  // January 1848 gives 1 and December 2026 gives 12 + 24312 - 22176 = 2148. Four-digit years can
  // exceed 16 bits, hence the upper check.
  long ma = month + 12L * year - 22176;
  if (ma < 1 || ma > 0xFFFF) return std::nullopt;
  return static_cast<std::uint16_t>(ma);
}

std::string FormatMonth(std::uint16_t month) {
  WORD m = 0, y = 0;
  MAcomoMesAno(month, &m, &y);
  char text[24];
  std::snprintf(text, sizeof text, "%04u-%02u", unsigned{y}, unsigned{m});
  return text;
}

}  // namespace vq::family
