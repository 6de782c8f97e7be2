// CConexaoCFRT: the foundation's client of the family's registry of customers,
// suppliers, representatives and carriers (CFRT; a fifth kind is D). It keeps
// one connection to each of two of the family's servers: server A, the
// financial module's chart (every registration is an account of it: IVQZB_Plano)
// and server B, the registry itself (IVQZB_CFRT). It converts between their
// records and CVQCFRTDados, keeps optional caches of registrations, contacts and
// extra information, pages through lists, and formats registration numbers,
// telephone numbers and postal codes.
//
// Calls marked "repeated" are made again, 500 ms later (the time source), while
// they answer 0x800706BA, at most 400 times. A negative final result of a
// server releases both servers (the next Inicializa connects again) and is
// returned; the client's own failures are family codes, returned or-ed with
// 0x80040000 where the code is a record-file-style number (1914, 16365) and
// as they are otherwise (263648, 263676, 263677, 263678, 263680, 263681,
// 263683, 264123).
//
// REQUIRES: one thread at a time per object; COM initialised on it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "family/family_servers.h"
#include "foundation/cfrt/vq_cfrt_dados.h"
#include "foundation/com/vq_com_ptr.h"

// Codes of the registry client.
inline constexpr int kCfrtNomeObrigatorio = 1914;          // or-ed with 0x80040000
inline constexpr int kCfrtSemConexao = 16365;              // or-ed with 0x80040000
inline constexpr HRESULT kCfrtContaRecusada = 263648;      // server A refused the account
inline constexpr HRESULT kCfrtTipoInvalido = 263676;
inline constexpr HRESULT kCfrtPessoaInvalida = 263677;
inline constexpr HRESULT kCfrtSemEndereco = 263678;
inline constexpr HRESULT kCfrtCodigoExistente = 263680;
inline constexpr HRESULT kCfrtSemIdentificacao = 263681;
inline constexpr HRESULT kCfrtRegistroDeOutro = 263683;
inline constexpr HRESULT kCfrtNomeNaoEncontrado = 264123;

// One name entry of ProximoNome: the name, two code characters and 'S' while
// more entries follow ('N' with the last one, and with an empty entry when
// there is none).
#pragma pack(push, 1)
struct CFRT_ENTRADA_NOME {
  char szNome[30];
  char cCodigo[2];
  char cMais;
};
struct CFRT_CODIGO {
  DWORD iCodigo;
  char cMais;
};
// A registration of the registry's earlier layout (ImportaRegistro).
struct CFRT_REGISTRO_ANTIGO {
  BYTE cReservado1[4];
  DWORD iNumero;            // 4
  DWORD iCEP;               // 8, the postal code as a number
  BYTE cReservado2[2];
  WORD iComplemento;        // 14
  char szNomeCompleto[50];  // 16
  char szNomeReduzido[10];  // 66
  BYTE cTexto1[10];         // 76, 20 characters packed in half-bytes
  BYTE cTexto2[10];         // 86
  char szEndereco[40];      // 96
  BYTE cReservado3[20];
  char szBairro[20];        // 156
  char szCidade[10];        // 176
  char szPais[6];           // 186
  char szUF[2];             // 192
  BYTE cDocumento[6];       // 194, the first 12 digits packed in half-bytes
  BYTE cDigitos;            // 200, the two check digits as 0..99 (0: compute them)
  BYTE cReservado4;
  char cPessoa;             // 202
  BYTE cMarcas;             // 203: 1 -> 1323, 4 -> 1326, 8 -> 1327
  char cMarcaB;             // 204 -> 3524
  BYTE cReservado5;
  char cMarcaA;             // 206 -> 1583
  char cMarcaC;             // 207 -> 3525
  BYTE cReservado6[40];
  char cTipo;               // 248
  BYTE cReservado7[7];
};
#pragma pack(pop)
static_assert(sizeof(CFRT_ENTRADA_NOME) == 33);
static_assert(offsetof(CFRT_REGISTRO_ANTIGO, szNomeCompleto) == 16);
static_assert(offsetof(CFRT_REGISTRO_ANTIGO, szEndereco) == 96);
static_assert(offsetof(CFRT_REGISTRO_ANTIGO, szBairro) == 156);
static_assert(offsetof(CFRT_REGISTRO_ANTIGO, cDocumento) == 194);
static_assert(offsetof(CFRT_REGISTRO_ANTIGO, cPessoa) == 202);
static_assert(offsetof(CFRT_REGISTRO_ANTIGO, cMarcaA) == 206);
static_assert(offsetof(CFRT_REGISTRO_ANTIGO, cTipo) == 248);
static_assert(sizeof(CFRT_REGISTRO_ANTIGO) == 256);

