/*
 * Shows the about box as a modal dialog with one centred label per line and an OK button, and
 * returns when it is closed.
 */
#include "family/controls/vq_about_box_wx.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "family/controls/vq_about_box.h"
#include "platform/text_encoding.h"

void VQAboutBox(const std::string& titulo, const std::string& modulo, UINT iIcone, wxWindow* pDono) {
  CVQAboutBox caixa(titulo, modulo, iIcone);
  auto texto = [](const std::string& cp1252) { return wxString::FromUTF8(vq::platform::Utf8FromCp1252(cp1252)); };
  // The dialog lives on the stack and deletes its child controls, so the labels and the button
  // created with new need no delete here.
  wxDialog dialogo(pDono, wxID_ANY, texto(caixa.Legenda()));
  auto* coluna = new wxBoxSizer(wxVERTICAL);
  bool primeira = true;
  for (const std::string& linha : caixa.Linhas()) {
    auto* rotulo = new wxStaticText(&dialogo, wxID_ANY, texto(linha));
    if (primeira) rotulo->SetFont(rotulo->GetFont().Bold().Larger());
    coluna->Add(rotulo, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 6);
    primeira = false;
  }
  // The standard id lets the dialog close itself without a handler.
  auto* ok = new wxButton(&dialogo, wxID_OK, "OK");
  ok->SetDefault();
  coluna->Add(ok, 0, wxALL | wxALIGN_CENTRE_HORIZONTAL, 8);
  dialogo.SetSizerAndFit(coluna);
  dialogo.ShowModal();
}
