// The preparation of the accounting report: options, financial data, the
// charts and branches, the alternative chart, the writer and the last filter.
#include <algorithm>
#include <cstring>
#include <strings.h>

#include "foundation/com/vq_com_ptr.h"
#include "platform/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/text_encoding.h"
#include "reports/cliente_especial.h"
#include "reports/relatorio_contabil.h"

namespace {

using vq::platform::Cp1252FromBstr;

// The plan whose horizontal reports keep their signs for the customer.
constexpr const char* kNomePlanoQorva = "Plano";
constexpr BYTE kFormatoAno4Casas = 4;
constexpr USHORT kCampoRealizadoAcumulado = 302;
// Upper bound on the bytes copied for a branch name; CarregaFiliais takes the smaller of this and
// the size of the record's own field.
constexpr std::size_t kNomeFilial = 41;
constexpr std::size_t kNomeSessaoPlano = sizeof(_SESSAO_PLANO_ALTPS::szEmpresa);

// The alternative-plan server's session block: the company name in its 30
// bytes (not terminated when it fills them), the user and the session.
_SESSAO_PLANO_ALTPS SessaoPlanoAlternativo(const std::string& empresa, USHORT usuario, LONG sessao) {
  _SESSAO_PLANO_ALTPS bloco{};
  // The block starts zeroed, so a name of 10 bytes is followed by 20 zero bytes; a longer name is
  // cut at the field's size instead of running into the user number.
  std::memcpy(bloco.szEmpresa, empresa.data(), std::min(empresa.size(), kNomeSessaoPlano));
  bloco.iUsuario = usuario;
  bloco.lNumeroSecao = sessao;
  return bloco;
}

// Frees a list the alternative-plan server allocated: its entries, then the list.
void LiberaLista(_LISTA_PLANOS_ALTPS* lista) {
  // BuscaPlanos may leave its pointer null, so null is accepted here. The entries go first because
  // their address is held in the list itself.
  if (lista == nullptr) return;
  CoTaskMemFree(lista->pPlanos);
  CoTaskMemFree(lista);
}

}  // namespace

// Runs the steps in a fixed order and returns the first nonzero result, positive codes included.
// Nothing is undone here: a failure after AbreEscritor leaves escritorAberto_ set, and a failure
// after GravaFiltro leaves the new filter saved.
HRESULT CRelatorioContabil::Prepara(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                    const _OR_FILTRO_CONTABILPS& filtro) {
  // A copy of its own, because bAno4Casas is replaced below while the caller's filter must stay as
  // it was given.
  filtro_ = filtro;
  // Set before the steps run, since VerificaInversaoSinal and AbreEscritor both decide by it.
  r_.m_bHorizontal = filtro_.cRelatorioHorizontal != 0 ? 1 : 0;
  r_.m_strNomeEmpresa = Cp1252FromBstr(bsNomeEmpresa);
  if (HRESULT hr = PreparaFinanceiro()) return hr;

  r_.m_bSoSinteticas = filtro_.cListarContasAnaliticas == 0 ? 1 : 0;
  r_.m_bListarDiferenca = filtro_.cListarDiferenca;
  r_.m_bConsiderarPrevisto = filtro_.cConsiderarPrevisto;
  r_.m_bConsiderarAbertos = filtro_.cConsiderarAbertos;
  r_.m_cTipoOrcamento = filtro_.cTipoOrcamento;
  r_.m_cPlanoAlternativo = filtro_.cPlanoAlternativo;
  r_.m_bSepararFilial = filtro_.cSepararFilial;

  // Each report totals its own result: a second report on the object does not
  // start from what the first one left.
  r_.m_SaldosResultado = SALDOS_ACOMPANHAMENTO{};
  r_.m_bTemResultado = 0;
  r_.m_mapValoresFilial.clear();
  // Asks for a million buckets at once, so that adding the per-branch values does not rehash the
  // map again and again as it grows.
  r_.m_mapValoresFilial.rehash(1000000);
  // The maps that grow over the filter accounts of one report start empty.
  r_.m_mapContasPlano.clear();
  r_.m_mapSaldosPlano.clear();
  r_.m_mapIndice.clear();
  r_.m_hrFalhaValorFilial = S_OK;

  // The master record decides the year format; one that cannot be read means
  // two-digit years.
  mestre_ = std::make_unique<CBaseORMestre>();
  _OR_REG_MESTREPS mestre{};
  if (mestre_->Inicializa(r_.GetNomeEmpresa(), r_.GetUsuario(), r_.GetNumeroSecao()) == S_OK) mestre_->LeMestre(&mestre);
  // The year format asked for by the caller is overwritten: a request of 0 with master format 4
  // becomes 1, and a request of 1 with master format 1 becomes 0. GravaFiltro later saves this
  // adjusted value.
  filtro_.bAno4Casas = mestre.cFormatoData == kFormatoAno4Casas ? 1 : 0;
  r_.m_bAno4Casas = filtro_.bAno4Casas;

  // ConectaPlanos sets m_bInverteSinal to 1 and VerificaInversaoSinal may then clear it; in the
  // opposite order the customer's case would be lost.
  if (HRESULT hr = ConectaPlanos()) return hr;
  if (HRESULT hr = VerificaInversaoSinal()) return hr;
  if (HRESULT hr = CarregaPlanoAlternativo()) return hr;

  r_.m_Saldo.SetContexto(r_.m_pContexto);
  ultimoDia_ = CPeriodoRelatorio::UltimoDiaDoMes(filtro_.iMesAnoFinal);
  // Builds the period from the filter, replacing one left by an earlier call. SomaRealizado
  // dereferences periodo_, so Prepara has to come before it.
  periodo_.emplace(filtro_);
  PreparaMesesOrcado();
  r_.m_pFiliais.clear();
  r_.m_pPosicaoConta.clear();
  r_.m_pIndice.clear();

  // The writer opens before the filter is saved, so a report that cannot open leaves the
  // previously saved filter in place.
  if (HRESULT hr = AbreEscritor(bsArquivoTexto, bsNomeEmpresa, bsArquivoSelecionado)) return hr;
  if (HRESULT hr = GravaFiltro()) return hr;
  if (HRESULT hr = CarregaFiliais()) return hr;
  r_.m_cLetraValor = filtro_.TipoValor == 0 ? 'D' : filtro_.TipoValor == 1 ? 'C' : 'M';
  if (HRESULT hr = ConectaPlanoDoLaco()) return hr;
  conta_ = 0;
  continuar_ = true;
  return S_OK;
}

