/*
 * Converts a window placement to text and back, listing the fields in the same order both ways;
 * the length is not written but set anew on reading.
 */
#include "clientui/window_placement.h"

#include <cstdio>

std::string TextoPlacement(const WINDOWPLACEMENT& wp) {
  // At most 118 bytes are needed: two fields of 10 characters, eight of 11, nine commas and the
  // terminator.
  char texto[160];
  std::snprintf(texto, sizeof texto, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", wp.flags, wp.showCmd, wp.ptMinPosition.x,
                wp.ptMinPosition.y, wp.ptMaxPosition.x, wp.ptMaxPosition.y, wp.rcNormalPosition.left,
                wp.rcNormalPosition.top, wp.rcNormalPosition.right, wp.rcNormalPosition.bottom);
  return texto;
}

std::optional<WINDOWPLACEMENT> LePlacement(const std::string& texto) {
  if (texto.empty()) return std::nullopt;
  WINDOWPLACEMENT wp{};
  // Integer conversions do not depend on the process locale.
  int lidos = std::sscanf(texto.c_str(), "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", &wp.flags, &wp.showCmd, &wp.ptMinPosition.x,
                          &wp.ptMinPosition.y, &wp.ptMaxPosition.x, &wp.ptMaxPosition.y, &wp.rcNormalPosition.left,
                          &wp.rcNormalPosition.top, &wp.rcNormalPosition.right, &wp.rcNormalPosition.bottom);
  // A mismatch ends the scan early, so a partly filled structure is never returned.
  if (lidos != 10) return std::nullopt;
  wp.length = sizeof(WINDOWPLACEMENT);
  return wp;
}
