// TabelaDavevuzi: the fixed table of the family's products (modules).
//
// Each product has a two-letter code (registry values of the company folders, names
// of message files), a product name (registry keys, captions of error boxes), a module
// number and a year. Products are referred to by their row, 1 to 27; row 1 is the
// family's core product ("ZB"), row 8 the budget module ("OR"). Texts are
// Windows-1252. Every function may be called from any thread.
#pragma once

#include <string>

#include "platform/win_types.h"

struct SISTEMA_DAVEVUZI {
  const char* szSigla;
  const char* szNome;
  LONG iModulo;
  LONG iAno;
};

inline constexpr int kQuantidadeSistemas = 27;
// Rows of the core product, the budget module and the electronic-invoice product.
inline constexpr int kSistemaBase = 1;
inline constexpr int kSistemaOrcamento = 8;
inline constexpr int kSistemaNFe = 23;

// Row i of the table is TabelaDavevuzi[i - 1].
extern const SISTEMA_DAVEVUZI TabelaDavevuzi[kQuantidadeSistemas];

// The product name / code of a row; empty outside 1..27.
std::string GetNomeSistema(int iSistema);
std::string GetSiglaSistema(int iSistema);
// The module number / year of a row; 0 outside 1..27.
LONG GetNumeroModulo(int iSistema);
LONG GetAnoSistema(int iSistema);

// The first row whose code / name equals the text, ignoring the case of A to Z; -1 none.
int GetIndicePorSigla(const std::string& sigla);
int GetIndicePorNome(const std::string& nome);
// The first row with that module number; -1 none.
int GetIndicePorModulo(LONG iModulo);
