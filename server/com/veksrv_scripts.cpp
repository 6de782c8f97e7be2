/*
 * Composes VEKSRV's registration scripts as text when asked for one by number. ScriptRegistro
 * either builds the application id's script or finds the matching row of kClassesVeksrv and has a
 * shared template filled in from it. The ids and names come from the server's id tables, and
 * nothing is kept between calls or written to the registry here.
 */
#include "server/com/veksrv_scripts.h"

#include "server/com/veksrv_ids.h"

namespace vq::server {

namespace {

std::string Texto(std::string_view v) { return std::string(v); }

// NoRemove keeps the shared AppID key when the script is undone; the two keys inside it go.
std::string ScriptAppId() {
  const std::string appid = Texto(kTextoAppIdVeksrv);
  return "HKCR\n"
         "{\n"
         "\tNoRemove AppID\n"
         "\t{\n"
         "\t\t'" + appid + "' = s 'VEKSRV'\n"
         "\t\t'VEKSRV.EXE'\n"
         "\t\t{\n"
         "\t\t\tval AppID = s '" + appid + "'\n"
         "\t\t}\n"
         "\t}\n"
         "}\n";
}

// The three classes register the same shape of keys: two program ids and the
// class key, which registration replaces whole.
std::string ScriptClasse(const ClasseVeksrv& c) {
  const std::string clsid = Texto(c.texto_clsid);
  const std::string descricao = Texto(c.nome) + " Class";
  // Despite its name, progid_versao is the one without a version: VQOR_Relatorio gives
  // VEKSRV.VQOR_Relatorio here and VEKSRV.VQOR_Relatorio.1 in progid.
  const std::string progid_versao = "VEKSRV." + Texto(c.nome);
  const std::string progid = progid_versao + ".1";
  return "HKCR\n"
         "{\n"
         "\t" + progid + " = s '" + descricao + "'\n"
         "\t{\n"
         "\t\tCLSID = s '" + clsid + "'\n"
         "\t}\n"
         "\t" + progid_versao + " = s '" + descricao + "'\n"
         "\t{\n"
         "\t\tCLSID = s '" + clsid + "'\n"
         "\t\tCurVer = s '" + progid + "'\n"
         "\t}\n"
         "\tNoRemove CLSID\n"
         "\t{\n"
         "\t\tForceRemove '" + clsid + "' = s '" + descricao + "'\n"
         "\t\t{\n"
         "\t\t\tProgID = s '" + progid + "'\n"
         "\t\t\tVersionIndependentProgID = s '" + progid_versao + "'\n"
         "\t\t\tLocalServer32 = s '%MODULE%'\n"
         "\t\t\tval AppID = s '" + Texto(kTextoAppIdVeksrv) + "'\n"
         "\t\t\t'TypeLib' = s '" + Texto(kTextoLibIdVeksrv) + "'\n"
         "\t\t}\n"
         "\t}\n"
         "}\n";
}

}  // namespace

std::string ScriptRegistro(int id) {
  if (id == kScriptAppId) return ScriptAppId();
  for (const ClasseVeksrv& c : kClassesVeksrv)
    if (c.script == id) return ScriptClasse(c);
  return {};
}

}  // namespace vq::server
