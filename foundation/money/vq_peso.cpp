/*
 * Converts a weight by taking it into milligrams and from there into the target unit.
 */
#include "foundation/money/vq_peso.h"

namespace {

struct FatoresUnidade {
  double entrada;  // into milligrams
  double multiplica;  // out of milligrams: times this ...
  double divide;      // ... divided by this
};

FatoresUnidade Fatores(int iUnidade) {
  switch (iUnidade) {
    case 2: return {100, 1, 100};
    case 3: return {10, 1, 10};
    case 4: return {1, 1, 1};
    case 5: return {1000, 1, 1000};
    case 6: return {453592.37, 2.2046, 1000000};
    default: return {1000000, 1, 1000000};
  }
}

}  // namespace

CVQCurrencyEx ConvertePeso(const CVQCurrencyEx& quantidade, int iUnidadeDe, int iUnidadePara) {
  CVQCurrencyEx valor;
  valor = quantidade;
  valor *= Fatores(iUnidadeDe).entrada;
  FatoresUnidade para = Fatores(iUnidadePara);
  // Multiplying before dividing saves decimals: 50 mg to pounds is 110.23 / 1000000, kept as
  // 0.0001, while 50 / 1000000 would already be truncated to 0.
  valor *= para.multiplica;
  valor /= para.divide;
  return valor;
}
