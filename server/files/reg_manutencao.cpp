/*
 * Splits a run's start by dividing by 65536 and correcting the carry: 131071 gives high 2, low 1.
 */
#include "server/files/reg_manutencao.h"

bool CodificaInicioValores(ULONG inicio, REG_MANUTENCAO& reg) {
  if (inicio > kMaiorInicioValores) return false;
  ULONG alto = inicio / 65536u;
  if ((inicio + alto) / 65536u != alto) ++alto;
  reg.ipMesAnoValorAlto = static_cast<BYTE>(alto);
  reg.ipMesAnoValorBaixo = static_cast<USHORT>((inicio + alto) % 65536u);
  return true;
}
