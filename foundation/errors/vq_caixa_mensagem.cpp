/*
 * Sends each box to the installed shower, or writes it to the event log when there is none. g_lock
 * guards the shared g_shower, which one function replaces and the other copies before use.
 */
#include "foundation/errors/vq_caixa_mensagem.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "platform/event_log.h"

namespace {

std::mutex g_lock;
MostradorCaixaMensagem g_shower;

constexpr const char* kOrigemLog = "VQ Davevuzi";

WORD TipoDoEvento(UINT style) {
  // The mask drops the button bits: MB_YESNO | MB_ICONWARNING is 0x34, masked to 0x30, and logged
  // as a warning.
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR: return EVENTLOG_ERROR_TYPE;
    case MB_ICONWARNING: return EVENTLOG_WARNING_TYPE;
    default: return EVENTLOG_INFORMATION_TYPE;
  }
}

// One entry with the caption and the text; standard error when the log fails.
int RegistraNoLog(const std::string& text, const std::string& caption, UINT style) {
  HANDLE log = RegisterEventSourceA(nullptr, kOrigemLog);
  LPCSTR strings[] = {caption.c_str(), text.c_str()};
  bool ok = log != nullptr && ReportEventA(log, TipoDoEvento(style), 0, 0, nullptr, 2, 0, strings, nullptr);
  if (log != nullptr) DeregisterEventSource(log);
  if (!ok) std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return IDOK;
}

}  // namespace

void DefineCaixaMensagem(MostradorCaixaMensagem shower) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_shower = std::move(shower);
}

int CaixaMensagem(const std::string& text, const std::string& caption, UINT style) {
  // The shower is called through a copy, outside the lock, so it can itself show a box or install
  // another shower without deadlocking on the non-recursive mutex.
  MostradorCaixaMensagem shower;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    shower = g_shower;
  }
  return shower ? shower(text, caption, style) : RegistraNoLog(text, caption, style);
}
