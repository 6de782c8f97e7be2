/*
 * Lists, restores and activates top-level windows over Xlib, with a fresh connection and an error
 * guard for each of these calls. TemGerenciador picks the route: with an EWMH manager, the list is
 * read from a root property and requests go to the root as client messages; without one, the
 * window tree is queried and windows are changed directly. The guard must be declared after the
 * connection, because its destructor still uses the display and has to run before the connection
 * closes.
 */
#include "clientui/janelas_x11_wx.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

#include "platform/text_encoding.h"

namespace {

struct FechaDisplay {
  void operator()(Display* d) const {
    if (d) XCloseDisplay(d);
  }
};
using Conexao = std::unique_ptr<Display, FechaDisplay>;

// A window may go away between two requests: its errors are ignored for the
// duration of a call, and the handler before it (the toolkit's) is put back.
int IgnoraErro(Display*, XErrorEvent*) { return 0; }
class IgnoraErros {
 public:
  explicit IgnoraErros(Display* d) : d_(d), anterior_(XSetErrorHandler(IgnoraErro)) {}
  ~IgnoraErros() {
    // Xlib queues requests, so their errors can arrive late. This round trip collects them while
    // IgnoraErro is still installed; restoring first would hand them to the previous handler.
    XSync(d_, False);
    XSetErrorHandler(anterior_);
  }
  IgnoraErros(const IgnoraErros&) = delete;
  IgnoraErros& operator=(const IgnoraErros&) = delete;

