// For VEKGUI's window tests on the sample company: a machine with VEKSRV, the
// family's servers and programs registered and the company "DEMO" written; one run
// of VEKGUI in this process; and a command whose modal dialog the test plays.
// REQUIRES: a display; include in window tests only.
#pragma once

#include "clientui/wx_plataforma.h"

#include <gtest/gtest.h>
#include <wx/timer.h>

#include <functional>
#include <memory>
#include <vector>

#include "client/main_frame_wx.h"
#include "client/modelo_orcamento_wx.h"
#include "client/partes_familia.h"
#include "client/programas_teste.h"
#include "client/recursos_vekgui.h"
#include "client/servicos_com.h"
#include "clientui/wx_teste.h"
#include "testing/scoped_machine_root.h"
#include "testing/started_servers.h"

namespace vq::client_test {

// The shown top-level window of that type, or null.
template <typename T>
T* JanelaDoTipo() {
  for (wxWindow* w : wxTopLevelWindows)
    if (auto* t = dynamic_cast<T*>(w); t && t->IsShown()) return t;
  return nullptr;
}

struct MaquinaDemo {
  vq::test::ScopedMachineRoot raiz;
  vq::test::EndServersAtExit servidores;
  MaquinaDemo() {
    EXPECT_EQ(Executa({Programa("vq_family_server"), "-RegServer"}), 0);
    EXPECT_EQ(Executa({Programa("VEKSRV"), "-RegServer"}), 0);
    for (const char* p : {"KEVMIR", "KEVBUN", "KEVSOT", "VEKLAN"}) EXPECT_EQ(Executa({Programa(p), "-RegServer"}), 0);
    EXPECT_EQ(Executa({Programa("gen_empresa"), "sample", "DEMO"}), 0);
    RegistraRecursosVekgui();
  }
};

struct VekguiDemo {
  CServicosCom servicos{PartesFamilia()};
  COrcamentoApp app{servicos};
  std::unique_ptr<CModeloOrcamento> modelo = std::make_unique<CModeloOrcamento>(app, servicos);
  explicit VekguiDemo(const char* usuario = "-U1") {
    std::vector<const char*> args = {"VEKGUI", "-EDEMO", usuario, "-L7"};
    EXPECT_TRUE(app.InitInstance(static_cast<int>(args.size()), args.data(), *modelo));
    vq::teste_wx::Processa();
  }
  ~VekguiDemo() { Fecha(); }
  void Fecha() {
    if (!modelo) return;
    if (modelo->Quadro()) modelo->Quadro()->Close(true);
    vq::teste_wx::Processa();
    modelo.reset();
    app.ExitInstance();
  }
  CMainFrameWx& Quadro() { return *modelo->Quadro(); }
  COrcamentoDoc& Doc() { return *modelo->Documento(); }
  // Runs the command while `usuario` plays the user in the dialog it opens.
  void ComandoComDialogo(int id, std::function<void()> usuario) {
    wxTimer timer;
    bool feito = false;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      if (!feito) {
        feito = true;
        usuario();
      }
    });
    timer.StartOnce(300);
    Quadro().EnviaComando(id);
    vq::teste_wx::Processa();
    EXPECT_TRUE(feito) << "the dialog of command " << id << " did not come";
  }
};

}  // namespace vq::client_test
