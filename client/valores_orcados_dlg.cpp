/*
 * Runs the budgeted/realised query. Inicializa creates the servers and reads the period,
 * OnInitDialog prepares the pickers and the grid, and each OnOK then checks the input, fetches
 * budgeted and realised amounts and replaces the grid's rows. m_cModo decides which server gives
 * the period and how the budget server is initialised, and together with the managerial account it
 * decides where realised amounts come from. The budget server and the period are kept between
 * queries, while the realised-balance server lives for one OnOK.
 */
#include "client/valores_orcados_dlg.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "client/orcamento_app.h"
#include "client/orcamento_doc.h"
#include "family/vq_data_ctrl.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "foundation/money/cy_conversao.h"
#include "foundation/money/cy_operacoes.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"

namespace {

constexpr const char* kFonte = "ValoresOrcadosDlg";
constexpr int kMaximoMeses = 12;
// The largest WORD, and so the largest day number that can be passed on.
constexpr WORD kUltimoDiaQueCabe = 0xFFFF;

// The last day of the month as a day number; the last day that fits when the
// month ends after the day numbers do; 0 when even its first day does not fit.
WORD UltimoDiaDoMes(WORD iMesAno) {
  CVQDataCtrl data;
  data.SetData(iMesAno);
  // For February 2025 this gives 28 February. For June 2027 the 30th does not fit and the result
  // is 0, but 1 June still fits, so the line below answers 0xFFFF.
  if (WORD ultimo = data.GetMAcomoDMA(31)) return ultimo;  // cut to the month's length
  return data.GetMAcomoDMA(1) ? kUltimoDiaQueCabe : 0;
}

}  // namespace

const char* const kMsgContaNaoInformada = "A conta deve ser informada.";
const char* const kMsgMesInicialInvalido = "O m\xEAs/ano inicial deve ser informado (MM/AAAA).";
const char* const kMsgMesInicialForaDoPeriodo = "O m\xEAs/ano inicial est\xE1 depois do fim do per\xED" "odo.";

CValoresOrcadosDlg::CValoresOrcadosDlg(IServicosCliente& servicos) : m_servicos(servicos) {}

CValoresOrcadosDlg::~CValoresOrcadosDlg() = default;

// Only reports: the caller decides whether to go on. iLinha is a fixed number given at each call,
// not the current source line.
void CValoresOrcadosDlg::Reporta(HRESULT hr, LONG lMensagem, LONG lComponente, int iLinha) {
  m_servicos.Erros().VUVudezUdod2(hr, lMensagem, lComponente, m_strNomeEmpresa.c_str(), kFonte, iLinha,
                                  DataCompilacao());
}

// Stores the control that Foco() will return and shows the warning. OnOK returns right after it,
// so the grid keeps the previous result.
void CValoresOrcadosDlg::Aviso(const char* pszTexto, int iFoco) {
  m_iFoco = iFoco;
  CaixaMensagem(pszTexto, kTituloAplicacao, MB_OK | MB_ICONWARNING);
}

