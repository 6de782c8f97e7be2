// CConjuntoContas: a set of accounts (an analytic account, or the accounts a
// chart lists under a title) against which entries and budget lines are
// matched. Accounts are kept with their full 32-bit numbers, so an account
// above 65535 matches only itself.
//
// Membership is asked once or twice per entry of a month's file, so a set
// whose accounts lie within a span of up to kFaixaMapa numbers also keeps a
// bit per number of that span and answers without a search; a wider set
// searches its sorted accounts.
// REQUIRES: one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

class CConjuntoContas {
 public:
  // The widest span of account numbers kept as bits (128 KiB of them).
  static constexpr ULONG kFaixaMapa = 1u << 20;

  CConjuntoContas() = default;
  explicit CConjuntoContas(ULONG conta) { Adiciona(conta); }

  void Adiciona(ULONG conta);
  void Adiciona(const std::vector<ULONG>& contas);

  // The set's bits, for a walk that keeps them in registers: bit d < faixa
  // stands for account menor + d, and the bit at faixa is never set.
  struct Mapa {
    const std::uint64_t* bits = nullptr;  // null: the set is too wide for bits
    ULONG menor = 0;
    ULONG faixa = 0;

    // Without a jump: a number outside the span (one below the smallest wraps
    // past it) reads the bit at faixa.
    bool Contem(ULONG conta) const {
      const ULONG d = conta - menor;
      const ULONG i = d < faixa ? d : faixa;
      return ((bits[i >> 6] >> (i & 63)) & 1u) != 0;
    }
  };
  Mapa GetMapa() const { return {mapa_.empty() ? nullptr : mapa_.data(), menor_, faixa_}; }

  bool Contem(ULONG conta) const {
    if (!mapa_.empty()) return GetMapa().Contem(conta);
    return Procura(conta);
  }
  bool Vazio() const { return contas_.empty(); }
  std::size_t Tamanho() const { return contas_.size(); }
  // In ascending order, each once.
  const std::vector<ULONG>& Contas() const { return contas_; }

 private:
  bool Procura(ULONG conta) const;
  void RefazMapa();

  std::vector<ULONG> contas_;  // sorted, unique
  std::vector<std::uint64_t> mapa_;  // bit d < faixa_: account menor_ + d; empty when the span is too wide
  ULONG menor_ = 0;
  ULONG faixa_ = 0;
};
