// The operational listing: the budget lines the user may see, with their accounts,
// description, branch and monthly values, one report line per line and month
// (vertical) or one per line with twelve month columns (horizontal, "ORH").
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "family/conexao_filial.h"
#include "family/conexao_plano.h"
#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "platform/text_encoding.h"
#include "reports/base_relatorios.h"
#include "server/business/base_or_mestre.h"
#include "server/business/valores_orcados.h"
#include "server/files/cy_empacotado.h"

namespace {

using REG_ORCAMENTO = CBaseRelatorios::REG_ORCAMENTO;

// Compared with the first three characters of the file name, case included: "ORHx01.tmp" is
// horizontal, "orh001.tmp" is vertical.
constexpr const char* kLeiauteHorizontal = "ORH";
constexpr int kMesesHorizontal = 12;
constexpr BYTE kFormatoAno4Casas = 4;
// Kinds of the writer's columns.
constexpr USHORT kTipoTexto = 1;
constexpr USHORT kTipoInteiro = 2;
constexpr USHORT kTipoValor = 5;
constexpr USHORT kTipoMes = 6;

// What a field of the listing shows.
enum class Campo {
  kCodigoContabil,
  kCodigoGerencial,
  kCodigoRelacionada,
  kDescricao,
  kMes,
  kValor,
  kFilial,
  kNomeContabil,
  kNomeGerencial,
  kNomeRelacionada,
  kClassificacaoContabil,
  kClassificacaoGerencial,
  kClassificacaoRelacionada,
  kValorDoMes,  // horizontal: the month of the field's id
};

// An id has a meaning only together with its layout: 105 is the month in the vertical table and
// the branch in the horizontal one.
struct DefinicaoCampo {
  USHORT id;
  Campo campo;
};

constexpr DefinicaoCampo kCamposVerticais[] = {
    {101, Campo::kCodigoContabil},        {102, Campo::kCodigoGerencial},
    {103, Campo::kCodigoRelacionada},     {104, Campo::kDescricao},
    {105, Campo::kMes},                   {106, Campo::kValor},
    {107, Campo::kFilial},                {108, Campo::kNomeContabil},
    {109, Campo::kNomeGerencial},         {110, Campo::kNomeRelacionada},
    {111, Campo::kClassificacaoContabil}, {112, Campo::kClassificacaoGerencial},
    {113, Campo::kClassificacaoRelacionada},
};

// Ids 109 to 120 are the twelve months of the horizontal layout, which is why its classifications
// sit at 121 to 123 and not right after 108.
constexpr USHORT kPrimeiroCampoMes = 109;
constexpr DefinicaoCampo kCamposHorizontais[] = {
    {101, Campo::kCodigoContabil},        {102, Campo::kCodigoGerencial},
    {103, Campo::kCodigoRelacionada},     {104, Campo::kDescricao},
    {105, Campo::kFilial},                {106, Campo::kNomeContabil},
    {107, Campo::kNomeGerencial},         {108, Campo::kNomeRelacionada},
    {121, Campo::kClassificacaoContabil}, {122, Campo::kClassificacaoGerencial},
    {123, Campo::kClassificacaoRelacionada},
};

// Gives false for an id the layout does not have and leaves *campo unset, so the caller must not
// read it then. The month range is tested first because those ids are in no table.
bool CampoDoLeiaute(bool horizontal, USHORT id, Campo* campo) {
  if (horizontal && id >= kPrimeiroCampoMes && id < kPrimeiroCampoMes + kMesesHorizontal) {
    *campo = Campo::kValorDoMes;
    return true;
  }
  std::span<const DefinicaoCampo> tabela = horizontal ? std::span<const DefinicaoCampo>(kCamposHorizontais)
                                                      : std::span<const DefinicaoCampo>(kCamposVerticais);
  for (const DefinicaoCampo& d : tabela) {
    if (d.id == id) {
      *campo = d.campo;
      return true;
    }
  }
  return false;
}

// A text field of a row and its width.
struct TextoCampo {
  // Points into the row itself, so it is valid only while that row lives.
  const char* texto;
  USHORT largura;
};

// The width is the size of the array, not the length of the text: a code field of 10 characters
// gives 10 even when it holds "4". A plain pointer does not compile here, which keeps the width
// right.
template <std::size_t N>
TextoCampo Texto(const char (&campo)[N]) {
  return {campo, static_cast<USHORT>(N)};
}

// False marks the fields that are not text (month, value, branch, value of a month); AdicionaCampo
// then handles them in its own switch.
bool TextoDoCampo(const REG_ORCAMENTO& linha, Campo campo, TextoCampo* texto) {
  switch (campo) {
    case Campo::kCodigoContabil: *texto = Texto(linha.szChave); return true;
    case Campo::kCodigoGerencial: *texto = Texto(linha.szCodigoGerencial); return true;
    case Campo::kCodigoRelacionada: *texto = Texto(linha.szCodigoRelacionada); return true;
    case Campo::kDescricao: *texto = Texto(linha.szDescricao); return true;
    case Campo::kNomeContabil: *texto = Texto(linha.szNomeContabil); return true;
    case Campo::kNomeGerencial: *texto = Texto(linha.szNomeGerencial); return true;
    case Campo::kNomeRelacionada: *texto = Texto(linha.szNomeRelacionada); return true;
    case Campo::kClassificacaoContabil: *texto = Texto(linha.szClassificacaoContabil); return true;
    case Campo::kClassificacaoGerencial: *texto = Texto(linha.szClassificacaoGerencial); return true;
    case Campo::kClassificacaoRelacionada: *texto = Texto(linha.szClassificacaoRelacionada); return true;
    default: return false;
  }
}

// The texts of a chart account in a row: code (10 characters), name and
// classification.
template <std::size_t C, std::size_t N, std::size_t L>
void CopiaConta(const _RegContaPS& conta, char (&codigo)[C], char (&nome)[N], char (&classificacao)[L]) {
  // Code and name are copied at full width, so both sides must have the same size. Only the
  // classification may differ.
  static_assert(C == sizeof conta.szCodigo && N == sizeof conta.szNome);
  std::memcpy(codigo, conta.szCodigo, C);
  std::memcpy(nome, conta.szNome, N);
  // Copies the shorter of the two widths; the rest of a wider destination keeps the zeros the
  // caller put there.
  std::memcpy(classificacao, conta.szClassificacao, std::min(L, sizeof conta.szClassificacao));
}

// A field filled to its last character may have no terminator, so the search for one stops at the
// width.
std::string TextoFixo(const char* texto, std::size_t largura) { return std::string(texto, strnlen(texto, largura)); }

}  // namespace

