// The records of the family's outside servers (family_servers.idl), with the
// sizes and the offsets their callers read checked here against what the
// callers expect, and the constants that go with them.
#pragma once

#include <cstddef>

#include "family/family_servers.h"

// Bit of _REGCON_INDEXPS::iConta set for an account that is not a title.
inline constexpr ULONG kContaNaoTitulo = 0x10000000u;
// The account number held in the low 24 bits of a listing entry.
inline constexpr ULONG kMascaraNumeroConta = 0x00FFFFFFu;

// These checks stop the build when a field or the packing changes, since callers read the records
// at fixed offsets. The distance to the next offset limits a text: szClassificacao has at most 32
// bytes, from 14 to 46, with its terminator.
static_assert(sizeof(_RegContaPS) == 208);
static_assert(offsetof(_RegContaPS, iContaPai) == 4);
static_assert(offsetof(_RegContaPS, szClassificacao) == 14);
static_assert(offsetof(_RegContaPS, szCodigoReduzido) == 46);
static_assert(offsetof(_RegContaPS, szNome) == 58);
static_assert(offsetof(_RegContaPS, cTipo) == 110);
static_assert(offsetof(_RegContaPS, szCodigo) == 132);
static_assert(offsetof(_RegContaPS, cLadoCredito) == 172);
static_assert(offsetof(_RegContaPS, cLadoDebito) == 173);
static_assert(offsetof(_RegContaPS, cNatureza) == 175);
static_assert(offsetof(_RegContaPS, cSuprimeZero) == 177);
// A 4-byte account number and 14 more bytes. Natural alignment would round the size up to 20, so
// the tight packing must stay: callers step through the array by 18.
static_assert(sizeof(_REGCON_INDEXPS) == 18);
static_assert(offsetof(_REGCON_INDEXPS, ClassificacaoCompactada) == 4);
static_assert(sizeof(_PARAMETROS_PLANOPS) == 1364);
// The character '0' is 48, so the field starts at 280. Adding a digit character to 232 lands on
// that digit's place: '3' gives 283, three bytes past the start.
static_assert(offsetof(_PARAMETROS_PLANOPS, cNatureza) == 232 + '0');
static_assert(offsetof(_PARAMETROS_PLANOPS, szMascaraGerencial) == 292);
// Same addressing by digit character, from 708: the field starts at 756.
static_assert(offsetof(_PARAMETROS_PLANOPS, cSaldo) == 708 + '0');
static_assert(sizeof(_SESSAO_PLANOPS) == 32);
static_assert(offsetof(_SESSAO_PLANOPS, iUsuario) == 24);
// A 4-byte value at 26, right after the user word and not on a 4-byte boundary, so it depends on
// the packing as well.
static_assert(offsetof(_SESSAO_PLANOPS, lNumeroSecao) == 26);
static_assert(offsetof(_SESSAO_PLANOPS, cPlano) == 30);

static_assert(sizeof(_REG_FILIALPS) == 420);
static_assert(offsetof(_REG_FILIALPS, iCodigo) == 4);
static_assert(offsetof(_REG_FILIALPS, szNome) == 372);
// The period is in the words at 0 and 2, and the default period in those at 4 and 6.
static_assert(sizeof(_PARAMETROS_FILIALPS) == 10);
static_assert(offsetof(_PARAMETROS_FILIALPS, iDiaFinal) == 2);
static_assert(offsetof(_PARAMETROS_FILIALPS, iDiaInicialPadrao) == 4);
static_assert(offsetof(_PARAMETROS_FILIALPS, iDiaFinalPadrao) == 6);
// Two 4-byte accounts and three words. Rounding to 16 would shift each record of a list after the
// first.
static_assert(sizeof(_RELACIONAMENTOPS) == 14);
static_assert(offsetof(_RELACIONAMENTOPS, iContaGerencial) == 4);
static_assert(offsetof(_RELACIONAMENTOPS, iDiaInicio) == 10);
static_assert(sizeof(_IDENTIFICACAO_PERMISSAOPS) == 38);
static_assert(offsetof(_IDENTIFICACAO_PERMISSAOPS, iUsuario) == 32);
static_assert(offsetof(_IDENTIFICACAO_PERMISSAOPS, lNumeroSecao) == 34);
// A word followed by 1000 bytes, one for each branch number from 0 to 999, so number n is at 2 + n
// and the last at 1001.
static_assert(sizeof(_PERMISSAO_FILIAISPS) == 1002);
static_assert(offsetof(_PERMISSAO_FILIAISPS, cFilial) == 2);

