/*
 * Walks the accounting entries of a period through one file per month, and the apportionments of
 * an entry through a second monthly file. Inicializa must succeed before either walk, and
 * SetPeriodo then sets the months. Entries are filtered by branch permission and restricted code,
 * and their amounts can be divided by a daily index loaded with SetIndexador. The two walks share
 * the current month, the status and the path buffer, so apportionments are read from the month
 * where the entry walk stands. Report registrations are read and written separately, opening their
 * file for each call.
 */
#include "reports/contexto_relatorio.h"

#include <cstdio>
#include <cstring>
#include <mutex>

#include "foundation/dates/mes_ano.h"
#include "foundation/dates/mes_ano_texto.h"
#include "foundation/money/vq_currency.h"
#include "foundation/recfile/vq_erro.h"
#include "foundation/registry/vq_pastas.h"
#include "platform/com/com_ptr.h"
#include "platform/text_encoding.h"
#include "reports/indexador.h"
#include "server/files/cy_empacotado.h"

namespace {

// Class context of the outside servers: in-process, local and remote.
constexpr DWORD kContextoServidores = CLSCTX_ALL;
// Product-table row of the accounting module ("CN").
constexpr int kSistemaContabil = 2;
// Entry key of an apportionment: the low 28 bits of its entry word.
constexpr DWORD kMascaraChaveRateio = 0x0FFFFFFFu;

// The path of the last failed file is one string for the whole process, so contexts on different
// threads share it under this lock.
std::mutex g_mutexArquivoErro;
std::string g_strArquivoErro;

void GuardaArquivoErro(const char* arquivo) {
  std::lock_guard<std::mutex> trava(g_mutexArquivoErro);
  g_strArquivoErro = arquivo;
}

// An open failure as the walk reports it: the code as a signed 16-bit number,
// with the operating system's small codes 1 to 4 reported as 14.
LONG ErroAbertura(int codigo) {
  // The cast turns 65535 into -1; a code of 2 then comes out as 14, while 5 stays 5.
  LONG erro = static_cast<SHORT>(codigo);
  return (erro >= 1 && erro <= 4) ? 14 : erro;
}

}  // namespace

CContextoRelatorio::CContextoRelatorio() = default;

CContextoRelatorio::~CContextoRelatorio() { LiberaBuffers(); }

std::string CContextoRelatorio::GetArquivoErro() {
  std::lock_guard<std::mutex> trava(g_mutexArquivoErro);
  return g_strArquivoErro;
}

// The index flag goes down with its table, so the entry walk does not try to convert without one.
LONG CContextoRelatorio::LiberaBuffers() {
  m_pPermissaoFiliais.reset();
  m_pCodigosRestritos.reset();
  m_pIndexador.reset();
  m_bIndexador = 0;
  return 0;
}

// Loads what the walks need for one company and user. m_bPronto is raised at the very end, so a
// failure at any step leaves both walks refusing to run.
HRESULT CContextoRelatorio::Inicializa(BSTR bsEmpresa, USHORT iUsuario, LONG lNumeroSecao, BYTE cTipo) {
  // A repeated set-up starts from nothing: no table, file or walk of the last one.
  FechaLancamentosContabeis();
  FechaLancamentosGerenciais();
  LiberaBuffers();
  m_bPronto = false;
  m_bAno4CasasContabil = 0;
  m_iMesAnoInicial = m_iMesAnoFinal = m_iMesAnoAtual = 0;
  m_lRegistro = 0;

  m_strNomeEmpresa = vq::platform::Cp1252FromBstr(bsEmpresa);
  std::memset(m_szDiretorio, 0, sizeof m_szDiretorio);
  std::string pasta = GetDiretorioEmpresa(kSistemaContabil, m_strNomeEmpresa);
  // File names are appended straight to the folder, so it has to end in a backslash.
  if (!pasta.empty() && pasta.back() != '\\') pasta += '\\';
  // The strict comparison leaves room for the terminator. A path that does not fit leaves the
  // folder empty, and the entry walk then reports the end of the period.
  if (pasta.size() < sizeof m_szDiretorio) std::memcpy(m_szDiretorio, pasta.data(), pasta.size());

  // Other types skip the restricted codes, and Visivel then filters by exclusion and branch alone.
  if (cTipo == 0 && m_szDiretorio[0] != '\0') {
    if (HRESULT hr = CarregaRestricoes(bsEmpresa, iUsuario); FAILED(hr)) return hr;
    if (HRESULT hr = CarregaFormatoAno(bsEmpresa); FAILED(hr)) return hr;
  }
  m_bIndexador = 0;
  m_iUsuario = iUsuario;
  m_lNumeroSecao = lNumeroSecao;
  // Branch permissions are loaded for all types, because without them no branch is visible.
  if (HRESULT hr = CarregaPermissoes(); FAILED(hr)) return hr;
  m_bPronto = true;
  return S_OK;
}