// Loads the entries that ProximoLancamento later takes from m_Financeiro: kind 1 by cash, kind 2
// by competence. Other kinds return at once without initialising the module.
HRESULT CRelatorioContabil::PreparaFinanceiro() {
  const BYTE tipo = filtro_.cTipoOrcamento;
  if (tipo != 1 && tipo != 2) return S_OK;
  CFinanceiro& f = r_.m_Financeiro;
  if (HRESULT hr = f.Inicializa(r_.GetNomeEmpresa(), r_.GetUsuario(), r_.GetNumeroSecao())) return hr;
  return tipo == 1 ? f.CarregaCaixa(filtro_.iMesAnoInicial, filtro_.iMesAnoFinal, 0)
                   : f.CarregaCompetencia(filtro_.iMesAnoInicial, filtro_.iMesAnoFinal, 0);
}

// Connects the accounting chart, the managerial chart and the branches, in that order, and stops
// at the first nonzero code, which becomes the result.
HRESULT CRelatorioContabil::ConectaPlanos() {
  const std::string empresa = r_.GetNomeEmpresa();
  plano_ = std::make_unique<CConexaoPlanoContabil>();
  plano_->SetTrataErros(false);
  plano_->SetTratarMensagens(false);
  if (LONG r = plano_->Inicializa(empresa, r_.GetUsuario(), r_.GetNumeroSecao(), '0', '0')) return r;
  plano_->GetInterface()->Prepara(0, 0);
  gerencial_ = std::make_unique<CConexaoPlanoGerencial>();
  if (LONG r = plano_->CriaServidor()) return r;
  // The server fills m_ParametrosPlano as a _PARAMETROS_PLANOPS, so that storage must be at least
  // as large as the structure.
  if (HRESULT hr = plano_->GetInterface()->LeParametros(reinterpret_cast<_PARAMETROS_PLANOPS*>(r_.m_ParametrosPlano)))
    return hr;
  gerencial_->SetTrataErros(false);
  gerencial_->SetTratarMensagens(false);
  if (LONG r = gerencial_->Inicializa(empresa, r_.GetUsuario(), r_.GetNumeroSecao(), '0', '0')) return r;
  gerencial_->GetInterface()->Prepara(0, 0);
  filial_ = std::make_unique<CConexaoFilial>();
  filial_->SetTrataErros(false);
  filial_->SetTratarMensagens(false);
  if (LONG r = filial_->Inicializa(empresa, r_.GetUsuario(), r_.GetNumeroSecao(), false)) return r;
  // The default for each report; only VerificaInversaoSinal, called next, turns it off.
  r_.m_bInverteSinal = 1;
  return S_OK;
}