 private:
  Display* d_;
  XErrorHandler anterior_;
};

// A property's items (format 32 comes as longs), or empty.
std::vector<unsigned long> Propriedade32(Display* d, Window w, Atom nome, Atom tipo) {
  Atom real = None;
  int formato = 0;
  unsigned long n = 0, resto = 0;
  unsigned char* dados = nullptr;
  std::vector<unsigned long> itens;
  // The length counts 32-bit units, so at most 65536 items are read. An absent property, or one of
  // another type, yields no items, and the result stays empty as it does when the request fails.
  if (XGetWindowProperty(d, w, nome, 0, 65536, False, tipo, &real, &formato, &n, &resto, &dados) == Success &&
      dados && formato == 32) {
    const auto* v = reinterpret_cast<const unsigned long*>(dados);
    itens.assign(v, v + n);
  }
  if (dados) XFree(dados);
  return itens;
}

std::string PropriedadeTexto(Display* d, Window w, Atom nome, Atom tipo) {
  Atom real = None;
  int formato = 0;
  unsigned long n = 0, resto = 0;
  unsigned char* dados = nullptr;
  std::string texto;
  // The limit is in 32-bit units here too, although the items are bytes: 4096 allows up to 16384
  // bytes of text.
  if (XGetWindowProperty(d, w, nome, 0, 4096, False, tipo, &real, &formato, &n, &resto, &dados) == Success &&
      dados && formato == 8)
    texto.assign(reinterpret_cast<const char*>(dados), n);
  if (dados) XFree(dados);
  return texto;
}

Atom A(Display* d, const char* nome) { return XInternAtom(d, nome, False); }

// Two things must hold: the root lists _NET_ACTIVE_WINDOW among the supported atoms, and it also
// carries a _NET_SUPPORTING_WM_CHECK window.
bool TemGerenciador(Display* d) {
  const Window raiz = DefaultRootWindow(d);
  const auto suportados = Propriedade32(d, raiz, A(d, "_NET_SUPPORTED"), XA_ATOM);
  const Atom ativa = A(d, "_NET_ACTIVE_WINDOW");
  for (unsigned long a : suportados)
    if (a == ativa) return !Propriedade32(d, raiz, A(d, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW).empty();
  return false;
}

void MensagemAoGerenciador(Display* d, Window w, Atom tipo, long a0, long a1) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = tipo;
  e.xclient.format = 32;
  e.xclient.data.l[0] = a0;
  e.xclient.data.l[1] = a1;
  // The event goes to the root, where a manager listens with these masks; the window it concerns
  // travels inside the event.
  XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

}  // namespace

void CVQJanelasX11::Instala() { DefineJanelasSistema(std::make_shared<CVQJanelasX11>()); }

std::vector<JANELA_SISTEMA> CVQJanelasX11::JanelasDeTopo() {
  std::vector<JANELA_SISTEMA> lista;
  Conexao d(XOpenDisplay(nullptr));
  if (!d) return lista;
  Display* dp = d.get();
  IgnoraErros guarda(dp);
  const Window raiz = DefaultRootWindow(dp);
  std::vector<Window> janelas;
  const bool gerenciador = TemGerenciador(dp);
  if (gerenciador) {
    for (unsigned long w : Propriedade32(dp, raiz, A(dp, "_NET_CLIENT_LIST"), XA_WINDOW)) janelas.push_back(w);
  } else {
    Window r = 0, pai = 0;
    Window* filhos = nullptr;
    unsigned int n = 0;
    if (XQueryTree(dp, raiz, &r, &pai, &filhos, &n) && filhos) janelas.assign(filhos, filhos + n);
    if (filhos) XFree(filhos);
  }
  const Atom pid = A(dp, "_NET_WM_PID");
  const Atom nomeNet = A(dp, "_NET_WM_NAME");
  const Atom utf8 = A(dp, "UTF8_STRING");
  const Atom estadoWm = A(dp, "WM_STATE");
  const Atom estadoNet = A(dp, "_NET_WM_STATE");
  const Atom oculta = A(dp, "_NET_WM_STATE_HIDDEN");
  for (Window w : janelas) {
    XWindowAttributes atributos{};
    // Drops windows destroyed since the list was read, and override-redirect ones, which managers
    // leave alone.
    if (!XGetWindowAttributes(dp, w, &atributos) || atributos.override_redirect) continue;
    JANELA_SISTEMA j;
    j.id = w;
    const auto pids = Propriedade32(dp, w, pid, XA_CARDINAL);
    // Process 0 marks a window that does not declare its process.
    j.processo = pids.empty() ? 0 : static_cast<DWORD>(pids[0]);
    Window dono = 0;
    j.temDono = XGetTransientForHint(dp, w, &dono) && dono != 0;
    std::string titulo = PropriedadeTexto(dp, w, nomeNet, utf8);
    j.titulo = titulo.empty() ? vq::platform::Cp1252FromUtf8(PropriedadeTexto(dp, w, XA_WM_NAME, XA_STRING))
                              : vq::platform::Cp1252FromUtf8(titulo);
    // The WM_STATE property has its own name as its type, so the atom is passed twice; its first
    // item is the state.
    const auto estado = Propriedade32(dp, w, estadoWm, estadoWm);
    const bool iconica = !estado.empty() && estado[0] == IconicState;
    bool escondida = false;
    for (unsigned long a : Propriedade32(dp, w, estadoNet, XA_ATOM)) escondida = escondida || a == oculta;
    j.minimizada = iconica || escondida;
    // A minimised window is usually unmapped but still counts as visible. With IconicState and no
    // mapping, both flags are true; unmapped without either minimised mark, both are false.
    j.visivel = atributos.map_state == IsViewable || j.minimizada;
    lista.push_back(std::move(j));
  }
  return lista;
}

bool CVQJanelasX11::Restaura(std::uint64_t janela) {
  Conexao d(XOpenDisplay(nullptr));
  if (!d) return false;
  IgnoraErros guarda(d.get());
  const Window w = static_cast<Window>(janela);
  if (TemGerenciador(d.get())) MensagemAoGerenciador(d.get(), w, A(d.get(), "_NET_ACTIVE_WINDOW"), 2, CurrentTime);
  // Done with or without a manager: mapping is what brings back an unmapped window when no manager
  // answers the message.
  XMapRaised(d.get(), w);
  XSync(d.get(), False);
  return true;
}

bool CVQJanelasX11::Ativa(std::uint64_t janela) {
  Conexao d(XOpenDisplay(nullptr));
  if (!d) return false;
  Display* dp = d.get();
  IgnoraErros guarda(dp);
  const Window w = static_cast<Window>(janela);
  XWindowAttributes atributos{};
  // A window that no longer exists fails here, so the caller gets false instead of a request that
  // goes nowhere.
  if (!XGetWindowAttributes(dp, w, &atributos)) return false;
  if (TemGerenciador(dp)) {
    // Source 2: asked for by the user's tools, so no focus-stealing rule refuses it.
    MensagemAoGerenciador(dp, w, A(dp, "_NET_ACTIVE_WINDOW"), 2, CurrentTime);
    XRaiseWindow(dp, w);
  } else {
    XRaiseWindow(dp, w);
    // X refuses the focus to a window that is not viewable, so such a window is only raised.
    if (atributos.map_state == IsViewable) XSetInputFocus(dp, w, RevertToParent, CurrentTime);
  }
  XSync(dp, False);
  return true;
}
