// The registry's further operations that its client passes through unchanged.
#include <cstring>

#include "foundation/cfrt/conexao_cfrt.h"
#include "foundation/recfile/vq_erro.h"

// The server's result goes through Resultado here and in LeRegistro192, unlike the plain returns
// further down. When one of these two calls fails, both servers are released, and later calls
// answer kCfrtSemConexao until Inicializa is called again.
HRESULT CConexaoCFRT::GravaRegistro192(WORD iChave, const _CFRT_REGISTRO192PS& registro) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  return Resultado(m_servidorB->GravaRegistro192(iChave, registro));
}

HRESULT CConexaoCFRT::LeRegistro192(WORD iChave, _CFRT_REGISTRO192PS& registro) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  return Resultado(m_servidorB->LeRegistro192(iChave, &registro));
}

// The record is checked against the request after a successful call. Its first WORD is compared
// with the low 16 bits of iSegundo, so 65543 is compared as 7.
HRESULT CConexaoCFRT::BuscaRegistro192(LONG iPrimeiro, LONG iSegundo, _CFRT_REGISTRO192PS& registro) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  const HRESULT hr = m_servidorB->BuscaRegistro192(iPrimeiro, iSegundo, &registro);
  // Success codes other than S_OK pass this test and are returned at the end unless the numbers
  // differ.
  if (hr < 0) return hr;
  WORD chave;
  // Copied by bytes, so the check relies only on the number being the first two bytes of the
  // record.
  std::memcpy(&chave, &registro, sizeof chave);
  const WORD pedido = static_cast<WORD>(iSegundo);
  // A zero on either side means there is nothing to compare. A record numbered 7 passes for
  // iSegundo 7 or 0 and gives kCfrtRegistroDeOutro for 8; registro has already been filled by
  // then.
  if (chave != 0 && pedido != 0 && chave != pedido) return kCfrtRegistroDeOutro;
  return hr;
}

// Without a connection iNumero keeps its old value. After a call it is overwritten even on
// failure, with 0 if the server stored nothing.
HRESULT CConexaoCFRT::BuscaNumero(WORD& iNumero) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  USHORT n = 0;
  const HRESULT hr = m_servidorB->BuscaNumero(&n);
  iNumero = n;
  return hr;
}

// An empty vector is still sent, as a count of 0 with a data() pointer that may be null.
HRESULT CConexaoCFRT::GravaRegistros192(const std::vector<_CFRT_REGISTRO192PS>& registros) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  return m_servidorB->GravaRegistros192(static_cast<LONG>(registros.size()), registros.data());
}

HRESULT CConexaoCFRT::Operacao35() { return m_servidorB ? m_servidorB->Operacao35() : HresultDeErroVQ(kCfrtSemConexao); }
HRESULT CConexaoCFRT::Operacao36(LONG a) {
  return m_servidorB ? m_servidorB->Operacao36(a) : HresultDeErroVQ(kCfrtSemConexao);
}
HRESULT CConexaoCFRT::Operacao37(LONG a, LONG b) {
  return m_servidorB ? m_servidorB->Operacao37(a, b) : HresultDeErroVQ(kCfrtSemConexao);
}
HRESULT CConexaoCFRT::Operacao38(LONG a) {
  return m_servidorB ? m_servidorB->Operacao38(a) : HresultDeErroVQ(kCfrtSemConexao);
}
HRESULT CConexaoCFRT::Operacao39(LONG a, LONG b) {
  return m_servidorB ? m_servidorB->Operacao39(a, b) : HresultDeErroVQ(kCfrtSemConexao);
}

// The slot picks the server method; an unlisted slot gives E_INVALIDARG, but only once the
// connection test has passed.
HRESULT CConexaoCFRT::Operacao3(int slot, LONG a, SHORT b, LONG c) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  switch (slot) {
    case 41: return m_servidorB->Operacao41(a, b, c);
    case 42: return m_servidorB->Operacao42(a, b, c);
    case 43: return m_servidorB->Operacao43(a, b, c);
    case 44: return m_servidorB->Operacao44(a, b, c);
    // Slot 51 alone treats b == 0 as nothing to do and succeeds without reaching the server; the
    // other slots pass the zero on.
    case 51: return b == 0 ? S_OK : m_servidorB->Operacao51(a, b, c);
    case 52: return m_servidorB->Operacao52(a, b, c);
    case 53: return m_servidorB->Operacao53(a, b, c);
    case 65: return m_servidorB->Operacao65(a, b, c);
    default: return E_INVALIDARG;
  }
}

HRESULT CConexaoCFRT::Operacao46() { return m_servidorB ? m_servidorB->Operacao46() : HresultDeErroVQ(kCfrtSemConexao); }

HRESULT CConexaoCFRT::Operacao47(const _CFRT_BLOCO516PS& bloco) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  // The call is handed over as a lambda, so Repetida decides when it runs. It captures bloco by
  // reference and must therefore run before this method returns.
  return Repetida([&] { return m_servidorB->Operacao47(bloco); });
}

HRESULT CConexaoCFRT::Operacao2(int slot, LONG a, LONG b) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  switch (slot) {
    case 54: return m_servidorB->Operacao54(a, b);
    case 56: return m_servidorB->Operacao56(a, b);
    case 58: return m_servidorB->Operacao58(a, b);
    case 62: return m_servidorB->Operacao62(a, b);
    case 64: return m_servidorB->Operacao64(a, b);
    default: return E_INVALIDARG;
  }
}

HRESULT CConexaoCFRT::Operacao55(const std::array<LONG, 10>& a) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  // The ten values travel as separate arguments, whereas Operacao63, 70 and 71 send an element
  // count and a pointer.
  return m_servidorB->Operacao55(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

HRESULT CConexaoCFRT::Operacao57(LONG a, LONG b, SHORT c, LONG d) {
  return m_servidorB ? m_servidorB->Operacao57(a, b, c, d) : HresultDeErroVQ(kCfrtSemConexao);
}

HRESULT CConexaoCFRT::Operacao1(int slot, LONG a) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  switch (slot) {
    case 59: return m_servidorB->Operacao59(a);
    case 72: return m_servidorB->Operacao72(a);
    default: return E_INVALIDARG;
  }
}

HRESULT CConexaoCFRT::Operacao63(const std::array<LONG, 46>& a) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  // The count comes from the array type, so the server is told 46 whatever the values hold.
  return m_servidorB->Operacao63(static_cast<LONG>(a.size()), a.data());
}

HRESULT CConexaoCFRT::Operacao0(int slot) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  switch (slot) {
    case 67: return m_servidorB->Operacao67();
    case 68: return m_servidorB->Operacao68();
    case 69: return m_servidorB->Operacao69();
    default: return E_INVALIDARG;
  }
}

HRESULT CConexaoCFRT::Operacao70(SHORT a, const std::array<LONG, 20>& b) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  return m_servidorB->Operacao70(a, static_cast<LONG>(b.size()), b.data());
}

HRESULT CConexaoCFRT::Operacao71(const std::array<LONG, 28>& a) {
  if (!m_servidorB) return HresultDeErroVQ(kCfrtSemConexao);
  return m_servidorB->Operacao71(static_cast<LONG>(a.size()), a.data());
}

HRESULT CConexaoCFRT::Operacao73(LONG a, LONG b, LONG c) {
  return m_servidorB ? m_servidorB->Operacao73(a, b, c) : HresultDeErroVQ(kCfrtSemConexao);
}
