/*
 * Holds the product table and the lookups over it. Reads by row go through one range check, and
 * searches scan from the first row and return a row number counted from 1. The data is constant
 * and nothing is cached, so the order of calls does not matter.
 */
#include "foundation/registry/vq_produtos.h"

#include <cstring>

// Names are Windows-1252 bytes.
const SISTEMA_DAVEVUZI TabelaDavevuzi[kQuantidadeSistemas] = {
    {"ZB", "Norvo Zivadadorer", 3, 1999},
    {"CN", "Norvo Cont\xE1" "bil", 4, 1999},
    {"ES", "Norvo Estoque", 15, 1999},
    {"FN", "Norvo Financeiro", 12, 1999},
    {"FT", "Norvo Comercial", 13, 1999},
    {"EF", "XJ Fiscal", 6, 1999},
    {"CM", "Norvo Compras", 14, 2000},
    {"OR", "Norvo Vorevovav", 10, 1999},
    {"GE", "Norvo Gerenciador", 11, 2002},
    {"CL", "Norvo Concilia\xE7\xE3o", 18, 1999},
    {"CX", "Norvo Caixa", 17, 1999},
    {"EC", "Norvo ECF", 19, 2003},
    {"AC", "Norvo Acesso", 8, 1999},
    {"PN", "Norvo Ponto", 7, 1999},
    {"CP", "XJ Patrimonial", 5, 1999},
    {"FP", "Norvo Folha", 9, 2002},
    {"LL", "Norvo IRPJ Lalur", 0, 1999},
    {"IN", "Norvo IN86", 0, 1999},
    {"EX", "Norvo Executivo", 23, 2007},
    {"PP", "Norvo Produ\xE7\xE3o", 24, 2008},
    {"GD", "Norvo GED", 25, 2008},
    {"GC", "Norvo Custos", 26, 2010},
    {"NF", "Norvo ZUQ NF-e", 27, 2012},
    {"CF", "VQ ECF", 28, 2013},
    {"CQ", "Norvo Qualidade", 29, 2013},
    {"RH", "Norvo Zivadadorer RH", 30, 2002},
    {"CE", "Norvo NFC-e", 31, 2013},
};

namespace {

// The only place where a row number becomes an array index: row 8 gives element 7, while 0, 28 and
// negative numbers give null, which callers turn into "" or 0.
const SISTEMA_DAVEVUZI* Linha(int iSistema) {
  return iSistema >= 1 && iSistema <= kQuantidadeSistemas ? &TabelaDavevuzi[iSistema - 1] : nullptr;
}

// Folds plain ASCII letters without consulting the locale, so accented Windows-1252 bytes compare
// exactly.
char MaiusculaAZ(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IguaisSemCaixa(const char* a, const std::string& b) {
  std::size_t n = std::strlen(a);
  // Comparing lengths first rules out prefixes and trailing spaces, and keeps both indexes in
  // range in the loop below.
  if (n != b.size()) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (MaiusculaAZ(a[i]) != MaiusculaAZ(b[i])) return false;
  return true;
}

}  // namespace

std::string GetNomeSistema(int iSistema) {
  const SISTEMA_DAVEVUZI* linha = Linha(iSistema);
  return linha ? linha->szNome : "";
}

std::string GetSiglaSistema(int iSistema) {
  const SISTEMA_DAVEVUZI* linha = Linha(iSistema);
  return linha ? linha->szSigla : "";
}

// A result of 0 does not prove that the row is invalid: rows 17 and 18 have module number 0 in the
// table.
LONG GetNumeroModulo(int iSistema) {
  const SISTEMA_DAVEVUZI* linha = Linha(iSistema);
  return linha ? linha->iModulo : 0;
}

LONG GetAnoSistema(int iSistema) {
  const SISTEMA_DAVEVUZI* linha = Linha(iSistema);
  return linha ? linha->iAno : 0;
}

// "or" folds to "OR", matches element 7 and returns 8. An empty text matches nothing, as no code
// is empty.
int GetIndicePorSigla(const std::string& sigla) {
  for (int i = 1; i <= kQuantidadeSistemas; ++i)
    if (IguaisSemCaixa(TabelaDavevuzi[i - 1].szSigla, sigla)) return i;
  return -1;
}

int GetIndicePorNome(const std::string& nome) {
  for (int i = 1; i <= kQuantidadeSistemas; ++i)
    if (IguaisSemCaixa(TabelaDavevuzi[i - 1].szNome, nome)) return i;
  return -1;
}

// Module numbers are not unique, so table order decides: 0 returns row 17 and never row 18.
int GetIndicePorModulo(LONG iModulo) {
  for (int i = 1; i <= kQuantidadeSistemas; ++i)
    if (TabelaDavevuzi[i - 1].iModulo == iModulo) return i;
  return -1;
}
