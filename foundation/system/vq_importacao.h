// The loaders of the family's import library "VQImportacao.dll": each loads it, calls
// one of its import functions with the caller's arguments and unloads it again.
// A missing library or function is reported in a box captioned "Norvo Zivadadorer".
#pragma once

#include <string>

#include "platform/win_types.h"

// The answers of the municipality import that are reported.
inline constexpr int kImportacaoConcluida = 2;
inline constexpr int kImportacaoErroGravacao = 3;

// "FazImportacaoCFRT"; the function's answer (not reported), or -1 when the library
// or the function is missing.
int ImportaCFRT(BYTE cOpcao, const std::string& texto, SHORT iValor16, LONG iValor32);

// "FazImportacaoMunicipios"; its answer 2 (done) and 3 (read/write error) are
// reported. The answer, or -1 when the library or the function is missing.
int ImportaMunicipios(const std::string& texto, SHORT iValor16, LONG iValor32);
