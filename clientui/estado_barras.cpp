/*
 * Stores the placement of toolbars in the application profile and reads it back one bar at a time.
 * For the name "X" the count goes to section "X-Summary" and the bars to "X-Bar0", "X-Bar1" and so
 * on. LeEstadoBarra finds a bar by its stored id, not by its index, so the order of the bars may
 * change between saving and loading.
 */
#include "clientui/estado_barras.h"

namespace {

std::string Secao(const std::string& nome, std::size_t i) { return nome + "-Bar" + std::to_string(i); }

bool LadoValido(UINT lado) {
  return lado == AFX_IDW_DOCKBAR_TOP || lado == AFX_IDW_DOCKBAR_LEFT || lado == AFX_IDW_DOCKBAR_RIGHT ||
         lado == AFX_IDW_DOCKBAR_BOTTOM;
}

}  // namespace

void GravaEstadoBarras(CPerfilAplicacao& perfil, const std::string& nome, const std::vector<ESTADO_BARRA>& barras) {
  // Sections of an earlier, longer list are not removed here; the smaller count keeps the reader
  // away from them.
  perfil.WriteProfileInt(nome + "-Summary", "Bars", static_cast<int>(barras.size()));
  for (std::size_t i = 0; i < barras.size(); ++i) {
    const ESTADO_BARRA& b = barras[i];
    const std::string secao = Secao(nome, i);
    perfil.WriteProfileInt(secao, "BarID", static_cast<int>(b.iBarId));
    perfil.WriteProfileInt(secao, "Visible", b.bVisivel ? 1 : 0);
    perfil.WriteProfileInt(secao, "Floating", b.bFlutuante ? 1 : 0);
    perfil.WriteProfileInt(secao, "XPos", b.xFlutuante);
    perfil.WriteProfileInt(secao, "YPos", b.yFlutuante);
    perfil.WriteProfileInt(secao, "MRUDockID", static_cast<int>(b.iDocagem));
    perfil.WriteProfileInt(secao, "MRUDockRow", b.iLinha);
    perfil.WriteProfileInt(secao, "MRUDockPos", b.iPosicao);
  }
}

ESTADO_BARRA LeEstadoBarra(const CPerfilAplicacao& perfil, const std::string& nome, UINT iBarId,
                           const ESTADO_BARRA& padrao) {
  // Default for a missing value, distinct from both flag values, 0 and 1.
  constexpr int kNenhum = -1;
  const int quantidade = static_cast<int>(perfil.GetProfileInt(nome + "-Summary", "Bars", 0));
  // At most 64 sections are searched whatever count the profile holds; a zero or negative count
  // searches none.
  for (int i = 0; i < quantidade && i < 64; ++i) {
    const std::string secao = Secao(nome, static_cast<std::size_t>(i));
    if (perfil.GetProfileInt(secao, "BarID", kNenhum) != iBarId) continue;
    ESTADO_BARRA b = padrao;
    b.iBarId = iBarId;
    auto flag = [&](const char* valor, bool atual) {
      const int v = static_cast<int>(perfil.GetProfileInt(secao, valor, kNenhum));
      // Only 0 and 1 are taken; a missing value or, say, 7 keeps the caller's default.
      return v == 0 ? false : v == 1 ? true : atual;
    };
    b.bVisivel = flag("Visible", padrao.bVisivel);
    b.bFlutuante = flag("Floating", padrao.bFlutuante);
    b.xFlutuante = static_cast<LONG>(perfil.GetProfileInt(secao, "XPos", padrao.xFlutuante));
    b.yFlutuante = static_cast<LONG>(perfil.GetProfileInt(secao, "YPos", padrao.yFlutuante));
    const UINT lado = perfil.GetProfileInt(secao, "MRUDockID", static_cast<int>(padrao.iDocagem));
    // A side that is none of the four dock bars falls back to the default side.
    b.iDocagem = LadoValido(lado) ? lado : padrao.iDocagem;
    b.iLinha = static_cast<LONG>(perfil.GetProfileInt(secao, "MRUDockRow", padrao.iLinha));
    b.iPosicao = static_cast<LONG>(perfil.GetProfileInt(secao, "MRUDockPos", padrao.iPosicao));
    // The limits themselves are accepted: row 64 stays, while -1 or 65 gives the default row. The
    // position follows the same rule up to 4096.
    if (b.iLinha < 0 || b.iLinha > 64) b.iLinha = padrao.iLinha;
    if (b.iPosicao < 0 || b.iPosicao > 4096) b.iPosicao = padrao.iPosicao;
    return b;
  }
  // No section held the bar, so padrao comes back as given, with its own iBarId.
  return padrao;
}
