/*
 * Takes over the report's filter, runs the phases that build the inversion and supplies lookups
 * they share. SetFiltro must come first, because the masks it copies decide the key texts. For an
 * amount, ChaveDasContas turns two account numbers into a cross key and leaves m_iIndiceAtual at
 * its record, adding the key when it is new. Account types and the records of class pairs are
 * remembered, so repeated amounts skip the chart and the key building.
 */
#include "reports/gerencial/rel_orc_ger.h"

#include <cstring>
#include <limits>
#include <new>

#include "foundation/money/cy_operacoes.h"
#include "foundation/numbers/bcd.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "reports/gerencial/chave_cruzada.h"

namespace {

// The chart parameter record's tables, indexed by the first character of a
// classification.
constexpr std::size_t kTabelaNatureza = 232;
constexpr std::size_t kTabelaTipoGrupo = 708;
// A character code reaches up to 255 past a table's start. The other table begins lower, at 232,
// so this one check covers both.
static_assert(kTabelaTipoGrupo + 255 < sizeof(_PARAMETROS_PLANOPS));

// A filter text into a member: false when the field holds no end or the text
// does not fit the member.
template <std::size_t N, std::size_t M>
bool CopiaTexto(const BYTE (&origem)[N], char (&destino)[M]) {
  const std::size_t n = strnlen(reinterpret_cast<const char*>(origem), N);
  // n == N means that no zero byte was found. n >= M would leave no room for the end: a 32-byte
  // member takes 31 characters.
  if (n == N || n >= M) return false;
  std::memset(destino, 0, M);
  std::memcpy(destino, origem, n);
  return true;
}

// A classification of the filter packed into 14 bytes (28 characters fill them).
template <std::size_t N>
void CompactaClassificacao(const BYTE (&origem)[N], BYTE (&destino)[kTamanhoClassificacaoCompactada]) {
  // The extra byte ends the text even when the field is filled to its last character.
  char texto[N + 1] = {};
  std::memcpy(texto, origem, N);
  CompactaBCD(texto, destino, kTamanhoClassificacaoCompactada);
}

}  // namespace

CRelOrcGer::CRelOrcGer() = default;

CRelOrcGer::~CRelOrcGer() = default;

LONG CRelOrcGer::SetFiltro(const _OR_FILTRO_GERENCIALPS& filtro) {
  if (!CopiaTexto(filtro.MascaraCruzada, m_szMascaraCruzada) ||
      !CopiaTexto(filtro.MascaraContabil, m_szMascaraContabil) ||
      !CopiaTexto(filtro.MascaraGerencial, m_szMascaraGerencial))
    return kFiltroInvalido;
  // The grand total's key (a blank and the mask) must fit a key too.
  if (ChaveTotalGeral(m_szMascaraCruzada).size() > kTamanhoChaveCruzada) return kFiltroInvalido;
  m_iContaContabil = filtro.ContaContabil;
  m_iContaGerencial = filtro.ContaGerencial;
  CompactaClassificacao(filtro.ClassificacaoContabil, m_ClaContabilComp);
  CompactaClassificacao(filtro.ClassificacaoGerencial, m_ClaGerencialComp);
  m_cTipoContabil = static_cast<char>(filtro.TipoContabil);
  m_cTipoGerencial = static_cast<char>(filtro.TipoGerencial);
  m_iEndentamento = filtro.Endentamento;
  m_iMesInicial = filtro.iMesInicial;
  m_iMesFinal = filtro.iMesFinal;
  m_iMesOrcInicial = filtro.iMesOrcInicial;
  m_iMesOrcFinal = filtro.iMesOrcFinal;
  m_iPeriodoContabilInicial = filtro.iPeriodoContabilInicial;
  m_iMesInicioRelacionamento = filtro.MesInicioRelacionamento;
  // Only the address is kept, so the caller's filter must outlive the use of m_pFiltro.
  m_pFiltro = &filtro;
  return 0;
}

LONG CRelOrcGer::MontaInversao() {
  try {
    if (LONG r = Prepara()) return r;
    if (LONG r = CarregaOrcado()) return r;
    if (LONG r = CarregaRealizado()) return r;
    return Totaliza();
  } catch (const std::bad_alloc&) {
    // Running out of memory in a phase becomes a return code here, like the phases' own failures.
    return kSemMemoria;
  }
}

bool CRelOrcGer::MontaChaveCruzada() {
  const CInversaoMensal& i = m_Inversao;
  return ::MontaChaveCruzada(m_szMascaraCruzada, i.m_szClassificacaoContabil, i.m_iDeslocamentoContabil,
                             i.m_szClassificacaoGerencial, i.m_iDeslocamentoGerencial, m_Inversao.m_szChave);
}