static_assert(sizeof(_PARAMETROS_CONTABEISPS) == 92);
static_assert(offsetof(_PARAMETROS_CONTABEISPS, iDiaInicial) == 10);
static_assert(offsetof(_PARAMETROS_CONTABEISPS, iDiaFinal) == 12);
static_assert(sizeof(_SALDO_REALIZADOPS) == 50);
static_assert(offsetof(_SALDO_REALIZADOPS, iPeriodo1) == 4);
static_assert(offsetof(_SALDO_REALIZADOPS, iPeriodo2) == 6);
static_assert(offsetof(_SALDO_REALIZADOPS, iDia) == 8);
// An amount at 34 is not on an 8-byte boundary, so code reading by offset should copy it out and
// not cast the address.
static_assert(offsetof(_SALDO_REALIZADOPS, vSaldo) == 34);
static_assert(sizeof(_SALDO_MENSALPS) == 212);
static_assert(offsetof(_SALDO_MENSALPS, iDiaPeriodo) == 4);
static_assert(offsetof(_SALDO_MENSALPS, iDiaInicial) == 6);
static_assert(offsetof(_SALDO_MENSALPS, iDiaFinal) == 8);
static_assert(offsetof(_SALDO_MENSALPS, iMesAnoInicial) == 10);
// From 20 to 116 and from 116 to the end at 212 there are 96 bytes each, room for twelve 8-byte
// amounts per side.
static_assert(offsetof(_SALDO_MENSALPS, vDebito) == 20);
static_assert(offsetof(_SALDO_MENSALPS, vCredito) == 116);
static_assert(sizeof(_SALDO_INICIALPS) == 40);
static_assert(offsetof(_SALDO_INICIALPS, vCredito) == 8);
static_assert(offsetof(_SALDO_INICIALPS, iConta) == 32);
static_assert(offsetof(_SALDO_INICIALPS, iFilial) == 36);

// The session records are not interchangeable: the user is at 30 here, at 24 in _SESSAO_PLANOPS
// and at 32 in _IDENTIFICACAO_PERMISSAOPS.
static_assert(sizeof(_SESSAO_PLANO_ALTPS) == 40);
static_assert(offsetof(_SESSAO_PLANO_ALTPS, iUsuario) == 30);
static_assert(offsetof(_SESSAO_PLANO_ALTPS, lNumeroSecao) == 32);
static_assert(sizeof(_PLANO_ALTPS) == 64);
static_assert(offsetof(_PLANO_ALTPS, iPlano) == 50);
static_assert(sizeof(_ITEM_PLANO_ALTPS) == 20);
static_assert(offsetof(_ITEM_PLANO_ALTPS, iIndicador) == 4);
// Two bytes later than in _REGCON_INDEXPS because iIndicador comes between. In both records 14
// bytes follow from this offset to the end.
static_assert(offsetof(_ITEM_PLANO_ALTPS, ClassificacaoCompactada) == 6);
static_assert(sizeof(tagREG_PLANO_ALT_PS) == 152);
static_assert(offsetof(tagREG_PLANO_ALT_PS, iContaReferencia) == 4);
static_assert(offsetof(tagREG_PLANO_ALT_PS, iContaPlano) == 8);
static_assert(offsetof(tagREG_PLANO_ALT_PS, iContaPai) == 12);
static_assert(offsetof(tagREG_PLANO_ALT_PS, iIndicador) == 14);
// The name has 52 bytes up to szClassificacao, the same room as szNome has before cTipo in
// _RegContaPS.
static_assert(offsetof(tagREG_PLANO_ALT_PS, szNome) == 16);
static_assert(offsetof(tagREG_PLANO_ALT_PS, szClassificacao) == 68);
static_assert(offsetof(tagREG_PLANO_ALT_PS, szCodigo) == 112);
static_assert(offsetof(tagREG_PLANO_ALT_PS, cTipo) == 144);
static_assert(offsetof(tagREG_PLANO_ALT_PS, cTipoConta) == 146);

