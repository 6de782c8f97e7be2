// CLeituraAntecipada: the accounting module's month files of a range, each
// month opened and read into memory one month ahead, on a thread of its own,
// while the caller sums the month before, so that the reading of the files
// and the summing overlap. Months come out in order, each with the result of
// its open and read; at most two are in memory at once.
//
// The month after a failing one may already have been opened (a missing file
// of it is then created empty, as its own open would do).
// REQUIRES: one caller thread; Proximo, then Libera, month by month.
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/entries/lancamentos_mes.h"

class CLeituraAntecipada {
 public:
  // The months primeiro .. primeiro + quantidade - 1 of the folder; with
  // `rateios` the apportionments are read too, else only the entries.
  CLeituraAntecipada(std::string pasta, WORD primeiro, LONG quantidade, bool rateios);
  ~CLeituraAntecipada();
  CLeituraAntecipada(const CLeituraAntecipada&) = delete;
  CLeituraAntecipada& operator=(const CLeituraAntecipada&) = delete;

  // The next month, opened and read: 0 with *mes, or the failure of its open
  // or read (*mes then null).
  HRESULT Proximo(CLancamentosMes** mes);
  // The month Proximo gave is summed: it is closed and its slot reused.
  void Libera();

 private:
  void Le();

  const std::string pasta_;
  const WORD primeiro_;
  const LONG quantidade_;
  const bool rateios_;

  struct Vaga {
    CLancamentosMes mes;
    HRESULT resultado = S_OK;
    std::atomic<bool> pronta{false};  // read, not yet released
  };
  static constexpr LONG kVagas = 3;  // months read ahead, and the one being summed
  Vaga vagas_[kVagas];
  LONG entregues_ = 0;  // months handed out by Proximo
  bool parar_ = false;
  std::mutex mutex_;
  std::condition_variable mudou_;
  std::thread leitor_;
};