// One run of the listing: its connections, layout, period and rows.
class CBaseRelatorios::Listagem {
 public:
  // The writer is dereferenced here, so it must be set in CBaseRelatorios before the listing is
  // started.
  explicit Listagem(CBaseRelatorios& r) : r_(r), w_(*r.m_pEscritor) {}

  HRESULT Executa(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado, USHORT iMesAnoInicial,
                  USHORT iMesAnoFinal);

 private:
  HRESULT Conecta();
  // Ends the run early: the writer is closed, no report file is left.
  HRESULT Encerra(HRESULT resultado) {
    w_.FechaRelatorio();
    return resultado;
  }
  // Reads one budget line. The vertical layout writes its months at once; the horizontal one only
  // adds a row to linhas_.
  HRESULT ListaLinha(LONG registro);
  HRESULT LeContas(const _OR_MANUTENCAOPS& manutencao, REG_ORCAMENTO* linha);
  HRESULT LeValores(const _OR_MANUTENCAOPS& manutencao, std::vector<_OR_DATA_VALORESPS>* valores);
  USHORT CodigoFilial(USHORT iFilial);
  void Escreve(const REG_ORCAMENTO& linha, const _OR_DATA_VALORESPS* valor);
  void AdicionaCampo(USHORT id, const REG_ORCAMENTO& linha, const _OR_DATA_VALORESPS* valor);

