/*
 * Sends message boxes to an installable function, or to stderr when none is installed. The
 * function is shared between threads under g_lock.
 */
#include "foundation/vq_caixa_mensagem.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace {

std::mutex g_lock;
MostradorCaixaMensagem g_shower;

// Answers IDOK whatever buttons the style asks for, since nobody can choose one.
int RegistraNoLog(const std::string& text, const std::string& caption, UINT /*style*/) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  return IDOK;
}

}  // namespace

void DefineCaixaMensagem(MostradorCaixaMensagem shower) {
  std::lock_guard<std::mutex> guard(g_lock);
  g_shower = std::move(shower);
}

int CaixaMensagem(const std::string& text, const std::string& caption, UINT style) {
  MostradorCaixaMensagem shower;
  {
    // Copied so that the box is shown without the lock, and may itself raise another box.
    std::lock_guard<std::mutex> guard(g_lock);
    shower = g_shower;
  }
  return shower ? shower(text, caption, style) : RegistraNoLog(text, caption, style);
}