HRESULT CContextoRelatorio::CarregaRestricoes(BSTR bsEmpresa, USHORT iUsuario) {
  CComPtr<IVQZB_RestricaoUsuario> restricao;
  HRESULT hr = restricao.CoCreateInstance(CLSID_VQZB_RestricaoUsuario, nullptr, kContextoServidores);
  if (FAILED(hr)) return hr;
  if (hr = restricao->Inicializa(bsEmpresa); FAILED(hr)) return hr;
  // The array starts zeroed and zero ends the list, so a short answer needs no separate count.
  m_pCodigosRestritos = std::make_unique<USHORT[]>(kMaximoCodigosRestritos);
  return restricao->BuscaCodigos(iUsuario, kMaximoCodigosRestritos, m_pCodigosRestritos.get());
}

HRESULT CContextoRelatorio::CarregaFormatoAno(BSTR bsEmpresa) {
  CComPtr<IVQCN_Parametros> parametros;
  HRESULT hr = parametros.CoCreateInstance(CLSID_VQCN_Parametros, nullptr, kContextoServidores);
  if (FAILED(hr)) return hr;
  if (hr = parametros->Inicializa(bsEmpresa, 0, 0); FAILED(hr)) return hr;
  _PARAMETROS_CONTABEISPS registro = {};
  parametros->LeParametros(&registro);
  parametros->Prepara();
  LONG lAno4Casas = 0;
  parametros->BuscaFormatoAno(&lAno4Casas);
  // Reduces whatever non-zero value comes back to 1.
  m_bAno4CasasContabil = lAno4Casas != 0 ? 1 : 0;
  return S_OK;
}

HRESULT CContextoRelatorio::CarregaPermissoes() {
  CComPtr<IVQZB_PermissaoFilial> permissao;
  HRESULT hr = permissao.CoCreateInstance(CLSID_VQZB_PermissaoFilial, nullptr, kContextoServidores);
  if (FAILED(hr)) return hr;
  _IDENTIFICACAO_PERMISSAOPS identificacao = {};
  // The block holds 31 characters of the name; a longer name, cut, would name
  // another company.
  if (m_strNomeEmpresa.size() >= sizeof identificacao.szEmpresa) return E_INVALIDARG;
  // The block was zeroed and the name is shorter than the field, so it stays terminated.
  std::memcpy(identificacao.szEmpresa, m_strNomeEmpresa.data(), m_strNomeEmpresa.size());
  identificacao.iUsuario = m_iUsuario;
  identificacao.lNumeroSecao = m_lNumeroSecao;
  if (hr = permissao->Inicializa(identificacao); FAILED(hr)) return hr;
  m_pPermissaoFiliais = std::make_unique<_PERMISSAO_FILIAISPS>();
  return permissao->BuscaPermissoes(m_iUsuario, m_pPermissaoFiliais.get());
}

// Reduces the two days to their months and restarts both walks. The entry walk returns whole
// months, so entries outside the exact days are left for the caller to drop. Clearing the open
// months makes the next call close the old file and open the right one.
LONG CContextoRelatorio::SetPeriodo(USHORT iDiaInicial, USHORT iDiaFinal) {
  m_iMesAnoInicial = DMAcomoMA(iDiaInicial);
  m_iMesAnoFinal = DMAcomoMA(iDiaFinal);
  m_iMesAnoAtual = m_iMesAnoInicial;
  m_iMesAnoAberto = 0;
  m_iMesAnoGerencial = 0;
  m_lRegistroGerencial = 0;
  m_lChaveGerencial = 0;
  m_lRegistro = 0;
  return 0;
}

