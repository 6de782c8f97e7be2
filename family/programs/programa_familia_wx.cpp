/*
 * Builds the whole window in the constructor from the program's title and lines, so later changes
 * to the program do not show.
 */
#include "family/programs/programa_familia_wx.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/text_encoding.h"

namespace {

wxString Texto(const std::string& cp1252) { return wxString::FromUTF8(vq::platform::Utf8FromCp1252(cp1252)); }

}  // namespace

CProgramaFamiliaWx::CProgramaFamiliaWx(const CProgramaFamilia& programa)
    : wxFrame(nullptr, wxID_ANY, Texto(programa.Titulo())) {
  auto* painel = new wxPanel(this);
  auto* linhas = new wxBoxSizer(wxVERTICAL);
  bool primeira = true;
  for (const std::string& linha : programa.Linhas()) {
    auto* texto = new wxStaticText(painel, wxID_ANY, Texto(linha));
    // Only the first line, which Linhas fills with Funcao, stands out as a heading.
    if (primeira) texto->SetFont(texto->GetFont().Bold().Larger());
    linhas->Add(texto, 0, wxALL, 6);
    primeira = false;
  }
  painel->SetSizer(linhas);
  auto* quadro = new wxBoxSizer(wxVERTICAL);
  quadro->Add(painel, 1, wxEXPAND);
  SetSizerAndFit(quadro);
  // Comes after the fit so that the height read here is the fitted one.
  SetMinSize(wxSize(360, GetSize().GetHeight()));
}
