/*
 * Builds the program's one document window and wires the objects around it: frame first, then
 * form, document, report commands and menu commands, each needing the ones before it. The company
 * is opened only when that wiring is complete, and a failure at any step takes the frame down
 * again and returns false. The frame can also disappear by itself, so m_pQuadro is cleared through
 * a callback and tested before use.
 */
#include "client/modelo_orcamento_wx.h"

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "family/controls/vqae.h"

#include "client/main_frame_wx.h"
#include "client/orcamento_form_wx.h"
#include "clientui/quebra_texto.h"
#include "clientui/superficie_texto_wx.h"
#include "foundation/errors/vq_caixa_mensagem.h"

CModeloOrcamento::~CModeloOrcamento() {
  // The callback is removed first because Destroy on a top-level window may finish later, when
  // this object is gone. The document pointer goes too, since the document dies with this object.
  if (m_pQuadro) {
    m_pQuadro->SetAoDestruir({});
    m_pQuadro->SetDocumento(nullptr);
    m_pQuadro->Destroy();
  }
  if (m_pDoc) m_pDoc->SetVisao(nullptr);
}

bool CModeloOrcamento::CriaDocumento() {
  auto* pQuadro = new CMainFrameWx(m_app.Perfil());
  if (!pQuadro->OnCreate()) {
    pQuadro->Destroy();
    return false;
  }
  m_pQuadro = pQuadro;
  // From here the frame may close by itself; the callback then clears m_pQuadro so nobody keeps a
  // dead pointer.
  pQuadro->SetAoDestruir([this] { EsqueceQuadro(); });
  auto* pForm = new COrcamentoFormWx();
  if (!pForm->Cria(pQuadro)) {
    // The callback is taken away before Destroy, so the pointer must be cleared by hand.
    m_pQuadro = nullptr;
    pQuadro->SetAoDestruir({});
    pQuadro->Destroy();
    return false;
  }

  m_pDoc = std::make_unique<COrcamentoDoc>(m_app, m_servicos);
  m_pDoc->SetVisao(pQuadro);
  // Busy cursor calls nest in the toolkit, so each start needs its matching end or the hourglass
  // stays.
  m_pServicosRelatorio = std::make_unique<CServicosRelatorioFamilia>(m_servicos.Erros(), [](bool bInicia) {
    if (bInicia) {
      wxBeginBusyCursor();
    } else {
      wxEndBusyCursor();
    }
  });
  m_pDialogosRelatorio = std::make_unique<CFabricaDialogosRelatorioWx>(m_app.Perfil());
  m_pComandosRelatorio = std::make_unique<CComandosRelatorio>(*m_pDoc, *m_pServicosRelatorio, *m_pDialogosRelatorio);
  m_pDoc->SetComandosRelatorio(m_pComandosRelatorio.get());
  // Reads m_pQuadro at each call, so after the frame closes the commands get a null parent instead
  // of a stale one.
  m_pServicosComandos = std::make_unique<CServicosComandosWx>([this]() -> wxWindow* { return m_pQuadro; });
  m_pComandosOrcamento = std::make_unique<CComandosOrcamento>(*m_pDoc, *m_pServicosComandos);
  m_pDoc->SetComandosOrcamento(m_pComandosOrcamento.get());
  pQuadro->SetDocumento(m_pDoc.get());
  if (!m_pDoc->OnNewDocument()) {
    // The frame lets go of the document before the document is freed.
    pQuadro->SetDocumento(nullptr);
    m_pDoc.reset();
    m_pQuadro = nullptr;
    pQuadro->SetAoDestruir({});
    pQuadro->Destroy();
    return false;
  }
  pQuadro->MarcaPrincipal();
  pForm->OnInitialUpdate(m_pDoc.get());
  pQuadro->ActivateFrame(kMostraInicial);
  return true;
}

void CModeloOrcamento::MostraJanelaPrincipal(const std::string& titulo) {
  if (!m_pQuadro) return;
  m_pQuadro->Show();
  m_pQuadro->Update();
  m_pQuadro->SetTextoJanelaPrincipal(titulo);
}

// Only the icon bits of estilo count: 0x34 masked with 0xF0 is 0x30, the exclamation icon. The box
// has just an OK button and the result is IDOK on both paths.
int CModeloOrcamento::MostraMensagem(const std::string& texto, const std::string& titulo, UINT estilo) {
  // An export run has no one to answer a box: the text goes to standard error and
  // the run fails.
  if (VQAE::IsExporting()) {
    VQAE::RegistraFalha(titulo + ": " + texto);
    return IDOK;
  }
  long icone = (estilo & MB_ICONMASK) == MB_ICONERROR         ? wxICON_ERROR
               : (estilo & MB_ICONMASK) == MB_ICONEXCLAMATION ? wxICON_EXCLAMATION
               : (estilo & MB_ICONMASK) == MB_ICONQUESTION    ? wxICON_QUESTION
                                                              : wxICON_INFORMATION;
  wxMessageBox(TextoWx(QuebraTexto(texto)), TextoWx(titulo), wxOK | icone, m_pQuadro);
  return IDOK;
}
