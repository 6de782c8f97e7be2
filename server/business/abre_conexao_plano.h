// Opening a chart connection the way the server's readers of realised
// values and budgeted values do: the library reports nothing itself,
// Inicializa with '0' and '0', then the chart's preparation call (slot 27
// with 0, 0), whose result is not looked at.
// REQUIRES: a connection just constructed.
#pragma once

#include <string>

#include "family/conexao_plano.h"

// 0, or the result of Inicializa.
LONG AbreConexaoPlano(CConexaoPlano& conexao, const std::string& empresa, USHORT usuario, LONG sessao);
