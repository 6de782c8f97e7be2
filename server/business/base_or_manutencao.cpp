/*
 * Keeps two record files in step for one company: linhas_ holds the budget lines, and valores_
 * holds the runs of monthly values that a line points at by start record and count. A run is
 * written first with GravaLista, the start it gives back goes into the line, and Grava then checks
 * that the run exists before it stores the line. Le goes the other way and sums the run into the
 * line's total. Counting, key lookup and adding share the index inside linhas_, and each of them
 * fetches the user's permission table anew.
 */
#include "server/business/base_or_manutencao.h"

#include <cstring>

#include "foundation/recfile/vq_erro.h"
#include "platform/text_encoding.h"
#include "server/business/base_or_mestre.h"
#include "server/business/permissoes_filial.h"
#include "server/files/atualiza_versao.h"
#include "server/files/compactacao_orcamento.h"
#include "server/files/cy_empacotado.h"
#include "server/files/hresult_arquivo.h"

namespace {

// Any other kind gives null. Inicializa then leaves linhas_ unnamed but still returns S_OK.
const char* NomeArquivoLinhas(BYTE tipo) {
  switch (tipo) {
    case 0:
      return "ORMANUT.DAT";
    case 1:
      return "ORCAIXA.DAT";
    default:
      return nullptr;
  }
}

HRESULT PermissoesDoServidor(const CBase& contexto, TabelaPermissoesFilial& tabela) {
  return BuscaPermissoesFilial(contexto.GetNomeEmpresa(), contexto.GetUsuario(), contexto.GetNumeroSecao(),
                               tabela);
}

}  // namespace

CBaseOrManutencao::CBaseOrManutencao() : buscaPermissoes_(PermissoesDoServidor) {}

CBaseOrManutencao::~CBaseOrManutencao() = default;

void CBaseOrManutencao::EsqueceArquivos() {
  linhas_.SetNomeArquivo("");
  valores_.SetNomeArquivo("");
  linhas_.LimpaIndice();
}

HRESULT CBaseOrManutencao::Inicializa(BSTR empresa, USHORT usuario, LONG numeroSecao, BYTE tipoOrcamento) {
  return Inicializa(vq::platform::Cp1252FromBstr(empresa), usuario, numeroSecao, tipoOrcamento);
}

HRESULT CBaseOrManutencao::Inicializa(std::string_view empresa, USHORT usuario, LONG numeroSecao,
                                      BYTE tipoOrcamento) {
  // Nothing of a previous company survives, whatever fails below.
  EsqueceArquivos();
  tipoOrcamento_ = tipoOrcamento;
  HRESULT r = CBase::Inicializa("OR", empresa, usuario, numeroSecao);
  if (r != S_OK) return r;
  const std::string pasta = GetDiretorioDados();

  // The master record supplies the system version that tells the upgrade where to start.
  CBaseORMestre mestre;
  _OR_REG_MESTREPS registro{};
  if ((r = mestre.Inicializa(empresa, usuario, numeroSecao)) != S_OK) return r;
  if ((r = mestre.LeMestre(&registro)) != S_OK) return r;
  // The upgrade runs while linhas_ and valores_ still have no name, so after a failed one the
  // object cannot reach files in an old layout.
  if ((r = CAtualizaVersao(pasta, mestre).Executa(registro.iVersaoSistema)) != S_OK) return r;

  if (const char* nome = NomeArquivoLinhas(tipoOrcamento)) linhas_.SetNomeArquivo(pasta + nome);
  linhas_.SetCriaArquivo(1);
  valores_.SetNomeArquivo(pasta + "ORDATVAL.DAT");
  valores_.SetCriaArquivo(1);
  return S_OK;
}

