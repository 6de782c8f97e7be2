/*
 * Runs the tip's window over real wxWidgets controls to check the effects that the logic class
 * only describes: the control hides and returns, the parent's clipping style goes off and back on,
 * and the tip covers the right place. One test uses a panel that clips its children, the other a
 * notebook page whose tip must live outside the notebook. Both destroy the frame at the end, which
 * takes its child windows with it.
 */
#include "clientui/vq_tip_wnd_wx.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/stattext.h>

#include "clientui/superficie_texto_wx.h"
#include "clientui/wx_teste.h"

namespace {

using vq::teste_wx::Processa;
using vq::teste_wx::ProcessaAte;

TEST(CVQTipWndWx, ShownOverItsControlWithTheWholeTextThenGivesItBack) {
  auto* quadro = new wxFrame(nullptr, wxID_ANY, "Dica");
  auto* painel = new wxPanel(quadro, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN);
  const std::string texto =
      "Conta 1.1.01.001 - Caixa geral da matriz, com os recebimentos do dia e os pagamentos em dinheiro";
  // At 16 pixels the control is below the 20 pixel limit, so its tip may reach the parent's right
  // edge. wxST_NO_AUTORESIZE keeps this size when the longer label is set.
  auto* rotulo = new wxStaticText(painel, wxID_ANY, "Conta 1.1.01.001 - Caixa...", wxPoint(20, 30), wxSize(150, 16),
                                  wxST_NO_AUTORESIZE);
  rotulo->SetLabel(TextoWx(texto));
  quadro->SetClientSize(400, 200);
  quadro->Show();
  Processa();

  // The Create call inside Cria gives the tip its parent, which then owns it.
  auto* dica = new CVQTipWndWx();
  ASSERT_TRUE(dica->Cria(painel, rotulo));
  EXPECT_EQ(dica->GetParent(), painel);
  EXPECT_FALSE(dica->IsShown());
  EXPECT_EQ(dica->TextoDono(), texto);
  EXPECT_TRUE(dica->Logica().Recorte());

  dica->Show();
  Processa();
  const wxRect r = dica->GetRect();
  EXPECT_FALSE(rotulo->IsShown()) << "the control hides under its tip";
  EXPECT_EQ(painel->GetWindowStyleFlag() & wxCLIP_CHILDREN, 0) << "the parent draws over its children meanwhile";
  // The control stands at (20, 30) and the tip's margin is 2, hence 18 and 28.
  EXPECT_EQ(r.GetLeft(), 18);
  EXPECT_EQ(r.GetTop(), 28);
  EXPECT_LE(r.GetRight(), painel->GetClientSize().GetWidth()) << "inside the parent";
  EXPECT_GT(r.GetHeight(), 2 * 16) << "the long text wraps over several lines";
  vq::teste_wx::SalvaCaptura(quadro, "dica_sobre_controle");

  dica->Hide();
  Processa();
  EXPECT_TRUE(rotulo->IsShown());
  EXPECT_NE(painel->GetWindowStyleFlag() & wxCLIP_CHILDREN, 0);
  quadro->Destroy();
  Processa();
}

TEST(CVQTipWndWx, AControlOnANotebookPageGetsItsTipInTheNotebooksParent) {
  auto* quadro = new wxFrame(nullptr, wxID_ANY, "Abas");
  auto* fundo = new wxPanel(quadro);
  auto* abas = new wxNotebook(fundo, wxID_ANY, wxPoint(5, 5), wxSize(380, 180));
  auto* pagina = new wxPanel(abas);
  abas->AddPage(pagina, "Filtro");
  auto* rotulo = new wxStaticText(pagina, wxID_ANY, "Texto curto", wxPoint(10, 10));
  quadro->SetClientSize(400, 200);
  quadro->Show();
  Processa();
  auto* dica = new CVQTipWndWx();
  ASSERT_TRUE(dica->Cria(pagina, rotulo));
  // Cria was given the page but climbs past the notebook to the panel that holds it.
  EXPECT_EQ(dica->GetParent(), fundo);
  EXPECT_FALSE(dica->Logica().Recorte()) << "the notebook's parent does not clip its children";
  dica->Show();
  Processa();
  EXPECT_FALSE(rotulo->IsShown());
  EXPECT_EQ(fundo->GetWindowStyleFlag() & wxCLIP_CHILDREN, 0) << "nothing to take off, nothing changed";
  dica->Hide();
  Processa();
  EXPECT_EQ(fundo->GetWindowStyleFlag() & wxCLIP_CHILDREN, 0) << "and nothing put on";
  quadro->Destroy();
  Processa();
}

}  // namespace
