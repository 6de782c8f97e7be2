/*
 * Exports three registration dialogs that differ only in the kind they pass to Mostra, which opens
 * the company and shows the window modally. Each call returns once the user closes the dialog.
 */
#include "family/accounting/morpax/morpax.h"

#include "family/accounting/cadastro_contabil_wx.h"

#include <wx/app.h>

namespace {

void Mostra(vq::family::Cadastro tipo, const char* pszEmpresa, std::uint16_t iUsuario, std::int32_t lSecao) {
  vq::family::CCadastroContabil cadastro(tipo, pszEmpresa, iUsuario, lSecao);
  // The button pressed is dropped, because these exports have no result to carry it.
  MostraCadastroContabil(cadastro, wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
}

}  // namespace

extern "C" {

// C linkage keeps the name unmangled and default visibility keeps it in the library's symbol
// table, so a lookup by name finds it.
__attribute__((visibility("default"))) void PedeRelacionamento(const char* pszEmpresa, std::uint16_t iUsuario,
                                                               std::int32_t lNumeroSecao) {
  Mostra(vq::family::Cadastro::kRelacionamento, pszEmpresa, iUsuario, lNumeroSecao);
}

__attribute__((visibility("default"))) void PedePercentualRateio(const char* pszEmpresa, std::uint16_t iUsuario,
                                                                 std::int32_t lNumeroSecao) {
  Mostra(vq::family::Cadastro::kRateioAutomatico, pszEmpresa, iUsuario, lNumeroSecao);
}

__attribute__((visibility("default"))) void PedePercentualSoDefinir(const char* pszEmpresa, std::uint16_t iUsuario,
                                                                    std::int32_t lNumeroSecao) {
  Mostra(vq::family::Cadastro::kRateioSoDefinir, pszEmpresa, iUsuario, lNumeroSecao);
}

}  // extern "C"
