/*
 * Builds the panel of one dialog page and ties its controls to a logic object that holds the
 * page's state. The constructor creates the control helper first, since the check boxes and radio
 * buttons are made through it, and stacks them in sizers. Controls with a callback pass the user's
 * choice to the logic's handlers. Atualiza goes over the list and then the other controls when the
 * caller wants them refreshed.
 */
#include "client/inversao_dlg_tab2_wx.h"

#include <wx/sizer.h>
#include <wx/statbox.h>

using namespace detalhes;

namespace {
// Accented labels go through here because wxString's own conversion from a char pointer follows
// the current locale, which need not be UTF-8.
wxString U(const char* utf8) { return wxString::FromUTF8(utf8); }
}  // namespace

CInversaoDlgTab2Wx::CInversaoDlgTab2Wx(wxWindow* pai, CInversaoDlgTab2& l) : wxPanel(pai, wxID_ANY), m_logica(l) {
  m_controles = std::make_unique<CControlesWx>(this, l);
  CControlesWx& c = *m_controles;
  const std::vector<int> marcas(kGrupoMarcas.begin(), kGrupoMarcas.end());
  const std::vector<int> sinais(kGrupoSinal.begin(), kGrupoSinal.end());
  const std::vector<int> valores(kGrupoValor.begin(), kGrupoValor.end());
  auto* raiz = new wxBoxSizer(wxVERTICAL);
  // The callbacks capture l by reference, which refers to the logic itself and not to this
  // constructor's parameter, so they stay valid after it returns for as long as the logic lives.
  raiz->Add(c.Check(this, kUltimoNivel, U("Imprimir somente o último nível"), [&l] { l.OnImprimirUltimoNivel(); }), 0,
            wxALL, 4);
  auto* niveis = new wxStaticBoxSizer(wxHORIZONTAL, this, U("Quebras de níveis"));
  // The panel is the list's parent and destroys it; m_lista is only a borrowed pointer kept for
  // Atualiza.
  m_lista = new CVQListCtrlWx(this, kListaNiveis, l.Lista(), wxSize(280, 140));
  // The list is not made by the helper, so it is entered there under its id by hand.
  c.Registra(kListaNiveis, m_lista);
  niveis->Add(m_lista, 1, wxEXPAND);
  auto* botoes = new wxBoxSizer(wxVERTICAL);
  botoes->Add(c.Radio(this, kNivelNormal, "Normal", marcas, [&l] { l.OnNivelNormal(); }));
  botoes->Add(c.Radio(this, kNivelNaoImprimir, U("Não imprimir"), marcas, [&l] { l.OnNivelNaoImprimir(); }));
  botoes->Add(c.Radio(this, kNivelLinhaEmBranco, "Linha em branco", marcas, [&l] { l.OnNivelLinhaEmBranco(); }));
  botoes->Add(c.Radio(this, kNivelNovaPagina, U("Nova página"), marcas, [&l] { l.OnNivelNovaPagina(); }));
  niveis->Add(botoes, 0, wxLEFT, 8);
  raiz->Add(niveis, 0, wxEXPAND | wxALL, 4);
  auto* sinal = new wxBoxSizer(wxHORIZONTAL);
  sinal->Add(c.Radio(this, kSinalMenos, "Sinal de menos: -0,00", sinais), 0, wxRIGHT, 8);
  sinal->Add(c.Radio(this, kSinalParenteses, U("Entre parênteses: (0,00)"), sinais), 0, wxRIGHT, 8);
  sinal->Add(c.Radio(this, kSinalDC, "Sinal D/C: 0,00D", sinais));
  raiz->Add(sinal, 0, wxALL, 4);
  const struct {
    int id;
    const char* texto;
  } opcoes[] = {
      {kNaoListarNaoOrcadas, "Não listar as contas que não foram orçadas"},
      {kNegritarTitulos, "Negritar contas títulos"},
      {kPrevistoComoRealizado, "Considerar o valor previsto como realizado"},
      {kSomenteComValor, "Listar somente as contas com algum valor (orçado/realizado) diferente de zero (0,00)"},
      {kTotalPeriodo, "Listar total do período"},
      {kListarDiferenca, "Listar valor e percentual de diferença entre orçado e realizado"},
      {kPrevistosEAbertos, "Considerar valores previstos e abertos"},
      {kNaoConsiderarSaldo, "Não considerar saldo anterior para realizado acumulado"},
      {kSoOrcadasNoTotal, "Considerar na totalização do realizado apenas as contas que foram orçadas"},
  };
  for (const auto& o : opcoes) raiz->Add(c.Check(this, o.id, U(o.texto)), 0, wxLEFT | wxRIGHT | wxTOP, 3);
  // Present in the template, hidden and disabled.
  auto* ocultos = new wxBoxSizer(wxHORIZONTAL);
  ocultos->Add(c.Radio(this, kDebitos, U("Débitos"), valores));
  ocultos->Add(c.Radio(this, kCreditos, U("Créditos"), valores));
  ocultos->Add(c.Radio(this, kMovimento, "Movimento", valores));
  ocultos->Add(c.Radio(this, kSaldo, "Saldo", valores));
  ocultos->Add(c.Check(this, kSepararQuebras, U("Separar quebras de nível")));
  raiz->Add(ocultos);
  SetSizer(raiz);
  // The lambda needs no capture because OnHelpInfo is called as a static member.
  c.AoPedirAjuda([](const HELPINFO* hi) { return CInversaoDlgTab2::OnHelpInfo(hi); });
}

CInversaoDlgTab2Wx::~CInversaoDlgTab2Wx() = default;

void CInversaoDlgTab2Wx::Atualiza() {
  m_lista->Atualiza();
  m_controles->Atualiza();
}
