/*
 * Carries one request to the report designer and brings its answer back. Both static entry points
 * pack their arguments with Parametros; MontaConfiguracaoModelador copies them into a
 * CConfigModelador on the stack, adds the items and makes the call. The record and its item block
 * live as long as that object, so their addresses are good only during the call. The two code
 * conversions stand apart and use no state.
 */
#include "clientui/modelador_relatorio.h"

#include <sys/mman.h>

#include <cstring>

#include "foundation/errors/vq_caixa_mensagem.h"
#include "foundation/registry/vq_pastas.h"
#include "foundation/registry/vq_registro_util.h"
#include "foundation/system/vq_caminhos.h"
#include "platform/dynlib.h"
#include "platform/text_encoding.h"

namespace {

// Kept in UTF-8 like the message formats below; MostraFalha converts both to Windows-1252 just
// before the box is shown.
constexpr const char* kTituloCaixa = "Modelador de Relatórios";

// A text cut to fit a field of `tamanho` bytes, always terminated.
void CopiaCortado(char* destino, std::size_t tamanho, const char* origem) {
  // Zeroing the field first supplies the terminator: strncpy gets one byte less than the field and
  // writes none when the source fills that space. A null source leaves the field empty.
  std::memset(destino, 0, tamanho);
  if (origem) std::strncpy(destino, origem, tamanho - 1);
}

// The format must hold exactly one %s, which receives the library's name.
void MostraFalha(const char* formatoUtf8) {
  char texto[256];
  std::snprintf(texto, sizeof texto, formatoUtf8, kBibliotecaModelador);
  CaixaMensagem(vq::platform::Cp1252FromUtf8(texto), vq::platform::Cp1252FromUtf8(kTituloCaixa),
                MB_OK | MB_ICONINFORMATION);
}

// A block in the lowest 4 GB, so that its address fits the record's 32-bit field.
void* AlocaBaixo(std::size_t bytes) {
#if defined(MAP_32BIT)
  void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_32BIT, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  // The end of the block is checked, not just its start, since every item in it must be reachable
  // by a 32-bit address.
  if (reinterpret_cast<std::uintptr_t>(p) + bytes > 0xFFFFFFFFull) {
    ::munmap(p, bytes);
    return nullptr;
  }
  return p;
#else
  (void)bytes;
  // Without MAP_32BIT no low block can be asked for, so AdicionaItem answers false and the record
  // keeps zero items.
  return nullptr;
#endif
}

}  // namespace

CConfigModelador::CConfigModelador() {
  // Zeroing the record gives the fields nobody sets a known value; the size is written afterwards
  // or it would be wiped.
  std::memset(&m_registro, 0, sizeof m_registro);
  m_registro.iTamanho = sizeof m_registro;
}

CConfigModelador::~CConfigModelador() {
  // munmap needs the mapped length, which is why m_bytesItens is kept beside the pointer.
  if (m_pItens) ::munmap(m_pItens, m_bytesItens);
}

void CConfigModelador::SetOpcoes(INT v3, INT v4, INT v5) {
  m_registro.iOpcao3 = v3;
  m_registro.iOpcao4 = v4;
  m_registro.iOpcao5 = v5;
}

// The block is replaced, not grown in place: one with room for another item is mapped, the old
// items are copied, the new one is written at index qtde, and only then is the old block unmapped.
// With 2 items of 87 bytes present, 261 bytes are mapped. A failed mapping returns before anything
// changes, so the earlier items stay valid. After a success, item pointers taken earlier are
// dangling.
bool CConfigModelador::AdicionaItem(const char* pszNome, const char* pszValor) {
  const std::size_t qtde = m_registro.iQtdeItens;
  const std::size_t bytes = (qtde + 1) * sizeof(ITEM_MODELADOR);
  auto* novo = static_cast<ITEM_MODELADOR*>(AlocaBaixo(bytes));
  if (!novo) return false;
  if (qtde) std::memcpy(novo, m_pItens, qtde * sizeof(ITEM_MODELADOR));
  CopiaCortado(novo[qtde].szNome, sizeof novo[qtde].szNome, pszNome);
  CopiaCortado(novo[qtde].szValor, sizeof novo[qtde].szValor, pszValor);
  if (m_pItens) ::munmap(m_pItens, m_bytesItens);
  m_pItens = novo;
  m_bytesItens = bytes;
  // The cast loses nothing, because AlocaBaixo returns only blocks within the 32-bit range.
  // Address and count change together so that the record matches the block it owns.
  m_registro.iEnderecoItens = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(novo));
  m_registro.iQtdeItens = static_cast<std::uint32_t>(qtde + 1);
  return true;
}

// A successful load must be paired with FreeLibrary by the caller, as ChamaConfiguradorRelatorio
// does.
HMODULE CarregaBibliotecaModelador() {
  // Its own dependencies are found beside it: the platform looks in the library's
  // folder first whenever a folder is given.
  std::string caminho = JuntaCaminho(GetPathSistema(1), kBibliotecaModelador);
  return LoadLibraryA(caminho.c_str());
}

