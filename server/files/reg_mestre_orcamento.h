// REG_MESTRE_ORCAMENTO: the budget master record, record 0 of "Ormestre.dat"
// (202 bytes, little-endian), and its mapping to the interface record
// _OR_REG_MESTREPS. The mapping moves iQuantidadeMAV's neighbours: the file
// keeps four unmapped bytes at 8..11 and 183 at 19..201, which the mapping
// never touches, and the interface record's pad byte is never read or written.
#pragma once

#include <cstddef>

#include "platform/win_types.h"
#include "server/veksrv_records.h"

#pragma pack(push, 1)
struct REG_MESTRE_ORCAMENTO {
  USHORT iVersaoSistema;  // format version of the company's budget files
  USHORT iSessaoUso;
  USHORT iCodigoCliente;
  USHORT iCodigoClienteEscritorio;
  BYTE cNaoMapeado1[4];
  USHORT iQtdeTerminais;
  BYTE cProcessamentoDistribuido;
  BYTE cTipoSistema;
  BYTE cCopiaEscritorio;
  BYTE cFormatoData;  // 4 = four-digit years in reports, 2 = two-digit
  BYTE cManterTelaRelatorioAtiva;  // 'S' = keep the report dialog open
  BYTE cNaoMapeado2[183];
};
#pragma pack(pop)

static_assert(sizeof(REG_MESTRE_ORCAMENTO) == 202);
static_assert(offsetof(REG_MESTRE_ORCAMENTO, cNaoMapeado1) == 8);
static_assert(offsetof(REG_MESTRE_ORCAMENTO, iQtdeTerminais) == 12);
static_assert(offsetof(REG_MESTRE_ORCAMENTO, cProcessamentoDistribuido) == 14);
static_assert(offsetof(REG_MESTRE_ORCAMENTO, cFormatoData) == 17);
static_assert(offsetof(REG_MESTRE_ORCAMENTO, cManterTelaRelatorioAtiva) == 18);
static_assert(offsetof(REG_MESTRE_ORCAMENTO, cNaoMapeado2) == 19);

// Copies the ten mapped fields; the other bytes keep what they held.
void MestreParaArquivo(const _OR_REG_MESTREPS& mestre, REG_MESTRE_ORCAMENTO& arquivo);
void MestreDoArquivo(const REG_MESTRE_ORCAMENTO& arquivo, _OR_REG_MESTREPS& mestre);
