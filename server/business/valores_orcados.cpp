/*
 * Answers budget requests by loading the lines once and then filtering them in memory for each
 * request. Busca reads the budget type and period words, opens both charts, loads lines and active
 * branches, and passes the requests in order to Responde. Responde narrows the lines by accounting
 * account, managerial account and branch, then adds what each remaining line holds for the month.
 * A line based on another one goes through ValorDaBase back into Responde, so emCurso_ works as
 * the stack of requests in progress.
 */
#include "server/business/valores_orcados.h"

#include <algorithm>
#include <cstring>

#include "family/conexao_filial.h"
#include "foundation/dates/mes_ano.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "server/business/abre_conexao_plano.h"
#include "server/business/sub_contas_plano.h"
#include "server/business/valor_linha_orcamento.h"
#include "server/entries/conjunto_contas.h"
#include "server/files/cy_empacotado.h"

CValoresOrcados::CValoresOrcados(CBaseOrManutencao& manutencao) : manutencao_(manutencao) {}

CValoresOrcados::~CValoresOrcados() { Finaliza(); }

HRESULT CValoresOrcados::Busca(LONG lQuantidade, const _REG_ORC* in, _REG_ORC* out) {
  if (lQuantidade < 0) return E_INVALIDARG;
  if (lQuantidade > 0 && (!in || !out)) return E_POINTER;
  // Read before the other steps, because it chooses the source of the period words and later tells
  // SaldoRealizado whether a balance is needed.
  tipoOrcamento_ = manutencao_.GetTipoOrcamento();
  if (tipoOrcamento_ == 1) {
    LeParametrosFilial();
  } else {
    LeParametrosContabeis();
  }
  if (const HRESULT hr = AbrePlanos()) return hr;
  if (const HRESULT hr = CarregaLinhas()) return hr;
  CarregaFiliaisAtivas();
  for (LONG j = 0; j < lQuantidade; ++j) {
    // The first failure ends the loop and leaves the later answers untouched. The realised-balance
    // server is then closed by the destructor instead of the call below.
    if (const HRESULT hr = Responde(in[j], &out[j])) return hr;
  }
  Finaliza();
  return S_OK;
}

void CValoresOrcados::LeParametrosContabeis() {
  vq::platform::UniqueBstr empresa(vq::platform::BstrFromCp1252(manutencao_.GetNomeEmpresa()));
  const USHORT usuario = manutencao_.GetUsuario();
  const LONG sessao = manutencao_.GetNumeroSecao();
  CComPtr<IVQCN_Parametros> parametros;
  if (SUCCEEDED(parametros.CoCreateInstance(CLSID_VQCN_Parametros, nullptr, CLSCTX_ALL)) &&
      parametros->Inicializa(empresa.get(), usuario, sessao) == S_OK) {
    _PARAMETROS_CONTABEISPS registro{};
    // A failure here does not end the call: the period words simply stay 0.
    if (parametros->LeParametros(&registro) == S_OK) {
      periodo1_ = registro.iDiaInicial;
      periodo2_ = registro.iDiaFinal;
    }
  }
  // The creation result is kept, not returned, so a budget without balance percentages still works
  // when this server cannot be created.
  criacaoSaldoRealizado_ = saldoRealizado_.CoCreateInstance(CLSID_VQCN_SaldoRealizado, nullptr, CLSCTX_ALL);
  if (SUCCEEDED(criacaoSaldoRealizado_)) saldoRealizado_->Inicializa(empresa.get(), usuario, sessao, 0);
}

// A cash budget takes its period words from the branch parameters and creates no realised-balance
// server.
void CValoresOrcados::LeParametrosFilial() {
  CConexaoFilial filial;
  filial.Inicializa(manutencao_.GetNomeEmpresa(), manutencao_.GetUsuario(), manutencao_.GetNumeroSecao(), false);
  filial.CriaServidor();
  if (IVQCN_Filial* itf = filial.GetInterface()) {
    _PARAMETROS_FILIALPS registro{};
    if (itf->LeParametros(&registro) == S_OK) {
      periodo1_ = registro.iDiaInicial;
      periodo2_ = registro.iDiaFinal;
    }
  }
}

HRESULT CValoresOrcados::AbrePlanos() {
  const std::string empresa = manutencao_.GetNomeEmpresa();
  if (const LONG r = AbreConexaoPlano(planoContabil_, empresa, manutencao_.GetUsuario(), manutencao_.GetNumeroSecao()))
    return r;
  return AbreConexaoPlano(planoGerencial_, empresa, manutencao_.GetUsuario(), manutencao_.GetNumeroSecao());
}

