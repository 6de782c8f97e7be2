/*
 * Gives the report dialogs their starting state and converts between filter values and control
 * text. LePeriodoContabil takes the period from a COM server held only for that call, while
 * EscolheTipoOrcamento sets the radios and picks the initial kind from the document and the
 * profile. The month functions and CopiaCampo keep no state, so they can be called in any order.
 */
#include "client/dialogo_relatorio.h"

#include <algorithm>
#include <cstring>

#include "family/controls/vq_edit_data.h"
#include "family/family_servers.h"
#include "foundation/dates/mes_ano_texto.h"
#include "platform/com/com.h"

void LePeriodoContabil(const COrcamentoDoc& doc, BSTR bsEmpresa, const MENSAGENS_PARAMETROS& m,
                       const ReportaFalha& reporta, WORD* pDiaInicial, WORD* pDiaFinal) {
  constexpr LONG kComponente = 7;
  ServidorCom<IVQCN_Parametros> p;
  HRESULT hr = CoCreateInstance(CLSID_VQCN_Parametros, nullptr,
                                CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER,
                                IID_IVQCN_Parametros, p.Saida());
  // A success code with a null pointer is reported as E_POINTER, so the report never carries a
  // success HRESULT.
  if (FAILED(hr) || !p.p) {
    reporta(FAILED(hr) ? hr : E_POINTER, m.cria, kComponente, __LINE__);
    return;  // without the server the period stays as it was
  }
  // A failure from here on doesn't end the sequence: the later calls still run, so one reading can
  // report up to four failures.
  if ((hr = p.p->Inicializa(bsEmpresa, doc.m_iUsuario, doc.m_lNumeroSecao)) < 0)
    reporta(hr, m.inicializa, kComponente, __LINE__);
  if ((hr = p.p->Prepara()) < 0) reporta(hr, m.prepara, kComponente, __LINE__);
  if ((hr = p.p->BuscaDiaInicial(pDiaInicial)) < 0) reporta(hr, m.diaInicial, kComponente, __LINE__);
  if ((hr = p.p->BuscaDiaFinal(pDiaFinal)) < 0) reporta(hr, m.diaFinal, kComponente, __LINE__);
}

int EscolheTipoOrcamento(CDialogoLogico& dlg, const COrcamentoDoc& doc, CPerfilAplicacao* pPerfil,
                         const char* pszSecao, int idCompetencia, int idCaixa) {
  int tipo = 0;
  if (doc.m_iTipoSistemaContabil != 1) {
    tipo = 1;
    dlg.Habilita(idCompetencia, false);
  }
  if (doc.m_iTipoSistemaCaixa == 0) dlg.Habilita(idCaixa, false);
  if (doc.m_iTipoSistemaContabil == 1 && doc.m_iTipoSistemaCaixa == 1 && pPerfil) {
    // tipo is still 0 here and serves as the default; a stored 3 or -1 is dropped and 0 stays.
    const int perfil = static_cast<int>(pPerfil->GetProfileInt(pszSecao, "TipoOrcamento", tipo));
    if (perfil >= 0 && perfil <= 2) tipo = perfil;
  }
  return tipo;
}

std::string TextoMes(WORD mes) {
  char texto[16] = {};
  MAcomoTexto(mes, texto, false);
  return texto;
}

WORD MesDoTexto(const std::string& texto) {
  int estado = kEstadoVazio;
  return CVQEditData::LeTexto(texto, kFormatoMesAno, &estado);
}

std::string TextoDaData(WORD mes) { return CVQEditData::TextoDe(mes, kFormatoMesAno); }

void CopiaCampo(void* campo, std::size_t tamanho, const std::string& texto) {
  // tamanho must be at least 1, because tamanho - 1 is unsigned. With 8 and a ten-character text,
  // seven bytes are copied and the last stays zero as the terminator.
  std::memset(campo, 0, tamanho);
  std::memcpy(campo, texto.data(), std::min(texto.size(), tamanho - 1));
}
