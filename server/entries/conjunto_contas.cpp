/*
 * Keeps the accounts sorted and unique in contas_ and derives the bit map from them. Adding one
 * account sets a single bit if it falls within the current span; otherwise, and after a bulk add,
 * RefazMapa starts again.
 */
#include "server/entries/conjunto_contas.h"

#include <algorithm>

void CConjuntoContas::Adiciona(ULONG conta) {
  auto onde = std::lower_bound(contas_.begin(), contas_.end(), conta);
  if (onde != contas_.end() && *onde == conta) return;
  contas_.insert(onde, conta);
  // An account below menor_ wraps round: 99 - 100 gives 4294967295, which fails the test against
  // faixa_ and leads to a rebuild.
  const ULONG d = conta - menor_;
  if (!mapa_.empty() && d < faixa_) {
    mapa_[d >> 6] |= std::uint64_t{1} << (d & 63);
  } else {
    RefazMapa();
  }
}

void CConjuntoContas::Adiciona(const std::vector<ULONG>& contas) {
  contas_.insert(contas_.end(), contas.begin(), contas.end());
  std::sort(contas_.begin(), contas_.end());
  contas_.erase(std::unique(contas_.begin(), contas_.end()), contas_.end());
  RefazMapa();
}

bool CConjuntoContas::Procura(ULONG conta) const {
  return std::binary_search(contas_.begin(), contas_.end(), conta);
}

void CConjuntoContas::RefazMapa() {
  mapa_.clear();
  menor_ = 0;
  faixa_ = 0;
  if (contas_.empty()) return;
  // Needs 64 bits: accounts 0 and 4294967295 span 4294967296 numbers, which 32 bits would show as
  // 0.
  const std::uint64_t faixa = std::uint64_t{contas_.back()} - contas_.front() + 1;
  if (faixa > kFaixaMapa) return;
  menor_ = contas_.front();
  faixa_ = static_cast<ULONG>(faixa);
  mapa_.assign(faixa_ / 64 + 1, 0);  // with the bit at faixa_, kept 0
  for (const ULONG c : contas_) {
    const ULONG d = c - menor_;
    mapa_[d >> 6] |= std::uint64_t{1} << (d & 63);
  }
}