HRESULT CValoresOrcados::CarregaLinhas() {
  LONG quantidade = 0;
  if (const HRESULT hr = manutencao_.BuscaQuantidade(&quantidade)) return hr;
  linhas_.clear();
  if (quantidade <= 0) return S_OK;
  // Loading takes three steps: the count, the record numbers, then the records themselves. The
  // selections hold positions in linhas_, so it must not change while requests are being answered.
  std::vector<LONG> registros(static_cast<std::size_t>(quantidade));
  if (const HRESULT hr = manutencao_.BuscaPonteiros(quantidade, registros.data())) return hr;
  linhas_.assign(static_cast<std::size_t>(quantidade), _OR_MANUTENCAOPS{});
  return manutencao_.BuscaRegistrosManutencao(quantidade, registros.data(), linhas_.data());
}

void CValoresOrcados::CarregaFiliaisAtivas() {
  filiaisAtivas_.clear();
  const _OR_FILIAIS_ATIVAS* ativas = manutencao_.GetFiliaisAtivas();
  if (!ativas) return;
  for (USHORT b = 0; b < 999; ++b) {
    // The index is the branch number itself. A table that marks no branch leaves the list empty,
    // just as having no table does.
    if (ativas->iFilial[b] != 0) filiaisAtivas_.push_back(b);
  }
}

void CValoresOrcados::Finaliza() {
  if (saldoRealizado_) {
    saldoRealizado_->Finaliza();
    // Releasing empties the pointer, so the destructor's second call after a successful Busca does
    // nothing.
    saldoRealizado_.Release();
  }
}

HRESULT CValoresOrcados::ContasDoTitulo(CConexaoPlano& plano, ULONG conta, std::vector<ULONG>* contas) {
  contas->clear();
  _RegContaPS registro{};
  if (const LONG r = plano.Le(conta, &registro)) return r;
  // An account that is not a title gives an empty list and S_OK, so the caller selects nothing
  // instead of failing.
  if (registro.cTipo != 'T') return S_OK;
  return ListaSubContas(plano.GetInterface(), conta, contas);
}

HRESULT CValoresOrcados::SelecionaContabeis(ULONG conta, Selecao* s1) {
  s1->clear();
  for (std::size_t i = 0; i < linhas_.size(); ++i) {
    if (linhas_[i].chave.ipContabil == conta) s1->push_back(i);
  }
  // Lines of the account itself win, and the chart is consulted only when there are none. If title
  // 11 has no line and lists 12 and 13, the lines of 12 and 13 are taken; one line on 11 would
  // exclude them.
  if (!s1->empty()) return S_OK;
  std::vector<ULONG> contas;
  if (const HRESULT hr = ContasDoTitulo(planoContabil_, conta, &contas)) return hr;
  CConjuntoContas conjunto;
  conjunto.Adiciona(contas);
  for (std::size_t i = 0; i < linhas_.size(); ++i) {
    // The scan runs over the lines, not over the listed accounts, so a line is taken once even if
    // the chart repeats an account.
    if (conjunto.Contem(linhas_[i].chave.ipContabil)) s1->push_back(i);
  }
  return S_OK;
}

HRESULT CValoresOrcados::SelecionaGerenciais(const Selecao& s1, ULONG conta, Selecao* s2) {
  if (conta == 0) {
    *s2 = s1;
    return S_OK;
  }
  s2->clear();
  for (std::size_t i : s1) {
    if (linhas_[i].chave.ipGerencial == conta) s2->push_back(i);
  }
  // Only lines already in s1 count here: a managerial title is widened even if it has lines of its
  // own under another accounting account.
  if (!s2->empty()) return S_OK;
  std::vector<ULONG> contas;
  if (const HRESULT hr = ContasDoTitulo(planoGerencial_, conta, &contas)) return hr;
  CConjuntoContas conjunto;
  conjunto.Adiciona(contas);
  for (std::size_t i : s1) {
    if (conjunto.Contem(linhas_[i].chave.ipGerencial)) s2->push_back(i);
  }
  return S_OK;
}

CValoresOrcados::Selecao CValoresOrcados::SelecionaFiliais(const Selecao& s2, USHORT filial) const {
  // Branch 0 without active branches means no narrowing.
  if (filial == 0 && filiaisAtivas_.empty()) return s2;
  Selecao s3;
  auto daFilial = [&](USHORT b) {
    for (std::size_t i : s2) {
      if (linhas_[i].chave.ipFilial == b) s3.push_back(i);
    }
  };
  if (filial != 0) {
    // A branch asked for by number is not compared with the active list.
    daFilial(filial);
  } else {
    // Here the positions come out grouped by branch number, no longer in line order.
    for (USHORT b : filiaisAtivas_) daFilial(b);
  }
  return s3;
}

