/*
 * Maps a small number to a class id and an interface id, parses both from text and has
 * InstanciaServidor create the object, with retries and diagnostics on; the number is the row's
 * position in the table, so the rows must keep their order.
 */
#include "foundation/com/cria_servidor_por_tipo.h"

#include <iterator>
#include <string_view>

#include "foundation/com/instancia_servidor.h"
#include "platform/guid.h"

namespace {

struct Servidor {
  std::string_view clsid;
  // In five rows this is the class id less one (35D0B8F0 gives 35D0B8EF), but in row 3 the two are
  // unrelated, so neither can be computed from the other.
  std::string_view iid;
};

// Class and interface ids by kind.
constexpr Servidor kServidores[] = {
    {"{35D0B8F0-2C71-4A5E-96B8-E4F07D1C2A59}", "{35D0B8EF-2C71-4A5E-96B8-E4F07D1C2A59}"},
    {"{A8D53F2E-7E49-4C16-B0A5-E3C2D84F91B7}", "{A8D53F2D-7E49-4C16-B0A5-E3C2D84F91B7}"},
    {"{F07A6B4E-1C9E-4B53-8D21-A75E3C06B9F8}", "{F07A6B4D-1C9E-4B53-8D21-A75E3C06B9F8}"},
    {"{8B3F6D2A-74C1-4E95-A0B8-C2E7519F3D6E}", "{8F21C73E-6B5D-4E93-A7C4-D15B29E07F63}"},
    {"{4D7E6A0E-C829-4B3F-9A74-E6153C8B0D92}", "{4D7E6A0D-C829-4B3F-9A74-E6153C8B0D92}"},
    {"{1E6D4A83-B59C-4F07-93D1-E8A26C05B74F}", "{1E6D4A82-B59C-4F07-93D1-E8A26C05B74F}"},
};

}  // namespace

HRESULT CriaServidorPorTipo(int tipo, void** ppv) {
  if (tipo < 0 || tipo >= static_cast<int>(std::size(kServidores))) return S_OK;
  GUID clsid{};
  GUID iid{};
  vq::platform::ParseGuid(kServidores[tipo].clsid, &clsid);
  vq::platform::ParseGuid(kServidores[tipo].iid, &iid);
  return InstanciaServidor(clsid, nullptr, kContextoServidores, iid, ppv,
                           kInstanciaDiagnostico | kInstanciaRepete);
}
