/*
 * Writes each budget line in two steps: its monthly values first, because the position handed back
 * must go into the line before the line itself is written. The first failure ends the run with a
 * message, and lines already written stay.
 */
#include "tools/report_snapshot/budget_lines.h"

#include "server/business/base_or_manutencao.h"

namespace vq::snapshot {

std::string WriteBudgetLines(const std::string& company, BYTE kind, const std::vector<vq::gen::BudgetLine>& lines) {
  CBaseOrManutencao orcamento;
  if (orcamento.Inicializa(company, 1, 1, kind) != S_OK) return "the budget could not be opened";
  for (const vq::gen::BudgetLine& b : lines) {
    _OR_MANUTENCAOPS linha = b.line;
    LONG posicao = 0;
    if (orcamento.GravaLista(0, 0, static_cast<SHORT>(b.values.size()), b.values.data(), &posicao) != S_OK)
      return "a budget line's values could not be written";
    linha.ipMesAnoValor = static_cast<ULONG>(posicao);
    linha.iQuantidadeMAV = static_cast<BYTE>(b.values.size());
    LONG registro = 0;
    if (orcamento.Grava(0, linha, 0, &registro) != S_OK) return "a budget line could not be written";
  }
  return "";
}

}  // namespace vq::snapshot
