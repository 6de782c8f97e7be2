/*
 * Advances a frame number on a worker thread and hands each frame to the window. Play sets the
 * range and gives the gate back, which lets the worker step; Stop takes the gate and keeps it,
 * which parks the worker in Pega until the next Play or Encerra. The thread and its block survive
 * a Stop and go only in Encerra.
 */
#include "clientui/wnd_bmp_animate.h"

#include "platform/time_source.h"

void CWndBmpAnimate::Portao::Pega() {
  std::unique_lock<std::mutex> trava(m_mutex);
  const std::uint64_t vez = m_iEmitidas++;
  m_cv.wait(trava, [&] { return m_bLivre && m_iAtendidas == vez; });
  m_bLivre = false;
  ++m_iAtendidas;
}

void CWndBmpAnimate::Portao::Devolve() {
  {
    std::lock_guard<std::mutex> trava(m_mutex);
    m_bLivre = true;
  }
  // Wakes all waiters because only the one whose ticket is due may go on; notify_one could wake
  // another and leave that one asleep.
  m_cv.notify_all();
}

CWndBmpAnimate::~CWndBmpAnimate() { Encerra(); }

void CWndBmpAnimate::Play(int iPrimeiro, int iUltimo) {
  m_iQuadro = iPrimeiro;
  SHORT ultimo = static_cast<SHORT>(iUltimo);
  if (ultimo == -1) ultimo = static_cast<SHORT>(m_pJanela ? m_pJanela->QuantidadeImagens() - 1 : -1);
  if (!JanelaExiste()) return;
  if (!m_pBloco) m_pBloco = std::make_unique<Bloco>();
  // When not playing, this side already holds the gate (a new block starts held), so taking it
  // again would wait forever.
  if (m_bTocando) m_pBloco->portao.Pega();
  m_pBloco->iPrimeiro = static_cast<SHORT>(iPrimeiro);
  m_pBloco->iUltimo = ultimo;
  m_pBloco->pDono = this;
  m_pBloco->portao.Devolve();
  if (!m_pBloco->trabalhador.joinable()) m_pBloco->trabalhador = std::thread(ThreadAnimacao, m_pBloco.get());
  m_pJanela->Mostra(true);
  m_pJanela->Invalida();
  m_bTocando = 1;
}

void CWndBmpAnimate::Stop() {
  m_iQuadro = -1;
  if (m_bTocando) {
    m_pBloco->portao.Pega();
    m_bTocando = 0;
    m_iQuadro = -1;  // the worker may have drawn a last frame meanwhile
  }
  if (JanelaExiste()) {
    m_pJanela->Invalida();
    m_pJanela->Mostra(false);
  }
}

void CWndBmpAnimate::Encerra() {
  if (!m_pBloco) return;
  if (m_bTocando) {
    m_pBloco->portao.Pega();
    m_bTocando = 0;
  }
  // Cleared before the gate is given back, so the worker sees 0 on leaving Pega and the join can
  // finish.
  m_pBloco->iRodando = 0;
  m_pBloco->portao.Devolve();
  if (m_pBloco->trabalhador.joinable()) m_pBloco->trabalhador.join();
  m_pBloco.reset();
}

void CWndBmpAnimate::MostraQuadro(int iQuadro) {
  m_iQuadro = iQuadro;
  if (m_pJanela) m_pJanela->MostraQuadro(iQuadro);
}

void CWndBmpAnimate::ThreadAnimacao(Bloco* pBloco) {
  int quadro = pBloco->iPrimeiro;
  while (pBloco->iRodando) {
    pBloco->portao.Pega();
    if (!pBloco->iRodando) break;
    if (++quadro > pBloco->iUltimo) quadro = pBloco->iPrimeiro;
    pBloco->pDono->MostraQuadro(quadro);
    Sleep(kPeriodoMs);
    pBloco->portao.Devolve();
  }
}
