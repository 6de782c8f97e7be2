// The alphabetical order of the accounting report: the accounts of a filter
// account, given in the chart's order, reordered so that titles keep their
// classification order and the accounts directly under a title follow its
// sub-titles (and what lies under them), by name without regard to case or to
// the accents of Portuguese.
//
// An account sorts under its own enclosing title: the nearest title before it
// whose classification its own continues (title "1.01" encloses "1.01.05"
// even after the accounts of "1.01.01"). Kind 'G' starts a group whose
// name its kind-'S' accounts sort right behind.
//
// REQUIRES: `leitor` gives the chart record of any account of the list (a
// zeroed record for one it cannot read).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "family/family_records.h"
#include "reports/registros_relatorio.h"

// A name key: a-z in capitals, the accented letters of the table as plain
// capitals (Á Â Ã á â ã -> A, Ç ç -> C, É Ê é ê -> E, Í í -> I, Ó Ô Õ ó ô õ
// -> O, Ú ú -> U); every other byte (À, Ü, Ñ among them) unchanged.
std::string DobraNome(const std::string& nome);

void OrdenaContasAlfabeticamente(std::vector<_REGCON_INDEXPS>* contas,
                                 const std::function<_RegContaPS(ULONG)>& leitor);