  CBaseRelatorios& r_;
  CMontaRelatorio& w_;
  CConexaoPlanoContabil plano_;
  CConexaoPlanoGerencial gerencial_;
  CConexaoFilial filial_;
  bool horizontal_ = false;
  // Months are consecutive numbers, so a difference of two is a count of months: January 2025 plus
  // 11 is December 2025.
  USHORT primeiroMes_ = 0;
  USHORT ultimoMes_ = 0;
  // Filled in the horizontal layout only; the vertical one leaves it empty.
  std::vector<REG_ORCAMENTO> linhas_;
};

HRESULT CBaseRelatorios::RelatorioOperacional(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                              USHORT iMesAnoInicial, USHORT iMesAnoFinal) {
  CTimerScope escopo(&m_Timer, "CBaseRelatorios::RelatorioOperacional");
  // A new object for each call, so rows and connections do not carry over. The record, the values
  // and the first-line flag live in CBaseRelatorios and do, until they are set again.
  Listagem listagem(*this);
  return listagem.Executa(bsArquivoTexto, bsNomeEmpresa, bsArquivoSelecionado, iMesAnoInicial, iMesAnoFinal);
}

// Runs before the writer is opened, so a failure here returns straight to the caller with nothing
// to close.
HRESULT CBaseRelatorios::Listagem::Conecta() {
  const std::string empresa = r_.GetNomeEmpresa();
  // The casts give both connections the common base type, which the list needs to hold them
  // together.
  for (CConexaoPlano* plano : {static_cast<CConexaoPlano*>(&plano_), static_cast<CConexaoPlano*>(&gerencial_)}) {
    plano->SetTrataErros(false);
    plano->SetTratarMensagens(false);
    if (LONG r = plano->Inicializa(empresa, r_.GetUsuario(), r_.GetNumeroSecao(), '0', '0')) return r;
    plano->GetInterface()->Prepara(0, 0);
  }
  filial_.SetTrataErros(false);
  filial_.SetTratarMensagens(false);
  return filial_.Inicializa(empresa, r_.GetUsuario(), r_.GetNumeroSecao(), false);
}