class CConexaoCFRT {
 public:
  static constexpr std::size_t kLimiteCachePadrao = 5000;
  static constexpr int kLinhasPagina = 200;
  static constexpr int kLote = 20;

  CConexaoCFRT();
  // Copies the mode, the parameters, the company, user and session, the
  // settings and the caches; the servers are shared.
  CConexaoCFRT(const CConexaoCFRT& outra);
  CConexaoCFRT& operator=(const CConexaoCFRT&) = delete;
  ~CConexaoCFRT();

  // Connects what is not connected and opens the company's session on both.
  HRESULT Inicializa(const std::string& empresa, WORD iUsuario, LONG iSecao);
  void Desconecta();
  const std::string& GetEmpresa() const { return m_empresa; }
  WORD GetUsuario() const { return m_iUsuario; }
  LONG GetSecao() const { return m_iSecao; }
  void SetServidorA(bool bLigado) { m_bServidorA = bLigado; }
  void SetOpcao(bool bOpcao) { m_bOpcao = bOpcao; }
  bool GetOpcao() const { return m_bOpcao; }
  char Modo() const { return m_cModo; }
  bool NomeReduzidoObrigatorio() const { return m_bNomeReduzidoObrigatorio; }

  // The record cache: on with a limit that the cached records do not pass
  // gives their number; otherwise it is emptied and 0 returned.
  std::size_t ConfiguraCache(bool bLigado, std::size_t limite);
  void LimpaCache() { m_cache.clear(); }
  void RetiraDoCache(DWORD iConta) { m_cache.erase(iConta); }
  std::size_t QuantidadeEmCache() const { return m_cache.size(); }
  void ConfiguraCacheContatos(bool bLigado);
  void ConfiguraCacheInfoExtras(bool bLigado);

  // A registration by its account code, or by its short name (or name).
  HRESULT Le(CVQCFRTDados& dados, DWORD secoes);
  // Writes a registration; its account and registry codes come back in it.
  HRESULT Grava(CVQCFRTDados& dados);
  // Converts a registration of the earlier layout and writes it; Grava's result.
  HRESULT ImportaRegistro(CFRT_REGISTRO_ANTIGO antigo);
  // One registration of the codes per call, read 20 at a time; S_FALSE (and an
  // empty block) once every code has been given.
  HRESULT LeVarios(int quantidade, const DWORD* codigos, CVQCFRTDados& dados, DWORD secoes);
  HRESULT LeInfoExtras(DWORD iCodigo, _Reg_InfoExtras_PS& info);
  HRESULT LeContato(DWORD iCodigo, _REG_ZB_CFRT_CONTATOPS& contato);

  HRESULT ProximoNome(char letra, CFRT_ENTRADA_NOME& entrada);
  HRESULT ProximoCodigo(char tipo, char segundo, int lote, CFRT_CODIGO& codigo);
  // `segundo`: the letter X, or a number written in decimal.
  HRESULT IniciaSelecao(char tipo, const std::string& segundo, LONG& total);
  HRESULT IniciaLista();
  // The row of that number; its page is read when it is not held.
  HRESULT LeLinhaLista(LONG linha, _CFRT_LINHAPS& registro);
  HRESULT TerminaLista();

  // Texts.
  static std::string FormataDocumento(const std::string& texto, bool bFormata);
  static std::string CompletaDigitos(const std::string& texto);
  // Telephone numbers are formatted in mode 'S' only; postal codes get their
  // punctuation in mode 'S' only. The members use the client's mode.
  static std::string FormataTelefone(const std::string& texto, char modo);
  static std::string FormataCEP(const std::string& texto, char modo);
  std::string FormataTelefone(const std::string& texto) const { return FormataTelefone(texto, m_cModo); }
  std::string FormataCEP(const std::string& texto) const { return FormataCEP(texto, m_cModo); }

