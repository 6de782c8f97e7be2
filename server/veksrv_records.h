// The records that cross VEKSRV's interfaces, laid out byte for byte as its clients
// lay them out: 2-byte packing (a field of two or more bytes starts at an even
// offset, sizes round up to even), little-endian, CURRENCY as the platform's CY.
// Text fields are fixed arrays of Windows-1252 bytes. Every size and the offsets
// clients rely on are checked below at compile time.
//
// REQUIRES: callers fill unused bytes with zero before a record leaves the process;
// the records travel as their raw bytes.
#pragma once

#include <cstddef>

#include "platform/currency.h"
#include "platform/win_types.h"

#pragma pack(push, 2)

// Key of a budget line.
struct _OR_MANUTENCAOPS_CHAVE {
  USHORT ipFilial;
  ULONG ipContabil;
  ULONG ipGerencial;
};

// A budget line.
struct _OR_MANUTENCAOPS {
  _OR_MANUTENCAOPS_CHAVE chave;
  _OR_MANUTENCAOPS_CHAVE chaveOrcamento;
  CY vTotal;
  ULONG ipPercentualctContabil;
  ULONG ipMesAnoValor;
  BYTE iQuantidadeMAV;
  BYTE cDescricao[52];
};

// One monthly value of a budget line.
struct _OR_DATA_VALORESPS {
  CY vValor;
  USHORT iMesAno;
};

// The active branches: one word per branch number.
struct _OR_FILIAIS_ATIVAS {
  USHORT iFilial[999];
};

// One element of a budgeted-value request and of its answer.
struct _REG_ORC {
  ULONG iContaContabil;
  ULONG iContaGerencial;
  USHORT iFilial;
  USHORT iMesAno;
  CY vValor;
  BYTE cExiste;
  BYTE cFiller[15];
};

// The budget master record.
struct _OR_REG_MESTREPS {
  USHORT iVersaoSistema;
  USHORT iSessaoUso;
  USHORT iCodigoCliente;
  USHORT iCodigoClienteEscritorio;
  USHORT iQtdeTerminais;
  BYTE cProcessamentoDistribuido;
  BYTE cTipoSistema;
  BYTE cCopiaEscritorio;
  BYTE cFormatoData;
  BYTE cManterTelaRelatorioAtiva;
};

// Options of the accounting/financial report.
struct _OR_FILTRO_CONTABILPS {
  ULONG iContaContabil;
  USHORT iMesAnoInicial;
  USHORT iMesAnoFinal;
  USHORT iMesAnoPeriodoContabilFinal;
  USHORT iMesAnoPeriodoContabilInicial;
  USHORT iMesAnoPeridoOrcadoInicial;
  USHORT iMesAnoPeridoOrcadoFinal;
  USHORT MesInicial;
  ULONG Contas[15];
  USHORT PaginaInicial;
  BYTE GrauSintetico;
  BYTE QtdMeses;
  BYTE TipoTotalizacao;
  BYTE TipoValor;
  BYTE SepararTitulo;
  BYTE RelacionarFilial;
  BYTE Sintetico;
  BYTE bListarSomenteOrcadas;
  BYTE bAcumuladoOrcadoUsarPeriodoRealizado;
  BYTE bAno4Casas;
  BYTE iTipoSinalMenos;
  BYTE bInserirLinhaBrancoEntreContas;
  BYTE bListarTotalPeriodo;
  BYTE cRelatorioHorizontal;
  BYTE cOrdemAlfabetica;
  BYTE cListarContasAnaliticas;
  BYTE cListarDiferenca;
  BYTE cPlanoAlternativo;
  BYTE cSepararFilial;
  BYTE cTipoOrcamento;
  BYTE cConsiderarPrevisto;
  BYTE cConsiderarAbertos;
  BYTE bListarRealizadoTotalizadora;
  BYTE cListarContasVinculadas;
};

// Options of the managerial reports.
struct _OR_FILTRO_GERENCIALPS {
  USHORT iMesInicial;
  USHORT iMesFinal;
  USHORT iMesOrcInicial;
  USHORT iMesOrcFinal;
  USHORT iPeriodoContabilInicial;
  USHORT iPeriodoContabilFinal;
  USHORT iRelacionamento;
  USHORT MesInicioRelacionamento;
  USHORT Endentamento;
  ULONG ContaContabil;
  ULONG ContaContabilMultiplo[10];
  ULONG ContaGerencial;
  LONG RazaoInv;
  LONG SoUltimoNivel;
  BYTE MascaraCruzada[64];
  BYTE MascaraContabil[28];
  BYTE MascaraGerencial[28];
  BYTE ClassificacaoContabil[28];
  BYTE ClaContabilComp[14];
  BYTE ClassificacaoGerencial[28];
  BYTE ClaGerencialComp[14];
  BYTE RazaoSocial[64];
  BYTE NomeArquivoSaida[64];
  BYTE TipoContabil;
  BYTE TipoGerencial;
  BYTE TipoSaldoContabil;
  BYTE CaracGrupoContabil;
  BYTE FormatoBalancete;
  BYTE cRelatorioHorizontal;
  BYTE bListarTotalPeriodo;
  BYTE cFiller1[1];
  ULONG ContaContabilMultiplo2;
  LONG bSoUltimoNivel;
  BYTE cMascaraInvertida[64];
  BYTE cOpcaoNivel[32];
  BYTE tab_opcoes[16];
  BYTE tab_niveis[16][32];
  BYTE cTipoValor;
  BYTE cFiller2[3];
  LONG bNaoListarNaoOrcadas;
  LONG bAno4Casas;
  LONG bNegritarContasTitulos;
  LONG bConsiderarPrevisto;
  LONG bConsiderarAbertos;
  LONG bSomenteContasComValor;
  USHORT iFormato;
  BYTE cListarDiferenca;
  BYTE cNaoConsiderarSaldoAnterior;
  BYTE cTipoOrcamento;
  BYTE cNaoConsiderarNaoOrcadas;
  BYTE cFiller3[6];
};