// Clears m_bInverteSinal only when the company name, a nonzero alternative plan, the horizontal
// layout and the plan's own name all agree. The first three are tested before a server is created,
// so other reports do not pay for the call.
HRESULT CRelatorioContabil::VerificaInversaoSinal() {
  if (!cliente_especial::Contem(r_.m_strNomeEmpresa, cliente_especial::kPrevidenciaQorva) ||
      filtro_.cPlanoAlternativo == 0 ||
      r_.m_bHorizontal == 0)
    return S_OK;
  CVQComPtr<IVQZB_PlanoAlternativo> servidor;
  HRESULT hr = servidor.CoCreateInstance(CLSID_VQZB_PlanoAlternativo);
  if (FAILED(hr)) return hr;
  hr = servidor->Inicializa(SessaoPlanoAlternativo(r_.GetNomeEmpresa(), r_.GetUsuario(), r_.GetNumeroSecao()));
  if (FAILED(hr)) return hr;
  _LISTA_PLANOS_ALTPS* lista = nullptr;
  hr = servidor->BuscaPlanos(&lista);
  // A failed call may still have set the list, so it is released on this path too.
  if (FAILED(hr)) {
    LiberaLista(lista);
    return hr;
  }
  if (lista != nullptr) {
    for (USHORT i = 0; i < lista->iQuantidade; ++i) {
      const _PLANO_ALTPS& plano = lista->pPlanos[i];
      const ULONG numero = plano.iPlano;
      if (numero != filtro_.cPlanoAlternativo) continue;
      // The bound is the field's size because a name may fill it without a terminator. Case is
      // ignored, so "PLANO" matches; the comparison goes on to the end of the constant, so "Plano
      // 2" does not.
      if (strncasecmp(plano.szNome, kNomePlanoQorva, sizeof plano.szNome) == 0) {
        r_.m_bInverteSinal = 0;
        break;
      }
    }
  }
  LiberaLista(lista);
  return S_OK;
}

HRESULT CRelatorioContabil::CarregaPlanoAlternativo() {
  std::memset(r_.m_cNaturezaGrupoAlternativo, 0, sizeof r_.m_cNaturezaGrupoAlternativo);
  // Each report loads its plan afresh: a second load would add its links to
  // the first one's, and every linked amount would count twice.
  r_.m_PlanoAlternativo.Esquece();
  const BYTE plano = filtro_.cPlanoAlternativo;
  if (plano == 0) return S_OK;
  HRESULT hr = r_.m_PlanoAlternativo.Carrega(r_.GetNomeEmpresa(), r_.GetUsuario(), r_.GetNumeroSecao(), plano);
  if (FAILED(hr)) return hr;
  CVQComPtr<IVQZB_PlanoAlternativo> servidor;
  if (hr = servidor.CoCreateInstance(CLSID_VQZB_PlanoAlternativo); FAILED(hr)) return hr;
  hr = servidor->Inicializa(SessaoPlanoAlternativo(r_.GetNomeEmpresa(), r_.GetUsuario(), r_.GetNumeroSecao()));
  if (FAILED(hr)) return hr;
  if (hr = servidor->BuscaNomePlano(plano, reinterpret_cast<_NOME_PLANOPS*>(r_.m_szNomePlano)); FAILED(hr)) return hr;
  // The natures of the plan's groups, for its RESULTADO amounts.
  _PARAMETROS_PLANOPS parametros{};
  if (hr = servidor->LeParametros(plano, &parametros); FAILED(hr)) return hr;
  const auto* bytes = reinterpret_cast<const BYTE*>(&parametros);
  // The natures are taken from byte offset kNaturezaGrupo of the block; that offset plus the size
  // of the destination must stay inside _PARAMETROS_PLANOPS.
  std::memcpy(r_.m_cNaturezaGrupoAlternativo, bytes + CBaseRelatorios::kNaturezaGrupo,
              sizeof r_.m_cNaturezaGrupoAlternativo);
  return S_OK;
}

