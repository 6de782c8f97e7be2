/*
 * Decides how the main frame opens and what it keeps on closing, driving the window only through
 * CJanelaQuadro. ActivateFrame reads the placement that an earlier OnClose wrote to the profile as
 * text, writes it back with the show command in force, then applies it to the window. An export
 * run goes on from there to the report dispatch and a posted close.
 */
#include "client/main_frame.h"

#include "client/comandos_relatorio.h"
#include "family/controls/vqae.h"
#include "platform/text_encoding.h"

BOOL CMainFrame::LeWindowPlacement(WINDOWPLACEMENT* pwp) const {
  auto wp = LePlacement(m_perfil.GetProfileString(kSecaoPlacement, kValorPlacement));
  if (!wp) return FALSE;
  *pwp = *wp;
  return TRUE;
}

void CMainFrame::GravaWindowPlacement(const WINDOWPLACEMENT& wp) {
  m_perfil.WriteProfileString(kSecaoPlacement, kValorPlacement, TextoPlacement(wp));
}

void CMainFrame::ActivateFrame(UINT nCmdShow, CJanelaQuadro& janela, bool bExportando,
                                     const std::function<void()>& disparaExportacao) {
  WINDOWPLACEMENT wp{};
  if (!LeWindowPlacement(&wp)) {
    janela.MostraJanela(nCmdShow);
    if (bExportando) {
      VQAE::RegistraFalha(vq::platform::Cp1252FromUtf8(
          "não há posição de janela gravada; abra o VEKGUI uma vez sem exportar e feche-o para gravá-la"));
      janela.PostaFechamento();
    }
    return;
  }
  // SW_SHOWNORMAL keeps the saved command, so a window closed maximised reopens maximised; a start
  // with 2 turns a saved 1 into 2.
  if (nCmdShow != SW_SHOWNORMAL) wp.showCmd = nCmdShow;
  GravaWindowPlacement(wp);
  // Bars and placement are set before the window is shown, so it appears already arranged.
  janela.CarregaEstadoBarras(m_perfil.NomePerfil());
  janela.SetPlacement(wp);
  janela.MostraJanela(wp.showCmd);
  if (bExportando) {
    if (disparaExportacao) disparaExportacao();
    janela.PostaFechamento();
  }
}

void CMainFrame::OnClose(CJanelaQuadro& janela) {
  WINDOWPLACEMENT wp{};
  wp.length = sizeof wp;
  if (janela.GetPlacement(wp)) {
    wp.flags = janela.EstaMaximizada() ? WPF_RESTORETOMAXIMIZED : 0;
    GravaWindowPlacement(wp);
  }
  janela.GravaEstadoBarras(m_perfil.NomePerfil());
}

void CMainFrame::DisparaRelatorioExportacao(const std::function<void(int)>& enviaComando) {
  const std::string nome = VQAE::GetRelatorio();
  const int id = ComandoDaExportacao(nome);
  if (id == 0) {
    VQAE::LogRelatorioSemSuporte(nome);
    return;
  }
  enviaComando(id);
}