LONG CRelOrcGer::ChaveDasContas(ULONG contabil, ULONG gerencial) {
  const NiveisClassificacao& c = m_Niveis[0][contabil];
  std::memcpy(m_Inversao.m_szClassificacaoContabil, c.szTexto, kTamanhoClassificacao + 1);
  // The table has a row per accounting class and a column per managerial class: with 4 managerial
  // classes, the pair 2 and 3 is entry 2 * 4 + 3 = 11. The cast widens the product before it could
  // wrap at 32 bits.
  ULONG* registro = m_RegistrosDasClasses.empty()
                        ? nullptr
                        : &m_RegistrosDasClasses[static_cast<std::size_t>(m_Classes[0][contabil]) * m_iQtdeClasses[1] +
                                                 m_Classes[1][gerencial]];
  // On this path the managerial classification, the displacements and m_szChave keep the values of
  // an earlier call; the accounting classification and the index are current.
  if (registro && *registro != kNenhumRegistro) {
    m_Inversao.m_iIndiceAtual = *registro;
    return 0;
  }
  const NiveisClassificacao& g = m_Niveis[1][gerencial];
  std::memcpy(m_Inversao.m_szClassificacaoGerencial, g.szTexto, kTamanhoClassificacao + 1);
  m_Inversao.m_iDeslocamentoContabil = m_Contabeis[contabil].iDeslocamento;
  m_Inversao.m_iDeslocamentoGerencial = m_Gerenciais[gerencial].iDeslocamento;
  if (!::MontaChaveCruzada(m_Mascara, c, g, m_Inversao.m_szChave)) return kChaveLonga;
  if (!BuscaChave()) m_Inversao.NovaChave(TipoContaClassificacao(m_Inversao.m_szClassificacaoContabil));
  if (registro) *registro = m_Inversao.m_iIndiceAtual;
  return 0;
}

char CRelOrcGer::TipoContaClassificacao(const char* classificacao) {
  // The chart answers the same for a classification all run long.
  const auto conhecido = m_mapTiposConta.find(classificacao);
  if (conhecido != m_mapTiposConta.end()) return conhecido->second;
  char tipo = 0;
  ULONG conta = 0;
  vq::platform::UniqueBstr texto(vq::platform::BstrFromCp1252(classificacao));
  if (m_PlanoContabil.GetInterface()->BuscaContaClassificacao(texto.get(), &conta) == S_OK && conta > 0) {
    _RegContaPS registro{};
    if (m_PlanoContabil.Le(conta, &registro) == 0) {
      tipo = static_cast<char>(registro.cTipo);
      if (tipo == 'S' || tipo == 'G') tipo = 'A';
    }
  }
  // A classification without an account is stored too, with 0, so a failed lookup is not repeated.
  m_mapTiposConta.emplace(classificacao, tipo);
  return tipo;
}

void CRelOrcGer::NovaChaveSuperior(const std::string& chave) {
  m_Inversao.SetChave(chave);
  // A key that already exists keeps its type and its values.
  if (!BuscaChave()) m_Inversao.NovaChave('T');
}

char CRelOrcGer::NaturezaGrupo(char c) const {
  // A char may be signed: without the inner cast, code 0xC0 would index at -64 instead of 192.
  return static_cast<char>(reinterpret_cast<const BYTE*>(&m_ParametrosPlano)[kTabelaNatureza + static_cast<BYTE>(c)]);
}

char CRelOrcGer::TipoGrupo(char c) const {
  return static_cast<char>(reinterpret_cast<const BYTE*>(&m_ParametrosPlano)[kTabelaTipoGrupo + static_cast<BYTE>(c)]);
}

CY CRelOrcGer::Percentagem(const CY& parte, const CY& todo) {
  if (todo.int64 == 0) return CY{};
  // The money arithmetic's result (the product exact, the quotient to four
  // decimals half to even) computed in integers; the DECIMAL path where the
  // product leaves 64 bits, or the quotient lies so near a midpoint that the
  // DECIMAL's own 28 digits could decide it.
  constexpr LONGLONG kMaiorParte = std::numeric_limits<LONGLONG>::max() / 100;
  if (parte.int64 > kMaiorParte || parte.int64 < -kMaiorParte) return parte * 100.0 / todo;
  // Both amounts are in ten-thousandths, which cancel out; 100 makes it per cent and 10000
  // restores the four decimals. 2.0000 of 3.0000 is 20000 * 1000000 / 30000 = 666666, remainder
  // 20000.
  const __int128 n = static_cast<__int128>(parte.int64) * 100 * 10000;
  const __int128 d = todo.int64;
  __int128 q = n / d;
  const __int128 r = n % d;
  if (r != 0) {
    // Doubling the remainder compares it with half the divisor without a fraction: 40000 is above
    // 30000, so 666666 becomes 666667, that is 66.6667.
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    const __int128 divisor = d < 0 ? -d : d;
    const __int128 distancia = dobro > divisor ? dobro - divisor : divisor - dobro;
    if (distancia != 0 && distancia * 100000000 <= divisor) return parte * 100.0 / todo;
    // Division cuts towards zero, so rounding steps away from it, and the sign comes from n and d
    // because q may be 0. On an exact half an odd q moves to the even neighbour: 0.0003 of
    // 200.0000 is 1.5 units and becomes 2.
    if (dobro > divisor || (dobro == divisor && q % 2 != 0)) q += (n < 0) != (d < 0) ? -1 : 1;
  }
  if (q > std::numeric_limits<LONGLONG>::max() || q < std::numeric_limits<LONGLONG>::min())
    return parte * 100.0 / todo;
  CY resultado;
  resultado.int64 = static_cast<LONGLONG>(q);
  return resultado;
}

// Both end months count, so 10 to 21 gives 12 slots, while 1 to 80 is held to the 60 of a value
// block.
USHORT CRelOrcGer::SlotsPeriodo() const {
  if (m_iMesOrcFinal < m_iMesOrcInicial) return 0;
  const int slots = m_iMesOrcFinal - m_iMesOrcInicial + 1;
  return static_cast<USHORT>(slots > kSlotsGerencial ? kSlotsGerencial : slots);
}
