/*
 * Adapts the report commands' service interface to the family's own parts by forwarding each call.
 * Export state, saved reports and export failures go to VQAE, while choosing a model goes to the
 * report designer. A viewer is created for the caller, who owns it, and the wait cursor runs
 * through a function that may be empty.
 */
#include "client/servicos_relatorio_familia.h"

#include "clientui/modelador_relatorio.h"
#include "family/controls/chama_visualizador_rel.h"
#include "family/controls/vqae.h"
#include "family/vq_mens.h"

namespace {

// Puts CChamaVisualizadorRel behind the viewer interface; each object holds its own m_chama, so
// two viewers share no settings.
class Visualizador : public IVisualizadorRelatorio {
 public:
  void SetAcao(WORD iAcao) override { m_chama.SetAcao(iAcao); }
  void SetRelatorio(const std::string& arquivo) override { m_chama.SetRelatorio(arquivo); }
  void Executa() override { m_chama.Executa(); }

 private:
  CChamaVisualizadorRel m_chama;
};

}  // namespace

int CServicosRelatorioFamilia::MostraMensagem(LONG lMensagem, const char* pszModulo) {
  return VQMensagem(lMensagem, pszModulo);
}

bool CServicosRelatorioFamilia::Exportando() { return VQAE::IsExporting(); }

void CServicosRelatorioFamilia::RelatorioGravado(const std::string& arquivo) {
  // The name is turned into the viewer's report path first, so VQAE registers that path and not
  // the bare name.
  VQAE::RegistraRelatorio(CChamaVisualizadorRel::CaminhoRelatorio(arquivo));
}

void CServicosRelatorioFamilia::FalhaExportacao(const std::string& mensagem) { VQAE::RegistraFalha(mensagem); }

WORD CServicosRelatorioFamilia::EscolheModelo(const std::string& empresa, const std::string& familia,
                                              const std::string& titulo, CVQString& strModelo) {
  return CModeladorRelatorio::MostraConfigurador(empresa, "OR", familia, titulo, 0, strModelo, nullptr, 0, 0, 0);
}

std::unique_ptr<IVisualizadorRelatorio> CServicosRelatorioFamilia::NovoVisualizador() {
  return std::make_unique<Visualizador>();
}

void CServicosRelatorioFamilia::IniciaEspera() {
  // Calling an empty std::function throws std::bad_function_call, so a view that gave no cursor is
  // skipped here and in TerminaEspera.
  if (m_cursorEspera) m_cursorEspera(true);
}

void CServicosRelatorioFamilia::TerminaEspera() {
  if (m_cursorEspera) m_cursorEspera(false);
}
