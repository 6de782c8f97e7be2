#include "server/entries/leitura_antecipada.h"

#include <chrono>

namespace {

// The summing is quicker than the reading, so it mostly waits a few tens of
// microseconds for the next month: long enough to look again and again, too
// short to be put to sleep and woken by a busy scheduler.
constexpr auto kEsperaAtiva = std::chrono::microseconds(200);

// Lets a processor's other thread (the reader, perhaps) run while this one waits.
inline void Pausa() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

}  // namespace

CLeituraAntecipada::CLeituraAntecipada(std::string pasta, WORD primeiro, LONG quantidade, bool rateios)
    : pasta_(std::move(pasta)), primeiro_(primeiro), quantidade_(quantidade), rateios_(rateios) {
  if (quantidade_ > 0) leitor_ = std::thread([this] { Le(); });
}

CLeituraAntecipada::~CLeituraAntecipada() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    parar_ = true;
  }
  mudou_.notify_all();
  if (leitor_.joinable()) leitor_.join();
}

void CLeituraAntecipada::Le() {
  for (LONG i = 0; i < quantidade_; ++i) {
    Vaga& v = vagas_[i % kVagas];
    {
      std::unique_lock<std::mutex> lock(mutex_);
      mudou_.wait(lock, [&] { return parar_ || !v.pronta; });
      if (parar_) return;
    }
    HRESULT hr = v.mes.Abre(pasta_, static_cast<WORD>(primeiro_ + i));
    const BYTE* registros = nullptr;
    LONG n = 0;
    if (hr == S_OK) hr = v.mes.Lancamentos(&registros, &n);
    if (hr == S_OK && rateios_) hr = v.mes.Rateios(&registros, &n);
    if (hr != S_OK) v.mes.Fecha();
    {
      std::lock_guard<std::mutex> lock(mutex_);
      v.resultado = hr;
      v.pronta = true;
    }
    mudou_.notify_all();
  }
}

HRESULT CLeituraAntecipada::Proximo(CLancamentosMes** mes) {
  *mes = nullptr;
  if (entregues_ >= quantidade_) return E_UNEXPECTED;
  Vaga& v = vagas_[entregues_ % kVagas];
  const auto ate = std::chrono::steady_clock::now() + kEsperaAtiva;
  for (unsigned volta = 1; !v.pronta.load(std::memory_order_acquire); ++volta) {
    Pausa();
    if (volta % 64 == 0 && std::chrono::steady_clock::now() >= ate) break;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  mudou_.wait(lock, [&] { return v.pronta.load(); });
  ++entregues_;
  if (v.resultado == S_OK) *mes = &v.mes;
  return v.resultado;
}

void CLeituraAntecipada::Libera() {
  if (entregues_ == 0) return;
  Vaga& v = vagas_[(entregues_ - 1) % kVagas];
  v.mes.Fecha();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    v.pronta = false;
  }
  mudou_.notify_all();
}
