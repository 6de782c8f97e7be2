#include "server/entries/conjunto_contas.h"

#include <algorithm>

void CConjuntoContas::Adiciona(ULONG conta) {
  auto onde = std::lower_bound(contas_.begin(), contas_.end(), conta);
  if (onde == contas_.end() || *onde != conta) contas_.insert(onde, conta);
}

void CConjuntoContas::Adiciona(const std::vector<ULONG>& contas) {
  contas_.insert(contas_.end(), contas.begin(), contas.end());
  std::sort(contas_.begin(), contas_.end());
  contas_.erase(std::unique(contas_.begin(), contas_.end()), contas_.end());
}

bool CConjuntoContas::Contem(ULONG conta) const {
  if (contas_.size() == 1) return contas_.front() == conta;
  return std::binary_search(contas_.begin(), contas_.end(), conta);
}
