// The records that cross VEKSRV's interfaces (declared in veksrv.idl, from which
// the generated header "server/veksrv.h" comes), checked here against the layout
// that clients rely on: 2-byte packing (a field of two or more bytes starts at an
// even offset, sizes round up to even), little-endian, CURRENCY as the platform's
// CY. Text fields are fixed arrays of Windows-1252 bytes.
//
// REQUIRES: callers fill unused bytes with zero before a record leaves the process;
// the records travel as their raw bytes.
#pragma once

#include <cstddef>

#include "server/veksrv.h"

// Records holding an amount count on these 8 bytes: in _REG_ORC, vValor runs from 12 to cExiste at
// 20.
static_assert(sizeof(CY) == 8);

// With natural alignment a four-byte ipContabil would move from 2 to 4 and the key would grow from
// 10 bytes to 12.
static_assert(sizeof(_OR_MANUTENCAOPS_CHAVE) == 10);
static_assert(offsetof(_OR_MANUTENCAOPS_CHAVE, ipContabil) == 2);
static_assert(offsetof(_OR_MANUTENCAOPS_CHAVE, ipGerencial) == 6);

// The 10-byte key comes first, so chaveOrcamento starts at 10. vTotal sits at 20, which is not a
// multiple of 8 and holds only under the 2-byte packing.
static_assert(sizeof(_OR_MANUTENCAOPS) == 90);
static_assert(offsetof(_OR_MANUTENCAOPS, chaveOrcamento) == 10);
static_assert(offsetof(_OR_MANUTENCAOPS, vTotal) == 20);
static_assert(offsetof(_OR_MANUTENCAOPS, ipPercentualctContabil) == 28);
static_assert(offsetof(_OR_MANUTENCAOPS, ipMesAnoValor) == 32);
static_assert(offsetof(_OR_MANUTENCAOPS, iQuantidadeMAV) == 36);
// An odd offset is possible only because the text is made of single bytes; it follows the one-byte
// iQuantidadeMAV, and at most 53 bytes remain up to 90.
static_assert(offsetof(_OR_MANUTENCAOPS, cDescricao) == 37);

// GravaLista and LeLista take arrays of this record, so the size is also the stride: iMesAno of
// the third element lies at 2 * 10 + 8 = 28.
static_assert(sizeof(_OR_DATA_VALORESPS) == 10);
static_assert(offsetof(_OR_DATA_VALORESPS, iMesAno) == 8);

// Only the total is checked here; SetFiliaisAtivas takes the whole record by value.
static_assert(sizeof(_OR_FILIAIS_ATIVAS) == 1998);

// GetValoresOrcados uses this record for both the questions and the answers, each array with a
// stride of 36. From cFiller at 21 there are 15 bytes to the end.
static_assert(sizeof(_REG_ORC) == 36);
static_assert(offsetof(_REG_ORC, iFilial) == 8);
static_assert(offsetof(_REG_ORC, iMesAno) == 10);
static_assert(offsetof(_REG_ORC, vValor) == 12);
static_assert(offsetof(_REG_ORC, cExiste) == 20);
static_assert(offsetof(_REG_ORC, cFiller) == 21);

static_assert(sizeof(_OR_REG_MESTREPS) == 16);
static_assert(offsetof(_OR_REG_MESTREPS, iQtdeTerminais) == 8);
static_assert(offsetof(_OR_REG_MESTREPS, cProcessamentoDistribuido) == 10);
// 13 is odd, so cFormatoData must consist of single bytes; a wider field would have been moved to
// 14.
static_assert(offsetof(_OR_REG_MESTREPS, cFormatoData) == 13);
static_assert(offsetof(_OR_REG_MESTREPS, cManterTelaRelatorioAtiva) == 14);

// Selected fields are checked rather than the full list: a size change before one of them shifts
// its offset and stops the build.
static_assert(sizeof(_OR_FILTRO_CONTABILPS) == 104);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, iMesAnoInicial) == 4);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, MesInicial) == 16);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, Contas) == 18);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, PaginaInicial) == 78);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, GrauSintetico) == 80);
// At an odd offset this cannot be a four-byte flag, whereas the field of the same name in
// _OR_FILTRO_GERENCIALPS has four bytes before the next checked one.
static_assert(offsetof(_OR_FILTRO_CONTABILPS, bAno4Casas) == 89);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, cRelatorioHorizontal) == 93);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, cTipoOrcamento) == 99);
// The last byte of the 104, so the record ends without padding.
static_assert(offsetof(_OR_FILTRO_CONTABILPS, cListarContasVinculadas) == 103);

static_assert(sizeof(_OR_FILTRO_GERENCIALPS) == 1086);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, Endentamento) == 16);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ContaContabil) == 18);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ContaContabilMultiplo) == 22);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ContaGerencial) == 62);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, RazaoInv) == 66);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, SoUltimoNivel) == 70);
// From here to NomeArquivoSaida the gaps give the room for each text: 64 bytes for MascaraCruzada,
// 28 for each of the next two masks, 28 and 14 for each classification and its Comp, 64 for
// RazaoSocial.
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, MascaraCruzada) == 74);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, MascaraContabil) == 138);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, MascaraGerencial) == 166);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ClassificacaoContabil) == 194);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ClaContabilComp) == 222);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ClassificacaoGerencial) == 236);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ClaGerencialComp) == 264);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, RazaoSocial) == 278);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, NomeArquivoSaida) == 342);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, TipoContabil) == 406);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, bListarTotalPeriodo) == 412);
// One byte that brings ContaContabilMultiplo2 to the even offset 414.
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cFiller1) == 413);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ContaContabilMultiplo2) == 414);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, bSoUltimoNivel) == 418);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cMascaraInvertida) == 422);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cOpcaoNivel) == 486);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, tab_opcoes) == 518);
// The largest block of the record: 512 bytes, from 534 to cTipoValor at 1046.
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, tab_niveis) == 534);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cTipoValor) == 1046);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cFiller2) == 1047);
// Six flags follow at steps of four bytes, 1050 to 1070, and end at iFormato, 1074.
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, bNaoListarNaoOrcadas) == 1050);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, bAno4Casas) == 1054);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, bNegritarContasTitulos) == 1058);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, bConsiderarPrevisto) == 1062);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, bConsiderarAbertos) == 1066);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, bSomenteContasComValor) == 1070);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, iFormato) == 1074);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cListarDiferenca) == 1076);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cNaoConsiderarNaoOrcadas) == 1079);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cFiller3) == 1080);

// Ends at 18, not at a multiple of 8: vPercentual takes the 8 bytes from 10.
static_assert(sizeof(_OR_REAJUSTEPS) == 18);
static_assert(offsetof(_OR_REAJUSTEPS, iMesAnoFinal) == 8);
static_assert(offsetof(_OR_REAJUSTEPS, vPercentual) == 10);

static_assert(sizeof(_OR_TRANSFERENCIA_ANUALPS) == 10);
static_assert(offsetof(_OR_TRANSFERENCIA_ANUALPS, iAno) == 6);
static_assert(offsetof(_OR_TRANSFERENCIA_ANUALPS, iOpcao) == 8);
