// VEKSRV, the budget server: an out-of-process COM server that the runtime starts
// with "-Embedding" when a client creates one of its objects.
//
//   VEKSRV -RegServer     registers its classes, type library and proxy/stubs
//   VEKSRV -UnregServer   removes them
//
// Exit status: 0 after serving or a successful (un)registration; 1 when the
// (un)registration failed, with its HRESULT on standard error (an HRESULT does
// not fit an exit status).
#include <cstdio>
#include <string>

#include "server/com/linha_comando_veksrv.h"
#include "veksrv/veksrv_servidor.h"

namespace {

CExeModule _Module;

}  // namespace

int WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR lpCmdLine, int) {
  return ExecutaServidor(_Module, hInstance, lpCmdLine);
}

int main(int argc, char** argv) {
  std::string linha = vq::server::LinhaComandoDoProcesso(argc, argv);
  HRESULT hr = WinMain(nullptr, nullptr, linha.data(), 0);
  if (FAILED(hr)) {
    std::fprintf(stderr, "VEKSRV: falha no registro do servidor (HRESULT 0x%08X)\n", static_cast<unsigned>(hr));
    return 1;
  }
  return 0;
}
