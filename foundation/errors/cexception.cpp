/*
 * Copies an exception's message into a bounded buffer and shows it in a box without a caption, so
 * a derived class changes the box by overriding GetErrorMessage alone.
 */
#include "foundation/errors/cexception.h"

#include <algorithm>
#include <cstring>

#include "foundation/errors/vq_caixa_mensagem.h"

BOOL CException::CopiaMensagem(const std::string& text, char* buffer, UINT size) {
  if (buffer == nullptr || size == 0) return FALSE;
  // One byte stays reserved for the NUL: a size of 5 copies at most 4 characters.
  std::size_t n = std::min<std::size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), n);
  std::memset(buffer + n, 0, size - n);
  return text.empty() ? FALSE : TRUE;
}

BOOL CException::GetErrorMessage(char* buffer, UINT size, UINT* /*help_context*/) {
  return CopiaMensagem(std::string(), buffer, size);
}

int CException::ReportError(UINT style, UINT /*message_id*/) {
  char text[1024];
  GetErrorMessage(text, sizeof text);
  return CaixaMensagem(text, std::string(), style);
}
