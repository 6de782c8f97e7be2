/*
 * Shows a registration as a modal wxWidgets dialog and turns the button pressed into the 1 or 0
 * the exported functions return. Each export builds a CCadastroContabil, which opens the company,
 * and passes it to MostraCadastroContabil. FiliaisAtivas2 goes further: it maps the chosen list
 * position to a branch number and hands the caller a data interface.
 */
#include "family/accounting/cadastro_contabil_wx.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "family/accounting/moruksepral.h"
#include "family/accounting/morzel.h"
#include "platform/text_encoding.h"

namespace {

wxString Texto(const std::string& cp1252) { return wxString::FromUTF8(vq::platform::Utf8FromCp1252(cp1252)); }

// The handle carries a wxWindow pointer in disguise, so callers must pass a toolkit window or
// null, not a native handle.
wxWindow* Dono(HWND__* h) { return reinterpret_cast<wxWindow*>(h); }

int Cadastro(vq::family::Cadastro tipo, const char* pszEmpresa, WORD iUsuario, LONG lSecao) {
  vq::family::CCadastroContabil cadastro(tipo, pszEmpresa, iUsuario, lSecao);
  return MostraCadastroContabil(cadastro, wxTheApp ? wxTheApp->GetTopWindow() : nullptr) == wxID_OK ? 1 : 0;
}

}  // namespace

int MostraCadastroContabil(const vq::family::CCadastroContabil& cadastro, wxWindow* pDono, int* piEscolhida) {
  // The dialog lives on the stack and deletes its child controls when it goes, so the controls
  // created with new below are not freed here.
  wxDialog dialogo(pDono, wxID_ANY, Texto(cadastro.Titulo()));
  auto* linhas = new wxBoxSizer(wxVERTICAL);
  for (const std::string& linha : cadastro.Linhas()) linhas->Add(new wxStaticText(&dialogo, wxID_ANY, Texto(linha)), 0, wxALL, 4);
  wxListBox* lista = nullptr;
  if (cadastro.Tipo() == vq::family::Cadastro::kFiliaisAtivas) {
    lista = new wxListBox(&dialogo, wxID_ANY);
    for (const std::string& filial : cadastro.Filiais()) lista->Append(Texto(filial));
    // Preselecting the first branch means OK without a click still yields a valid position.
    if (lista->GetCount() > 0) lista->SetSelection(0);
    linhas->Add(lista, 1, wxEXPAND | wxALL, 4);
  }
  auto* botoes = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(&dialogo, wxID_OK, "OK");
  // OK needs an open company and, where there is a list, at least one branch; otherwise only
  // Cancelar is left.
  ok->Enable(cadastro.EmpresaAberta() && (!lista || lista->GetCount() > 0));
  botoes->AddButton(ok);
  botoes->AddButton(new wxButton(&dialogo, wxID_CANCEL, "Cancelar"));
  botoes->Realize();
  linhas->Add(botoes, 0, wxEXPAND | wxALL, 6);
  dialogo.SetSizerAndFit(linhas);
  const int resultado = dialogo.ShowModal();
  // Written after Cancelar too, so callers must look at the result first. It is -1 when the dialog
  // has no list.
  if (piEscolhida) *piEscolhida = lista ? lista->GetSelection() : -1;
  return resultado;
}

int ExecutaCadastroUsuario(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao) {
  return Cadastro(vq::family::Cadastro::kUsuarios, pszEmpresa, iUsuario, lNumeroSecao);
}

int ExecutaCadastroEmpresa(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao) {
  return Cadastro(vq::family::Cadastro::kEmpresa, pszEmpresa, iUsuario, lNumeroSecao);
}

int FiliaisAtivas2(filiais_ativas_info_t* pInfo) {
  if (!pInfo) return 0;
  vq::family::CCadastroContabil cadastro(vq::family::Cadastro::kFiliaisAtivas, pInfo->pszEmpresa, pInfo->iUsuario,
                                         pInfo->lNumeroSecao);
  int escolhida = -1;
  if (MostraCadastroContabil(cadastro, Dono(pInfo->hWndDono), &escolhida) != wxID_OK || escolhida < 0) return 0;
  IVQZB_DadosEmpresa* dados = vq::family::NovoDadosEmpresa(pInfo->pszEmpresa ? pInfo->pszEmpresa : "",
                                                           pInfo->iUsuario, pInfo->lNumeroSecao);
  if (!dados) return 0;
  // A record used for a second call may still hold an interface; it is released before being
  // overwritten, or its reference would leak.
  if (pInfo->pDadosEmpresa) pInfo->pDadosEmpresa->Release();
  pInfo->pDadosEmpresa = dados;
  pInfo->iFilial = cadastro.NumeroFilial(static_cast<std::size_t>(escolhida));
  return 1;
}
