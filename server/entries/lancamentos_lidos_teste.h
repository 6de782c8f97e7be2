// For tests: the entries of a CFinanceiro as its cursor hands them out, in a
// form gtest can compare and print.
#pragma once

#include <ostream>
#include <vector>

#include "server/financial/financeiro.h"

namespace vq::test {

struct LancamentoLido {
  DWORD debito;
  DWORD credito;
  SHORT filial;
  WORD mesAno;
  int dia;
  LONGLONG valor;  // ten-thousandths
  WORD marca;
  bool operator==(const LancamentoLido&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const LancamentoLido& l) {
  return os << "{D " << l.debito << " C " << l.credito << " filial " << l.filial << " mes " << l.mesAno << " dia "
            << l.dia << " valor " << l.valor << " marca " << l.marca << "}";
}

inline std::vector<LancamentoLido> LeLancamentos(CFinanceiro& financeiro) {
  std::vector<LancamentoLido> todos;
  REG_LANCAMENTO_CONTABIL r;
  WORD mes = 0;
  while (financeiro.BuscaProximoLancamento(&r, &mes) == 0) {
    const CY valor = r.vValor;
    todos.push_back({r.iContaDebito, r.iContaCredito, r.iFilial, mes, r.cDia, valor.int64, r.iMarcaFinanceiro});
  }
  return todos;
}

}  // namespace vq::test
