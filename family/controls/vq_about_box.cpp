/*
 * Composes the about box's caption and lines from the title and what the product table gives for
 * the module code.
 */
#include "family/controls/vq_about_box.h"

#include "foundation/registry/vq_produtos.h"

std::string CVQAboutBox::Legenda() const { return "Sobre " + m_strTitulo; }

std::vector<std::string> CVQAboutBox::Linhas() const {
  std::vector<std::string> linhas = {m_strTitulo};
  // An index of 0 or less counts as unknown: the code is shown as given, without name or year.
  const int iSistema = GetIndicePorSigla(m_strModulo);
  if (iSistema > 0) {
    // The literal is split because the hex escape would otherwise swallow the "d" as another
    // digit.
    linhas.push_back("M\xF3" "dulo " + GetSiglaSistema(iSistema) + " - " + GetNomeSistema(iSistema));
    linhas.push_back("Desde " + std::to_string(GetAnoSistema(iSistema)));
  } else {
    linhas.push_back("M\xF3" "dulo " + m_strModulo);
  }
  linhas.push_back("VQ Davevuzi");
  return linhas;
}
