#include "client/main_frame.h"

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
    return;
  }
  if (nCmdShow != SW_SHOWNORMAL) wp.showCmd = nCmdShow;
  GravaWindowPlacement(wp);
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
