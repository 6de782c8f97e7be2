#include "server/entries/buffer_registros.h"

#include <mutex>
#include <vector>

namespace {

// Buffers kept for the next calls, and the largest one worth keeping.
constexpr std::size_t kGuardados = 8;
constexpr std::size_t kMaiorGuardado = std::size_t{64} << 20;

struct Guardado {
  std::unique_ptr<BYTE[]> dados;
  std::size_t capacidade = 0;
};

struct Reserva {
  std::mutex mutex;
  std::vector<Guardado> livres;
};

Reserva& TheReserva() {
  static auto* reserva = new Reserva;  // outlives the threads that return buffers at exit
  return *reserva;
}

}  // namespace

CBufferRegistros::~CBufferRegistros() {
  if (!dados_ || capacidade_ > kMaiorGuardado) return;
  Reserva& r = TheReserva();
  std::lock_guard<std::mutex> lock(r.mutex);
  if (r.livres.size() < kGuardados) r.livres.push_back({std::move(dados_), capacidade_});
}

BYTE* CBufferRegistros::Garante(std::size_t bytes) {
  if (bytes <= capacidade_) return dados_.get();
  Reserva& r = TheReserva();
  {
    std::lock_guard<std::mutex> lock(r.mutex);
    // The smallest kept buffer that is large enough.
    std::size_t melhor = r.livres.size();
    for (std::size_t i = 0; i < r.livres.size(); ++i) {
      if (r.livres[i].capacidade >= bytes && (melhor == r.livres.size() || r.livres[i].capacidade < r.livres[melhor].capacidade))
        melhor = i;
    }
    if (melhor < r.livres.size()) {
      if (dados_ && r.livres.size() < kGuardados + 1 && capacidade_ <= kMaiorGuardado) {
        std::swap(dados_, r.livres[melhor].dados);
        std::swap(capacidade_, r.livres[melhor].capacidade);
      } else {
        dados_ = std::move(r.livres[melhor].dados);
        capacidade_ = r.livres[melhor].capacidade;
        r.livres.erase(r.livres.begin() + static_cast<std::ptrdiff_t>(melhor));
      }
      return dados_.get();
    }
  }
  // A little more than asked, so that the next months of a range fit too.
  const std::size_t capacidade = bytes + bytes / 8;
  dados_.reset(new BYTE[capacidade]);
  capacidade_ = capacidade;
  return dados_.get();
}
