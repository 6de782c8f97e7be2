/*
 * Sorts arguments into options and a file name, and brings argument bytes to Windows-1252.
 * ParseCommandLine calls ParseParam virtually, so a derived record can recognise options of its
 * own.
 */
#include "clientui/command_line_info.h"

#include "platform/text_encoding.h"

void CCommandLineInfo::ParseParam(const char* pszParam, bool bFlag, bool /*bLast*/) {
  if (!bFlag && m_strFileName.empty()) m_strFileName = pszParam;
}

void ParseCommandLine(int argc, const char* const* argv, CCommandLineInfo& rInfo) {
  for (int i = 1; i < argc; ++i) {
    const char* pszParam = argv[i];
    bool bFlag = pszParam[0] == '-' || pszParam[0] == '/';
    if (bFlag) ++pszParam;
    rInfo.ParseParam(pszParam, bFlag, i == argc - 1);
  }
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms of two bytes,
// every lead byte followed by its continuation bytes.
bool EhUtf8Valido(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // C0 and C1 could start only overlong forms, so they get 9, the mark of a byte that cannot
    // lead.
    std::size_t n = c < 0x80                 ? 0
                    : c >= 0xC2 && c < 0xE0 ? 1
                    : c >= 0xE0 && c < 0xF0 ? 2
                    : c >= 0xF0 && c < 0xF5 ? 3
                                            : 9;
    // Exactly s.size() - 1 - i bytes follow the lead. C3 A9 needs 1 and has 1; a final E9 needs 2,
    // has 0 and fails.
    if (n == 9 || n > s.size() - 1 - i) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += n + 1;
  }
  return true;
}

std::string TextoDoArgumento(std::string_view argumento) {
  if (!EhUtf8Valido(argumento)) return std::string(argumento);
  return vq::platform::Cp1252FromUtf8(argumento);
}