// Builds the index that BuscaPonteiros then reads from, so a caller counts first and asks for the
// record numbers with that count.
HRESULT CBaseOrManutencao::BuscaQuantidade(LONG* quantidade) {
  *quantidade = 0;
  TabelaPermissoesFilial tabela{};
  HRESULT r = buscaPermissoes_(*this, tabela);
  return r != S_OK ? r : linhas_.MontaIndice(quantidade, tabela);
}

HRESULT CBaseOrManutencao::BuscaPonteiros(LONG quantidade, LONG* registros) {
  return linhas_.BuscaPonteiros(quantidade, registros);
}

HRESULT CBaseOrManutencao::ExisteChave(ULONG contabil, ULONG gerencial, SHORT filial, LONG* registro) {
  *registro = 0;
  LONG quantidade = 0;
  if (HRESULT r = BuscaQuantidade(&quantidade); r != S_OK) return r;
  // The key is ordered branch, contabil, gerencial, unlike this method's parameters. With nothing
  // visible the answer stays 0.
  if (quantidade > 0)
    *registro = static_cast<LONG>(linhas_.ProcuraChave({static_cast<USHORT>(filial), contabil, gerencial}));
  return S_OK;
}

HRESULT CBaseOrManutencao::VerificaSequenciaValores(const _OR_MANUTENCAOPS& linha) {
  const BYTE quantidade = linha.iQuantidadeMAV;
  if (quantidade == 0) return S_OK;
  const ULONG inicio = linha.ipMesAnoValor;
  if (inicio < 1) return E_INVALIDARG;  // record 0 is the header
  LONG registros = 0;
  if (HRESULT r = valores_.ContaDados(&registros); r != S_OK) return r;
  // The last record of the run must exist: start 2 with 3 values ends at 2 + 3 - 1 = 4 and is
  // refused when the file holds 3. The sum is 64 bits wide so that a large start cannot wrap round
  // to a small number.
  return ULONGLONG{inicio} + quantidade - 1 > static_cast<ULONGLONG>(registros) ? E_INVALIDARG : S_OK;
}

// Position 0 appends a line and a positive one rewrites that record. posicaoOut is written only on
// success.
HRESULT CBaseOrManutencao::Grava(LONG posicaoIn, const _OR_MANUTENCAOPS& linha, LONG, LONG* posicaoOut) {
  if (posicaoIn < 0) return E_INVALIDARG;
  HRESULT r = VerificaSequenciaValores(linha);
  if (r != S_OK) return r;
  // Loads the line into the file object; both branches below write what was loaded here.
  r = linhas_.SetRegistro(&linha);
  if (r != S_OK) return r;
  const ChaveManutencao chave{linha.chave.ipFilial, linha.chave.ipContabil, linha.chave.ipGerencial};
  LONG n = posicaoIn;
  if (posicaoIn == 0) {
    TabelaPermissoesFilial tabela{};
    if ((r = buscaPermissoes_(*this, tabela)) != S_OK) return r;
    bool existe = false;
    // The duplicate check and the append are one call. Asking ExisteChave first and appending
    // afterwards would let another object add the same key in between.
    if ((r = linhas_.AcrescentaSemRepetir(tabela, &n, &existe)) != S_OK) return r;
    if (existe) return kChaveExistente;
  } else {
    if ((r = linhas_.GravaRegistro(&n)) != S_OK) return r;
    // The rewritten record may now have another key, so the index is told which key belongs to it.
    linhas_.RegistraRegravacao(chave, static_cast<DWORD>(n));
  }
  *posicaoOut = n;
  return S_OK;
}

// Works on a local copy, so linha is untouched when any step fails. The total handed out is the
// sum of the run, whatever total the record itself holds.
HRESULT CBaseOrManutencao::Le(LONG registro, _OR_MANUTENCAOPS* linha) {
  if (registro < 1) return E_INVALIDARG;
  _OR_MANUTENCAOPS lida{};
  HRESULT r = linhas_.LeRegistro(registro);
  if (r == S_OK) r = linhas_.GetRegistro(&lida);
  CY total{};
  if (r == S_OK) r = valores_.SomaValores(static_cast<LONG>(lida.ipMesAnoValor), lida.iQuantidadeMAV, &total);
  if (r == S_OK) {
    PoeCy(&lida.vTotal, total);
    std::memcpy(linha, &lida, sizeof lida);
  }
  return r;
}