// Without a permission table, or with a branch outside it, the answer is no.
bool CContextoRelatorio::FilialVisivel(SHORT iFilial) const {
  if (!m_pPermissaoFiliais || iFilial < 0 || iFilial >= static_cast<SHORT>(sizeof m_pPermissaoFiliais->cFilial))
    return false;
  return m_pPermissaoFiliais->cFilial[iFilial] != 0;
}

bool CContextoRelatorio::Visivel(const REG_LANCAMENTO_CONTABIL& lancamento) const {
  if (lancamento.cExcluido == 1) return false;
  if (!FilialVisivel(lancamento.iFilial)) return false;
  SHORT iCodigo = lancamento.iCodigo;
  const USHORT* codigos = m_pCodigosRestritos.get();
  // Restrictions apply to positive codes; an entry with code 0 or a negative one passes this test.
  if (codigos != nullptr && codigos[0] != 0 && iCodigo > 0) {
    // The list ends at its first zero or, when full, at its capacity.
    for (int i = 0; i < kMaximoCodigosRestritos && codigos[i] != 0; ++i)
      if (codigos[i] == static_cast<USHORT>(iCodigo)) return false;
  }
  return true;
}

// Builds the file name from the folder, the prefix and the current month without its slash: a
// month text of 03/98 would give CNLC0398.DAT for the entries. A failure is returned already
// adjusted by ErroAbertura, and the path is kept for GetArquivoErro.
LONG CContextoRelatorio::AbreMes(CVQarq& arquivo, const char* prefixo, int tamanhoRegistro) {
  char texto[kTamanhoTextoData] = {};
  MAcomoTexto(m_iMesAnoAtual, texto, false);
  std::memset(m_szMesAno, 0, sizeof m_szMesAno);
  for (std::size_t i = 0, j = 0; texto[i] != '\0' && j + 1 < sizeof m_szMesAno; ++i)
    if (texto[i] != '/') m_szMesAno[j++] = texto[i];
  std::snprintf(m_szArquivo, sizeof m_szArquivo, "%s%s%s.DAT", m_szDiretorio, prefixo, m_szMesAno);
  int resultado = arquivo.Abre(m_szArquivo, 'L', tamanhoRegistro, 1);
  if (resultado == 0) return 0;
  GuardaArquivoErro(m_szArquivo);
  return ErroAbertura(resultado);
}

// Returns the next visible entry of the period, with its month and record number, crossing from
// file to file as needed. The result is 0 for an entry, kFimPeriodo after the last one, or an
// error code; the output is meant to be used on 0 alone.
LONG CContextoRelatorio::ProximoLancamentoContabil(REG_LANCAMENTO_CONTABIL* pLancamento, USHORT* piMesAno,
                                                   LONG* plRegistro) {
  if (!m_bPronto) return E_UNEXPECTED;
  // Without an accounting folder there are no entries (and no file is made
  // in the working folder).
  if (m_szDiretorio[0] == '\0') return m_iStatus = kFimPeriodo;
  m_iStatus = 0;
  while (m_iStatus == 0) {
    if (m_iMesAnoAtual > m_iMesAnoFinal) return m_iStatus = kFimPeriodo;
    if (m_iMesAnoAtual != m_iMesAnoAberto) {
      if (m_arqLancamentos.EstaAberto()) m_arqLancamentos.Fecha();
      m_iMesAnoAberto = m_iMesAnoAtual;
      if (LONG erro = AbreMes(m_arqLancamentos, "CNLC", kTamanhoLancamento)) return m_iStatus = erro;
      // The month's records are those the file holds now: the walk ends
      // without a read past its end (which would mark the file in the
      // registry's error key every month).
      if (int erro = m_arqLancamentos.QuantidadeRegistros(m_lQuantidadeLancamentos)) {
        GuardaArquivoErro(m_szArquivo);
        return m_iStatus = erro;
      }
      // Records are numbered from 1.
      m_lRegistro = 1;
    }
    *piMesAno = m_iMesAnoAtual;
    if (m_lRegistro > m_lQuantidadeLancamentos) {
      // The month is done; the period ends after its last month (also the
      // last month number there is).
      if (m_iMesAnoAtual == 0xFFFF) return m_iStatus = kFimPeriodo;
      ++m_iMesAnoAtual;
      // The next month is not open yet; opening it on the next turn puts the record back to 1.
      m_lRegistro = 0;
      continue;
    }
    int lido = m_arqLancamentos.Le(m_lRegistro, pLancamento);
    *plRegistro = m_lRegistro;
    // Moves on before the outcome is examined, so a hidden entry or a later call continues with
    // the following record.
    ++m_lRegistro;
    if (lido != 0) {
      // A file that exists but cannot be read: the walk is not complete.
      GuardaArquivoErro(m_szArquivo);
      return m_iStatus = lido;
    }
    // A hidden entry is passed over inside the same call; the caller does not notice it.
    if (!Visivel(*pLancamento)) continue;
    if (m_bIndexador) {
      // The amount is converted in the caller's copy of the record, and the file is not changed.
      // It is copied out and back because the field is packed.
      CY valor = CyEm(&pLancamento->vValor);
      ConverteValorIndexador(MAcomoDMA(pLancamento->cDia, m_iMesAnoAtual), &valor);
      PoeCy(&pLancamento->vValor, valor);
    }
    return m_iStatus = 0;
  }
  return m_iStatus;
}

