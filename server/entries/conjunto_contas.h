// CConjuntoContas: a set of accounts (an analytic account, or the accounts a
// chart lists under a title) against which entries and budget lines are
// matched. Accounts are kept with their full 32-bit numbers, so an account
// above 65535 matches only itself.
// REQUIRES: one thread at a time.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win_types.h"

class CConjuntoContas {
 public:
  CConjuntoContas() = default;
  explicit CConjuntoContas(ULONG conta) { Adiciona(conta); }

  void Adiciona(ULONG conta);
  void Adiciona(const std::vector<ULONG>& contas);
  bool Contem(ULONG conta) const;
  bool Vazio() const { return contas_.empty(); }
  std::size_t Tamanho() const { return contas_.size(); }
  // In ascending order, each once.
  const std::vector<ULONG>& Contas() const { return contas_; }

 private:
  std::vector<ULONG> contas_;  // sorted, unique
};
