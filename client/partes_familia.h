// The family's libraries behind the client's interfaces: the company library
// (picker and company data), the connection library's user connection and the
// message library's error reporter. The program hands them to CServicosCom.
#pragma once

#include "client/servicos_com.h"

// The family's parts for CServicosCom; the objects live for the process.
PARTES_FAMILIA PartesFamilia();