  // Server B's further operations, their arguments and results unchanged
  // (24 and 25 release both servers on a failure).
  HRESULT GravaRegistro192(WORD iChave, const _CFRT_REGISTRO192PS& registro);
  HRESULT LeRegistro192(WORD iChave, _CFRT_REGISTRO192PS& registro);
  // 263683 when the record's key and the number asked for are both set and differ.
  HRESULT BuscaRegistro192(LONG iPrimeiro, LONG iSegundo, _CFRT_REGISTRO192PS& registro);
  HRESULT BuscaNumero(WORD& iNumero);
  HRESULT GravaRegistros192(const std::vector<_CFRT_REGISTRO192PS>& registros);
  HRESULT Operacao35();
  HRESULT Operacao36(LONG a);
  HRESULT Operacao37(LONG a, LONG b);
  HRESULT Operacao38(LONG a);
  HRESULT Operacao39(LONG a, LONG b);
  // Slots 41 to 44, 51 to 53 and 65 take (32-bit, 16-bit, 32-bit); 51 answers 0
  // without a call when its 16-bit argument is 0.
  HRESULT Operacao3(int slot, LONG a, SHORT b, LONG c);
  HRESULT Operacao46();
  // Repeated while the server is unavailable.
  HRESULT Operacao47(const _CFRT_BLOCO516PS& bloco);
  // Slots 54, 56, 58, 62 and 64 take two 32-bit arguments.
  HRESULT Operacao2(int slot, LONG a, LONG b);
  HRESULT Operacao55(const std::array<LONG, 10>& a);
  HRESULT Operacao57(LONG a, LONG b, SHORT c, LONG d);
  // Slots 59 and 72 take one.
  HRESULT Operacao1(int slot, LONG a);
  HRESULT Operacao63(const std::array<LONG, 46>& a);
  // Slots 67, 68 and 69 take none.
  HRESULT Operacao0(int slot);
  HRESULT Operacao70(SHORT a, const std::array<LONG, 20>& b);
  HRESULT Operacao71(const std::array<LONG, 28>& a);
  HRESULT Operacao73(LONG a, LONG b, LONG c);

 private:
  bool Conectado() const;
  // A final negative result releases both servers.
  HRESULT Resultado(HRESULT hr);
  template <class Chamada>
  HRESULT Repetida(Chamada chamada);

  HRESULT LeContaA(DWORD iConta, _RegContaPS& conta);
  void PreencheDaConta(CVQCFRTDados& dados, const _RegContaPS& conta) const;
  void PreencheDoCadastro(CVQCFRTDados& dados, const _REG_CFRTPS& cadastro) const;
  HRESULT LeSecoes(CVQCFRTDados& dados, DWORD secoes);
  HRESULT LePercentuaisDe(CVQCFRTDados& dados, DWORD referencia);
  void GuardaEmCache(const CVQCFRTDados& dados);

  CVQComPtr<IVQZB_Plano> m_servidorA;
  CVQComPtr<IVQZB_CFRT> m_servidorB;
  bool m_bServidorA = true;
  bool m_bOpcao = false;
  char m_cModo = 'N';
  _PARAMETROS_PLANOPS m_parametros{};
  bool m_bNomeReduzidoObrigatorio = false;
  std::string m_empresa;
  WORD m_iUsuario = 0;
  LONG m_iSecao = 0;
  std::string m_selecao;  // kind letter and second text of the current code selection

  bool m_bCache = false;
  std::size_t m_limiteCache = kLimiteCachePadrao;
  std::unordered_map<DWORD, CVQCFRTDados> m_cache;
  bool m_bCacheContatos = false;
  std::unordered_map<DWORD, _REG_ZB_CFRT_CONTATOPS> m_contatos;
  bool m_bCacheInfoExtras = false;
  std::unordered_map<DWORD, _Reg_InfoExtras_PS> m_infoExtras;

  // Iterators.
  std::vector<_CFRT_NOMEPS> m_nomes;
  std::size_t m_iNome = 0;
  bool m_bNomesLidos = false;
  std::vector<DWORD> m_codigos;
  std::size_t m_iCodigo = 0;
  LONG m_iTotalSelecao = 0;
  LONG m_iLidosSelecao = 0;
  bool m_bSelecao = false;
  const DWORD* m_pLoteCodigos = nullptr;
  int m_iLoteQuantidade = 0;
  int m_iLotePosicao = 0;
  std::vector<_CFRT_BRUTOPS> m_lote;
  int m_iLoteAtual = 0;
  std::vector<_CFRT_LINHAPS> m_pagina;
  LONG m_iPrimeiraLinha = 0;
  LONG m_iUltimaLinha = -1;
};

template <class Chamada>
HRESULT CConexaoCFRT::Repetida(Chamada chamada) {
  constexpr int kRepeticoes = 400;
  constexpr DWORD kPausaMs = 500;
  HRESULT hr = RPC_S_SERVER_UNAVAILABLE_HR;
  for (int i = 0; i < kRepeticoes; ++i) {
    hr = chamada();
    if (hr != RPC_S_SERVER_UNAVAILABLE_HR) break;
    Sleep(kPausaMs);
  }
  return hr;
}