HRESULT CBaseOrManutencao::BuscaRegistrosManutencao(LONG quantidade, const LONG* registros,
                                                    _OR_MANUTENCAOPS* linhas) {
  if (quantidade < 0) return E_INVALIDARG;
  // The earlier setting is put back at the end, so a caller already holding the files open keeps
  // them open after this call.
  const bool antes = SeguraLeituras(true);
  HRESULT r = S_OK;
  // Stops at the first failure; the lines before it have already been filled in.
  for (LONG i = 0; i < quantidade && r == S_OK; ++i) r = Le(registros[i], &linhas[i]);
  SeguraLeituras(antes);
  return r;
}

bool CBaseOrManutencao::SeguraLeituras(bool segura) {
  valores_.SeguraLeituras(segura);
  // Both files are switched together, so the earlier setting of one stands for both.
  return linhas_.SeguraLeituras(segura);
}

HRESULT CBaseOrManutencao::Exclui(LONG registro) { return linhas_.Exclui(registro); }

// Position 0 puts the run at the end of the file. The budget line itself is not changed: the
// caller has to store the returned start and the count through Grava.
HRESULT CBaseOrManutencao::GravaLista(LONG posicaoOrcamento, LONG posicao, SHORT quantidade,
                                      const _OR_DATA_VALORESPS* valores, LONG* posicaoOut) {
  if (posicaoOrcamento < 0 || posicao < 0 || quantidade < 0 || quantidade > CArqOrDataValores::kMaiorQuantidade)
    return E_INVALIDARG;
  if (posicaoOrcamento != 0) {
    _OR_MANUTENCAOPS linha{};
    if (HRESULT r = Le(posicaoOrcamento, &linha); r != S_OK) return r;
    // A longer run no longer fits the line's old place.
    if (quantidade > linha.iQuantidadeMAV) posicao = 0;
  }
  // The count goes in first because SetValores receives only a pointer.
  HRESULT r = valores_.SetQuantidade(quantidade);
  if (r == S_OK) r = valores_.SetValores(valores);
  if (r == S_OK) r = valores_.GravaLista(&posicao);
  if (r == S_OK) *posicaoOut = posicao;
  return r;
}

HRESULT CBaseOrManutencao::LeLista(LONG posicao, SHORT quantidade, _OR_DATA_VALORESPS* valores) {
  // An empty run may have position 0, as a line without values does; a run with values may not.
  if (quantidade < 0 || posicao < 0 || (quantidade > 0 && posicao == 0)) return E_INVALIDARG;
  HRESULT r = valores_.SetQuantidade(quantidade);
  if (r == S_OK) r = valores_.LeLista(&posicao);
  if (r == S_OK) r = valores_.GetValores(valores);
  return r;
}

HRESULT CBaseOrManutencao::SetFiliaisAtivas(const _OR_FILIAIS_ATIVAS& filiais) {
  if (!filiaisAtivas_) filiaisAtivas_ = std::make_unique<_OR_FILIAIS_ATIVAS>();
  *filiaisAtivas_ = filiais;
  return S_OK;
}

HRESULT CBaseOrManutencao::Compacta() {
  const std::string pasta = GetDiretorioDados();
  // Both names are checked because a failed Inicializa clears the file names but may leave a data
  // folder set.
  if (pasta.empty() || linhas_.GetNomeArquivo().empty()) return HresultDeArquivo(VQ_ERRO_ARGUMENTO);
  HRESULT r = CCompactacaoOrcamento(pasta).Executa();
  // The lines are renumbered: the index is rebuilt at the next count.
  linhas_.LimpaIndice();
  return r;
}