// Arguments of IVQOR_Reajuste::Reajustar.
struct _OR_REAJUSTEPS {
  USHORT iContabil;
  USHORT iGerencial;
  USHORT iFilial;
  USHORT iMesAnoInicial;
  USHORT iMesAnoFinal;
  CY vPercentual;
};

// Arguments of IVQOR_Reajuste::Transferencia_Anual.
struct _OR_TRANSFERENCIA_ANUALPS {
  USHORT ipFilial;
  USHORT ipContabil;
  USHORT ipGerencial;
  USHORT iAno;
  USHORT iOpcao;
};

#pragma pack(pop)

static_assert(sizeof(CY) == 8);

static_assert(sizeof(_OR_MANUTENCAOPS_CHAVE) == 10);
static_assert(offsetof(_OR_MANUTENCAOPS_CHAVE, ipContabil) == 2);
static_assert(offsetof(_OR_MANUTENCAOPS_CHAVE, ipGerencial) == 6);

static_assert(sizeof(_OR_MANUTENCAOPS) == 90);
static_assert(offsetof(_OR_MANUTENCAOPS, chaveOrcamento) == 10);
static_assert(offsetof(_OR_MANUTENCAOPS, vTotal) == 20);
static_assert(offsetof(_OR_MANUTENCAOPS, ipPercentualctContabil) == 28);
static_assert(offsetof(_OR_MANUTENCAOPS, ipMesAnoValor) == 32);
static_assert(offsetof(_OR_MANUTENCAOPS, iQuantidadeMAV) == 36);
static_assert(offsetof(_OR_MANUTENCAOPS, cDescricao) == 37);

static_assert(sizeof(_OR_DATA_VALORESPS) == 10);
static_assert(offsetof(_OR_DATA_VALORESPS, iMesAno) == 8);

static_assert(sizeof(_OR_FILIAIS_ATIVAS) == 1998);

static_assert(sizeof(_REG_ORC) == 36);
static_assert(offsetof(_REG_ORC, iFilial) == 8);
static_assert(offsetof(_REG_ORC, iMesAno) == 10);
static_assert(offsetof(_REG_ORC, vValor) == 12);
static_assert(offsetof(_REG_ORC, cExiste) == 20);
static_assert(offsetof(_REG_ORC, cFiller) == 21);

static_assert(sizeof(_OR_REG_MESTREPS) == 16);
static_assert(offsetof(_OR_REG_MESTREPS, iQtdeTerminais) == 8);
static_assert(offsetof(_OR_REG_MESTREPS, cProcessamentoDistribuido) == 10);
static_assert(offsetof(_OR_REG_MESTREPS, cFormatoData) == 13);
static_assert(offsetof(_OR_REG_MESTREPS, cManterTelaRelatorioAtiva) == 14);

static_assert(sizeof(_OR_FILTRO_CONTABILPS) == 104);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, iMesAnoInicial) == 4);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, MesInicial) == 16);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, Contas) == 18);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, PaginaInicial) == 78);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, GrauSintetico) == 80);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, bAno4Casas) == 89);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, cRelatorioHorizontal) == 93);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, cTipoOrcamento) == 99);
static_assert(offsetof(_OR_FILTRO_CONTABILPS, cListarContasVinculadas) == 103);

static_assert(sizeof(_OR_FILTRO_GERENCIALPS) == 1086);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, Endentamento) == 16);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ContaContabil) == 18);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ContaContabilMultiplo) == 22);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ContaGerencial) == 62);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, RazaoInv) == 66);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, SoUltimoNivel) == 70);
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
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cFiller1) == 413);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, ContaContabilMultiplo2) == 414);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, bSoUltimoNivel) == 418);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cMascaraInvertida) == 422);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cOpcaoNivel) == 486);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, tab_opcoes) == 518);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, tab_niveis) == 534);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cTipoValor) == 1046);
static_assert(offsetof(_OR_FILTRO_GERENCIALPS, cFiller2) == 1047);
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

static_assert(sizeof(_OR_REAJUSTEPS) == 18);
static_assert(offsetof(_OR_REAJUSTEPS, iMesAnoFinal) == 8);
static_assert(offsetof(_OR_REAJUSTEPS, vPercentual) == 10);

static_assert(sizeof(_OR_TRANSFERENCIA_ANUALPS) == 10);
static_assert(offsetof(_OR_TRANSFERENCIA_ANUALPS, iAno) == 6);
static_assert(offsetof(_OR_TRANSFERENCIA_ANUALPS, iOpcao) == 8);