void CValoresOrcadosDlg::Inicializa(const char* pszEmpresa, WORD iUsuario, LONG lNumeroSecao) {
  m_strNomeEmpresa = pszEmpresa ? pszEmpresa : "";
  m_iUsuario = iUsuario;
  m_lNumeroSecao = lNumeroSecao;
  m_servicos.InicializaCom();

  // A server from an earlier call is kept and only initialised again. Success with a null pointer
  // is reported as E_POINTER, and reset() drops whatever came with a failure, so later code needs
  // to test only for null.
  if (!m_pManutencao) {
    HRESULT hr = m_servicos.CriaManutencao(&m_pManutencao);
    if (FAILED(hr) || !m_pManutencao) {
      Reporta(FAILED(hr) ? hr : E_POINTER, kMsgValoresCriaManutencao, kComponenteManutencao, 127);
      m_pManutencao.reset();
    }
  }
  if (m_pManutencao) {
    vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(m_strNomeEmpresa));
    HRESULT hr = m_cModo == 1 ? m_pManutencao->InicializaEx(empresa.get(), iUsuario, lNumeroSecao)
                              : m_pManutencao->Inicializa(empresa.get(), iUsuario, lNumeroSecao);
    // A failed initialisation is reported but the object is kept, and OnOK will still ask it for
    // values.
    if (FAILED(hr)) Reporta(hr, kMsgValoresInicializa, kComponenteManutencao, 139);
  }

  if (m_cModo == 0) {
    if (!m_pParametrosContabeis) {
      HRESULT hr = m_servicos.CriaParametrosContabeis(&m_pParametrosContabeis);
      if (FAILED(hr) || !m_pParametrosContabeis) {
        Reporta(FAILED(hr) ? hr : E_POINTER, kMsgValoresCriaParametros, kComponenteParametrosContabeis, 149);
        m_pParametrosContabeis.reset();
      }
    }
    if (m_pParametrosContabeis) {
      vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(m_strNomeEmpresa));
      HRESULT hr = m_pParametrosContabeis->Inicializa(empresa.get(), iUsuario, lNumeroSecao);
      if (FAILED(hr)) Reporta(hr, kMsgValoresParametrosInicializa, kComponenteParametrosContabeis, 157);
      // Tried even when Inicializa failed. If the final day stays 0, OnOK finds no month within
      // the period and refuses the query.
      hr = m_pParametrosContabeis->LeParametros(&m_ParametrosContabeis);
      if (FAILED(hr)) Reporta(hr, kMsgValoresParametrosLe, kComponenteParametrosContabeis, 160);
    }
  } else {
    // The connection is local to this branch. Its two dates are copied into m_ParametrosContabeis
    // so that OnOK reads the period from one place in both modes.
    auto filial = m_servicos.NovaConexaoFilial();
    filial->Inicializa(m_strNomeEmpresa, iUsuario, lNumeroSecao, false);
    filial->CriaServidor();
    _PARAMETROS_FILIALPS periodo{};
    filial->LeParametros(&periodo);
    m_ParametrosContabeis.iDiaInicial = periodo.iDiaInicial;
    m_ParametrosContabeis.iDiaFinal = periodo.iDiaFinal;
  }
}

BOOL CValoresOrcadosDlg::OnInitDialog() {
  struct Escolha {
    CPedeContaEx& conta;
    char cPlano;
  } escolhas[] = {{m_contaContabil, 'C'}, {m_contaGerencial, 'G'}};
  // Both pickers get the same set-up and differ only in the plan letter; the plan may be null,
  // hence the test.
  for (auto& e : escolhas) {
    e.conta.Inicializa(m_strNomeEmpresa, m_iUsuario, m_lNumeroSecao, e.cPlano);
    if (IVQZB_Plano* plano = e.conta.GetPlano()) plano->Prepara(0, 0);
    e.conta.SetTipoConta("TAS");
  }
  m_contaContabil.CriaServidor();
  // Supplies cNatureza, which OnOK uses to choose the sign of realised amounts. Without a plan it
  // stays zeroed and no sign is changed.
  if (IVQZB_Plano* plano = m_contaContabil.GetPlano()) plano->LeParametros(&m_ParametrosPlano);

  m_editMesAno.SetFormato(kFormatoMesAno);
  m_Grid.SubclassDlgItem(IDC_GRID_VALORES);
  m_Grid.OnInitialUpdate();

  // SetJanelas must have been called by now, otherwise the dialog has no keyboard navigator and
  // Enter() returns null.
  if (m_pJanelas) {
    m_pEnter = std::make_unique<CVQEnter>(*m_pJanelas);
    m_pEnter->Inicializa(m_hDialogo);
    m_pEnter->SetTrataEnter(m_pDoc && m_pDoc->m_bTestarEnter);
  }
  m_iFoco = IDC_CONTA_CONTABIL;
  return TRUE;
}

std::string CValoresOrcadosDlg::Titulo() const {
  // The literal is split after \xE7 because a hex escape takes in every hex digit that follows,
  // and the "ad" of "ado" would become part of it.
  return m_cModo == 1 ? "Or\xE7" "ado/Realizado por Caixa" : "Or\xE7" "ado/Realizado por Compet\xEAncia";
}

// An account number of 0 means that the picker holds no account, so its description is empty, as
// it is for an unknown control id.
std::string CValoresOrcadosDlg::TextoDescricao(int iIdStatic) const {
  if (iIdStatic == IDC_DESCRICAO_CONTABIL) return m_contaContabil.GetIndcon() ? m_contaContabil.GetNome() : "";
  if (iIdStatic == IDC_DESCRICAO_GERENCIAL) return m_contaGerencial.GetIndcon() ? m_contaGerencial.GetNome() : "";
  return "";
}