// Failures up to the opening of the writer return directly; once it is open, every early end goes
// through Encerra so that the writer is closed.
HRESULT CBaseRelatorios::Listagem::Executa(BSTR bsArquivoTexto, BSTR bsNomeEmpresa, BSTR bsArquivoSelecionado,
                                           USHORT iMesAnoInicial, USHORT iMesAnoFinal) {
  // The flag has two uses: while it is set the columns are described to the writer, and if it is
  // still set at the end, no line was written.
  r_.m_bPrimeiraLinha = 1;
  CBaseORMestre mestre;
  _OR_REG_MESTREPS registroMestre = {};
  // The master record is not required. If it cannot be opened, the zeroed record gives a format
  // other than 4 and the listing goes on with m_bAno4Casas at 0.
  if (mestre.Inicializa(r_.GetNomeEmpresa(), r_.GetUsuario(), r_.GetNumeroSecao()) == S_OK)
    mestre.LeMestre(&registroMestre);
  r_.m_bAno4Casas = registroMestre.cFormatoData == kFormatoAno4Casas ? 1 : 0;

  if (HRESULT hr = Conecta()) return hr;

  const std::string arquivo = vq::platform::Cp1252FromBstr(bsArquivoTexto);
  const std::string leiaute = arquivo.substr(0, 3);
  horizontal_ = leiaute == kLeiauteHorizontal;
  // A non-zero result goes back to the caller as it is, without FechaRelatorio, because the writer
  // did not open.
  if (LONG r = w_.AbreRelatorio(r_.GetNomeEmpresa(), r_.GetUsuario(), r_.GetNumeroSecao(),
                                vq::platform::Cp1252FromBstr(bsNomeEmpresa), "OR", leiaute, arquivo,
                                vq::platform::Cp1252FromBstr(bsArquivoSelecionado), 0))
    return r;

  LONG quantidade = 0;
  if (HRESULT hr = r_.BuscaQuantidade(&quantidade)) return Encerra(hr);
  // A negative count would become a huge size in the conversion, so it is raised to 0 first.
  std::vector<LONG> registros(static_cast<std::size_t>(std::max<LONG>(quantidade, 0)));
  if (HRESULT hr = r_.BuscaPonteiros(quantidade, registros.data())) return Encerra(hr);
  r_.m_arrayLinhas.assign(registros.begin(), registros.end());

  _PARAMETROS_FILIALPS parametros = {};
  // Read even when both months were given, so a branch server that fails here ends the listing in
  // either case.
  if (HRESULT hr = filial_.GetInterface()->LeParametros(&parametros)) return Encerra(hr);
  // Each month falls back on its own: a 0 takes the branch parameter, a given month stays.
  primeiroMes_ = iMesAnoInicial != 0 ? iMesAnoInicial : DMAcomoMA(parametros.iDiaInicialPadrao);
  ultimoMes_ = iMesAnoFinal != 0 ? iMesAnoFinal : DMAcomoMA(parametros.iDiaFinalPadrao);
  w_.SetCabecalhoPeriodo(primeiroMes_, ultimoMes_, 2);

  for (LONG registro : registros)
    if (HRESULT hr = ListaLinha(registro)) return Encerra(hr);

  // The rows wait until all lines are read, so a failing line ends the run before any row is
  // written.
  if (horizontal_) {
    for (const REG_ORCAMENTO& linha : linhas_) Escreve(linha, nullptr);
  }
  // In the vertical layout this also happens when lines exist but none has a month in the period.
  // A horizontal line always gives a row, so there it means that no line was found.
  if (r_.m_bPrimeiraLinha) return Encerra(kNadaAListar);
  LONG resultado = w_.GeraRelatorio();
  w_.FechaRelatorio();
  return resultado;
}

HRESULT CBaseRelatorios::Listagem::ListaLinha(LONG registro) {
  _OR_MANUTENCAOPS& manutencao = r_.m_RegManutencao;
  if (HRESULT hr = r_.Le(registro, &manutencao)) return hr;
  // Zeroed for each line: accounts the line does not have stay empty texts, and months without a
  // value stay 0.
  REG_ORCAMENTO linha = {};
  if (HRESULT hr = LeContas(manutencao, &linha)) {
    r_.Finaliza();
    return hr;
  }
  // The width is the destination's, so cDescricao must be at least as wide.
  std::memcpy(linha.szDescricao, manutencao.cDescricao, sizeof linha.szDescricao);
  // The buffer belongs to CBaseRelatorios and is reused from line to line; LeValores replaces its
  // whole content.
  std::vector<_OR_DATA_VALORESPS>& valores = r_.m_arrayDataValores;
  if (HRESULT hr = LeValores(manutencao, &valores)) {
    r_.Finaliza();
    return hr;
  }
  w_.SetFormatoData(r_.m_bAno4Casas ? 1 : 0);
  const _OR_MANUTENCAOPS_CHAVE chave = manutencao.chave;
  linha.iFilial = CodigoFilial(chave.ipFilial);
  for (const _OR_DATA_VALORESPS& valor : valores) {
    const USHORT mes = valor.iMesAno;
    if (horizontal_) {
      // The cast lets one comparison drop both sides of the period. The month before the first
      // gives -1, which wraps to 65535; the first month plus 11 gives 11 and is kept; plus 12
      // gives 12 and is dropped. ultimoMes_ plays no part, as the row always covers twelve months.
      const USHORT posicao = static_cast<USHORT>(mes - primeiroMes_);
      // Stores and does not add, so of two values for the same month the later one stays.
      if (posicao < kMesesHorizontal) PoeCy(&linha.vValores[posicao], CyEm(&valor.vValor));
    } else if (mes >= primeiroMes_ && (ultimoMes_ == 0 || mes <= ultimoMes_)) {
      Escreve(linha, &valor);
    }
  }
  // Added even when no month fell in the period, so the line still shows with zero amounts.
  if (horizontal_) linhas_.push_back(linha);
  return S_OK;
}

