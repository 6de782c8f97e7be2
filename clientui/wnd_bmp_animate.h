// CWndBmpAnimate: the small window that shows the images of an image list one
// after another, one per second, so that a long operation shows it is alive.
// A worker thread advances the frames while the user-interface thread goes on;
// the status bar places one over its animation pane and drives it through
// CVQAnimacaoStatus (vq_status_bar.h).
//
// This is the window's logic; the window itself (CWndBmpAnimateWx) is reached
// through CVQJanelaAnimacao. A gate, a binary lock, serialises the worker's
// frame steps against range changes, stops and the end: the worker holds it
// for each frame and through that frame's pause (Sleep of the time source,
// 1000 ms), the user-interface side for as long as the animation is stopped.
// Given back, the gate goes to whoever has waited longest, so the worker never
// takes it again before a waiting user-interface thread: Stop, a Play while
// playing and the end each wait at most one frame period. The worker never
// waits for the user-interface thread.
//
// REQUIRES: Play, Stop, Encerra and the destructor on one thread (the window's);
// the window outlives the object's worker (Encerra, or the destructor, before
// the window goes).
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "clientui/vq_status_bar.h"
#include "platform/win_types.h"

// What the animation needs of its window.
class CVQJanelaAnimacao {
 public:
  virtual ~CVQJanelaAnimacao() = default;
  virtual bool Existe() const = 0;
  virtual int QuantidadeImagens() const = 0;
  // Shows or hides the window.
  virtual void Mostra(bool bMostra) = 0;
  // Repaints the whole window (drawing the current frame, or the face colour).
  virtual void Invalida() = 0;
  // Called by the worker thread: the current frame changed; the window draws it.
  virtual void MostraQuadro(int iQuadro) = 0;
};

class CWndBmpAnimate : public CVQAnimacaoStatus {
 public:
  static constexpr DWORD kPeriodoMs = 1000;

  explicit CWndBmpAnimate(CVQJanelaAnimacao* pJanela = nullptr) : m_pJanela(pJanela) {}
  ~CWndBmpAnimate() override;
  CWndBmpAnimate(const CWndBmpAnimate&) = delete;
  CWndBmpAnimate& operator=(const CWndBmpAnimate&) = delete;

  void SetJanela(CVQJanelaAnimacao* pJanela) { m_pJanela = pJanela; }

  // Frames iPrimeiro to iUltimo (-1: the last image). Always TRUE.
  void Play(int iPrimeiro, int iUltimo) override;
  void Stop() override;
  bool EstaTocando() const override { return m_iQuadro.load() != -1; }
  // The frame on show, -1 for none; the window draws it.
  int QuadroAtual() const { return m_iQuadro.load(); }
  // The end of the window: the worker stops and is waited for.
  void Encerra();

 private:
  // The gate: taken in the order of asking; created held by its creator.
  class Portao {
   public:
    void Pega();
    void Devolve();

   private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bLivre = false;
    std::uint64_t m_iEmitidas = 0;
    std::uint64_t m_iAtendidas = 0;
  };
  struct Bloco {
    std::atomic<int> iRodando{1};
    std::atomic<SHORT> iPrimeiro{0};
    std::atomic<SHORT> iUltimo{0};
    Portao portao;
    std::thread trabalhador;
    CWndBmpAnimate* pDono = nullptr;
  };
  static void ThreadAnimacao(Bloco* pBloco);
  void MostraQuadro(int iQuadro);
  bool JanelaExiste() const { return m_pJanela && m_pJanela->Existe(); }

  CVQJanelaAnimacao* m_pJanela;
  std::unique_ptr<Bloco> m_pBloco;
  std::atomic<int> m_iQuadro{-1};
  int m_bTocando = 0;
};
