// The process-wide status interface: free functions through which any thread
// changes the panes of the status bar that was created last (the status window).
// Texts for the text and animation messages travel through one shared string; the
// message text travels in its own copy inside the message.
//
// The shared string and the status window each have their own mutex. The window's
// mutex is held while a message is queued for the bar, and the bar leaves (on the
// destruction of its window) under the same mutex, so no thread reaches a bar that
// is gone. A sent message waits until the bar's thread has handled it, or until the
// bar is gone and the message dropped; the text mutex is never held meanwhile.
//
// With no status window the functions store their text and deliver nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/thread_queue.h"  // WM_USER
#include "platform/win_types.h"

// The bar's private messages.
inline constexpr UINT WM_VQSTATUS_SEMAFORO = WM_USER + 500;
inline constexpr UINT WM_VQSTATUS_TEXTO = WM_USER + 501;
inline constexpr UINT WM_VQSTATUS_ANIMACAO = WM_USER + 502;
inline constexpr UINT WM_VQSTATUS_FILTRO = WM_USER + 503;
inline constexpr UINT WM_VQSTATUS_MENSAGEM = WM_USER + 504;

// One message of the status interface.
struct MENSAGEM_STATUS {
  UINT uMsg = 0;
  std::uint64_t wParam = 0;
  std::int64_t lParam = 0;
  std::string texto;  // the copy carried by WM_VQSTATUS_MENSAGEM
};

// Marks a sent message handled when it goes away, delivered or not.
class CVQConclusaoStatus {
 public:
  virtual ~CVQConclusaoStatus() = default;
};

// The bar as the interface reaches it.
class CVQReceptorStatus {
 public:
  virtual ~CVQReceptorStatus() = default;
  // Whether the caller runs on the bar's thread (a send is then handled at once).
  virtual bool NaLinhaDoReceptor() const = 0;
  // Handles a message on the bar's thread.
  virtual void TrataMensagem(const MENSAGEM_STATUS& m) = 0;
  // Queues a message for the bar's thread from any thread; the token is released
  // after the message has been handled or dropped. Called with the window mutex held.
  virtual void Enfileira(MENSAGEM_STATUS m, std::shared_ptr<CVQConclusaoStatus> pConclusao) = 0;
};

// The status window: the bar created last, and the bar whose window went away.
void DefineJanelaStatus(CVQReceptorStatus* pReceptor);
void LiberaJanelaStatus();
bool HaJanelaStatus();

// The shared status text.
void GuardaTextoStatus(const std::string& texto);
std::string CopiaTextoStatus();

void VQStatusSemaforo(int iIndice);
void VQStatusTexto(const std::string& texto);
void VQStatusAnimacao(const std::string& texto, int iPrimeiro, int iUltimo);
void VQStatusParaAnimacao(const std::string& texto);
void VQStatusFiltro(int iIndice);
void VQStatusMensagem(const std::string& texto);