// The accounting account is required; the other two are read only when their key is not 0. A key
// that is present but cannot be read ends the listing.
HRESULT CBaseRelatorios::Listagem::LeContas(const _OR_MANUTENCAOPS& manutencao, REG_ORCAMENTO* linha) {
  const _OR_MANUTENCAOPS_CHAVE chave = manutencao.chave;
  const _OR_MANUTENCAOPS_CHAVE base = manutencao.chaveOrcamento;
  _RegContaPS conta = {};
  if (LONG r = plano_.Le(chave.ipContabil, &conta)) return r;
  CopiaConta(conta, linha->szChave, linha->szNomeContabil, linha->szClassificacaoContabil);
  if (chave.ipGerencial != 0) {
    // Cleared so that nothing of the account read before can remain in the texts.
    conta = {};
    if (LONG r = gerencial_.Le(chave.ipGerencial, &conta)) return r;
    CopiaConta(conta, linha->szCodigoGerencial, linha->szNomeGerencial, linha->szClassificacaoGerencial);
  }
  // The account of the base line has priority; ipPercentualctContabil counts only when the line
  // has no base.
  const ULONG relacionada = base.ipContabil != 0 ? base.ipContabil : manutencao.ipPercentualctContabil;
  if (relacionada != 0) {
    conta = {};
    if (LONG r = plano_.Le(relacionada, &conta)) return r;
    CopiaConta(conta, linha->szCodigoRelacionada, linha->szNomeRelacionada, linha->szClassificacaoRelacionada);
  }
  r_.m_strCodigoContabil = TextoFixo(linha->szChave, sizeof linha->szChave);
  r_.m_strCodigoGerencial = TextoFixo(linha->szCodigoGerencial, sizeof linha->szCodigoGerencial);
  r_.m_strCodigoRelacionada = TextoFixo(linha->szCodigoRelacionada, sizeof linha->szCodigoRelacionada);
  return S_OK;
}

HRESULT CBaseRelatorios::Listagem::LeValores(const _OR_MANUTENCAOPS& manutencao,
                                             std::vector<_OR_DATA_VALORESPS>* valores) {
  // Replaces the values of the line before. With a count of 0 the list is not read at all.
  valores->assign(manutencao.iQuantidadeMAV, _OR_DATA_VALORESPS{});
  if (valores->empty()) return S_OK;
  if (HRESULT hr = r_.LeLista(static_cast<LONG>(manutencao.ipMesAnoValor), static_cast<SHORT>(valores->size()),
                              valores->data()))
    return hr;
  const _OR_MANUTENCAOPS_CHAVE base = manutencao.chaveOrcamento;
  if (base.ipContabil == 0) return S_OK;
  // A percentage line shows the amounts computed from its base line.
  const _OR_MANUTENCAOPS_CHAVE chave = manutencao.chave;
  // Requests and answers are matched by position: answer i is the amount for the month of value i.
  std::vector<_REG_ORC> pedidos(valores->size());
  std::vector<_REG_ORC> respostas(valores->size());
  for (std::size_t i = 0; i < valores->size(); ++i) {
    pedidos[i] = {};
    // The request names the line's own accounts and branch, not those of its base.
    pedidos[i].iContaContabil = chave.ipContabil;
    pedidos[i].iContaGerencial = chave.ipGerencial;
    pedidos[i].iFilial = chave.ipFilial;
    pedidos[i].iMesAno = (*valores)[i].iMesAno;
  }
  CValoresOrcados orcados(r_);
  if (HRESULT hr = orcados.Busca(static_cast<LONG>(pedidos.size()), pedidos.data(), respostas.data())) return hr;
  // Only the amounts are replaced, the months stay. A stored 5.0000 over a base of 100.0000
  // becomes 5.0000, and 12.5000 over 200.0000 becomes 25.0000.
  for (std::size_t i = 0; i < valores->size(); ++i) PoeCy(&(*valores)[i].vValor, CyEm(&respostas[i].vValor));
  return S_OK;
}

