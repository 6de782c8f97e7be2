// For the managerial report's tests: the accounting entries and managerial
// apportionments of the test company (teste_gerencial.h), month by month:
//
//  December 2024   1: 23 <- 4   80.00  apportioned (23, managerial 2)
//                  2:  3 <- 12  40.00  apportioned (3, 2) and (12, 2)
//  January 2025    1: 23 <- 4 1000.00  (23, 2) 600.00, (23, 3) 400.00
//                  2:  4 <- 12 500.00  branch 2: (12, 2)
//                  3: 26 <- 4  300.00  code 7: (26, 3)
//                  4: 26 <- 4  999.00  deleted: (26, 3)
//                  5: 27 <- 3   60.00  (27, 3) and (3, 2)
//                  6: 22 <- 4   25.00  on a title: (22, 4)
//                  7: 24 <- 4   15.00  without apportionment
//                  and three apportionments of no run: of entry 99 (not in the
//                  file), of entry 1 after entry 6's, and of entry 0
//  February 2025   1: 23 <- 4 1100.00  (23, 2)
//                  2:  3 <- 12 200.00  branch 2: (3, 2) and (12, 2)
#pragma once

#include <vector>

#include "reports/gerencial/teste_gerencial.h"

namespace vq::reports::teste {

// An entry of `valor` from `debito` to `credito` whose apportionments start at
// record `primeiroRateio` of the month's file.
inline REG_LANCAMENTO_CONTABIL Entrada(ULONG debito, ULONG credito, LONGLONG valor, DWORD primeiroRateio,
                                       SHORT filial = 1, SHORT codigo = 0, BYTE excluido = 0) {
  REG_LANCAMENTO_CONTABIL l = vqteste::Lancamento(debito, credito, valor, 15, filial, excluido);
  l.iPrimeiroRateio = primeiroRateio;
  l.iCodigo = codigo;
  return l;
}

inline void GravaMovimentoGerencial(const vqteste::ArquivosLancamentos& arquivos) {
  using vqteste::Rateio;
  arquivos.GravaLancamentos(kDez24, {Entrada(23, 4, R(80), 1), Entrada(3, 12, R(40), 2)});
  arquivos.GravaRateios(kDez24, {Rateio(1, 2, 23, R(80)), Rateio(2, 2, 3, R(40)), Rateio(2, 2, 12, R(40))});
  arquivos.GravaLancamentos(kJan25, {Entrada(23, 4, R(1000), 1), Entrada(4, 12, R(500), 3, 2),
                                     Entrada(26, 4, R(300), 4, 1, 7), Entrada(26, 4, R(999), 5, 1, 0, 1),
                                     Entrada(27, 3, R(60), 6), Entrada(22, 4, R(25), 8), Entrada(24, 4, R(15), 0)});
  arquivos.GravaRateios(kJan25, {Rateio(1, 2, 23, R(600)), Rateio(1, 3, 23, R(400)), Rateio(2, 2, 12, R(500)),
                                 Rateio(3, 3, 26, R(300)), Rateio(4, 3, 26, R(999)), Rateio(5, 3, 27, R(60)),
                                 Rateio(5, 2, 3, R(60)), Rateio(6, 4, 22, R(25)), Rateio(99, 2, 23, R(7)),
                                 Rateio(1, 2, 23, R(11)), Rateio(0, 2, 23, R(13))});
  arquivos.GravaLancamentos(kFev25, {Entrada(23, 4, R(1100), 1), Entrada(3, 12, R(200), 2, 2)});
  arquivos.GravaRateios(kFev25, {Rateio(1, 2, 23, R(1100)), Rateio(2, 2, 3, R(200)), Rateio(2, 2, 12, R(200))});
}

}  // namespace vq::reports::teste
