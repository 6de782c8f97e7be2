/*
 * Two constant tables pair record offsets with interface fields, and one pair of copy loops runs
 * over them in either direction, so writing and reading cannot disagree on a position. The
 * managerial table also yields, at compile time, a mark for each filter byte that record 2 keeps;
 * the complement functions pack and unpack the unmarked bytes in the same ascending order. To
 * restore a whole managerial filter, read record 2 first and record 3 after it.
 */
#include "server/files/reg_filtro.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace {

// One copied stretch of bytes; the same width serves both sides.
struct Campo {
  int registro;  // offset in the 804-byte record
  std::size_t filtro;  // offset in the interface record
  std::size_t largura;
};

// The width comes from the interface field, so changing that field's type changes how many bytes
// of the record it takes.
#define CAMPO(reg, tipo, campo) Campo{reg, offsetof(tipo, campo), sizeof(tipo::campo)}
#define CONTABIL(reg, campo) CAMPO(reg, _OR_FILTRO_CONTABILPS, campo)
#define GERENCIAL(reg, campo) CAMPO(reg, _OR_FILTRO_GERENCIALPS, campo)

// Record bytes outside these entries are not touched. Contas takes 15 accounts of 4 bytes, 736 to
// 795, and ends just where iContaContabil begins.
constexpr std::array kMapaContabil = {
    CONTABIL(2, iMesAnoInicial),
    CONTABIL(4, iMesAnoFinal),
    CONTABIL(6, iMesAnoPeridoOrcadoInicial),
    CONTABIL(8, iMesAnoPeridoOrcadoFinal),
    CONTABIL(10, MesInicial),
    CONTABIL(42, PaginaInicial),
    CONTABIL(44, GrauSintetico),
    CONTABIL(45, QtdMeses),
    CONTABIL(46, TipoTotalizacao),
    CONTABIL(47, TipoValor),
    CONTABIL(48, SepararTitulo),
    CONTABIL(49, RelacionarFilial),
    CONTABIL(50, Sintetico),
    CONTABIL(51, bListarSomenteOrcadas),
    CONTABIL(52, bAcumuladoOrcadoUsarPeriodoRealizado),
    CONTABIL(53, bAno4Casas),
    CONTABIL(54, iTipoSinalMenos),
    CONTABIL(55, bInserirLinhaBrancoEntreContas),
    CONTABIL(56, bListarTotalPeriodo),
    CONTABIL(57, cOrdemAlfabetica),
    CONTABIL(58, cListarContasAnaliticas),
    CONTABIL(59, cListarDiferenca),
    CONTABIL(60, cPlanoAlternativo),
    CONTABIL(61, cSepararFilial),
    CONTABIL(62, cTipoOrcamento),
    CONTABIL(63, cConsiderarPrevisto),
    CONTABIL(64, cConsiderarAbertos),
    CONTABIL(65, cListarContasVinculadas),
    CONTABIL(736, Contas),
    CONTABIL(796, iContaContabil),
};

// bAno4Casas and bSoUltimoNivel are kept as their low byte only (records 78, 79).
constexpr std::array kMapaGerencial = {
    GERENCIAL(0, iMesInicial),
    GERENCIAL(2, iMesFinal),
    GERENCIAL(4, iMesOrcInicial),
    GERENCIAL(6, iMesOrcFinal),
    GERENCIAL(12, iRelacionamento),
    GERENCIAL(14, MascaraCruzada),
    GERENCIAL(80, cTipoValor),
    GERENCIAL(81, cMascaraInvertida),
    GERENCIAL(145, cOpcaoNivel),
    GERENCIAL(177, tab_opcoes),
    GERENCIAL(193, tab_niveis),
    GERENCIAL(706, bNaoListarNaoOrcadas),
    GERENCIAL(710, iFormato),
    GERENCIAL(712, cListarDiferenca),
    GERENCIAL(713, cNaoConsiderarSaldoAnterior),
    GERENCIAL(796, ContaContabil),
    GERENCIAL(800, ContaGerencial),
};

#undef GERENCIAL
#undef CONTABIL
#undef CAMPO

// Checks only that each entry lies inside the record; entries that overlap would pass, so a new
// one must be compared with its neighbours by hand.
constexpr bool CabeNoRegistro(const auto& mapa) {
  for (const Campo& c : mapa)
    if (c.registro < 0 || c.registro + static_cast<int>(c.largura) > kTamanhoRegFiltro) return false;
  return true;
}
static_assert(CabeNoRegistro(kMapaContabil) && CabeNoRegistro(kMapaGerencial));