void CContextoRelatorio::FechaLancamentosContabeis() {
  if (m_arqLancamentos.EstaAberto()) m_arqLancamentos.Fecha();
  // With no month marked as open, a later walk reopens the current month and begins again at its
  // first record.
  m_iMesAnoAberto = 0;
}

// Returns the apportionments of one entry, which lie in consecutive records sharing a key. The
// first call reads lPrimeiroRegistro and remembers its key; later calls go on from there and
// ignore the argument. With keys 7, 7, 9 the first two calls return 0 and the third returns -1,
// which readies the walk for another entry.
LONG CContextoRelatorio::ProximoLancamentoGerencial(REG_LANCAMENTO_GERENCIAL* pRateio, LONG lPrimeiroRegistro) {
  if (!m_bPronto) return E_UNEXPECTED;
  if (m_szDiretorio[0] == '\0') return m_iStatus = -1;
  m_iStatus = 0;
  // Follows the month of the entry walk, so the apportionments have to be read before that walk
  // moves to another month.
  if (m_iMesAnoAtual != m_iMesAnoGerencial) {
    if (m_arqGerencial.EstaAberto()) m_arqGerencial.Fecha();
    m_iMesAnoGerencial = m_iMesAnoAtual;
    if (LONG erro = AbreMes(m_arqGerencial, "CNLG", kTamanhoRateio)) return m_iStatus = erro;
    m_lChaveGerencial = 0;
  }
  if (m_lChaveGerencial == 0) m_lRegistroGerencial = lPrimeiroRegistro;
  int lido = m_arqGerencial.Le(m_lRegistroGerencial, pRateio);
  ++m_lRegistroGerencial;
  if (lido != 0) return m_iStatus = lido;
  LONG chave = static_cast<LONG>(pRateio->iLancamento & kMascaraChaveRateio);
  if (m_lChaveGerencial == 0) m_lChaveGerencial = chave;
  // A key of 0 belongs to no entry and ends the group, even on its first record. The buffer then
  // holds a record that is not part of the group.
  if (chave != m_lChaveGerencial || chave == 0) {
    m_lChaveGerencial = 0;
    return m_iStatus = -1;
  }
  return m_iStatus = 0;
}

LONG CContextoRelatorio::FechaLancamentosGerenciais() {
  if (m_arqGerencial.EstaAberto()) m_arqGerencial.Fecha();
  // Forgetting the month makes the next call reopen the file and start a new group.
  m_iMesAnoGerencial = 0;
  return 0;
}

