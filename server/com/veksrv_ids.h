// Identity of VEKSRV as COM knows it: its application id, type library and the
// class and interface ids of its three classes, in the order of the object map.
// The registry scripts are written from the braced texts here; the ids the code
// uses come from the interface definition, and both are checked to agree at
// compile time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/win_types.h"
#include "server/veksrv.h"

namespace vq::server {

// Parses "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" at compile time; a malformed text
// does not compile.
consteval GUID GuidDeTexto(std::string_view t) {
  auto hex = [&](std::size_t pos, int n) -> std::uint32_t {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      char c = t[pos + static_cast<std::size_t>(i)];
      std::uint32_t d = c >= '0' && c <= '9'   ? static_cast<std::uint32_t>(c - '0')
                        : c >= 'A' && c <= 'F' ? static_cast<std::uint32_t>(c - 'A' + 10)
                        : c >= 'a' && c <= 'f' ? static_cast<std::uint32_t>(c - 'a' + 10)
                                               : throw "GUID text with a character that is not hexadecimal";
      v = v * 16 + d;
    }
    return v;
  };
  if (t.size() != 38 || t[0] != '{' || t[9] != '-' || t[14] != '-' || t[19] != '-' || t[24] != '-' ||
      t[37] != '}')
    throw "malformed GUID text";
  GUID g{};
  g.Data1 = hex(1, 8);
  g.Data2 = static_cast<std::uint16_t>(hex(10, 4));
  g.Data3 = static_cast<std::uint16_t>(hex(15, 4));
  g.Data4[0] = static_cast<std::uint8_t>(hex(20, 2));
  g.Data4[1] = static_cast<std::uint8_t>(hex(22, 2));
  for (int i = 0; i < 6; ++i) g.Data4[2 + i] = static_cast<std::uint8_t>(hex(25 + 2 * static_cast<std::size_t>(i), 2));
  return g;
}

inline constexpr std::string_view kTextoAppIdVeksrv = "{6F4D2C53-8E37-4A91-B5C8-3E17D09A6F24}";
inline constexpr std::string_view kTextoLibIdVeksrv = "{6F4D2C52-8E37-4A91-B5C8-3E17D09A6F24}";
inline constexpr GUID APPID_VEKSRV = GuidDeTexto(kTextoAppIdVeksrv);
inline constexpr GUID LIBID_VEKSRVLib = GuidDeTexto(kTextoLibIdVeksrv);

// The type library's identity.
inline constexpr std::string_view kNomeBibliotecaTipos = "VEKSRVLib";
inline constexpr std::string_view kAjudaBibliotecaTipos = "VEKSRV 1.0 Type Library";
inline constexpr WORD kVersaoMaiorBibliotecaTipos = 1;
inline constexpr WORD kVersaoMenorBibliotecaTipos = 0;
inline constexpr DWORD kLocaleBibliotecaTipos = 0x0409;

// One creatable class with its one (default) interface.
struct ClasseVeksrv {
  std::string_view nome;            // "VQOR_Manutencao"
  std::string_view texto_clsid;     // braced text
  std::string_view texto_iid;       // its interface's, braced
  int script;                       // registry script that registers the class
};

inline constexpr std::array<ClasseVeksrv, 3> kClassesVeksrv = {{
    {"VQOR_Manutencao", "{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}", "{6F4D2C60-8E37-4A91-B5C8-3E17D09A6F24}", 101},
    {"VQOR_Relatorio", "{3A91E7D3-5B64-4C08-9F13-D62B84E0C715}", "{3A91E7D2-5B64-4C08-9F13-D62B84E0C715}", 102},
    {"VQOR_Reajuste", "{C27B95E8-1D48-4F6A-8E02-7B5F3C19A4D8}", "{C27B95E7-1D48-4F6A-8E02-7B5F3C19A4D8}", 109},
}};

constexpr bool MesmoGuid(const GUID& a, const GUID& b) {
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3;
}

// The interface definition declares the same ids.
static_assert(MesmoGuid(GuidDeTexto(kClassesVeksrv[0].texto_clsid), CLSID_VQOR_Manutencao));
static_assert(MesmoGuid(GuidDeTexto(kClassesVeksrv[1].texto_clsid), CLSID_VQOR_Relatorio));
static_assert(MesmoGuid(GuidDeTexto(kClassesVeksrv[2].texto_clsid), CLSID_VQOR_Reajuste));
static_assert(MesmoGuid(GuidDeTexto(kClassesVeksrv[0].texto_iid), IID_IVQOR_Manutencao));
static_assert(MesmoGuid(GuidDeTexto(kClassesVeksrv[1].texto_iid), IID_IVQOR_Relatorio));
static_assert(MesmoGuid(GuidDeTexto(kClassesVeksrv[2].texto_iid), IID_IVQOR_Reajuste));

// Script of the application id.
inline constexpr int kScriptAppId = 100;

}  // namespace vq::server
