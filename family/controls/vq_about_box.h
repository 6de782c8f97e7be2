// The control library's about box (VQAboutBox), without its window: for a
// program's title, its module's two-letter code and its icon id, the caption and
// lines it shows (the module's product name and year from the family's product
// table). vq_about_box_wx.h shows it.
// Texts are Windows-1252.
#pragma once

#include <string>
#include <vector>

#include "platform/win_types.h"

class CVQAboutBox {
 public:
  CVQAboutBox(const std::string& titulo, const std::string& modulo, UINT iIcone)
      : m_strTitulo(titulo), m_strModulo(modulo), m_iIcone(iIcone) {}

  std::string Legenda() const;
  std::vector<std::string> Linhas() const;
  UINT Icone() const { return m_iIcone; }

 private:
  std::string m_strTitulo;
  std::string m_strModulo;
  UINT m_iIcone;
};
