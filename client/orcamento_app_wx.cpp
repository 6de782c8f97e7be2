/*
 * Connects the toolkit's start and end to COrcamentoApp. The arguments wait in a static list until
 * OnInit passes them on, and m_bEncerrada makes sure COM is ended once, whether the start fails or
 * the program runs to OnExit.
 */
#include "client/orcamento_app_wx.h"

#include "client/main_frame_wx.h"
#include "client/recursos_vekgui.h"
#include "clientui/captura_janela_wx.h"
#include "clientui/command_line_info.h"
#include "clientui/picture_ctrl_wx.h"
#include "clientui/superficie_texto_wx.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "platform/text_encoding.h"

#include <cstdlib>
#include <fstream>

namespace {

// Static because DefineArgumentos has no application object to store into. The initial "VEKGUI"
// stands in for the program's name when nothing was defined, so argc is then 1.
std::vector<std::string>& Argumentos() {
  static std::vector<std::string> argumentos{"VEKGUI"};
  return argumentos;
}

}  // namespace

COrcamentoAppWx::COrcamentoAppWx(IServicosCliente& servicos) : m_app(servicos), m_modelo(m_app, servicos) {}

void COrcamentoAppWx::DefineArgumentos(int argc, const char* const* argv) {
  Argumentos().clear();
  for (int i = 0; i < argc; ++i) Argumentos().push_back(argv[i]);
}

bool COrcamentoAppWx::OnInit() {
  RegistraRecursosVekgui();
  InicializaLeitoresImagem();
  SetAppName(kNomePerfilAplicacao);
  // The foundation library's boxes are owned by the program's main window.
  DefineCaixaMensagem([this](const std::string& texto, const std::string& titulo, UINT estilo) {
    return m_modelo.MostraMensagem(texto, titulo, estilo);
  });
  m_ajuda.Instala();
  std::vector<const char*> argv;
  for (const auto& a : Argumentos()) argv.push_back(a.c_str());
  if (!m_app.InitInstance(static_cast<int>(argv.size()), argv.data(), m_modelo)) {
    // The toolkit does not call OnExit after a failed start; COM ends all the same.
    m_app.ExitInstance();
    m_bEncerrada = true;
    return false;
  }
  if (const char* captura = std::getenv("VQ_CAPTURA_VEKGUI"); captura && *captura) {
    std::string caminho = captura;
    // Queued, so the capture runs from the event loop after OnInit has returned; the path is
    // captured by value because the local is gone by then.
    CallAfter([this, caminho] { CapturaEFecha(caminho); });
  }
  return true;
}

void COrcamentoAppWx::CapturaEFecha(const std::string& caminho) {
  CMainFrameWx* pQuadro = m_modelo.Quadro();
  if (!pQuadro) return;
  SalvaImagemJanela(pQuadro, caminho);
  std::ofstream texto(caminho + ".txt");
  texto << "titulo=" << pQuadro->GetTitle().utf8_str() << "\n";
  if (CVQStatusBarWx* pStatus = pQuadro->GetStatusBarVQ())
    texto << "status=" << vq::platform::Utf8FromCp1252(pStatus->Estado().TextoPainelUsuario()) << "\n";
  texto.close();
  // Forced, so that the close cannot be vetoed.
  pQuadro->Close(true);
}

int COrcamentoAppWx::OnExit() {
  // The handler holds this object's pointer, so it is removed before the object goes away.
  DefineCaixaMensagem({});
  if (!m_bEncerrada) m_app.ExitInstance();
  m_bEncerrada = true;
  return wxApp::OnExit();
}
