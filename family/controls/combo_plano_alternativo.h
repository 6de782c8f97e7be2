// CComboPlanoAlternativo: the control library's alternative-chart combo, without
// its window: position 0 is "no alternative chart", positions 1 on are the
// company's alternative charts in the order the alternative-plan server lists
// them. The window (combo_plano_alternativo_wx) shows the names.
// REQUIRES: Inicializa before the other calls; one thread.
#pragma once

#include <string>
#include <vector>

#include "family/conexao_servidor.h"
#include "family/family_objects.h"

class CComboPlanoAlternativo {
 public:
  // Reads the company's charts; 0, or the server's failure (the list is then
  // only position 0).
  HRESULT Inicializa(const std::string& empresa, WORD iUsuario, LONG lNumeroSecao);
  // The texts of the positions, position 0 first.
  const std::vector<std::string>& Textos() const { return m_textos; }
  int GetCount() const { return static_cast<int>(m_textos.size()); }
  int GetCurSel() const { return m_iPosicao; }
  // Positions outside the list select position 0.
  void SetCurSel(int iPosicao);
  // The chart number at the position; 0 for position 0.
  ULONG GetPlano(int iPosicao) const;

 private:
  vq::family::OwnedObject<vq::family::CVQZB_PlanoAlternativo> m_servidor;
  std::vector<std::string> m_textos{std::string()};
  std::vector<ULONG> m_planos{0};
  int m_iPosicao = 0;
};
