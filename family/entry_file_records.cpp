/*
 * Builds monthly file names from two-digit months and years: 2014 gives "14".
 */
#include "family/entry_file_records.h"

#include <cstdio>

namespace vq::family {

std::string MonthFileName(const char* kind, int month, int year) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%02d%02d.DAT", kind, month % 100, year % 100);
  return name;
}

}  // namespace vq::family
