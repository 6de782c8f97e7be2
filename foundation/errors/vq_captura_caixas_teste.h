// For tests: records every message box shown while it lives, instead of showing it,
// and answers each with a chosen button.
#pragma once

#include <string>
#include <vector>

#include "foundation/errors/vq_caixa_mensagem.h"

struct CaixaMostrada {
  std::string texto;
  std::string titulo;
  UINT estilo;
};

class CCapturaCaixas {
 public:
  explicit CCapturaCaixas(int resposta = IDOK) {
    DefineCaixaMensagem([this, resposta](const std::string& texto, const std::string& titulo, UINT estilo) {
      m_caixas.push_back({texto, titulo, estilo});
      return resposta;
    });
  }
  ~CCapturaCaixas() { DefineCaixaMensagem(nullptr); }
  CCapturaCaixas(const CCapturaCaixas&) = delete;
  CCapturaCaixas& operator=(const CCapturaCaixas&) = delete;

  const std::vector<CaixaMostrada>& Caixas() const { return m_caixas; }

 private:
  std::vector<CaixaMostrada> m_caixas;
};