// Loads one index value per day for an inclusive range and turns conversion on once they have
// arrived. Inicializa discards the table, so this call belongs after it.
HRESULT CContextoRelatorio::SetIndexador(BSTR bsEmpresa, USHORT iPrimeiraPosicao, USHORT iUltimaPosicao) {
  m_strEmpresaIndexador = vq::platform::Cp1252FromBstr(bsEmpresa);
  m_bIndexador = 0;
  if (iUltimaPosicao < iPrimeiraPosicao) return E_INVALIDARG;
  CComPtr<IVQZB_Indexador> indexador;
  HRESULT hr = indexador.CoCreateInstance(CLSID_VQZB_Indexador, nullptr, kContextoServidores);
  if (FAILED(hr)) return hr;
  if (hr = indexador->Inicializa(bsEmpresa); FAILED(hr)) return hr;
  // Both ends count: days 100 to 130 need 31 values.
  LONG quantidade = static_cast<LONG>(iUltimaPosicao) - iPrimeiraPosicao + 1;
  m_pIndexador = std::make_unique<CY[]>(static_cast<std::size_t>(quantidade));
  // The call takes addresses, so it gets copies and the requested bounds stay intact for the lines
  // below.
  USHORT primeira = iPrimeiraPosicao;
  USHORT ultima = iUltimaPosicao;
  if (hr = indexador->BuscaValores(&primeira, &ultima, quantidade, m_pIndexador.get()); FAILED(hr)) return hr;
  m_bIndexador = 1;
  m_iIndexadorInicial = iPrimeiraPosicao;
  // Held as an offset, not as a day: for days 100 to 130 it is 30.
  m_iIndexadorUltimo = static_cast<USHORT>(iUltimaPosicao - iPrimeiraPosicao);
  return S_OK;
}

// Days outside the loaded range use the nearest end. With days 100 to 130, day 95 gives position
// 0, day 110 gives 10 and day 200 gives 30.
USHORT CContextoRelatorio::PosicaoIndexador(LONG lDia) const {
  LONG posicao = lDia - m_iIndexadorInicial;
  if (posicao < 0) return 0;
  if (posicao > m_iIndexadorUltimo) return m_iIndexadorUltimo;
  return static_cast<USHORT>(posicao);
}

// Divides the amount by the index of its day, so 100.00 with an index of 2.5 becomes 40.00.
// iPosicao is a day number, which PosicaoIndexador turns into a position in the table.
void CContextoRelatorio::ConverteValorIndexador(USHORT iPosicao, CY* pValor) const {
  if (!m_pIndexador || pValor == nullptr) return;
  CY indice = m_pIndexador[PosicaoIndexador(iPosicao)];
  // Without an index value the amount cannot be converted; it stays as it is.
  if (indice.int64 == 0) return;
  CVQCurrency dividendo;
  dividendo.m_cur = *pValor;
  dividendo.SetDuasDecimais();
  CVQCurrency divisor;
  divisor.m_cur = indice;
  CVQCurrency quociente = dividendo / divisor;
  // A division that yields no valid amount, for example by overflow, leaves the original value in
  // place.
  if (quociente.GetStatus() == COleCurrency::valid) *pValor = quociente.m_cur;
}

// Reads one registration, opening and closing the file within the call. It needs the folder set by
// Inicializa, and pRegistro must have room for kTamanhoCadastro bytes.
LONG CContextoRelatorio::LeRegistroCadastro(USHORT iRegistro, BYTE* pRegistro) {
  if (m_szDiretorio[0] == '\0') return VQ_ERRO_CAMINHO;
  std::snprintf(m_szArquivo, sizeof m_szArquivo, "%sCNRELCAD.DAT", m_szDiretorio);
  CVQarq arquivo;
  // Open failures are adjusted as in the walks, while the code of the read itself is returned as
  // it comes.
  if (int resultado = arquivo.Abre(m_szArquivo, 'L', kTamanhoCadastro, 1)) return ErroAbertura(resultado);
  LONG lido = arquivo.Le(iRegistro, pRegistro);
  arquivo.Fecha();
  return lido;
}

// Writes one registration to the same file that LeRegistroCadastro reads, opened for writing with
// 'G' instead of 'L'. pRegistro must supply kTamanhoCadastro bytes, and the result of the write is
// kept until the file has been closed.
LONG CContextoRelatorio::GravaRegistroCadastro(USHORT iRegistro, const BYTE* pRegistro) {
  if (m_szDiretorio[0] == '\0') return VQ_ERRO_CAMINHO;
  std::snprintf(m_szArquivo, sizeof m_szArquivo, "%sCNRELCAD.DAT", m_szDiretorio);
  CVQarq arquivo;
  if (int resultado = arquivo.Abre(m_szArquivo, 'G', kTamanhoCadastro, 1)) return ErroAbertura(resultado);
  int registro = iRegistro;
  LONG gravado = arquivo.Grava(pRegistro, registro, kTamanhoCadastro);
  arquivo.Fecha();
  return gravado;
}