RETORNO_MODELADOR CConfigModelador::ChamaConfiguradorRelatorio(const char* pszEmpresa, const char* pszModulo,
                                                               const char* pszFamilia, const char* pszTitulo,
                                                               INT iTipo) {
  RETORNO_MODELADOR retorno;
  // Both failure paths return this zeroed answer; its code 0 converts to action 0.
  std::memset(&retorno, 0, sizeof retorno);
  HMODULE biblioteca = CarregaBibliotecaModelador();
  if (!biblioteca) {
    MostraFalha("A biblioteca dinâmica %s não foi encontrada");
    return retorno;
  }
  // The compiler cannot check this cast, so PFN_MOSTRA_CONFIGURADOR has to change together with
  // the export's signature.
  auto mostra = reinterpret_cast<PFN_MOSTRA_CONFIGURADOR>(GetProcAddress(biblioteca, kExportModelador));
  if (mostra) {
    CopiaCortado(m_registro.szEmpresa, sizeof m_registro.szEmpresa, pszEmpresa);
    CopiaCortado(m_registro.szModulo, sizeof m_registro.szModulo, pszModulo);
    CopiaCortado(m_registro.szFamilia, sizeof m_registro.szFamilia, pszFamilia);
    CopiaCortado(m_registro.szTitulo, sizeof m_registro.szTitulo, pszTitulo);
    m_registro.iTipo = iTipo;
    // The answer is copied by value, so it outlives the FreeLibrary below.
    retorno = mostra(&m_registro);
  } else {
    MostraFalha("A biblioteca dinâmica %s está corrompida ou é de uma versão antiga");
  }
  FreeLibrary(biblioteca);
  return retorno;
}

RETORNO_MODELADOR MontaConfiguracaoModelador(const PARAMETROS_MODELADOR& p) {
  CConfigModelador config;
  config.SetOpcao1(p.iOpcao1);
  config.SetOpcao2(p.iOpcao2);
  config.SetOpcoes(p.iOpcao3, p.iOpcao4, p.iOpcao5);
  WORD iUsuario = p.iUsuario;
  // A user code of 0 means "not given": the registry is asked instead, with 0 again as the
  // default.
  if (iUsuario == 0)
    iUsuario = static_cast<WORD>(LeRegistroDWORD(HKEY_CURRENT_USER, "Software\\VQ Davevuzi", "Usuario", 0));
  config.SetUsuario(iUsuario);
  config.SetFlag(p.cFlag);
  if (p.pNomes) {
    for (LONG i = 0; i < p.pNomes->GetSize(); ++i) config.AdicionaItem(p.pNomes->GetAt(i).c_str(), nullptr);
  }
  return config.ChamaConfiguradorRelatorio(p.pszEmpresa, p.pszModulo, p.pszFamilia, p.pszTitulo, p.iTipo);
}

WORD ConverteAcaoModelador(INT iCodigo) {
  return iCodigo >= 4 && iCodigo <= 8 ? static_cast<WORD>(iCodigo - 3) : 0;
}

// Undoes ConverteAcaoModelador for actions 1 to 5 (3 becomes 6, and 6 becomes 3). Action 0 goes
// out as 2, which converts back to 0.
INT ConverteAcaoParaModelador(WORD iAcao) { return iAcao >= 1 && iAcao <= 5 ? iAcao + 3 : 2; }

namespace {

// The pointers are borrowed, so the strings and the list must outlive the call. iOpcao2 to iOpcao5
// keep their zero defaults.
PARAMETROS_MODELADOR Parametros(const char* empresa, const char* modulo, const char* familia, const char* titulo,
                                INT iTipo, const CVQArray<CVQString>* pNomes, INT iOpcao1, BYTE cFlag,
                                WORD iUsuario) {
  PARAMETROS_MODELADOR p;
  p.pszEmpresa = empresa;
  p.pszModulo = modulo;
  p.pszFamilia = familia;
  p.pszTitulo = titulo;
  p.iTipo = iTipo;
  p.pNomes = pNomes;
  p.iOpcao1 = iOpcao1;
  p.cFlag = cFlag;
  p.iUsuario = iUsuario;
  return p;
}

}  // namespace

WORD CModeladorRelatorio::MostraConfigurador(CVQString strEmpresa, CVQString strModulo, CVQString strFamilia,
                                             CVQString strTitulo, WORD iTipo, CVQString& strModelo,
                                             const CVQArray<CVQString>* pNomes, INT iOpcao1, BYTE cFlag,
                                             WORD iUsuario) {
  // The kind is narrowed only here; MostraConfiguradorCompleto passes its iTipo on unchanged.
  const INT tipo = (iTipo == 1 || iTipo == 2) ? iTipo : 0;
  RETORNO_MODELADOR retorno = MontaConfiguracaoModelador(Parametros(
      strEmpresa.c_str(), strModulo.c_str(), strFamilia.c_str(), strTitulo.c_str(), tipo, pNomes, iOpcao1, cFlag,
      iUsuario));
  // The name was filled in by the library, so the last byte is forced to zero before it is read as
  // a string.
  retorno.szArquivo[sizeof retorno.szArquivo - 1] = '\0';
  strModelo = retorno.szArquivo;
  return ConverteAcaoModelador(retorno.iAcao);
}

// Returns the designer's own code, not an action; ConverteAcaoModelador makes the conversion.
RETORNO_MODELADOR CModeladorRelatorio::MostraConfiguradorCompleto(const char* pszEmpresa, const char* pszModulo,
                                                                  const char* pszFamilia, const char* pszTitulo,
                                                                  INT iTipo, const CVQArray<CVQString>* pNomes,
                                                                  INT iOpcao1, BYTE cFlag, WORD iUsuario) {
  return MontaConfiguracaoModelador(
      Parametros(pszEmpresa, pszModulo, pszFamilia, pszTitulo, iTipo, pNomes, iOpcao1, cFlag, iUsuario));
}
