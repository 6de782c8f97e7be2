// PARAMETROS_RELATORIO: the report request a report command fills for each run and
// hands to COrSRel::Executa. bsArquivoTexto and bsArquivoSelecionado are allocated
// for the run and freed by Executa; bsNomeEmpresa is the document's legal name (or
// null) and never freed here.
#pragma once

#include "platform/win_types.h"
#include "server/veksrv_records.h"

struct PARAMETROS_RELATORIO {
  BSTR bsArquivoTexto;
  BSTR bsNomeEmpresa;
  BSTR bsArquivoSelecionado;
  USHORT iMesAnoInicial;
  USHORT iMesAnoFinal;
  char cTipo;
  _OR_FILTRO_GERENCIALPS FiltroGerencial;
  _OR_FILTRO_CONTABILPS FiltroContabil;
};

inline constexpr char kTipoContabil = 'C';
inline constexpr char kTipoGerencialAcumulado = 'G';
inline constexpr char kTipoGerencialSoOrcado = 'S';
inline constexpr char kTipoOperacional = 'O';