void CValoresOrcadosDlg::OnOK() {
  // The destructor ends the wait cursor on each way out of OnOK, including the early returns after
  // a warning.
  struct Espera {
    std::function<void(bool)>& cursor;
    explicit Espera(std::function<void(bool)>& c) : cursor(c) {
      if (cursor) cursor(true);
    }
    ~Espera() {
      if (cursor) cursor(false);
    }
  } espera(m_cursorEspera);

  // Both texts are resolved before the account numbers are read. An accounting account missing
  // from the chart ends as 0 and is refused like an empty one; a managerial 0 means no
  // restriction.
  m_contaContabil.Resolve();
  m_contaGerencial.Resolve();
  const ULONG iContabil = m_contaContabil.GetIndcon();
  const ULONG iGerencial = m_contaGerencial.GetIndcon();
  if (iContabil == 0) {
    Aviso(kMsgContaNaoInformada, IDC_CONTA_CONTABIL);
    return;
  }

  const WORD iPrimeiro = m_editMesAno.GetData();
  if (iPrimeiro == 0) {
    Aviso(kMsgMesInicialInvalido, IDC_MES_ANO_INICIAL);
    return;
  }
  CVQDataCtrl data;
  const int iUltimo = data.GetDMAcomoMA(m_ParametrosContabeis.iDiaFinal);
  // Counts both end months, in signed int so that a late start gives zero or less. With a period
  // ending 12/2025, 09/2025 gives 4, 01/2024 gives 24 cut to 12, and 01/2026 gives 0, which is
  // refused.
  const int n = std::min(iUltimo - static_cast<int>(iPrimeiro) + 1, kMaximoMeses);
  if (n <= 0) {
    Aviso(kMsgMesInicialForaDoPeriodo, IDC_MES_ANO_INICIAL);
    return;
  }

  std::unique_ptr<ISaldoRealizado> saldo;
  // Created after the checks, so a refused query creates no server. Mode 0 creates it even when a
  // managerial account sends the query to the budget server.
  if (m_cModo == 0) saldo = CriaSaldoRealizado();

  // Budget: one request per month, every branch.
  std::vector<_REG_ORC> pedidos(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    _REG_ORC& p = pedidos[static_cast<std::size_t>(i)];
    p = _REG_ORC{};
    p.iContaContabil = iContabil;
    p.iContaGerencial = iGerencial;
    p.iFilial = 0;
    p.iMesAno = static_cast<WORD>(iPrimeiro + i);
  }
  // Starting from the requests keeps each month number in place when there is no budget server, so
  // the rows still appear with a zero budget.
  std::vector<_REG_ORC> respostas = pedidos;
  if (m_pManutencao) {
    HRESULT hr = m_pManutencao->GetValoresOrcados(n, pedidos.data(), respostas.data());
    if (FAILED(hr)) {
      Reporta(hr, kMsgValoresOrcados, kComponenteManutencao, 290);
      // Discards anything the failed call may have written.
      respostas = pedidos;  // the months asked, nothing budgeted
    }
  }

  // Starts at zero, and the two fetch methods write to it only after a successful call, so a
  // failure shows as 0,00.
  std::vector<CY> realizado(static_cast<std::size_t>(n), CY{});
  if (m_cModo == 0 && iGerencial == 0)
    BuscaSaldoContabil(saldo.get(), iPrimeiro, n, iContabil, realizado.data());
  else
    BuscaSaldoGerencial(iPrimeiro, n, iContabil, iGerencial, realizado.data());

  // Accounts of a credit-nature group show their realised amounts with the opposite sign.
  const std::string classificacao = m_contaContabil.GetClassificacao();
  // The first character of the classification is the group digit that indexes cNatureza: "3.1.01"
  // looks at cNatureza[3]. The range test keeps any other character from being used as an index.
  // The sign changes before the totals are added, so the total follows it.
  if (!classificacao.empty() && classificacao[0] >= '0' && classificacao[0] <= '9' &&
      m_ParametrosPlano.cNatureza[classificacao[0] - '0'] == 'C') {
    for (CY& v : realizado) v = -v;
  }

  // One item more than the months; the last one takes the totals and gets no month.
  std::vector<COrSaldoItem> itens(static_cast<std::size_t>(n) + 1);
  CY totalOrcado{}, totalRealizado{};
  for (int i = 0; i < n; ++i) {
    COrSaldoItem& item = itens[static_cast<std::size_t>(i)];
    const _REG_ORC& r = respostas[static_cast<std::size_t>(i)];
    item.SetMesAno(r.iMesAno);
    CY orcado{};
    // vValor is a packed field and may be misaligned for a CY, so its bytes are copied instead of
    // binding a reference to it.
    std::memcpy(&orcado, &r.vValor, sizeof orcado);
    item.SetOrcado(orcado);
    item.SetRealizado(realizado[static_cast<std::size_t>(i)]);
    totalOrcado = totalOrcado + orcado;
    totalRealizado = totalRealizado + realizado[static_cast<std::size_t>(i)];
  }
  itens.back().SetOrcado(totalOrcado);
  itens.back().SetRealizado(totalRealizado);

  m_Grid.m_arrayItens = std::move(itens);
  m_Grid.Atualiza();
  m_iFoco = IDC_CONTA_CONTABIL;
}