HRESULT CValoresOrcados::Responde(const _REG_ORC& pedido, _REG_ORC* resposta) {
  const Pedido chave{pedido.iContaContabil, pedido.iContaGerencial, pedido.iFilial, pedido.iMesAno};
  // All four fields must match, so the same account in another month or branch is a different
  // request and not a cycle.
  if (std::find(emCurso_.begin(), emCurso_.end(), chave) != emCurso_.end()) return kErroLinhasBaseCirculares;
  emCurso_.push_back(chave);
  // Removes the request on every return path. It must be declared after the push_back, otherwise
  // an early return would pop the entry of the calling request.
  struct Sai {
    std::vector<Pedido>& v;
    ~Sai() { v.pop_back(); }
  } sai{emCurso_};

  Selecao s1, s2;
  if (const HRESULT hr = SelecionaContabeis(chave.contabil, &s1)) return hr;
  if (const HRESULT hr = SelecionaGerenciais(s1, chave.gerencial, &s2)) return hr;
  const Selecao s3 = SelecionaFiliais(s2, chave.filial);

  CVQCurrency total = TotalOrcado();
  BYTE achou = 0;
  std::vector<_OR_DATA_VALORESPS> valores;
  for (std::size_t i : s3) {
    const _OR_MANUTENCAOPS& linha = linhas_[i];
    const BYTE quantidade = linha.iQuantidadeMAV;
    if (quantidade == 0) continue;
    valores.assign(quantidade, _OR_DATA_VALORESPS{});
    if (const HRESULT hr = manutencao_.LeLista(static_cast<LONG>(linha.ipMesAnoValor), quantidade, valores.data()))
      return hr;
    // The first entry for the month is used; a line without one adds nothing and does not set
    // achou.
    auto doMes = std::find_if(valores.begin(), valores.end(),
                              [&](const _OR_DATA_VALORESPS& v) { return v.iMesAno == chave.mesAno; });
    if (doMes == valores.end()) continue;
    // What this number means depends on the line's kind: an amount for a plain line, a percentage
    // for the others, where 10.0000 is 10 %.
    const CY valor = CyEm(&doMes->vValor);
    switch (TipoDaLinha(linha)) {
      case TipoLinhaOrcamento::Valor:
        SomaExata(total, valor);
        break;
      case TipoLinhaOrcamento::PercentualLinhaBase: {
        CY base{};
        if (const HRESULT hr = ValorDaBase(linha, chave.mesAno, &base)) return hr;
        SomaExata(total, ValorPercentualLinhaBase(base, valor));
        break;
      }
      case TipoLinhaOrcamento::PercentualSaldo: {
        CY saldo{};
        // The balance asked for is that of the requested account, so for a widened title it is the
        // title's and not that of the line's account.
        if (const HRESULT hr = SaldoRealizado(chave.contabil, chave.mesAno, &saldo)) return hr;
        total = total + ValorPercentualSaldo(saldo, valor);
        break;
      }
    }
    // Marks that a value was found, even when it adds 0, as a balance percentage does in a cash
    // budget.
    achou = 1;
  }
  *resposta = pedido;
  // Must follow the copy of the request, which would overwrite the value and the flag. Nothing is
  // written to the answer before this point, so a failure leaves it as it was.
  PoeCy(&resposta->vValor, static_cast<CY>(total));
  resposta->cExiste = achou;
  return S_OK;
}

// The base is answered like an ordinary request for the same month, so it may be a title or a
// percentage itself. With 333.33 on account 4, 10 % of it on account 5 is 33.33, and a line based
// on 5 starts from that rounded 33.33.
HRESULT CValoresOrcados::ValorDaBase(const _OR_MANUTENCAOPS& linha, USHORT mesAno, CY* base) {
  const _OR_MANUTENCAOPS_CHAVE chave = linha.chaveOrcamento;
  _REG_ORC pedido{};
  pedido.iContaContabil = chave.ipContabil;
  pedido.iContaGerencial = chave.ipGerencial;
  pedido.iFilial = chave.ipFilial;
  pedido.iMesAno = mesAno;
  _REG_ORC resposta{};
  // Any other failure of the base line leaves its value 0.
  if (Responde(pedido, &resposta) == kErroLinhasBaseCirculares) return kErroLinhasBaseCirculares;
  *base = CyEm(&resposta.vValor);
  return S_OK;
}

HRESULT CValoresOrcados::SaldoRealizado(ULONG conta, USHORT mesAno, CY* saldo) {
  *saldo = CY{};
  // Comes before the pointer check, because in a cash budget the server was never created and the
  // null pointer is expected.
  if (tipoOrcamento_ == 1) return S_OK;
  // The creation failure kept earlier surfaces here, at the first line that needs the server.
  if (!saldoRealizado_) return FAILED(criacaoSaldoRealizado_) ? criacaoSaldoRealizado_ : E_POINTER;
  _SALDO_REALIZADOPS pedido{};
  pedido.iConta = conta;
  pedido.iPeriodo1 = periodo1_;
  pedido.iPeriodo2 = periodo2_;
  pedido.iDia = MAcomoDMA(31, mesAno);  // the month's last day
  if (const HRESULT hr = saldoRealizado_->BuscaSaldo(&pedido)) return hr;
  *saldo = CyEm(&pedido.vSaldo);
  return S_OK;
}
