/*
 * Reads the company, user and session options from arguments whose leading switch sign is already
 * removed. ParseParam looks at the first letter, stores or refuses the rest, then passes the
 * argument on to the base class. ConverteDecimal32 supplies both numbers.
 */
#include "clientui/vq_parametros.h"

#include <cstring>
#include <limits>

CVQParametros::CVQParametros()
    : m_lNumeroSecao(0), m_iUsuario(0), m_szEmpresa{}, m_bEmpresaRecusada(false), m_bUsuarioRecusado(false) {}

void CVQParametros::ParseParam(const char* pszParam, bool bFlag, bool bLast) {
  if (bFlag) {
    // An empty flag (a lone "-") must not be stepped past its terminator.
    const char* pszResto = pszParam[0] != '\0' ? pszParam + 1 : pszParam;
    switch (pszParam[0]) {
      case 'E':
        // Clearing first drops an earlier name and leaves the terminator in place for up to 23
        // characters.
        std::memset(m_szEmpresa, 0, sizeof m_szEmpresa);
        if (std::strlen(pszResto) < kTamanhoEmpresa) {
          std::memcpy(m_szEmpresa, pszResto, std::strlen(pszResto));
          m_bEmpresaRecusada = false;
          m_strEmpresaRecusada.clear();
        } else {
          m_bEmpresaRecusada = true;
          m_strEmpresaRecusada = pszResto;
        }
        break;
      case 'L':
        m_lNumeroSecao = ConverteDecimal32(pszResto);
        break;
      case 'U':
        m_iUsuario = ConverteDecimal32(pszResto);
        m_bUsuarioRecusado = m_iUsuario > kMaiorUsuario;
        m_strUsuarioRecusado = m_bUsuarioRecusado ? pszResto : "";
        if (m_bUsuarioRecusado) m_iUsuario = 0;
        break;
      default:
        break;
    }
  }
  CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
}

std::int32_t ConverteDecimal32(const char* pszTexto) {
  const char* p = pszTexto;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool bNegativo = false;
  if (*p == '+' || *p == '-') bNegativo = *p++ == '-';
  // The negative side reaches one further: 2147483648 against 2147483647.
  const std::int64_t limite = bNegativo ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                        : std::numeric_limits<std::int32_t>::max();
  std::int64_t valor = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    valor = valor * 10 + (*p - '0');
    // Clamping at every digit keeps the next multiplication by 10 well inside 64 bits.
    if (valor > limite) valor = limite;
  }
  return static_cast<std::int32_t>(bNegativo ? -valor : valor);
}
