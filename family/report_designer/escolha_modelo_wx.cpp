/*
 * Asks the user for a model file and an action in a modal dialog and returns them as a Resposta.
 * The window is built from the request's title and family, shown, and read back while its controls
 * still exist. Labels are converted for the toolkit, but the answer is taken from the original
 * lists by index, so the model name keeps its Windows-1252 bytes.
 */
#include "family/report_designer/escolha_modelo_wx.h"

#include "family/controls/wx_plataforma.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstring>

#include "platform/text_encoding.h"

namespace vq::designer {

namespace {

wxString Texto1252(const std::string& texto) { return wxString::FromUTF8(vq::platform::Utf8FromCp1252(texto)); }

std::string Campo(const char* texto, std::size_t tamanho) { return std::string(texto, strnlen(texto, tamanho)); }

}  // namespace

Resposta EscolheNaJanela(const CONFIG_MODELADOR& config) {
  const std::vector<std::string> modelos = ModelosDaFamilia(Campo(config.szFamilia, sizeof config.szFamilia));
  // The dialog lives on the stack and destroys its child controls with it, which is why the
  // controls created with new are not deleted here.
  wxDialog dialogo(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxID_ANY,
                   wxString::FromUTF8("Modelador de Relatórios"), wxDefaultPosition, wxDefaultSize,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, kNomeJanelaModelador);
  auto* coluna = new wxBoxSizer(wxVERTICAL);
  coluna->Add(new wxStaticText(&dialogo, wxID_ANY, Texto1252(Campo(config.szTitulo, sizeof config.szTitulo))), 0,
              wxALL, 8);
  wxArrayString nomes;
  for (const auto& m : modelos) nomes.Add(Texto1252(m));
  auto* lista = new wxListBox(&dialogo, wxID_ANY, wxDefaultPosition, wxSize(320, 160), nomes, wxLB_SINGLE,
                              wxDefaultValidator, "ListaModelos");
  if (!nomes.empty()) lista->SetSelection(0);
  coluna->Add(lista, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);
  wxArrayString acoes;
  for (const auto& a : kAcoes) acoes.Add(wxString::FromUTF8(a.caption));
  auto* radio = new wxRadioBox(&dialogo, wxID_ANY, wxString::FromUTF8("Ação"), wxDefaultPosition, wxDefaultSize,
                               acoes, 1, wxRA_SPECIFY_COLS, wxDefaultValidator, "Acoes");
  coluna->Add(radio, 0, wxEXPAND | wxALL, 8);
  auto* botoes = new wxStdDialogButtonSizer();
  auto* ok = new wxButton(&dialogo, wxID_OK, "OK");
  botoes->AddButton(ok);
  botoes->AddButton(new wxButton(&dialogo, wxID_CANCEL, "Cancelar"));
  botoes->Realize();
  coluna->Add(botoes, 0, wxEXPAND | wxALL, 8);
  // A family without model files leaves only cancelling, since there is nothing OK could return.
  ok->Enable(!nomes.empty());
  dialogo.SetSizerAndFit(coluna);

  Resposta resposta;
  // Cancelling returns the default Resposta: code 0 and an empty model.
  if (dialogo.ShowModal() != wxID_OK || lista->GetSelection() == wxNOT_FOUND) return resposta;
  // The list box is unsorted, so its positions are those of modelos. The radio entries likewise
  // follow kAcoes: the third one, index 2, gives code 6.
  resposta.modelo = modelos[static_cast<std::size_t>(lista->GetSelection())];
  resposta.codigo = kAcoes[radio->GetSelection()].codigo;
  return resposta;
}

}  // namespace vq::designer
