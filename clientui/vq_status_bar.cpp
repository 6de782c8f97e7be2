/*
 * Builds the status bar's list of panes from a flag word and then lets messages change it. Cria
 * must come first, and again after SetPaineis for new flags to reach the list, because the
 * handlers look panes up by id and answer false when theirs is absent. TrataMensagem picks the
 * handler and turns its true into the id of the pane to repaint. The latest indexes and texts are
 * also kept in members, apart from the panes.
 */
#include "clientui/vq_status_bar.h"

#include <algorithm>

#include "clientui/vq_texto_formatado.h"

namespace {

struct DescricaoPainel {
  int bit;
  UINT id;
  UINT estilo;
  int largura;
  const char* texto;
};

// In the bar's order; the string table gives the initial texts.
constexpr DescricaoPainel kDescricoes[] = {
    {3, ID_INDICADOR_MENSAGEM, SBT_OWNERDRAW, 14, "                                                "},
    {5, ID_INDICADOR_ANIMACAO, SBPS_NORMAL, 0, "                                           "},
    {7, ID_INDICADOR_USUARIO, SBT_OWNERDRAW, 180, " "},
    {6, ID_INDICADOR_FILTRO, SBT_OWNERDRAW, 14, " "},
    {0, ID_INDICATOR_CAPS, SBPS_NORMAL, -1, "CAP"},
    {1, ID_INDICATOR_NUM, SBPS_NORMAL, -1, "NUM"},
    {2, ID_INDICATOR_SCRL, SBPS_NORMAL, -1, "SCRL"},
    {4, ID_INDICADOR_SEMAFORO, SBT_OWNERDRAW | SBPS_NOBORDERS, 38, " "},
};

// Moves the text to the right, to make room for the animation window drawn over the pane's left
// end.
const std::string kOnzeBrancos(11, ' ');

}  // namespace

// The order is that of kDescricoes, not of the bits, and the separator comes first whatever the
// flags. The default 23 (bits 0, 1, 2 and 4) gives 0, 59137, 59138, 59139, 551.
std::vector<UINT> CVQStatusBar::Indicadores(int iPaineis) {
  std::vector<UINT> ids{ID_SEPARATOR};
  for (const auto& d : kDescricoes)
    if (iPaineis & (1 << d.bit)) ids.push_back(d.id);
  return ids;
}

// Starts over: widths and texts that messages set in the panes are lost, while the stored indexes
// and strings stay.
void CVQStatusBar::Cria() {
  m_paineis.clear();
  m_paineis.push_back({ID_SEPARATOR, SBPS_STRETCH, -1, ""});
  for (const auto& d : kDescricoes)
    if (m_iPaineis & (1 << d.bit)) m_paineis.push_back({d.id, d.estilo, d.largura, d.texto});
}

int CVQStatusBar::IndiceDoPainel(UINT id) const {
  for (std::size_t i = 0; i < m_paineis.size(); ++i)
    if (m_paineis[i].id == id) return static_cast<int>(i);
  return -1;
}

int CVQStatusBar::Largura(UINT id) const {
  int i = IndiceDoPainel(id);
  return i < 0 ? -1 : m_paineis[static_cast<std::size_t>(i)].largura;
}

void CVQStatusBar::SetUsuarioEmpresa(const std::string& usuario, const std::string& empresa) {
  m_strUsuarioEmpresa = usuario;
  // The line feed marks that a company follows; TextoPainelUsuario splits at the first one.
  if (!empresa.empty()) m_strUsuarioEmpresa += "\n" + empresa;
}

std::string CVQStatusBar::TextoPainelUsuario() const {
  const std::string usuario = "Usu\xE1rio: ";
  auto lf = m_strUsuarioEmpresa.find('\n');
  if (lf != std::string::npos)
    return usuario + m_strUsuarioEmpresa.substr(0, lf) + "  Empresa: " + m_strUsuarioEmpresa.substr(lf + 1);
  if (!m_strUsuarioEmpresa.empty()) return usuario + m_strUsuarioEmpresa;
  return "";
}

// Settles in two paints: a text 100 wide first sets 102 and returns false, then the repaint finds
// 102 and returns true. An absent pane also gives false.
bool CVQStatusBar::AjustaPainelUsuario(int iLarguraTexto) {
  int i = IndiceDoPainel(ID_INDICADOR_USUARIO);
  if (i < 0) return false;
  auto& painel = m_paineis[static_cast<std::size_t>(i)];
  if (painel.largura == iLarguraTexto + 2) return true;
  painel.largura = iLarguraTexto + 2;
  return false;
}