HRESULT CRelatorioContabil::AbreEscritor(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado) {
  const char* leiaute = r_.m_bHorizontal != 0 ? "HOR" : "CON";
  if (LONG r = escritor_.AbreRelatorio(r_.GetNomeEmpresa(), r_.GetUsuario(), r_.GetNumeroSecao(),
                                       Cp1252FromBstr(bsNomeEmpresa), "OR", leiaute, Cp1252FromBstr(bsArquivoTexto),
                                       Cp1252FromBstr(bsArquivoSelecionado), 0))
    return r;
  // Set only once AbreRelatorio has returned 0, so a writer that failed to open is not taken for
  // an open one.
  escritorAberto_ = true;
  r_.m_bPrimeiraLinha = 1;
  campo302_ = false;
  const USHORT campos = escritor_.GetQtdeCampos();
  for (USHORT i = 0; i < campos; ++i) {
    USHORT campo = 0;
    escritor_.GetCampoEscolhido(i, &campo);
    if (campo == kCampoRealizadoAcumulado) campo302_ = true;
  }
  return S_OK;
}

HRESULT CRelatorioContabil::GravaFiltro() {
  // The filter goes to the object's own company, whichever company an earlier
  // LeFiltroContabil of the object read.
  CArqOrFiltroContabil& arquivo = r_.m_ArqFiltro;
  arquivo.SetCriaArquivo(1);
  if (HRESULT hr = arquivo.SetNomeArquivo(r_.GetDiretorioDados() + "ORFILTRO.DAT")) return hr;
  if (HRESULT hr = arquivo.SetFiltroContabil(filtro_)) return hr;
  // Each report writes to record 1, so the file keeps the filter of the latest report.
  LONG registro = 1;
  if (HRESULT hr = arquivo.GravaRegistro(&registro)) return hr;
  r_.m_Filtro = filtro_;
  return S_OK;
}

// Fills m_pFiliais so that branch number k sits at index k - 1. Any answer other than S_OK ends
// the load, S_FALSE included.
HRESULT CRelatorioContabil::CarregaFiliais() {
  r_.m_iQtdeFiliais = 1;
  CComPtr<IVQCN_Filial> servidor;
  HRESULT hr = servidor.CoCreateInstance(CLSID_VQCN_Filial, nullptr, kContextoServidores);
  if (hr != S_OK) return hr;
  vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(r_.GetNomeEmpresa()));
  if (hr = servidor->Inicializa(empresa.get(), r_.GetUsuario(), r_.GetNumeroSecao()); hr != S_OK) return hr;
  if (hr = servidor->BuscaQuantidade(&r_.m_iQtdeFiliais); hr != S_OK) return hr;
  r_.m_pFiliais.assign(r_.m_iQtdeFiliais, FILIAL_RELATORIO{});
  // The test for zero stops the 16-bit counter from wrapping: with 65535 branches, k goes from
  // 65535 to 0, which would still pass the first condition. A count of 0 gives no pass and an
  // empty list.
  for (USHORT k = 1; k <= r_.m_iQtdeFiliais && k != 0; ++k) {
    _REG_FILIALPS registro{};
    if (hr = servidor->LeFilial(k, &registro, 1); hr != S_OK) return hr;
    FILIAL_RELATORIO& filial = r_.m_pFiliais[k - 1u];
    filial.iNumero = k;
    filial.iCodigo = registro.iCodigo;
    filial.iFilial = registro.iFilial;
    std::memcpy(filial.szNome, registro.szNome, strnlen(registro.szNome, std::min(kNomeFilial, sizeof registro.szNome)));
  }
  return S_OK;
}

// Opens a second chart connection, separate from plano_, and ends by reading the account limit
// into quantidadeContas_.
HRESULT CRelatorioContabil::ConectaPlanoDoLaco() {
  planoLaco_ = std::make_unique<CConexaoPlanoContabil>();
  planoLaco_->SetTrataErros(false);
  planoLaco_->SetTratarMensagens(false);
  if (LONG r = planoLaco_->Inicializa(r_.GetNomeEmpresa(), r_.GetUsuario(), r_.GetNumeroSecao(), '0', '0')) return r;
  planoLaco_->GetInterface()->Prepara(0, 0);
  if (LONG r = planoLaco_->CriaServidor()) return r;
  return planoLaco_->GetInterface()->BuscaLimite(&quantidadeContas_);
}
