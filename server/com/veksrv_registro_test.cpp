// VEKSRV's command line across processes: what registration writes, what
// unregistration removes, and which command lines serve instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "server/com/veksrv_processos_teste.h"
#include "server/veksrv.h"
#include "testing/scoped_machine_root.h"

namespace {

using vq::server::teste::CaminhoVeksrv;
using vq::server::teste::DespejaRaizClasses;
using vq::server::teste::ExecutaVeksrv;

// The ids are written out in this file, so an id changed in the server's own tables shows up here
// as a difference.
const char kAppId[] = "{6F4D2C53-8E37-4A91-B5C8-3E17D09A6F24}";
const char kLibId[] = "{6F4D2C52-8E37-4A91-B5C8-3E17D09A6F24}";

struct Classe {
  std::string nome;
  std::string clsid;
};

const Classe kClasses[] = {
    {"VQOR_Manutencao", "{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}"},
    {"VQOR_Relatorio", "{3A91E7D3-5B64-4C08-9F13-D62B84E0C715}"},
    {"VQOR_Reajuste", "{C27B95E8-1D48-4F6A-8E02-7B5F3C19A4D8}"},
};

// These are looked up one by one in the runtime's part of the dump, so their order does not
// matter.
const char* const kInterfaces[] = {"{6F4D2C60-8E37-4A91-B5C8-3E17D09A6F24}", "{3A91E7D2-5B64-4C08-9F13-D62B84E0C715}",
                                   "{C27B95E7-1D48-4F6A-8E02-7B5F3C19A4D8}"};

// The keys and values of the registration table, with the type library's.
std::vector<std::string> RegistroEsperado() {
  const std::string programa = CaminhoVeksrv();
  // Written in the dump's line format: a line without a bar is a key, and "|=" with no name before
  // the equals sign is the key's default value. HELPDIR keeps the final slash, so a program at
  // /x/bin/VEKSRV gives /x/bin/.
  std::vector<std::string> r = {
      "AppID",
      std::string("AppID\\") + kAppId,
      std::string("AppID\\") + kAppId + "|=VEKSRV",
      "AppID\\VEKSRV.EXE",
      std::string("AppID\\VEKSRV.EXE|AppID=") + kAppId,
      "CLSID",
      "TypeLib",
      std::string("TypeLib\\") + kLibId,
      std::string("TypeLib\\") + kLibId + "\\1.0",
      std::string("TypeLib\\") + kLibId + "\\1.0|=VEKSRV 1.0 Type Library",
      std::string("TypeLib\\") + kLibId + "\\1.0\\409",
      std::string("TypeLib\\") + kLibId + "\\1.0\\409\\win32",
      std::string("TypeLib\\") + kLibId + "\\1.0\\409\\win32|=" + programa,
      std::string("TypeLib\\") + kLibId + "\\1.0\\FLAGS",
      std::string("TypeLib\\") + kLibId + "\\1.0\\FLAGS|=0",
      std::string("TypeLib\\") + kLibId + "\\1.0\\HELPDIR",
      std::string("TypeLib\\") + kLibId + "\\1.0\\HELPDIR|=" + programa.substr(0, programa.rfind('/') + 1),
  };
  for (const Classe& c : kClasses) {
    // For VQOR_Relatorio this gives "VQOR_Relatorio Class" and the program id
    // VEKSRV.VQOR_Relatorio, whose CurVer points to VEKSRV.VQOR_Relatorio.1.
    const std::string descricao = c.nome + " Class";
    const std::string progid = "VEKSRV." + c.nome;
    const std::string chave = "CLSID\\" + c.clsid;
    const std::vector<std::string> linhas = {
        progid + ".1",
        progid + ".1|=" + descricao,
        progid + ".1\\CLSID",
        progid + ".1\\CLSID|=" + c.clsid,
        progid,
        progid + "|=" + descricao,
        progid + "\\CLSID",
        progid + "\\CLSID|=" + c.clsid,
        progid + "\\CurVer",
        progid + "\\CurVer|=" + progid + ".1",
        chave,
        chave + "|=" + descricao,
        chave + "|AppID=" + kAppId,
        chave + "\\ProgID",
        chave + "\\ProgID|=" + progid + ".1",
        chave + "\\VersionIndependentProgID",
        chave + "\\VersionIndependentProgID|=" + progid,
        chave + "\\LocalServer32",
        chave + "\\LocalServer32|=" + programa,
        chave + "\\TypeLib",
        chave + "\\TypeLib|=" + kLibId,
    };
    r.insert(r.end(), linhas.begin(), linhas.end());
  }
  // DespejaRaizClasses sorts its lines too, and vectors compare position by position, so both
  // sides need the same order.
  std::sort(r.begin(), r.end());
  return r;
}

// What the runtime writes for the proxy/stub library: Interface\{iid} and the
// class id that names the library. Taken out of `linhas`.
std::vector<std::string> SeparaChavesDoRuntime(std::vector<std::string>* linhas) {
  std::vector<std::string> runtime;
  std::string clsid_ps;
  // The class id has to be known before any line is sorted out: in the sorted dump the CLSID lines
  // come before the Interface lines that name it. If several interfaces name a library, the last
  // one counts.
  for (const std::string& l : *linhas) {
    const std::string marca = "\\ProxyStubClsid32|=";
    if (auto p = l.find(marca); p != std::string::npos) clsid_ps = l.substr(p + marca.size());
  }
  // A line belongs to the runtime when it starts with one of the two prefixes. Without the check
  // for an empty id the second prefix would be just "CLSID\" and would take VEKSRV's own classes
  // as well.
  auto do_runtime = [&](const std::string& l) {
    return l.rfind("Interface", 0) == 0 || (!clsid_ps.empty() && l.rfind("CLSID\\" + clsid_ps, 0) == 0);
  };
  // The copy comes first, because remove_if overwrites the matching lines as it closes the gaps.
  std::copy_if(linhas->begin(), linhas->end(), std::back_inserter(runtime), do_runtime);
  linhas->erase(std::remove_if(linhas->begin(), linhas->end(), do_runtime), linhas->end());
  return runtime;
}

TEST(RegistroVeksrv, RegServerWritesTheClassesTheApplicationIdAndTheTypeLibrary) {
  vq::test::ScopedMachineRoot raiz;
  const auto e = ExecutaVeksrv({"-RegServer"});
  ASSERT_EQ(e.erro, ERROR_SUCCESS);
  EXPECT_EQ(e.codigo, 0u) << e.saida;

  std::vector<std::string> linhas = DespejaRaizClasses();
  const std::vector<std::string> runtime = SeparaChavesDoRuntime(&linhas);
  // Comparing the whole list makes an extra key or value fail as surely as a missing one.
  EXPECT_EQ(linhas, RegistroEsperado());
  // The interfaces' proxy/stubs, registered beside the program.
  for (const char* iid : kInterfaces) {
    EXPECT_NE(std::find(runtime.begin(), runtime.end(), std::string("Interface\\") + iid), runtime.end()) << iid;
  }
}

TEST(RegistroVeksrv, UnregServerRemovesEverythingButTheRoots) {
  vq::test::ScopedMachineRoot raiz;
  ASSERT_EQ(ExecutaVeksrv({"-RegServer"}).codigo, 0u);
  const auto e = ExecutaVeksrv({"-UnregServer"});
  EXPECT_EQ(e.codigo, 0u) << e.saida;
  std::vector<std::string> linhas = DespejaRaizClasses();
  // The registration scripts mark these two keys NoRemove, since other programs' entries live
  // under them too.
  for (const char* raiz_mantida : {"AppID", "CLSID"}) {
    EXPECT_NE(std::find(linhas.begin(), linhas.end(), std::string(raiz_mantida)), linhas.end()) << raiz_mantida;
  }
  // The runtime's lines are not taken out here, so the proxy/stub subkeys must be gone as well. A
  // backslash betrays a remaining subkey; the search for VEKSRV also catches a top-level program
  // id such as VEKSRV.VQOR_Reajuste, which has no backslash.
  for (const std::string& l : linhas) {
    EXPECT_EQ(l.find('\\'), std::string::npos) << "left behind: " << l;
    EXPECT_EQ(l.find("VEKSRV"), std::string::npos) << "left behind: " << l;
  }
}

TEST(RegistroVeksrv, TheSwitchIsFoundInAnyCaseAfterADashOrASlash) {
  for (const char* chave : {"-regserver", "/REGSERVER", "/RegServer"}) {
    // A new root for each spelling, so that keys written by the previous one cannot make this one
    // pass.
    vq::test::ScopedMachineRoot raiz;
    const auto e = ExecutaVeksrv({chave});
    EXPECT_EQ(e.codigo, 0u) << chave << ": " << e.saida;
    std::vector<std::string> linhas = DespejaRaizClasses();
    SeparaChavesDoRuntime(&linhas);
    EXPECT_EQ(linhas, RegistroEsperado()) << chave;
  }
}

TEST(RegistroVeksrv, AFailedRegistrationExitsOneAndPrintsItsResult) {
  vq::test::ScopedMachineRoot raiz;
  // A copy of the program without its proxy/stub library beside it.
  const std::string pasta = raiz.path() + "/sem_proxy";
  std::filesystem::create_directories(pasta);
  std::filesystem::copy_file(CaminhoVeksrv(), pasta + "/VEKSRV");
  std::string saida;
  DWORD codigo = 0;
  // Started directly, because ExecutaVeksrv runs the built program, which is not the copy.
  ASSERT_EQ(vq::platform::RunAndCapture({pasta + "/VEKSRV", "-RegServer"}, 60000, &saida, &codigo), ERROR_SUCCESS);
  EXPECT_EQ(codigo, 1u) << saida;
  // A failing HRESULT has its top bit set, so a code such as 0x80070002 matches this prefix while
  // a success code like 0x00000001 does not.
  EXPECT_NE(saida.find("(HRESULT 0x8"), std::string::npos) << saida;
}

}  // namespace
