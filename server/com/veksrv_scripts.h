// The registry scripts of VEKSRV (what the resources REGISTRY 100, 101, 102 and 109
// hold on the original platform), in the registrar's script language. "%MODULE%"
// is left for the registrar to replace with the path of the running program.
#pragma once

#include <string>

namespace vq::server {

// The script with the given resource number: 100 the application id, 101/102/109
// the classes VQOR_Manutencao, VQOR_Relatorio and VQOR_Reajuste. Empty for any
// other number.
std::string ScriptRegistro(int id);

}  // namespace vq::server