std::unique_ptr<ISaldoRealizado> CValoresOrcadosDlg::CriaSaldoRealizado() {
  std::unique_ptr<ISaldoRealizado> saldo;
  HRESULT hr = m_servicos.CriaSaldoRealizado(&saldo);
  // Stricter than FAILED: a success code such as 1 also counts as failure here and in the other
  // calls to this server.
  if (hr != S_OK || !saldo) {
    Reporta(hr != S_OK ? hr : E_POINTER, kMsgValoresCriaSaldo, kComponenteSaldoRealizado, 245);
    return nullptr;
  }
  vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(m_strNomeEmpresa));
  hr = saldo->Inicializa(empresa.get(), m_iUsuario, m_lNumeroSecao, 0);
  // The server is returned even so, and the query still asks it for balances.
  if (hr != S_OK) Reporta(hr, kMsgValoresSaldoInicializa, kComponenteSaldoRealizado, 252);
  return saldo;
}

void CValoresOrcadosDlg::BuscaSaldoContabil(ISaldoRealizado* pSaldo, WORD iPrimeiro, int n, ULONG iContabil,
                                            CY* pRealizado) {
  if (!pSaldo) return;
  CVQDataCtrl data;
  data.SetData(iPrimeiro);
  const WORD iDiaPrimeiro = data.GetMAcomoDMA(1);
  // A first month whose days do not fit a day number has no entries to count.
  if (iDiaPrimeiro == 0) return;
  _SALDO_MENSALPS bloco{};
  bloco.iConta = iContabil;
  // The first day of the company's period, whereas iDiaInicial below is the first day of the
  // query.
  bloco.iDiaPeriodo = m_ParametrosContabeis.iDiaInicial;
  bloco.iDiaInicial = iDiaPrimeiro;
  // The first month counts as one of the n: three months from 10/2025 end in 12/2025, so the last
  // day is 31/12/2025.
  bloco.iDiaFinal = UltimoDiaDoMes(static_cast<WORD>(iPrimeiro + n - 1));
  bloco.iMesAnoInicial = iPrimeiro;
  HRESULT hr = pSaldo->BuscaSaldosMensais(&bloco);
  if (hr != S_OK) {
    Reporta(hr, kMsgValoresSaldoMensal, kComponenteSaldoRealizado, 271);
    return;
  }
  for (int i = 0; i < n; ++i) {
    CY debito{}, credito{};
    std::memcpy(&debito, &bloco.vDebito[i], sizeof debito);
    std::memcpy(&credito, &bloco.vCredito[i], sizeof credito);
    // Entry 0 belongs to iPrimeiro. The difference is not rounded, unlike the managerial balances.
    pRealizado[i] = debito - credito;
  }
}

void CValoresOrcadosDlg::BuscaSaldoGerencial(WORD iPrimeiro, int n, ULONG iContabil, ULONG iGerencial,
                                             CY* pRealizado) {
  if (!m_pManutencao) return;
  // A buffer of its own keeps pRealizado at zero if the call fails after writing some months.
  std::vector<CY> valores(static_cast<std::size_t>(n), CY{});
  HRESULT hr = m_pManutencao->GetSaldoMensalGerencial(iPrimeiro, n, static_cast<LONG>(iContabil),
                                                      static_cast<LONG>(iGerencial), valores.data());
  if (FAILED(hr)) {
    Reporta(hr, kMsgValoresSaldoGerencial, kComponenteManutencao, 284);
    return;
  }
  // Each month is rounded before OnOK adds the total, so the total matches the rows shown: 12,3456
  // and -7,50 give 12,35 - 7,50 = 4,85.
  for (int i = 0; i < n; ++i) pRealizado[i] = ArredondaCY(valores[static_cast<std::size_t>(i)], 2);
}