USHORT CBaseRelatorios::Listagem::CodigoFilial(USHORT iFilial) {
  // A branch that cannot be read prints as none, never as another line's.
  _REG_FILIALPS registro = {};
  // Unlike an account that cannot be read, this does not end the listing.
  if (filial_.Le(iFilial, &registro) != 0) return 0;
  return registro.iCodigo;
}

// The model chosen by the user decides which fields a line has and in what order, so the writer is
// asked for each id in turn. valor is null for horizontal rows, whose amounts are in the row
// itself.
void CBaseRelatorios::Listagem::Escreve(const REG_ORCAMENTO& linha, const _OR_DATA_VALORESPS* valor) {
  w_.InicializaLinha();
  const USHORT campos = w_.GetQtdeCampos();
  for (USHORT i = 0; i < campos; ++i) {
    // Id 0 is in neither table, so an id the writer leaves unset adds no field.
    USHORT id = 0;
    w_.GetCampoEscolhido(i, &id);
    AdicionaCampo(id, linha, valor);
  }
  w_.FinalizaLinha();
  // Cleared only after the whole line, so that each column of the first line gets its description.
  r_.m_bPrimeiraLinha = 0;
}

void CBaseRelatorios::Listagem::AdicionaCampo(USHORT id, const REG_ORCAMENTO& linha,
                                              const _OR_DATA_VALORESPS* valor) {
  Campo campo;
  // An id unknown to the layout adds neither a value nor a description.
  if (!CampoDoLeiaute(horizontal_, id, &campo)) return;
  // Columns are described once, along with the first line; later lines send values only.
  const bool descreve = r_.m_bPrimeiraLinha != 0;
  TextoCampo texto;
  if (TextoDoCampo(linha, campo, &texto)) {
    w_.Adiciona(texto.texto, texto.largura);
    if (descreve) w_.AdicionaDetalhe(id, kTipoTexto, texto.largura, 0, "", true);
    return;
  }
  switch (campo) {
    case Campo::kMes: {
      const USHORT mes = valor != nullptr ? valor->iMesAno : 0;
      w_.Adiciona(&mes, sizeof mes);
      if (descreve) w_.AdicionaDetalhe(id, kTipoMes, sizeof mes, 2, "", true);
      break;
    }
    case Campo::kValor: {
      const CY quantia = valor != nullptr ? CyEm(&valor->vValor) : CY{};
      w_.Adiciona(&quantia, sizeof quantia);
      if (descreve) w_.AdicionaDetalhe(id, kTipoValor, sizeof quantia, 0, "", true);
      break;
    }
    case Campo::kFilial: {
      // A local of exactly two bytes, since the writer takes an address and a size.
      const USHORT filial = linha.iFilial;
      w_.Adiciona(&filial, sizeof filial);
      if (descreve) w_.AdicionaDetalhe(id, kTipoInteiro, sizeof filial, 0, "", true);
      break;
    }
    case Campo::kValorDoMes: {
      // CampoDoLeiaute gives kValorDoMes for ids 109 to 120 only, so the position is 0 to 11 and
      // stays inside vValores.
      const int posicao = id - kPrimeiroCampoMes;
      const CY quantia = CyEm(&linha.vValores[posicao]);
      w_.Adiciona(&quantia, sizeof quantia);
      if (descreve) {
        char titulo[kTamanhoTextoData] = {};
        // The heading follows the first month of the period: starting in January 2025, id 110 is
        // position 1 and reads "02/25".
        MAcomoTexto(static_cast<USHORT>(primeiroMes_ + posicao), titulo, false);
        w_.AdicionaDetalhe(id, kTipoValor, sizeof quantia, 0, titulo, true);
      }
      break;
    }
    default:
      break;
  }
}
