// Names of the accounting module's monthly files in its data folder: "CNLC"
// holds a month's entries (REG_LANCAMENTO_CONTABIL), "CNLG" their managerial
// apportionments (REG_LANCAMENTO_GERENCIAL); then the month as MMYY and
// ".DAT". The entries of March 2014 are in "CNLC0314.DAT".
// REQUIRES: a month number that is not 0.
#pragma once

#include <string>

#include "platform/win_types.h"

inline constexpr char kPrefixoLancamentos[] = "CNLC";
inline constexpr char kPrefixoRateios[] = "CNLG";

// The file name alone, without a folder.
std::string NomeArquivoMensal(const char* prefixo, WORD mesAno);

// Whether every month of the run from `primeiro` on has a file of its own: a
// two-digit year tells apart only the months of 1950 to 2049 (January 1925
// and January 2025 would both read CNLC0125.DAT). A run of no months has none
// to tell apart.
bool MesesComArquivoProprio(WORD primeiro, LONG quantidade);
