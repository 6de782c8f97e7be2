// CIndiceManutencao: the index of a budget-line file by key (branch, accounting
// account, managerial account, each in full), kept beside the list of the
// record numbers of the lines the user may see (not deleted, branch visible).
//
// The index remembers how many records it has read and whether what it read
// was complete (every line visible, no key twice). A complete index over the
// whole file is reused as it is; a complete index over a file that has only
// grown reads just the new records; anything else is rebuilt from record 1.
// Deletions and rewrites in place by other writers show at the next rebuild.
//
// REQUIRES: one thread at a time; the caller keeps the list of visible lines
// and hands the same list to every call.
#pragma once

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/win_types.h"
#include "server/business/tabela_permissoes_filial.h"
#include "server/files/reg_manutencao.h"

struct ChaveManutencao {
  USHORT ipFilial = 0;
  ULONG ipContabil = 0;
  ULONG ipGerencial = 0;

  bool operator==(const ChaveManutencao&) const = default;
};

struct HashChaveManutencao {
  std::size_t operator()(const ChaveManutencao& c) const noexcept;
};

inline ChaveManutencao ChaveDaLinha(const REG_MANUTENCAO& reg) {
  return {reg.ipFilial, reg.ipContabil, reg.ipGerencial};
}

class CIndiceManutencao {
 public:
  // Reads data record n (1-based) of the file; 0 or an error code.
  using LeLinha = std::function<HRESULT(LONG n, REG_MANUTENCAO& reg)>;

  // Brings the index and `visiveis` in step with a file of `registros` data
  // records seen with `tabela`. A failed read is returned and leaves a partial
  // index, which the next call rebuilds.
  HRESULT Atualiza(LONG registros, const TabelaPermissoesFilial& tabela, const LeLinha& le,
                   std::vector<DWORD>& visiveis);

  // Record number of the line with the key; 0 when there is none.
  DWORD Procura(const ChaveManutencao& chave) const;

  // The object itself wrote the line `n` with the key: the index maps the key
  // to n, and a key new to the index adds n to `visiveis`.
  void RegistraGravacao(const ChaveManutencao& chave, DWORD n, bool acrescimo,
                        std::vector<DWORD>& visiveis);

  // Forgets everything: the next Atualiza rebuilds.
  void Limpa(std::vector<DWORD>& visiveis);

  std::size_t QuantidadeChaves() const { return mapa_.size(); }

 private:
  std::unordered_map<ChaveManutencao, DWORD, HashChaveManutencao> mapa_;
  LONG lidos_ = 0;  // records 1..lidos_ are in the index
  bool completo_ = false;  // every record read was visible and had a key of its own
  bool temTabela_ = false;
  TabelaPermissoesFilial tabela_{};
};
