// REG_FILTRO: the saved options of the last reports in ORFILTRO.DAT (804-byte
// records): record 1 the accounting report's filter, record 2 the managerial
// report's. Each kind has its own map between the record and its interface
// record; fields outside a map are neither stored nor read back, and record
// bytes outside it keep what the buffer held.
#pragma once

#include "platform/win_types.h"
#include "server/veksrv_records.h"

constexpr int kTamanhoRegFiltro = 804;

// REQUIRES: `registro` holds kTamanhoRegFiltro bytes.
void GravaFiltroContabil(const _OR_FILTRO_CONTABILPS& filtro, BYTE* registro);
void LeFiltroContabil(const BYTE* registro, _OR_FILTRO_CONTABILPS& filtro);
// Also zeroes the record bytes 714 to 795.
void GravaFiltroGerencial(const _OR_FILTRO_GERENCIALPS& filtro, BYTE* registro);
void LeFiltroGerencial(const BYTE* registro, _OR_FILTRO_GERENCIALPS& filtro);
