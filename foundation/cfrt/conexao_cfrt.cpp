/*
 * Reads and writes registrations held by two COM servers: server A keeps the accounts, server B
 * the registration, section by section. Inicializa comes first, as it creates and opens both. Le
 * and Grava then move one record between the servers and a CVQCFRTDados block, while LeVarios,
 * ProximoNome, ProximoCodigo and LeLinhaLista fetch in bulk and hand out one item per call. Server
 * failures are passed through Resultado, which drops the connection, so Inicializa is needed again
 * afterwards. Caches, reading positions and m_cModo live in the object and carry over from call to
 * call.
 */
#include "foundation/cfrt/conexao_cfrt.h"

#include <cstdio>
#include <cstring>

#include "foundation/money/cy_conversao.h"
#include "foundation/numbers/bcd.h"
#include "foundation/system/campo_texto.h"
#include "foundation/recfile/vq_erro.h"
#include "platform/bstr.h"
#include "platform/text_encoding.h"
#include "platform/time_source.h"

namespace {

using namespace cfrt;
using vq::platform::UniqueBstr;

constexpr std::size_t kMaiorEmpresa = 23;  // what the servers' session blocks hold

HRESULT CodigoVQ(int codigo) { return HresultDeErroVQ(codigo); }

// A text packed in half-bytes, and back.
std::string Descompacta(const BYTE* bytes, int n) {
  // Each byte gives two characters, plus one for the terminator; the string is then cut at the
  // first NUL, so a short text has no padding.
  std::string texto(static_cast<std::size_t>(2 * n + 1), '\0');
  DescompactaBCD(texto.data(), bytes, n);
  texto.resize(std::strlen(texto.c_str()));
  return texto;
}

void Compacta(const std::string& texto, BYTE* bytes, int n) { CompactaBCD(texto.c_str(), bytes, n); }

// Strips punctuation before a number is packed or parsed: "12.345-6" becomes "123456".
std::string SoDigitos(const std::string& texto) {
  std::string d;
  for (char c : texto)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

char SN(bool b) { return b ? 'S' : 'N'; }
bool EhS(char c) { return c == 'S' || c == 's'; }

const char* EstadoCivil(char letra) {
  switch (letra) {
    case 'C': case 'c': return "Casado";
    case 'S': case 's': return "Solteiro";
    case 'D': case 'd': return "Divorciado";
    case 'V': case 'v': return "Vi\xFAvo";
    case 'X': case 'x': return "Separado";
    case 'Z': case 'z': return "Convivente";
    default: return "";
  }
}

// The reverse of EstadoCivil. Only these two labels have a code other than their first letter;
// "Casado" simply gives 'C'. An empty text gives 0, which EstadoCivil turns back into an empty
// text.
char LetraEstadoCivil(const std::string& texto) {
  if (texto == "Separado") return 'X';
  if (texto == "Convivente") return 'Z';
  return texto.empty() ? 0 : texto[0];
}

// Frees the string on whichever path the function leaves. The member is a plain BSTR so that a
// server can write into it through its address.
struct LiberaBstr {
  BSTR b = nullptr;
  ~LiberaBstr() { SysFreeString(b); }
};

}  // namespace

CConexaoCFRT::CConexaoCFRT() = default;

// The copy shares the server objects and takes over settings, session identity and caches. Reading
// positions are left out: the batch of LeVarios, the name list, the selection and the list page
// are not carried over.
CConexaoCFRT::CConexaoCFRT(const CConexaoCFRT& outra)
    : m_bServidorA(outra.m_bServidorA),
      m_bOpcao(outra.m_bOpcao),
      m_cModo(outra.m_cModo),
      m_parametros(outra.m_parametros),
      m_bNomeReduzidoObrigatorio(outra.m_bNomeReduzidoObrigatorio),
      m_empresa(outra.m_empresa),
      m_iUsuario(outra.m_iUsuario),
      m_iSecao(outra.m_iSecao),
      m_bCache(outra.m_bCache),
      m_limiteCache(outra.m_limiteCache),
      m_cache(outra.m_cache),
      m_bCacheContatos(outra.m_bCacheContatos),
      m_contatos(outra.m_contatos),
      m_bCacheInfoExtras(outra.m_bCacheInfoExtras),
      m_infoExtras(outra.m_infoExtras) {
  if (outra.m_servidorA) {
    // This added reference is the one handed to Attach; without it both objects would release the
    // same reference.
    outra.m_servidorA->AddRef();
    m_servidorA.Attach(outra.m_servidorA.get());
  }
  if (outra.m_servidorB) {
    outra.m_servidorB->AddRef();
    m_servidorB.Attach(outra.m_servidorB.get());
  }
}

CConexaoCFRT::~CConexaoCFRT() = default;

// An object set up without server A does not count as connected even when server B is there.
// Methods that need just server B therefore test m_servidorB instead of calling this.
bool CConexaoCFRT::Conectado() const { return m_bServidorA && m_servidorA && m_servidorB; }

void CConexaoCFRT::Desconecta() {
  if (m_bServidorA) m_servidorA.Release();
  m_servidorB.Release();
}

// Common exit for server results. A failure releases the servers before it is returned, so no
// caller may use them after that; success codes, S_FALSE included, pass through unchanged.
HRESULT CConexaoCFRT::Resultado(HRESULT hr) {
  if (FAILED(hr)) Desconecta();
  return hr;
}

HRESULT CConexaoCFRT::Inicializa(const std::string& empresa, WORD iUsuario, LONG iSecao) {
  // A company name the session blocks cannot hold would reach the servers as another company.
  if (empresa.size() > kMaiorEmpresa) return HRESULT_FROM_WIN32(ERROR_INVALID_NAME);
  m_iUsuario = iUsuario;
  m_iSecao = iSecao;
  // The cache is keyed by account number alone, so entries of another company would be returned as
  // this one's. Reconnecting to the same company keeps them.
  if (empresa != m_empresa) m_cache.clear();
  m_empresa = empresa;

  // A server is created only when it is missing, so calling again on a live connection reuses the
  // objects and just opens the session anew.
  if (!m_servidorA && m_bServidorA) {
    if (HRESULT hr = m_servidorA.CoCreateInstance(CLSID_VQZB_Plano); FAILED(hr)) return hr;
  }
  if (!m_servidorB) {
    if (HRESULT hr = m_servidorB.CoCreateInstance(CLSID_VQZB_CFRT); FAILED(hr)) return hr;
  }
  if (m_servidorA) {
    _SESSAO_PLANOPS sessao{};
    PoeNoCampo(sessao.szEmpresa, m_empresa);
    sessao.iUsuario = m_iUsuario;
    sessao.lNumeroSecao = m_iSecao;
    sessao.cPlano = 'C';
    HRESULT hr = Repetida([&] { return m_servidorA->Inicializa(sessao); });
    // Each step depends on the one before, and the first failure drops both servers, so no
    // half-opened connection remains.
    if (FAILED(hr)) return Resultado(hr);
    if (FAILED(hr = m_servidorA->PreparaCadastros())) return Resultado(hr);
    if (FAILED(hr = Repetida([&] { return m_servidorA->Prepara(0, 0); }))) return Resultado(hr);
    if (FAILED(hr = Repetida([&] { return m_servidorA->LeParametros(&m_parametros); }))) return Resultado(hr);
  }
  UniqueBstr bsEmpresa(vq::platform::BstrFromCp1252(m_empresa));
  const HRESULT hr = Repetida([&] { return m_servidorB->Inicializa(bsEmpresa.get(), m_iUsuario, m_iSecao); });
  if (FAILED(hr)) return Resultado(hr);
  // Set once both servers have accepted the session; Grava uses it to decide whether an empty
  // short name is refused.
  m_bNomeReduzidoObrigatorio = EhS(m_parametros.cNomeReduzidoObrigatorio);
  return hr;
}

// Returns how many entries remain. A limit below the current size empties the cache instead of
// trimming it: with 50 entries, a limit of 50 keeps them all and a limit of 49 leaves 0.
std::size_t CConexaoCFRT::ConfiguraCache(bool bLigado, std::size_t limite) {
  m_bCache = bLigado;
  m_limiteCache = limite;
  if (bLigado && limite >= m_cache.size()) return m_cache.size();
  m_cache.clear();
  return 0;
}

void CConexaoCFRT::ConfiguraCacheContatos(bool bLigado) {
  m_bCacheContatos = bLigado;
  if (!bLigado) m_contatos.clear();
}

void CConexaoCFRT::ConfiguraCacheInfoExtras(bool bLigado) {
  m_bCacheInfoExtras = bLigado;
  if (!bLigado) m_infoExtras.clear();
}

HRESULT CConexaoCFRT::LeContaA(DWORD iConta, _RegContaPS& conta) {
  return Repetida([&] { return m_servidorA->LeConta(iConta, &conta); });
}

// Fills the block from the account alone. Callers run it before PreencheDoCadastro, which
// overwrites these fields with the registration's own; when there is no registration, these values
// are what the caller gets.
void CConexaoCFRT::PreencheDaConta(CVQCFRTDados& dados, const _RegContaPS& conta) const {
  dados.SetTexto(kNomeCompleto, 52, TextoDoCampo(conta.szNome));
  dados.SetTexto(kNome, 32, TextoDoCampo(conta.szNome));
  dados.SetTexto(kNomeReduzido, 12, TextoDoCampo(conta.szCodigoReduzido));
  dados.SetDword(kCodigoConta, conta.iConta);
  dados.SetDword(kCodigoCadastro, static_cast<DWORD>(std::strtoul(TextoDoCampo(conta.szCodigo).c_str(), nullptr, 10)));
  char tipo = 0;
  const char marcas[4] = {conta.cCliente, conta.cFornecedor, conta.cRepresentante, conta.cTransportadora};
  const char letras[4] = {'C', 'F', 'R', 'T'};
  // The last mark set wins: an account marked as both cCliente and cFornecedor gets 'F'. With no
  // mark the type stays 0.
  for (int i = 0; i < 4; ++i)
    if (marcas[i] == 'S') tipo = letras[i];
  dados.SetCaractere(kTipo, tipo);
}

void CConexaoCFRT::PreencheDoCadastro(CVQCFRTDados& dados, const _REG_CFRTPS& c) const {
  dados.SetDword(kCodigoCadastro, c.iCodigo);
  // A registration without an account number must not wipe the one already placed in the block.
  if (c.iConta != 0) dados.SetDword(kCodigoConta, c.iConta);
  dados.SetTexto(kNomeCompleto, 52, TextoDoCampo(c.szNomeCompleto));
  dados.SetTexto(kNome, 32, TextoDoCampo(c.szNome));
  dados.SetTexto(kNomeReduzido, 12, TextoDoCampo(c.szNomeReduzido));
  dados.SetTexto(kDocumento, 20, FormataDocumento(Descompacta(c.cDocumento, 10), true));
  dados.SetTexto(kTexto1, 20, Descompacta(c.cTexto1, 10));
  dados.SetTexto(kTexto2, 20, Descompacta(c.cTexto2, 10));
  dados.SetDword(kSecoes, c.iSecoes);
  dados.SetCaractere(kMarcaA, c.cMarca1);
  dados.SetCaractere(kMarcaB, c.cMarca2);
  dados.SetCaractere(kMarcaC, c.cMarca3);
  const BYTE t = c.cTipos;
  char tipo = ' ';
  const BYTE bits[5] = {1, 2, 4, 8, 16};
  const char letras[5] = {'C', 'F', 'R', 'T', 'D'};
  // Going from the highest bit down lets the lowest one win: type bits 1 and 4 together give 'C',
  // not 'R'. With none of the five set, the type is a blank.
  for (int i = 4; i >= 0; --i)
    if (t & bits[i]) tipo = letras[i];
  dados.SetCaractere(kTipo, tipo);
  // The type byte also carries two states: 130 is 128 + 2, which reads as type 'F', active 'A' and
  // person 'F'. Grava packs the same bits.
  dados.SetCaractere(kAtivo, t & 64 ? 'I' : 'A');
  dados.SetCaractere(kPessoa, t & 128 ? 'F' : 'J');
  const BYTE f = c.cFlags;
  dados.SetCaractere(kMarca1, SN(f & 1));
  dados.SetCaractere(kMarca2, SN(f & 2));
  dados.SetCaractere(kMarca4, SN(f & 4));
  dados.SetCaractere(kMarca8, SN(f & 8));
  const BYTE s = c.cSituacao;
  dados.SetCaractere(kSituacaoA, s & 1 ? 'A' : 'P');
  dados.SetCaractere(kSituacaoS, SN(s & 2));
  const int posicoes[6] = {kSituacao4, kSituacao8, kSituacao16, kSituacao32, kSituacao64, kSituacao128};
  // The mask 4 << i runs through 4, 8, 16, 32, 64 and 128, and each bit becomes one byte of 1 or 0
  // in the block.
  for (int i = 0; i < 6; ++i) dados.Bloco()[posicoes[i]] = (s & (4 << i)) ? 1 : 0;
}

// Percentages are fetched only if one of the three marks is 'S' and the financial section refers
// to some. Otherwise the five fields are zeroed and server B is not asked.
HRESULT CConexaoCFRT::LePercentuaisDe(CVQCFRTDados& dados, DWORD referencia) {
  const bool tem = (EhS(dados.Caractere(kMarca2)) || EhS(dados.Caractere(kMarca4)) || EhS(dados.Caractere(kMarca8))) &&
                   referencia != 0;
  CY zero{};
  for (int i = 0; i < 5; ++i) dados.SetDinheiro(kPercentuais + 8 * i, zero);
  if (!tem) return S_OK;
  _CFRT_PERCENTUAISPS p{};
  const HRESULT hr = m_servidorB->LePercentuais(dados.CodigoCadastro(), &p);
  if (FAILED(hr)) return Resultado(hr);
  for (int i = 0; i < 5; ++i) {
    WORD centesimos;
    // The record is taken as five 16-bit values in a row, counted in hundredths: 1250 becomes
    // 12.50.
    std::memcpy(&centesimos, reinterpret_cast<const BYTE*>(&p) + 2 * i, sizeof centesimos);
    CY valor{};
    FloatComoCY(static_cast<float>(centesimos) / 100.0f, valor);
    dados.SetDinheiro(kPercentuais + 8 * i, valor);
  }
  return S_OK;
}

// Must run after PreencheDoCadastro, because it takes the registration code and the kind of person
// from the block. A failure returns at once with the block partly filled.
HRESULT CConexaoCFRT::LeSecoes(CVQCFRTDados& dados, DWORD secoes) {
  const DWORD codigo = dados.CodigoCadastro();
  HRESULT hr = S_OK;
  char estadoCivil = 0;
  if (dados.Caractere(kPessoa) == 'F') {
    _CFRT_PESSOALPS p{};
    if (FAILED(hr = m_servidorB->LePessoal(codigo, &p))) return Resultado(hr);
    estadoCivil = p.cEstadoCivil;
    dados.SetWord(kNascimento, p.iNascimento);
    dados.SetTexto(kRG, 20, TextoDoCampo(p.szRG));
    // The second personal section is read only when the first one says it exists; Grava sets that
    // flag from the second document.
    if (p.cSegundaSecao == 'S') {
      _CFRT_PESSOAL2PS p2{};
      if (FAILED(hr = m_servidorB->LePessoal2(codigo, &p2))) return Resultado(hr);
      dados.SetTexto(kDocumento2, 20, FormataDocumento(SoDigitos(TextoDoCampo(p2.szDocumento)), true));
      dados.SetWord(kEmissao, p2.iEmissao);
      dados.SetWord(kValidade, p2.iValidade);
    }
  } else {
    _CFRT_JURIDICAPS j{};
    if (FAILED(hr = m_servidorB->LeJuridica(codigo, &j))) return Resultado(hr);
    dados.SetTexto(kInscricao, 20, TextoDoCampo(j.szInscricao));
    dados.SetWord(kFundacao, j.iFundacao);
  }
  _CFRT_FINANCEIROPS f{};
  if (FAILED(hr = m_servidorB->LeFinanceiro(codigo, &f))) return Resultado(hr);
  dados.Copia(kFinanceiro, &f, sizeof f);
  if (f.iBanco != 0) {
    _CFRT_BANCOPS b{};
    if (FAILED(hr = m_servidorB->LeBanco(f.iBanco, &b))) return Resultado(hr);
    dados.Copia(kBanco, &b, sizeof b);
  }
  _CFRT_ENDERECOPS e{};
  if (FAILED(hr = m_servidorB->LeEndereco(codigo, &e))) return Resultado(hr);
  // The mode is remembered on the connection, not in the block, so the address read last decides
  // how the next Le and Grava treat accounts and codes.
  m_cModo = e.cModo == 'S' ? 'S' : 'N';
  dados.SetDword(kNumeroEndereco, e.iNumero);
  dados.SetWord(kComplemento, e.iComplemento);
  dados.SetTexto(kEndereco, 42, TextoDoCampo(e.szEndereco));
  dados.SetTexto(kBairro, 20, TextoDoCampo(e.szBairro));
  dados.SetTexto(kCEP, 10, e.iCEP ? FormataCEP(std::to_string(e.iCEP)) : "");
  dados.SetTexto(kCidade, 10, TextoDoCampo(e.szCidade));
  dados.SetTexto(kPais, 6, TextoDoCampo(e.szPais));
  dados.SetTexto(kUF, 2, TextoDoCampo(e.szUF));
  // Of the sections read here, this is the one that depends on the caller's request; the others
  // follow from the record itself.
  if (secoes & kSecaoInfoExtras) {
    _CFRT_INFOEXTRASPS x{};
    if (FAILED(hr = m_servidorB->LeInfoExtrasSecao(codigo, &x))) return Resultado(hr);
    dados.Copia(kInfoExtras, &x.info, sizeof x.info);
  }
  if (FAILED(hr = LePercentuaisDe(dados, f.iPercentuais))) return hr;
  // Written for both kinds of person; for kPessoa other than 'F' the letter is still 0 and the
  // text is empty.
  dados.SetTexto(kEstadoCivil, 16, EstadoCivil(estadoCivil));
  return S_OK;
}

// A known account is replaced even when the cache is full; a new one is added only below the
// limit, and nothing is evicted to make room. Account 0 is no usable key and is skipped.
void CConexaoCFRT::GuardaEmCache(const CVQCFRTDados& dados) {
  const DWORD conta = dados.CodigoConta();
  if (!m_bCache || conta == 0) return;
  auto it = m_cache.find(conta);
  if (it != m_cache.end()) {
    it->second = dados;
  } else if (m_cache.size() < m_limiteCache) {
    m_cache.emplace(conta, dados);
  }
}

// Finds a record by account number or, when that is 0, by short name, and by name if the short
// name is empty too. The account comes from server A and the registration from server B, and a
// complete result goes into the cache.
HRESULT CConexaoCFRT::Le(CVQCFRTDados& dados, DWORD secoes) {
  if (!Conectado()) return CodigoVQ(kCfrtSemConexao);
  // The search fields are copied out now because the block is cleared before it is filled.
  DWORD conta = dados.CodigoConta();
  const std::string reduzido = dados.Texto(kNomeReduzido, 12);
  const std::string nome = dados.Texto(kNome, 32);
  if (conta == 0 && reduzido.empty() && nome.empty()) return kCfrtSemIdentificacao;

  _RegContaPS registroConta{};
  bool temConta = false;
  if (conta != 0) {
    if (m_bCache) {
      auto it = m_cache.find(conta);
      // A set kLerDeNovo discards the cached entry, so the servers are asked and the fresh record
      // is stored again at the end.
      if (it != m_cache.end() && dados.Caractere(kLerDeNovo)) {
        m_cache.erase(it);
      } else if (it != m_cache.end() && (secoes == 0 || (it->second.Secoes() & secoes) == secoes)) {
        // An entry is good enough only if it holds all the sections asked for: an entry with
        // sections 6 serves a request for 2 but not for 3.
        dados = it->second;
        return S_OK;
      }
    }
    // In mode 'S' server A is not asked about the account, and the account number doubles as the
    // registration code further down.
    if (m_cModo != 'S') {
      const HRESULT hr = LeContaA(conta, registroConta);
      if (FAILED(hr)) return Resultado(hr);
      // Above 0 means a success code other than S_OK: the server answered but did not deliver the
      // account, so the connection is kept.
      if (hr > 0) return kCfrtContaRecusada;
      temConta = true;
    }
  } else {
    UniqueBstr bsNome(vq::platform::BstrFromCp1252(reduzido.empty() ? nome : reduzido));
    ULONG encontrada = 0;
    const HRESULT hr = Repetida([&] { return m_servidorA->BuscaContaNome(bsNome.get(), &encontrada, &registroConta); });
    if (FAILED(hr)) return Resultado(hr);
    if (hr > 0) return kCfrtNomeNaoEncontrado;
    conta = encontrada;
    temConta = true;
  }

  dados.Limpa();
  if (temConta) {
    PreencheDaConta(dados, registroConta);
    // The number searched for, or found by name, takes precedence over the one inside the account
    // record.
    dados.SetDword(kCodigoConta, conta);
  } else {
    dados.SetDword(kCodigoConta, conta);
    dados.SetDword(kCodigoCadastro, conta);
  }

  _REG_CFRTPS cadastro{};
  LiberaBstr texto1, texto2;
  // The call may be repeated, so strings left by an earlier attempt are freed and set to null
  // first; otherwise the server would overwrite the pointers and leak them.
  const HRESULT hr = Repetida([&] {
    SysFreeString(texto1.b);
    SysFreeString(texto2.b);
    texto1.b = texto2.b = nullptr;
    return m_servidorB->LeCadastro(dados.CodigoCadastro(), secoes, &cadastro, &texto1.b, &texto2.b);
  });
  if (FAILED(hr)) return Resultado(hr);
  if (hr != S_OK) return hr;  // no such registration: the block keeps the account's fields
  PreencheDoCadastro(dados, cadastro);
  dados.m_strTexto1 = vq::platform::Cp1252FromBstr(texto1.b);
  dados.m_strTexto2 = vq::platform::Cp1252FromBstr(texto2.b);
  // LeSecoes has already passed a failure through Resultado, so it is just handed on.
  if (HRESULT r = LeSecoes(dados, secoes); FAILED(r)) return r;
  // Comes last, so a record whose sections failed to load does not enter the cache.
  GuardaEmCache(dados);
  return S_OK;
}

// Makes its own checks first, then writes the account on server A and the registration on server
// B. A server failure returns at once, and what was written before it stays. The block receives
// its account number and code only after the last write has succeeded.
HRESULT CConexaoCFRT::Grava(CVQCFRTDados& dados) {
  const std::string nome = dados.Texto(kNome, 32);
  const std::string reduzido = dados.Texto(kNomeReduzido, 12);
  // A missing name is refused only in mode 'N', a missing short name only when the company's
  // parameters demand one.
  if ((nome.empty() && m_cModo == 'N') || (reduzido.empty() && m_bNomeReduzidoObrigatorio))
    return CodigoVQ(kCfrtNomeObrigatorio);
  if (!Conectado()) return CodigoVQ(kCfrtSemConexao);
  DWORD conta = dados.CodigoConta();
  if (conta == 0 && reduzido.empty() && nome.empty()) return kCfrtSemIdentificacao;
  if (dados.Texto(kEndereco, 42).empty()) return kCfrtSemEndereco;
  if (conta != 0) {
    if (m_cModo != 'S') {
      _RegContaPS registro{};
      // Read just to learn whether server A accepts the account; the record itself is not used.
      const HRESULT hr = LeContaA(conta, registro);
      if (FAILED(hr)) return Resultado(hr);
      if (hr > 0) return kCfrtContaRecusada;
    }
  } else {
    // A record without an account is a new one, so it may not bring a registration code along.
    if (dados.CodigoCadastro() != 0) return kCfrtCodigoExistente;
    if (dados.Texto(kNomeCompleto, 52).empty() || nome.empty()) return kCfrtSemIdentificacao;
  }

  _REG_CFRTPS c{};
  switch (dados.Caractere(kTipo)) {
    case 'C': case 'c': c.cTipos = 1; break;
    case 'F': case 'f': c.cTipos = 2; break;
    case 'R': case 'r': c.cTipos = 4; break;
    case 'T': case 't': c.cTipos = 8; break;
    case 'D': case 'd': c.cTipos = 16; break;
    default: return kCfrtTipoInvalido;
  }
  const char ativo = dados.Caractere(kAtivo);
  // Whatever is not 'A' or 'a' is stored as inactive, an unset field included, which is why
  // ImportaRegistro sets 'A' itself.
  if (ativo != 'A' && ativo != 'a') c.cTipos |= 64;
  const char pessoa = dados.Caractere(kPessoa);
  if (pessoa == 'F') c.cTipos |= 128;
  else if (pessoa != 'J') return kCfrtPessoaInvalida;
  if (EhS(dados.Caractere(kMarca1))) c.cFlags |= 1;
  // This mark is kept only for 'J'; for 'F' it is dropped silently.
  if (pessoa == 'J' && EhS(dados.Caractere(kMarca4))) c.cFlags |= 4;
  if (EhS(dados.Caractere(kMarca8))) c.cFlags |= 8;
  if (EhS(dados.Caractere(kMarca2))) c.cFlags |= 2;
  const char sa = dados.Caractere(kSituacaoA);
  if (sa == 'A' || sa == 'a') c.cSituacao |= 1;
  if (dados.Caractere(kSituacaoS) == 'S') c.cSituacao |= 2;
  const int posicoes[6] = {kSituacao4, kSituacao8, kSituacao16, kSituacao32, kSituacao64, kSituacao128};
  for (int i = 0; i < 6; ++i)
    if (dados.Bloco()[posicoes[i]]) c.cSituacao |= static_cast<BYTE>(4 << i);

  PoeNoCampo(c.szNomeCompleto, dados.Texto(kNomeCompleto, 52));
  PoeNoCampo(c.szNome, nome);
  PoeNoCampo(c.szNomeReduzido, reduzido);
  // Formatting is removed before packing: ten bytes hold twenty half-bytes, and Le adds the
  // punctuation again.
  Compacta(SoDigitos(dados.Texto(kDocumento, 20)), c.cDocumento, 10);
  Compacta(dados.Texto(kTexto1, 20), c.cTexto1, 10);
  Compacta(dados.Texto(kTexto2, 20), c.cTexto2, 10);
  // The sections this method writes in any case are added to those the caller marked, so the
  // stored mask matches the data.
  c.iSecoes = dados.Secoes() | kSecaoEndereco | kSecaoFinanceiro | (pessoa == 'F' ? kSecaoPessoal : kSecaoJuridica);
  c.cMarca1 = dados.Caractere(kMarcaA);
  c.cMarca2 = dados.Caractere(kMarcaB);
  c.cMarca3 = dados.Caractere(kMarcaC);

  // The account first, on server A.
  if (conta == 0) {
    // The number is reserved before anything is written to server B, because the registration has
    // to carry its account number.
    ULONG nova = 0;
    if (HRESULT hr = m_servidorA->ReservaConta(&nova); FAILED(hr)) return Resultado(hr);
    conta = nova;
  }
  {
    UniqueBstr bsNome(vq::platform::BstrFromCp1252(nome));
    UniqueBstr bsReduzido(vq::platform::BstrFromCp1252(reduzido));
    if (HRESULT hr = m_servidorA->GravaConta(conta, bsNome.get(), bsReduzido.get(), c.cTipos); FAILED(hr))
      return Resultado(hr);
  }
  c.iConta = conta;

  // Then the registration, section by section, on server B.
  ULONG codigo = m_cModo == 'S' ? conta : dados.CodigoCadastro();
  // The code goes in and comes out: the wanted one is passed, 0 for a new record outside mode 'S',
  // and the value held afterwards is used for all sections below.
  if (HRESULT hr = m_servidorB->ReservaCodigo(&codigo); FAILED(hr)) return Resultado(hr);
  c.iCodigo = codigo;
  HRESULT hr = S_OK;
  {
    UniqueBstr t1(vq::platform::BstrFromCp1252(dados.m_strTexto1));
    UniqueBstr t2(vq::platform::BstrFromCp1252(dados.m_strTexto2));
    if (FAILED(hr = m_servidorB->GravaCadastro(c, t1.get(), t2.get()))) return Resultado(hr);
  }
  if (pessoa == 'F') {
    _CFRT_PESSOALPS p{};
    p.cEstadoCivil = LetraEstadoCivil(dados.Texto(kEstadoCivil, 16));
    // Records whether a second document exists, so that LeSecoes knows whether to read the second
    // section.
    p.cSegundaSecao = dados.Texto(kDocumento2, 20).empty() ? 'N' : 'S';
    p.iNascimento = dados.Word(kNascimento);
    PoeNoCampo(p.szRG, dados.Texto(kRG, 20));
    if (FAILED(hr = m_servidorB->GravaPessoal(codigo, p))) return Resultado(hr);
    if (p.cSegundaSecao == 'S') {
      _CFRT_PESSOAL2PS p2{};
      PoeNoCampo(p2.szDocumento, SoDigitos(dados.Texto(kDocumento2, 20)));
      p2.iEmissao = dados.Word(kEmissao);
      p2.iValidade = dados.Word(kValidade);
      if (FAILED(hr = m_servidorB->GravaPessoal2(codigo, p2))) return Resultado(hr);
    }
  } else {
    _CFRT_JURIDICAPS j{};
    PoeNoCampo(j.szInscricao, dados.Texto(kInscricao, 20));
    j.iFundacao = dados.Word(kFundacao);
    if (FAILED(hr = m_servidorB->GravaJuridica(codigo, j))) return Resultado(hr);
  }
  _CFRT_ENDERECOPS e{};
  e.iNumero = dados.Dword(kNumeroEndereco);
  e.iComplemento = dados.Word(kComplemento);
  PoeNoCampo(e.szEndereco, dados.Texto(kEndereco, 42));
  PoeNoCampo(e.szBairro, dados.Texto(kBairro, 20));
  // Turns the formatted text back into a number; an empty field gives 0, which LeSecoes shows as
  // empty again.
  e.iCEP = static_cast<ULONG>(std::strtoul(SoDigitos(dados.Texto(kCEP, 10)).c_str(), nullptr, 10));
  PoeNoCampo(e.szCidade, dados.Texto(kCidade, 10));
  PoeNoCampo(e.szPais, dados.Texto(kPais, 6));
  PoeNoCampo(e.szUF, dados.Texto(kUF, 2));
  e.cAtivo = (c.cTipos & 64) ? 'I' : 'A';
  e.cModo = m_cModo;
  if (FAILED(hr = m_servidorB->GravaEndereco(codigo, e))) return Resultado(hr);
  _CFRT_FINANCEIROPS f{};
  dados.CopiaPara(kFinanceiro, &f, sizeof f);
  if (f.iBanco != 0) {
    _CFRT_BANCOPS b{};
    dados.CopiaPara(kBanco, &b, sizeof b);
    if (FAILED(hr = m_servidorB->GravaBanco(codigo, b))) return Resultado(hr);
  }
  if (FAILED(hr = m_servidorB->GravaFinanceiro(codigo, f))) return Resultado(hr);
  _CFRT_PERCENTUAISPS p{};
  for (int i = 0; i < 5; ++i) {
    float valor = 0;
    CYcomoFloat(dados.Dinheiro(kPercentuais + 8 * i), valor);
    WORD centesimos = 0;
    // The reverse of LePercentuaisDe: 12.5 is stored as 1250.
    FloatComoWORD(valor * 100.0f, centesimos);
    std::memcpy(reinterpret_cast<BYTE*>(&p) + 2 * i, &centesimos, sizeof centesimos);
  }
  if (FAILED(hr = m_servidorB->GravaPercentuais(codigo, p))) return Resultado(hr);

  dados.SetDword(kCodigoConta, conta);
  dados.SetDword(kCodigoCadastro, codigo);
  // The entry is removed, not updated, so the next Le fetches what the servers actually stored.
  RetiraDoCache(conta);
  return S_OK;
}

// Translates a record of the old layout into a block and saves it through Grava, so the same
// checks apply. Account and code stay 0, which makes Grava create a new account.
HRESULT CConexaoCFRT::ImportaRegistro(CFRT_REGISTRO_ANTIGO antigo) {
  if (!Conectado()) return CodigoVQ(kCfrtSemConexao);
  _PARAMETROS_PLANOPS parametros{};
  if (HRESULT hr = m_servidorA->LeParametros(&parametros); FAILED(hr)) return Resultado(hr);
  CVQCFRTDados dados;
  dados.SetDword(kNumeroEndereco, antigo.iNumero);
  dados.SetTexto(kCEP, 10, antigo.iCEP ? FormataCEP(std::to_string(antigo.iCEP)) : "");
  dados.SetWord(kComplemento, antigo.iComplemento);
  dados.SetTexto(kNomeCompleto, 52, TextoDoCampo(antigo.szNomeCompleto));
  dados.SetTexto(kTexto1, 20, Descompacta(antigo.cTexto1, 10));
  dados.SetTexto(kTexto2, 20, Descompacta(antigo.cTexto2, 10));
  dados.SetTexto(kEndereco, 42, TextoDoCampo(antigo.szEndereco));
  dados.SetTexto(kBairro, 20, TextoDoCampo(antigo.szBairro));
  dados.SetTexto(kCidade, 10, TextoDoCampo(antigo.szCidade));
  dados.SetTexto(kPais, 6, TextoDoCampo(antigo.szPais));
  dados.SetTexto(kUF, 2, TextoDoCampo(antigo.szUF));
  dados.SetCaractere(kPessoa, antigo.cPessoa);
  dados.SetCaractere(kMarca1, SN(antigo.cMarcas & 1));
  dados.SetCaractere(kMarca4, SN(antigo.cMarcas & 4));
  dados.SetCaractere(kMarca8, SN(antigo.cMarcas & 8));
  dados.SetCaractere(kMarcaB, antigo.cMarcaB);
  dados.SetCaractere(kMarcaA, antigo.cMarcaA);
  dados.SetCaractere(kMarcaC, antigo.cMarcaC);
  dados.SetCaractere(kTipo, antigo.cTipo);
  dados.SetCaractere(kAtivo, 'A');
  // The normal name comes from the company's parameters, one for type 'C' and another for all
  // other types; the old record's own name is kept as the full name.
  dados.SetTexto(kNome, 32, antigo.cTipo == 'C' ? TextoDoCampo(parametros.szNomeImportadoCliente)
                                                : TextoDoCampo(parametros.szNomeImportadoFornecedor));

  // The short name made unique: a "9" in front while an account holds it,
  // as long as the field has room for one more.
  std::string reduzido = TextoDoCampo(antigo.szNomeReduzido);
  for (;;) {
    UniqueBstr bs(vq::platform::BstrFromCp1252(reduzido));
    ULONG conta = 0;
    _RegContaPS registro{};
    const HRESULT hr = Repetida([&] { return m_servidorA->BuscaContaNome(bs.get(), &conta, &registro); });
    if (FAILED(hr)) return Resultado(hr);
    if (hr != S_OK) break;  // no account under it
    // If "ANA" is taken, "9ANA" and then "99ANA" are tried. A name of 12 characters that is still
    // taken ends the import.
    if (reduzido.size() >= 12) return kCfrtSemIdentificacao;
    reduzido = "9" + reduzido;
  }
  dados.SetTexto(kNomeReduzido, 12, reduzido);

  std::string documento = Descompacta(antigo.cDocumento, 6);
  if (antigo.cDigitos != 0) {
    char digitos[3];
    // Two places with a leading zero, so 5 is appended as "05"; the buffer holds those two
    // characters and the NUL.
    std::snprintf(digitos, sizeof digitos, "%02u", static_cast<unsigned>(antigo.cDigitos % 100));
    documento += digitos;
  } else {
    documento = CompletaDigitos(documento);
  }
  dados.SetTexto(kDocumento, 20, FormataDocumento(documento, true));
  return Grava(dados);
}

// Returns one record per call from the caller's list and S_FALSE after the last. The list is
// recognised by its address and length alone, so it must stay in place and unchanged until the
// end; another list of equal length at the same address would be taken for the same one.
HRESULT CConexaoCFRT::LeVarios(int quantidade, const DWORD* codigos, CVQCFRTDados& dados, DWORD secoes) {
  if (quantidade <= 0 || codigos == nullptr) {
    dados.Limpa();
    return S_OK;
  }
  if (!Conectado()) return CodigoVQ(kCfrtSemConexao);
  if (codigos != m_pLoteCodigos || quantidade != m_iLoteQuantidade) {
    m_pLoteCodigos = codigos;
    m_iLoteQuantidade = quantidade;
    m_iLotePosicao = 0;
    m_lote.clear();
    m_iLoteAtual = 0;
  }
  if (m_iLoteAtual >= static_cast<int>(m_lote.size())) {
    if (m_iLotePosicao >= m_iLoteQuantidade) {
      dados.Limpa();
      return S_FALSE;
    }
    DWORD proximos[kLote] = {};
    const int n = std::min(kLote, m_iLoteQuantidade - m_iLotePosicao);
    std::memcpy(proximos, codigos + m_iLotePosicao, static_cast<std::size_t>(n) * sizeof(DWORD));
    m_lote.assign(kLote, _CFRT_BRUTOPS{});
    const HRESULT hr = m_servidorB->LeVarios(kLote, proximos, m_lote.data());
    if (FAILED(hr)) return Resultado(hr);
    // The server was asked for a full batch with the unused codes left at 0, so only the first n
    // entries belong to the caller.
    m_lote.resize(static_cast<std::size_t>(n));
    m_iLotePosicao += n;
    m_iLoteAtual = 0;
  }
  const _CFRT_BRUTOPS& bruto = m_lote[static_cast<std::size_t>(m_iLoteAtual++)];
  dados.Limpa();
  PreencheDaConta(dados, bruto.conta);
  PreencheDoCadastro(dados, bruto.principal);
  dados.m_strTexto1 = TextoDoCampo(bruto.szTexto1);
  dados.m_strTexto2 = TextoDoCampo(bruto.szTexto2);
  (void)secoes;
  _CFRT_FINANCEIROPS f{};
  // The bulk record has no financial section, and its reference is needed to decide whether there
  // are percentages to read.
  if (HRESULT hr = m_servidorB->LeFinanceiro(dados.CodigoCadastro(), &f); FAILED(hr)) return Resultado(hr);
  return LePercentuaisDe(dados, f.iPercentuais);
}

// A cached entry is returned without touching the server, even when disconnected. Only S_OK
// results are stored, so a code without data is asked for again next time.
HRESULT CConexaoCFRT::LeInfoExtras(DWORD iCodigo, _Reg_InfoExtras_PS& info) {
  if (m_bCacheInfoExtras) {
    auto it = m_infoExtras.find(iCodigo);
    if (it != m_infoExtras.end()) {
      info = it->second;
      return S_OK;
    }
  }
  if (!m_servidorB) return CodigoVQ(kCfrtSemConexao);
  const HRESULT hr = m_servidorB->LeInfoExtras(iCodigo, &info);
  if (FAILED(hr)) return Resultado(hr);
  if (m_bCacheInfoExtras && hr == S_OK) m_infoExtras[iCodigo] = info;
  return hr;
}

// Works like LeInfoExtras, with a cache of its own.
HRESULT CConexaoCFRT::LeContato(DWORD iCodigo, _REG_ZB_CFRT_CONTATOPS& contato) {
  if (m_bCacheContatos) {
    auto it = m_contatos.find(iCodigo);
    if (it != m_contatos.end()) {
      contato = it->second;
      return S_OK;
    }
  }
  if (!m_servidorB) return CodigoVQ(kCfrtSemConexao);
  const HRESULT hr = m_servidorB->LeContato(iCodigo, &contato);
  if (FAILED(hr)) return Resultado(hr);
  if (m_bCacheContatos && hr == S_OK) m_contatos[iCodigo] = contato;
  return hr;
}

// The first call loads all the names for the letter and later calls hand them out, with cMais 'S'
// while more follow. The letter is ignored until the list has run out; the call after the last
// name loads again.
HRESULT CConexaoCFRT::ProximoNome(char letra, CFRT_ENTRADA_NOME& entrada) {
  std::memset(&entrada, 0, sizeof entrada);
  entrada.cMais = 'N';
  if (!m_bNomesLidos) {
    if (!m_servidorB) return CodigoVQ(kCfrtSemConexao);
    UniqueBstr bsLetra(vq::platform::BstrFromCp1252(std::string(1, letra)));
    LONG quantidade = 0;
    HRESULT hr = m_servidorB->BuscaQuantidadeNomes(bsLetra.get(), &quantidade);
    if (FAILED(hr)) return Resultado(hr);
    m_nomes.assign(static_cast<std::size_t>(std::max<LONG>(quantidade, 0)), _CFRT_NOMEPS{});
    if (quantidade > 0 && FAILED(hr = m_servidorB->BuscaNomes(quantidade, m_nomes.data()))) return Resultado(hr);
    m_iNome = 0;
    m_bNomesLidos = true;
  }
  // Reached only when the load returned no names: the entry stays zeroed with cMais 'N'.
  if (m_iNome >= m_nomes.size()) {
    m_nomes.clear();
    m_bNomesLidos = false;
    return S_OK;
  }
  const _CFRT_NOMEPS& n = m_nomes[m_iNome++];
  std::memcpy(entrada.szNome, n.szNome, sizeof entrada.szNome);
  std::memcpy(entrada.cCodigo, n.cCodigo, sizeof entrada.cCodigo);
  if (m_iNome >= m_nomes.size()) {
    m_nomes.clear();
    m_bNomesLidos = false;
  } else {
    entrada.cMais = 'S';
  }
  return S_OK;
}

// Opens a selection and remembers its key, the type in upper case plus the second text, so 'c' and
// 'C' name the same selection. ProximoCodigo compares against this key.
HRESULT CConexaoCFRT::IniciaSelecao(char tipo, const std::string& segundo, LONG& total) {
  total = 0;
  if (!m_servidorB) return CodigoVQ(kCfrtSemConexao);
  const char maiuscula = (tipo >= 'a' && tipo <= 'z') ? static_cast<char>(tipo - 32) : tipo;
  UniqueBstr bsTipo(vq::platform::BstrFromCp1252(std::string(1, maiuscula)));
  UniqueBstr bsSegundo(vq::platform::BstrFromCp1252(segundo));
  const HRESULT hr = m_servidorB->IniciaSelecao(bsTipo.get(), bsSegundo.get(), &total);
  if (FAILED(hr)) return Resultado(hr);
  m_selecao = std::string(1, maiuscula) + segundo;
  m_iTotalSelecao = total;
  m_iLidosSelecao = 0;
  m_codigos.clear();
  m_iCodigo = 0;
  m_bSelecao = total > 0;
  return hr;
}

HRESULT CConexaoCFRT::ProximoCodigo(char tipo, char segundo, int lote, CFRT_CODIGO& codigo) {
  codigo = {0, 'N'};
  const char maiuscula = (tipo >= 'a' && tipo <= 'z') ? static_cast<char>(tipo - 32) : tipo;
  // Other arguments than the running selection's start a new one. The key is cleared after the
  // last code, so the same arguments then begin again from the start.
  if (m_selecao != std::string(1, maiuscula) + std::string(1, segundo)) {
    LONG total = 0;
    if (HRESULT hr = IniciaSelecao(tipo, std::string(1, segundo), total); FAILED(hr)) return hr;
  }
  // An empty selection keeps its key, so repeated calls answer code 0 and 'N' without asking the
  // server.
  if (!m_bSelecao) return S_OK;
  if (m_iCodigo >= m_codigos.size()) {
    // Asks for at least one code and for no more than remain: with 25 in total, 20 read and a
    // batch of 10, it asks for 5.
    const LONG n = std::min<LONG>(std::max(lote, 1), m_iTotalSelecao - m_iLidosSelecao);
    m_codigos.assign(static_cast<std::size_t>(n), 0);
    const HRESULT hr = m_servidorB->BuscaCodigos(n, m_codigos.data());
    if (FAILED(hr)) return Resultado(hr);
    m_iCodigo = 0;
  }
  codigo.iCodigo = m_codigos[m_iCodigo++];
  ++m_iLidosSelecao;
  if (m_iLidosSelecao >= m_iTotalSelecao) {
    m_bSelecao = false;
    m_selecao.clear();
  } else {
    codigo.cMais = 'S';
  }
  return S_OK;
}

HRESULT CConexaoCFRT::IniciaLista() {
  if (!m_servidorB) return CodigoVQ(kCfrtSemConexao);
  m_iPrimeiraLinha = 0;
  // A last line before the first one marks the page as empty, so the next LeLinhaLista goes to the
  // server.
  m_iUltimaLinha = -1;
  if (m_pagina.empty()) m_pagina.assign(kLinhasPagina, _CFRT_LINHAPS{});
  return Resultado(m_servidorB->IniciaLista());
}

HRESULT CConexaoCFRT::LeLinhaLista(LONG linha, _CFRT_LINHAPS& registro) {
  if (!m_servidorB) return CodigoVQ(kCfrtSemConexao);
  if (m_pagina.empty()) m_pagina.assign(kLinhasPagina, _CFRT_LINHAPS{});
  if (linha >= m_iPrimeiraLinha && linha <= m_iUltimaLinha) {
    registro = m_pagina[static_cast<std::size_t>(linha - m_iPrimeiraLinha)];
    return S_OK;
  }
  LONG ultima = -1;
  // The new page starts at the line asked for, so reading downwards costs one server call per
  // kLinhasPagina lines.
  const HRESULT hr = m_servidorB->LeLista(linha, kLinhasPagina, &ultima, m_pagina.data());
  if (FAILED(hr)) return Resultado(hr);
  m_iPrimeiraLinha = linha;
  // The server's last line may lie beyond this page, so the range is limited to what the page can
  // hold.
  m_iUltimaLinha = std::min<LONG>(ultima, linha + kLinhasPagina - 1);
  if (m_iUltimaLinha < linha) return S_FALSE;  // past the list's end
  registro = m_pagina.front();
  return hr;
}

// The page is dropped before the connection test, so no old line can be served even when server B
// is already gone.
HRESULT CConexaoCFRT::TerminaLista() {
  m_pagina.clear();
  m_iUltimaLinha = -1;
  if (!m_servidorB) return CodigoVQ(kCfrtSemConexao);
  return Resultado(m_servidorB->TerminaLista());
}
