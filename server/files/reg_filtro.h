// REG_FILTRO: the saved options of the last reports in ORFILTRO.DAT (804-byte
// records): record 1 the accounting report's filter, record 2 the managerial
// report's. Each kind has its own map between the record and its interface
// record; fields outside a map are neither stored nor read back, and record
// bytes outside it keep what the buffer held.
#pragma once

#include "platform/win_types.h"
#include "server/veksrv_records.h"

constexpr int kTamanhoRegFiltro = 804;

// Records 1 and 2 of the file; record 3 completes record 2 (below).
constexpr LONG kRegistroFiltroContabil = 1;
constexpr LONG kRegistroFiltroGerencial = 2;
constexpr LONG kRegistroComplementoGerencial = 3;

// REQUIRES: `registro` holds kTamanhoRegFiltro bytes.
void GravaFiltroContabil(const _OR_FILTRO_CONTABILPS& filtro, BYTE* registro);
void LeFiltroContabil(const BYTE* registro, _OR_FILTRO_CONTABILPS& filtro);
// Also zeroes the record bytes 714 to 795.
void GravaFiltroGerencial(const _OR_FILTRO_GERENCIALPS& filtro, BYTE* registro);
void LeFiltroGerencial(const BYTE* registro, _OR_FILTRO_GERENCIALPS& filtro);
// Record 3: every byte of the managerial filter that record 2 does not keep, in
// the filter's order (the rest of the record zero), so that a stored filter
// reads back whole. Reading it writes only those bytes.
void GravaComplementoGerencial(const _OR_FILTRO_GERENCIALPS& filtro, BYTE* registro);
void LeComplementoGerencial(const BYTE* registro, _OR_FILTRO_GERENCIALPS& filtro);