void CVQStatusBar::AjustaLarguraPainel(int iIndice, std::string_view texto, const Medidor& mede) {
  if (iIndice < 0) return;
  auto& painel = m_paineis[static_cast<std::size_t>(iIndice)];
  int largura = std::max(0, mede(CVQTextoFormatado::RemoveMarcas(texto)));
  // An empty message keeps the pane's starting width, while the animation pane closes up.
  if (largura == 0) largura = painel.id == ID_INDICADOR_MENSAGEM ? 14 : 0;
  painel.largura = largura;
}

bool CVQStatusBar::OnStatusSemaforo(int iIndice) {
  // 16 is bit 4, the traffic light's in kDescricoes; without it the index is not even stored.
  if (!(m_iPaineis & 16)) return false;
  m_iSemaforo = iIndice;
  return TemPainel(ID_INDICADOR_SEMAFORO);
}

bool CVQStatusBar::OnStatusTexto(const std::string& copia, const Medidor& mede) {
  int i = IndiceDoPainel(ID_INDICADOR_ANIMACAO);
  if (i < 0) return false;
  bool tocando = m_pAnimacao && m_pAnimacao->EstaTocando();
  m_strAnimacao = tocando ? kOnzeBrancos + copia : copia;
  AjustaLarguraPainel(i, m_strAnimacao, mede);
  m_paineis[static_cast<std::size_t>(i)].texto = m_strAnimacao;
  return true;
}

bool CVQStatusBar::OnStatusAnimacao(bool bInicia, int iPrimeiro, int iUltimo, const std::string& copia,
                                          const Medidor& mede) {
  int i = IndiceDoPainel(ID_INDICADOR_ANIMACAO);
  if (i < 0) return false;
  auto& painel = m_paineis[static_cast<std::size_t>(i)];
  if (!bInicia) {
    m_strAnimacao = copia;
    if (m_pAnimacao) m_pAnimacao->Stop();
    // The text stays in the pane but gets no width, until a later text or start message measures
    // one.
    painel.largura = 0;
  } else {
    m_strAnimacao = kOnzeBrancos + copia;
    AjustaLarguraPainel(i, m_strAnimacao, mede);
    if (m_pAnimacao) m_pAnimacao->Play(iPrimeiro, iUltimo);
  }
  painel.texto = m_strAnimacao;
  return true;
}

bool CVQStatusBar::OnStatusFiltro(int iIndice) {
  // The index is kept even without the pane; a repeated value asks for no repaint.
  if (iIndice == m_iFiltro) return false;
  m_iFiltro = iIndice;
  return TemPainel(ID_INDICADOR_FILTRO);
}

bool CVQStatusBar::OnStatusMensagem(const std::string& texto, const Medidor& mede) {
  int i = IndiceDoPainel(ID_INDICADOR_MENSAGEM);
  if (i < 0) return false;
  m_strMensagem = texto;
  m_paineis[static_cast<std::size_t>(i)].texto = texto;
  AjustaLarguraPainel(i, texto, mede);
  return true;
}

int CVQStatusBar::TrataMensagem(const MENSAGEM_STATUS& m, const Medidor& mede) {
  switch (m.uMsg) {
    case WM_VQSTATUS_SEMAFORO:
      return OnStatusSemaforo(static_cast<int>(m.wParam)) ? static_cast<int>(ID_INDICADOR_SEMAFORO) : -1;
    case WM_VQSTATUS_TEXTO:
      return OnStatusTexto(CopiaTextoStatus(), mede) ? static_cast<int>(ID_INDICADOR_ANIMACAO) : -1;
    case WM_VQSTATUS_ANIMACAO: {
      auto l = static_cast<std::uint32_t>(m.lParam);
      // The high half is the first position and the low half the last, both read as signed:
      // 0x0002FFFF gives 2 and -1.
      auto primeiro = static_cast<std::int16_t>(l >> 16);
      auto ultimo = static_cast<std::int16_t>(l & 0xFFFF);
      return OnStatusAnimacao(m.wParam == 0, primeiro, ultimo, CopiaTextoStatus(), mede)
                 ? static_cast<int>(ID_INDICADOR_ANIMACAO)
                 : -1;
    }
    case WM_VQSTATUS_FILTRO:
      return OnStatusFiltro(static_cast<int>(m.wParam)) ? static_cast<int>(ID_INDICADOR_FILTRO) : -1;
    case WM_VQSTATUS_MENSAGEM:
      return OnStatusMensagem(m.texto, mede) ? static_cast<int>(ID_INDICADOR_MENSAGEM) : -1;
    default:
      return -1;
  }
}
