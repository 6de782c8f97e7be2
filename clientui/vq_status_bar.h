// CVQStatusBar: what the family's status bar shows, without a window: which
// panes a flag word gives and in which order, their widths and styles, the user and
// company text, the traffic light, the filter mark, the animation pane's text and
// the marked-up message. CVQStatusBarWx (vq_status_bar_wx.h) mirrors it on the screen;
// each handler here returns what the view must repaint.
//
// Texts are Windows-1252. REQUIRES: SetPaineis before Cria; measurements come from
// the caller (the bar's font) as widths in pixels.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "clientui/vq_interface_status.h"
#include "platform/win_types.h"

// Pane ids.
inline constexpr UINT ID_SEPARATOR = 0;
inline constexpr UINT ID_INDICATOR_CAPS = 59137;
inline constexpr UINT ID_INDICATOR_NUM = 59138;
inline constexpr UINT ID_INDICATOR_SCRL = 59139;
inline constexpr UINT ID_INDICADOR_MENSAGEM = 548;
inline constexpr UINT ID_INDICADOR_ANIMACAO = 550;
inline constexpr UINT ID_INDICADOR_SEMAFORO = 551;
inline constexpr UINT ID_INDICADOR_FILTRO = 552;
inline constexpr UINT ID_INDICADOR_USUARIO = 553;

// Pane styles.
inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_STRETCH = 0x0800;
inline constexpr UINT SBT_OWNERDRAW = 0x1000;

// Width of the animation window drawn over the left end of pane 550.
inline constexpr int kLarguraAnimacao = 26;

struct PAINEL_STATUS {
  UINT id;
  UINT estilo;
  int largura;  // -1: the platform sizes it (separator, keyboard indicators)
  std::string texto;
};

// The animation window over pane 550, as the bar drives it.
class CVQAnimacaoStatus {
 public:
  virtual ~CVQAnimacaoStatus() = default;
  virtual bool EstaTocando() const = 0;
  virtual void Play(int iPrimeiro, int iUltimo) = 0;
  virtual void Stop() = 0;
};

class CVQStatusBar {
 public:
  using Medidor = std::function<int(std::string_view)>;

  static constexpr int kPaineisPadrao = 23;

  void SetPaineis(int iPaineis) { m_iPaineis = iPaineis; }
  int GetPaineis() const { return m_iPaineis; }

  // The pane ids of a flag word, in the bar's order.
  static std::vector<UINT> Indicadores(int iPaineis);
  // The panes with their initial texts, styles and widths.
  void Cria();
  const std::vector<PAINEL_STATUS>& Paineis() const { return m_paineis; }
  int IndiceDoPainel(UINT id) const;  // -1 when absent
  bool TemPainel(UINT id) const { return IndiceDoPainel(id) >= 0; }
  int Largura(UINT id) const;

  void SetAnimacao(CVQAnimacaoStatus* pAnimacao) { m_pAnimacao = pAnimacao; }

  void SetUsuarioEmpresa(const std::string& usuario, const std::string& empresa);
  const std::string& UsuarioEmpresa() const { return m_strUsuarioEmpresa; }
  // "Usuário: <user>  Empresa: <company>", "Usuário: <user>" or "".
  std::string TextoPainelUsuario() const;
  // Pane 553 takes the width of its text plus 2: true when it has it already and
  // may be drawn; otherwise the width is set and the pane must be repainted.
  bool AjustaPainelUsuario(int iLarguraTexto);

  // Measures text without its tags: above 0 becomes the width; 0 gives pane 548
  // the width 14 and any other pane 0.
  void AjustaLarguraPainel(int iIndice, std::string_view texto, const Medidor& mede);

  // Handlers of the private messages; true when the pane must be repainted.
  bool OnStatusSemaforo(int iIndice);
  bool OnStatusTexto(const std::string& copia, const Medidor& mede);
  bool OnStatusAnimacao(bool bInicia, int iPrimeiro, int iUltimo, const std::string& copia, const Medidor& mede);
  bool OnStatusFiltro(int iIndice);
  bool OnStatusMensagem(const std::string& texto, const Medidor& mede);

  // Dispatches a message of the status interface (the text messages copy the
  // shared status text); returns the id of the pane to repaint, or -1 for none.
  int TrataMensagem(const MENSAGEM_STATUS& m, const Medidor& mede);

  int IndiceSemaforo() const { return m_iSemaforo; }
  int IndiceFiltro() const { return m_iFiltro; }
  const std::string& TextoAnimacao() const { return m_strAnimacao; }
  const std::string& TextoMensagem() const { return m_strMensagem; }

 private:
  int m_iPaineis = kPaineisPadrao;
  std::vector<PAINEL_STATUS> m_paineis;
  int m_iSemaforo = 0;
  int m_iFiltro = 0;
  CVQAnimacaoStatus* m_pAnimacao = nullptr;
  std::string m_strAnimacao;
  std::string m_strMensagem;
  std::string m_strUsuarioEmpresa;
};
