// The report designer stand-in's window: a modal dialog "Modelador de Relatórios"
// with the request's title, the list of the family's model files (name
// "ListaModelos") and the actions (radio box "Acoes"), OK and Cancelar.
// REQUIRES: the toolkit runs (the calling program's application object).
#pragma once

#include "family/report_designer/escolha_modelo.h"

namespace vq::designer {

inline constexpr const char* kNomeJanelaModelador = "ModeladorRelatorios";

Resposta EscolheNaJanela(const CONFIG_MODELADOR& config);

}  // namespace vq::designer