template <typename Mapa>
void ParaRegistro(const Mapa& mapa, const void* filtro, BYTE* registro) {
  // Bytes are copied in memory order with no conversion, so alignment of the record offsets does
  // not matter.
  for (const Campo& c : mapa)
    std::memcpy(registro + c.registro, static_cast<const BYTE*>(filtro) + c.filtro, c.largura);
}

template <typename Mapa>
void DoRegistro(const Mapa& mapa, const BYTE* registro, void* filtro) {
  for (const Campo& c : mapa)
    std::memcpy(static_cast<BYTE*>(filtro) + c.filtro, registro + c.registro, c.largura);
}

constexpr int kInicioZerosGerencial = 714;
// One past the last zeroed byte, and the place where ContaContabil starts.
constexpr int kFimZerosGerencial = 796;
constexpr int kAno4CasasGerencial = 78;
constexpr int kSoUltimoNivelGerencial = 79;

// The bytes of the managerial filter that record 2 keeps (the two one-byte
// copies by their low byte); record 3 keeps the others.
constexpr auto kGuardadoNoRegistro2 = [] {
  // Indexed by the offset in the filter, not in the record. Whatever stays false, padding
  // included, goes to record 3.
  std::array<bool, sizeof(_OR_FILTRO_GERENCIALPS)> guardado{};
  for (const Campo& c : kMapaGerencial)
    for (std::size_t i = 0; i < c.largura; ++i) guardado[c.filtro + i] = true;
  // Only the first byte, the low one in little-endian order, is marked; any higher bytes of these
  // two fields go to record 3.
  guardado[offsetof(_OR_FILTRO_GERENCIALPS, bAno4Casas)] = true;
  guardado[offsetof(_OR_FILTRO_GERENCIALPS, bSoUltimoNivel)] = true;
  return guardado;
}();

constexpr std::size_t BytesDoComplemento() {
  std::size_t n = 0;
  for (bool g : kGuardadoNoRegistro2) n += g ? 0 : 1;
  return n;
}
// Stops the build if the interface record grows until its unmarked bytes no longer fit in record
// 3.
static_assert(BytesDoComplemento() <= kTamanhoRegFiltro);

}  // namespace

void GravaFiltroContabil(const _OR_FILTRO_CONTABILPS& filtro, BYTE* registro) {
  ParaRegistro(kMapaContabil, &filtro, registro);
}

void LeFiltroContabil(const BYTE* registro, _OR_FILTRO_CONTABILPS& filtro) {
  DoRegistro(kMapaContabil, registro, &filtro);
}

void GravaFiltroGerencial(const _OR_FILTRO_GERENCIALPS& filtro, BYTE* registro) {
  ParaRegistro(kMapaGerencial, &filtro, registro);
  // The cast keeps the low byte: 0x1234 is stored as 0x34.
  registro[kAno4CasasGerencial] = static_cast<BYTE>(filtro.bAno4Casas);
  registro[kSoUltimoNivelGerencial] = static_cast<BYTE>(filtro.bSoUltimoNivel);
  std::memset(registro + kInicioZerosGerencial, 0, kFimZerosGerencial - kInicioZerosGerencial);
}

void LeFiltroGerencial(const BYTE* registro, _OR_FILTRO_GERENCIALPS& filtro) {
  DoRegistro(kMapaGerencial, registro, &filtro);
  // The assignment sets the whole field and clears its higher bytes. Reading record 3 before this
  // would lose the ones it had restored.
  filtro.bAno4Casas = registro[kAno4CasasGerencial];
  filtro.bSoUltimoNivel = registro[kSoUltimoNivelGerencial];
}

void GravaComplementoGerencial(const _OR_FILTRO_GERENCIALPS& filtro, BYTE* registro) {
  // Zeroed first because the packed bytes need not fill the record.
  std::memset(registro, 0, kTamanhoRegFiltro);
  const auto* bytes = reinterpret_cast<const BYTE*>(&filtro);
  // n advances only on unmarked bytes, so they lie together from offset 0. A change to the map or
  // the filter layout shifts them, and records written before would be read back wrongly.
  std::size_t n = 0;
  for (std::size_t i = 0; i < kGuardadoNoRegistro2.size(); ++i)
    if (!kGuardadoNoRegistro2[i]) registro[n++] = bytes[i];
}

void LeComplementoGerencial(const BYTE* registro, _OR_FILTRO_GERENCIALPS& filtro) {
  auto* bytes = reinterpret_cast<BYTE*>(&filtro);
  std::size_t n = 0;
  // Marked bytes are skipped, which leaves intact what LeFiltroGerencial has put there.
  for (std::size_t i = 0; i < kGuardadoNoRegistro2.size(); ++i)
    if (!kGuardadoNoRegistro2[i]) bytes[i] = registro[n++];
}
