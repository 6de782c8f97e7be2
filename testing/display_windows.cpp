/*
 * Lists the display's top-level windows through Xlib entries that are looked up at run time, so
 * the program needs no display library to link or start. One table of function pointers is filled
 * on first use and shared by all calls. Each listing opens its own display connection, reads name,
 * owner and map state of the root window's children and closes the connection again. WaitForWindow
 * repeats that listing until a match appears or the time is up.
 */
#include "testing/display_windows.h"

#include <dlfcn.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace vq::test {
namespace {

// The few entries of the display library that the listing needs, with their
// documented signatures (opaque handles as pointers and unsigned longs).
using Display = void;
using Window = unsigned long;
using Atom = unsigned long;

// XGetWindowAttributes fills the whole structure, so the order and types of the fields must match
// Xlib's even though only map_state is read here.
struct XWindowAttributes {
  int x, y, width, height, border_width, depth;
  void* visual;
  Window root;
  int c_class, bit_gravity, win_gravity, backing_store;
  unsigned long backing_planes, backing_pixel;
  int save_under;
  unsigned long colormap;
  int map_installed, map_state;
  long all_event_masks, your_event_mask, do_not_propagate_mask;
  int override_redirect;
  void* screen;
};
constexpr int kIsViewable = 2;

struct Biblioteca {
  Display* (*XOpenDisplay)(const char*) = nullptr;
  int (*XCloseDisplay)(Display*) = nullptr;
  Window (*XDefaultRootWindow)(Display*) = nullptr;
  int (*XQueryTree)(Display*, Window, Window*, Window*, Window**, unsigned*) = nullptr;
  int (*XFetchName)(Display*, Window, char**) = nullptr;
  int (*XFree)(void*) = nullptr;
  Atom (*XInternAtom)(Display*, const char*, int) = nullptr;
  int (*XGetWindowProperty)(Display*, Window, Atom, long, long, int, Atom, Atom*, int*, unsigned long*,
                            unsigned long*, unsigned char**) = nullptr;
  int (*XGetWindowAttributes)(Display*, Window, XWindowAttributes*) = nullptr;
  bool ok = false;

  // The && chain stops at the first entry not found, so ok means that every pointer is usable;
  // with ok false some may be null. The library stays loaded, which keeps the pointers valid.
  Biblioteca() {
    void* h = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!h) return;
    ok = Liga(h, XOpenDisplay, "XOpenDisplay") && Liga(h, XCloseDisplay, "XCloseDisplay") &&
         Liga(h, XDefaultRootWindow, "XDefaultRootWindow") && Liga(h, XQueryTree, "XQueryTree") &&
         Liga(h, XFetchName, "XFetchName") && Liga(h, XFree, "XFree") && Liga(h, XInternAtom, "XInternAtom") &&
         Liga(h, XGetWindowProperty, "XGetWindowProperty") && Liga(h, XGetWindowAttributes, "XGetWindowAttributes");
  }
  template <typename F>
  static bool Liga(void* h, F& f, const char* nome) {
    f = reinterpret_cast<F>(dlsym(h, nome));
    return f != nullptr;
  }
};

// The static is built once, so a failed load is remembered too and not tried again.
const Biblioteca& X() {
  static Biblioteca b;
  return b;
}

// The length 1024 counts 32-bit units, so at most 4096 bytes are read. A property that is missing
// or of another type gives an empty text.
std::string PropriedadeTexto(Display* d, Window w, Atom nome, Atom tipo) {
  const auto& x = X();
  Atom real = 0;
  int formato = 0;
  unsigned long n = 0, resto = 0;
  unsigned char* dados = nullptr;
  std::string texto;
  // This call returns 0 on success, unlike XQueryTree, XFetchName and XGetWindowAttributes below,
  // where nonzero means success.
  if (x.XGetWindowProperty(d, w, nome, 0, 1024, 0, tipo, &real, &formato, &n, &resto, &dados) == 0 && dados) {
    if (formato == 8) texto.assign(reinterpret_cast<char*>(dados), n);
    x.XFree(dados);
  }
  return texto;
}

pid_t PropriedadePid(Display* d, Window w, Atom nome) {
  const auto& x = X();
  Atom real = 0;
  int formato = 0;
  unsigned long n = 0, resto = 0;
  unsigned char* dados = nullptr;
  pid_t pid = 0;
  if (x.XGetWindowProperty(d, w, nome, 0, 1, 0, 6 /* XA_CARDINAL */, &real, &formato, &n, &resto, &dados) == 0 &&
      dados) {
    // Xlib hands over 32-bit items as an array of long, whatever the size of long, so the value is
    // read as unsigned long and not as a 32-bit integer.
    if (formato == 32 && n == 1) pid = static_cast<pid_t>(*reinterpret_cast<unsigned long*>(dados));
    x.XFree(dados);
  }
  return pid;
}

}  // namespace

std::vector<DisplayWindow> TopLevelWindows() {
  std::vector<DisplayWindow> janelas;
  const auto& x = X();
  const char* nome = std::getenv("DISPLAY");
  if (!x.ok || !nome || !*nome) return janelas;
  Display* d = x.XOpenDisplay(nome);
  if (!d) return janelas;
  const Atom netWmName = x.XInternAtom(d, "_NET_WM_NAME", 0);
  const Atom utf8 = x.XInternAtom(d, "UTF8_STRING", 0);
  const Atom netWmPid = x.XInternAtom(d, "_NET_WM_PID", 0);
  Window raiz = 0, pai = 0;
  Window* filhos = nullptr;
  unsigned n = 0;
  if (x.XQueryTree(d, x.XDefaultRootWindow(d), &raiz, &pai, &filhos, &n) != 0) {
    for (unsigned i = 0; i < n; ++i) {
      DisplayWindow j;
      j.name = PropriedadeTexto(d, filhos[i], netWmName, utf8);
      // The UTF-8 name is preferred; WM_NAME is asked only when it is missing or empty.
      if (j.name.empty()) {
        char* texto = nullptr;
        if (x.XFetchName(d, filhos[i], &texto) && texto) {
          j.name = texto;
          x.XFree(texto);
        }
      }
      j.pid = PropriedadePid(d, filhos[i], netWmPid);
      XWindowAttributes atributos{};
      if (x.XGetWindowAttributes(d, filhos[i], &atributos)) j.mapped = atributos.map_state == kIsViewable;
      // Windows without a name are left out, which is why an empty name can stand for "none came"
      // in WaitForWindow.
      if (!j.name.empty()) janelas.push_back(j);
    }
    if (filhos) x.XFree(filhos);
  }
  x.XCloseDisplay(d);
  return janelas;
}

// The list is read before the clock is checked, so even a limit of 0 looks once.
DisplayWindow WaitForWindow(const std::string& part, int ms) {
  const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    for (const auto& j : TopLevelWindows())
      if (j.mapped && j.name.find(part) != std::string::npos) return j;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < fim);
  return {};
}

}  // namespace vq::test
