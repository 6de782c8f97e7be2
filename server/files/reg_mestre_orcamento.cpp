/*
 * Copies the ten fields that the file record and the interface record share by name, in either
 * direction, through one template. A block copy would not do, as the file has four unmapped bytes
 * before iQtdeTerminais.
 */
#include "server/files/reg_mestre_orcamento.h"

namespace {

// One body for both directions: the fields correspond one to one.
template <typename De, typename Para>
void CopiaCampos(const De& de, Para& para) {
  para.iVersaoSistema = de.iVersaoSistema;
  para.iSessaoUso = de.iSessaoUso;
  para.iCodigoCliente = de.iCodigoCliente;
  para.iCodigoClienteEscritorio = de.iCodigoClienteEscritorio;
  para.iQtdeTerminais = de.iQtdeTerminais;
  para.cProcessamentoDistribuido = de.cProcessamentoDistribuido;
  para.cTipoSistema = de.cTipoSistema;
  para.cCopiaEscritorio = de.cCopiaEscritorio;
  para.cFormatoData = de.cFormatoData;
  para.cManterTelaRelatorioAtiva = de.cManterTelaRelatorioAtiva;
}

}  // namespace

// A new file record must be filled beforehand, since its unmapped bytes are not set here.
void MestreParaArquivo(const _OR_REG_MESTREPS& mestre, REG_MESTRE_ORCAMENTO& arquivo) {
  CopiaCampos(mestre, arquivo);
}

void MestreDoArquivo(const REG_MESTRE_ORCAMENTO& arquivo, _OR_REG_MESTREPS& mestre) {
  CopiaCampos(arquivo, mestre);
}