static_assert(sizeof(_FILTRO_TITULOPS) == 416);
// The days of this filter are 2 bytes apart, as words, while _FILTRO_TESOURARIAPS keeps them 4
// bytes apart.
static_assert(offsetof(_FILTRO_TITULOPS, iDiaInicial) == 50);
static_assert(offsetof(_FILTRO_TITULOPS, iDiaFinal) == 52);
static_assert(offsetof(_FILTRO_TITULOPS, cSelecao) == 246);
static_assert(offsetof(_FILTRO_TITULOPS, cSoTotais) == 249);
static_assert(offsetof(_FILTRO_TITULOPS, cAtivo) == 308);
static_assert(sizeof(_REG_TITULOPS) == 676);
static_assert(offsetof(_REG_TITULOPS, vValor) == 12);
static_assert(offsetof(_REG_TITULOPS, vBaixado) == 220);
static_assert(offsetof(_REG_TITULOPS, iFilial) == 332);
static_assert(offsetof(_REG_TITULOPS, iDiaEmissao) == 336);
static_assert(offsetof(_REG_TITULOPS, iDiaVencimento) == 338);
static_assert(offsetof(_REG_TITULOPS, iDiaCompetencia) == 350);
static_assert(offsetof(_REG_TITULOPS, iQtdeContas) == 362);
static_assert(offsetof(_REG_TITULOPS, iQtdeBaixas) == 382);
static_assert(offsetof(_REG_TITULOPS, cTipo) == 497);
static_assert(offsetof(_REG_TITULOPS, cFinanceiro) == 500);
static_assert(sizeof(_REG_BAIXAPS) == 352);
static_assert(offsetof(_REG_BAIXAPS, iBaixa) == 6);
static_assert(offsetof(_REG_BAIXAPS, iDiaBaixa) == 36);
static_assert(offsetof(_REG_BAIXAPS, vValor) == 38);
// Four 8-byte amounts follow each other from here: 166, 174, 182 and 190.
static_assert(offsetof(_REG_BAIXAPS, vJuros) == 166);
static_assert(offsetof(_REG_BAIXAPS, vMulta) == 174);
static_assert(offsetof(_REG_BAIXAPS, vCorrecao) == 182);
static_assert(offsetof(_REG_BAIXAPS, vDespesas) == 190);
static_assert(sizeof(_FILTRO_TESOURARIAPS) == 144);
static_assert(offsetof(_FILTRO_TESOURARIAPS, lDiaInicial) == 66);
static_assert(offsetof(_FILTRO_TESOURARIAPS, lDiaFinal) == 70);
static_assert(sizeof(_REG_TESOURARIAPS) == 186);
static_assert(offsetof(_REG_TESOURARIAPS, iLancamento) == 34);
static_assert(offsetof(_REG_TESOURARIAPS, iContaOrigem) == 86);
static_assert(offsetof(_REG_TESOURARIAPS, iContaDestino) == 90);
static_assert(offsetof(_REG_TESOURARIAPS, iDia) == 94);
static_assert(offsetof(_REG_TESOURARIAPS, iFilial) == 106);
static_assert(offsetof(_REG_TESOURARIAPS, iQtdeContas) == 130);
static_assert(offsetof(_REG_TESOURARIAPS, cSituacao) == 136);
static_assert(offsetof(_REG_TESOURARIAPS, cFinanceiro) == 144);
// BuscaPonteiros fills an array of these and BuscaRegistros takes it back, so both sides must step
// by the same 6 bytes.
static_assert(sizeof(_POSICAO_REGISTROPS) == 6);

static_assert(sizeof(_REG_SESSAOPS) == 22);
// An odd size is possible only with an alignment of 1, so this record and _NOME_PLANOPS may start
// at any address.
static_assert(sizeof(_CHAVE_DIREITOPS) == 5);
static_assert(sizeof(_NOME_PLANOPS) == 299);
// The pointer follows the 2-byte count without padding. Its offset is the same for 32-bit and
// 64-bit pointers, but the size of the record is not.
static_assert(offsetof(_LISTA_ITENS_PLANO_ALTPS, pItens) == 2);
static_assert(offsetof(_LISTA_PLANOS_ALTPS, pPlanos) == 2);
