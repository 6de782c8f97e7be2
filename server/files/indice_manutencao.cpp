/*
 * Atualiza reads records in file order and fills the map and the caller's list together, while
 * lidos_, completo_ and the saved table decide how much the next call must read. RegistraGravacao
 * moves that state forward without a read when it can, and otherwise marks the index for
 * rebuilding.
 */
#include "server/files/indice_manutencao.h"

std::size_t HashChaveManutencao::operator()(const ChaveManutencao& c) const noexcept {
  // Branch and accounting account fill 48 bits; the managerial account is mixed in whole.
  std::uint64_t a = (static_cast<std::uint64_t>(c.ipContabil) << 16) | c.ipFilial;
  std::uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (static_cast<std::uint64_t>(c.ipGerencial) * 0xC2B2AE3D27D4EB4Full);
  // Folding the high bits down lets them influence the low bits of the result too.
  return static_cast<std::size_t>(h ^ (h >> 29));
}

HRESULT CIndiceManutencao::Atualiza(LONG registros, const TabelaPermissoesFilial& tabela,
                                    const LeLinha& le, std::vector<DWORD>& visiveis) {
  if (registros < 0) registros = 0;
  const bool mesmaTabela = temTabela_ && tabela == tabela_;
  if (mesmaTabela && completo_ && lidos_ == registros) return S_OK;
  // With 2 records read and 3 in the file, only record 3 is read; a file that shrank is rebuilt.
  if (!(mesmaTabela && completo_ && registros > lidos_)) {
    Limpa(visiveis);
    mapa_.reserve(static_cast<std::size_t>(registros) * 3);
    tabela_ = tabela;
    temTabela_ = true;
    completo_ = true;
  }
  REG_MANUTENCAO reg;
  for (LONG n = lidos_ + 1; n <= registros; ++n) {
    HRESULT r = le(n, reg);
    if (r != S_OK) {
      completo_ = false;
      return r;
    }
    // Counted before the filter, so skipped records are also part of lidos_.
    lidos_ = n;
    if ((reg.cFlags & kManutencaoExcluida) || !FilialVisivel(tabela_, reg.ipFilial)) {
      completo_ = false;
      continue;
    }
    visiveis.push_back(static_cast<DWORD>(n));
    // A later line with the same key takes its place; both stay in the list.
    if (!mapa_.insert_or_assign(ChaveDaLinha(reg), static_cast<DWORD>(n)).second) completo_ = false;
  }
  return S_OK;
}

DWORD CIndiceManutencao::Procura(const ChaveManutencao& chave) const {
  auto it = mapa_.find(chave);
  return it == mapa_.end() ? 0 : it->second;
}

void CIndiceManutencao::RegistraGravacao(const ChaveManutencao& chave, DWORD n, bool acrescimo,
                                         std::vector<DWORD>& visiveis) {
  auto [it, novo] = mapa_.try_emplace(chave, n);
  if (!novo && it->second == n) return;  // rewritten in place under the same key
  // If line n had another key before, that key stays in the map and n is listed twice until the
  // rebuild forced below.
  it->second = n;
  if (novo) visiveis.push_back(n);
  const bool continuaCompleto = acrescimo && novo && temTabela_ &&
                                static_cast<LONG>(n) == lidos_ + 1 && FilialVisivel(tabela_, chave.ipFilial);
  if (continuaCompleto)
    lidos_ = static_cast<LONG>(n);
  else
    completo_ = false;
}

// The saved table may stay: completo_ = false alone forces the rebuild.
void CIndiceManutencao::Limpa(std::vector<DWORD>& visiveis) {
  mapa_.clear();
  visiveis.clear();
  lidos_ = 0;
  completo_ = false;
}
