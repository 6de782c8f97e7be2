/*
 * Finds the program behind a document's origin key, composes its path and arguments, and starts it
 * or brings its running instance to the front. A fixed table maps a module to a product, a program
 * and an argument pattern; the Monta functions fill the pattern and say whether a command was
 * composed, and the Executa functions start it just in that case. Both key launchers and the
 * general product launcher end in ExecutaProgramaShell, where the reuse, the path checks, the
 * process start and the failure message are handled. Patterns are filled in two steps, first with
 * the module number and later with the key's text.
 */
#include "clientui/executa_programa_origem.h"

#include <string_view>

#include "clientui/executa_modulo.h"
#include "clientui/process_manager.h"
#include "foundation/registry/vq_pastas.h"
#include "foundation/system/vq_caminhos.h"
#include "platform/process.h"

namespace {

struct PROGRAMA_ORIGEM {
  int iModulo;
  int iSistema;
  const char* pszPrograma;
  const char* pszPadrao;  // "%d": the module number, "%%": a percent sign, both filled first
};

// Rows whose pattern also takes the module number write the key's place as "%%s", so that it
// outlives the first fill: for module 31, "-P%%s -M%d" becomes "-P%s -M31". Several modules may
// share a program, as 26 to 29 do, but a module has one row, since the search stops at the first
// match.
constexpr PROGRAMA_ORIGEM kProgramasOrigem[] = {
    {2, 6, "QIDOVarnelis", ""},
    {4, 4, "BOVRIK", "-P%s"},
    {5, 5, "GIRMOX", "-T2 -P%s"},
    {6, 4, "BOVTAL", "-P%s"},
    {7, 3, "JUTRAN", "-P%s"},
    {8, 4, "BOVMUS", "-P%s"},
    {9, 6, "QIDORenvos", ""},
    {10, 6, "QIDOBalfurnio", ""},
    {11, 6, "QIDOPernilo", ""},
    {14, 4, "BOVKEL", "-P%s"},
    {15, 4, "BOVZAP", "-P%s"},
    {18, 7, "DAWPEL", "-P%s"},
    {19, 7, "DAWHUN", "-P%s"},
    {20, 7, "DAWSIF", "-P%s"},
    {23, 5, "GIRVUL", "-P%s"},
    {26, 16, "KUTelmor", "-P%s"},
    {27, 16, "KUTelmor", "-P%s"},
    {28, 16, "KUTelmor", "-P%s"},
    {29, 16, "KUTelmor", "-P%s"},
    {31, 9, "PEZLomir", "-P%%s -M%d"},
    {33, 9, "PEZLomir", "-P%%s -M%d"},
    {34, 9, "PEZLomir", "-P%%s -M%d"},
    {35, 9, "PEZLomir", "-P%%s -M%d"},
    {36, 9, "PEZLomir", "-P%%s -M%d"},
    {37, 9, "PEZRUD", "-P%s"},
    {38, 9, "PEZLomir", "-P%%s -M%d"},
    {39, 7, "DAWLOZ", "-P%s"},
    {42, 7, "DAWBEK", "-P%s"},
    {44, 20, "TOLNIK", "-T\"AP\" -P%s"},
    {48, 20, "TOLNIK", "-T\"NF\" -P%s"},
    {49, 20, "TOLVEB", "-P%s"},
    {50, 16, "KUTsorna", "-P%s"},
    {51, 20, "TOLAZ", "-P%s"},
    {52, 20, "TOLAZ", "-R%s"},
    {54, 23, "HAXPIR", "-P%s"},
    {60, 20, "TOLQUM", "-P%s"},
};

constexpr WORD kMaiorMesChave = 0xFFF;   // the packed month key keeps 12 bits of the month
constexpr DWORD kMaiorNumeroTexto = 999999;  // the key's text has six digits of number

// One conversion of a printf pattern: "%<conversao>" becomes the value and
// "%%" a percent sign; anything else stays.
std::string Preenche(std::string_view padrao, char conversao, const std::string& valor) {
  std::string texto;
  for (std::size_t i = 0; i < padrao.size(); ++i) {
    // The other conversion passes through untouched: filling "-P%s" for 'd' leaves it as it is. A
    // percent sign at the very end is copied too, as there is no character after it to test.
    if (padrao[i] == '%' && i + 1 < padrao.size() && (padrao[i + 1] == conversao || padrao[i + 1] == '%')) {
      // The value is appended and not scanned again, so a percent sign inside it stays as it is.
      texto += padrao[i + 1] == '%' ? std::string("%") : valor;
      ++i;
    } else {
      texto += padrao[i];
    }
  }
  return texto;
}

const PROGRAMA_ORIGEM* LinhaOrigem(int iModulo) {
  for (const auto& linha : kProgramasOrigem)
    if (linha.iModulo == iModulo) return &linha;
  return nullptr;
}

}  // namespace

void BuscaProgramaOrigem(int iModulo, int& iSistema, std::string& programa, std::string& padrao) {
  const PROGRAMA_ORIGEM* linha = LinhaOrigem(iModulo);
  // Returns before any output is written, so callers must preset them; those here start with empty
  // strings and take a still empty program as "no row".
  if (!linha) return;
  iSistema = linha->iSistema;
  programa = linha->pszPrograma;
  padrao = Preenche(linha->pszPadrao, 'd', std::to_string(iModulo));
}

std::string DescricaoModuloOrigem(int iModulo) { return CVQQuemGerou::NomeModulo(iModulo); }

std::string DescricaoChaveCompacta(const CHAVE_QUEMGEROU_COMPACTA& compacta) {
  return CVQQuemGerou(compacta).Descricao();
}

// Stricter than the Monta functions: module 2 has a program but an empty pattern, so this says no,
// while MontaProgramaOrigem still composes a command for it.
bool ExisteProgramaOrigem(const CVQQuemGerou& chave) {
  int iSistema = 0;
  std::string programa, padrao;
  BuscaProgramaOrigem(static_cast<int>(chave.GetModulo()), iSistema, programa, padrao);
  return !programa.empty() && !padrao.empty();
}

bool ChaveOrigemAceita(const CVQQuemGerou& chave) {
  // The type is checked along with the value because a day or year key counts something other than
  // months, and its number could pass the month limit by chance. 0xFFF is 4095, the largest value
  // of 12 bits.
  return chave.EhValida() && chave.GetTipo() == CVQQuemGerou::kMesAno && chave.GetValorData() <= kMaiorMesChave &&
         chave.GetNumero() <= kMaiorNumeroTexto;
}

std::vector<std::string> DivideArgumentos(const std::string& argumentos) {
  // A leading blank gives an empty program name, so every word is an argument.
  std::vector<std::string> partes = vq::platform::SplitCommandLine(" " + argumentos);
  // Drops the empty program name that the leading blank produced. The test keeps erase away from
  // an empty list.
  if (!partes.empty()) partes.erase(partes.begin());
  return partes;
}

COMANDO_PROGRAMA MontaProgramaSistema(const std::string& empresa, WORD iUsuario, LONG iSecao, int iSistema,
                                      const std::string& programa, const std::string& argumentos) {
  COMANDO_PROGRAMA comando;
  comando.caminho = JuntaCaminho(GetPathSistema(iSistema), programa);
  // Each session option is added as a whole element and not split, so a company with blanks stays
  // one argument. Only the further arguments below go through the splitter.
  comando.argumentos = {"-E" + empresa, "-U" + std::to_string(iUsuario), "-L" + std::to_string(iSecao)};
  for (std::string& a : DivideArgumentos(argumentos)) comando.argumentos.push_back(std::move(a));
  return comando;
}

namespace {

// The module's program with the session's options and the further arguments
// that `argumentos` makes of the row's pattern, when the key is accepted.
template <class Argumentos>
MontagemOrigem MontaDoModulo(const std::string& empresa, WORD iUsuario, LONG iSecao, int iModulo, bool bAceita,
                             Argumentos argumentos, COMANDO_PROGRAMA& comando) {
  int iSistema = 0;
  std::string programa, padrao;
  BuscaProgramaOrigem(iModulo, iSistema, programa, padrao);
  // Asked before the key's check, so a bad key of a module without a row reports kSemPrograma and
  // not kChaveRecusada.
  if (programa.empty()) return MontagemOrigem::kSemPrograma;
  if (!bAceita) return MontagemOrigem::kChaveRecusada;
  // The first write to the caller's command: on the two refusals above it stays as it was. The
  // arguments are also made only now, so the key's text is never built for a refused key.
  comando = MontaProgramaSistema(empresa, iUsuario, iSecao, iSistema, programa + ".exe", argumentos(padrao));
  return MontagemOrigem::kPronta;
}

}  // namespace

MontagemOrigem MontaProgramaOrigem(const std::string& empresa, WORD iUsuario, LONG iSecao,
                                   const CVQQuemGerou& chave, COMANDO_PROGRAMA& comando) {
  return MontaDoModulo(
      empresa, iUsuario, iSecao, static_cast<int>(chave.GetModulo()), ChaveOrigemAceita(chave),
      [&chave](const std::string& padrao) {
        // The second fill: "-P%s -M31" with the key text 0310-000123 gives "-P0310-000123 -M31",
        // which is split into two arguments afterwards.
        return Preenche(padrao, 's', TextoChaveMesNumero(chave.ChaveMesNumero()));
      },
      comando);
}

MontagemOrigem MontaProgramaOrigemChave(const std::string& empresa, WORD iUsuario, LONG iSecao,
                                        const CVQQuemGerou& chave, int iModulo, COMANDO_PROGRAMA& comando) {
  // The program comes from the given module, which may differ from the key's own. Validity is the
  // only demand on the key, so day keys pass here, and the unused pattern lets rows with an empty
  // one work as well.
  return MontaDoModulo(
      empresa, iUsuario, iSecao, iModulo, chave.EhValida(),
      [&chave](const std::string&) { return "-DMC" + chave.TextoValor(); }, comando);
}

namespace {

void ExecutaMontado(MontagemOrigem resultado, const COMANDO_PROGRAMA& comando) {
  // The origin's program is reused when it runs already.
  if (resultado == MontagemOrigem::kPronta) ExecutaProgramaShell(comando.caminho, comando.argumentos, true, SW_SHOWNORMAL);
}

}  // namespace

void ExecutaProgramaOrigem(const std::string& empresa, WORD iUsuario, LONG iSecao, const CVQQuemGerou& chave) {
  COMANDO_PROGRAMA comando;
  const MontagemOrigem resultado = MontaProgramaOrigem(empresa, iUsuario, iSecao, chave, comando);
  ExecutaMontado(resultado, comando);
}

void ExecutaProgramaOrigemChave(const std::string& empresa, WORD iUsuario, LONG iSecao, const CVQQuemGerou& chave,
                                int iModulo) {
  COMANDO_PROGRAMA comando;
  const MontagemOrigem resultado = MontaProgramaOrigemChave(empresa, iUsuario, iSecao, chave, iModulo, comando);
  ExecutaMontado(resultado, comando);
}

// Reads the three session values once and passes them on to the overload above.
void ExecutaProgramaOrigemChave(const IParametrosSessao& sessao, const CVQQuemGerou& chave, int iModulo) {
  ExecutaProgramaOrigemChave(sessao.Empresa(), sessao.Usuario(), sessao.Secao(), chave, iModulo);
}

// Neither the table nor a key is involved: the caller names the product and the file, extension
// included.
DWORD ExecutaProgramaSistema(const IParametrosSessao& sessao, int iSistema, const std::string& programa,
                             const std::string& argumentos, bool bReutiliza, WORD iMostra) {
  const COMANDO_PROGRAMA comando =
      MontaProgramaSistema(sessao.Empresa(), sessao.Usuario(), sessao.Secao(), iSistema, programa, argumentos);
  return ExecutaProgramaShell(comando.caminho, comando.argumentos, bReutiliza, iMostra);
}

namespace {

constexpr DWORD kExecutado = 1;

// Returns the code it was given, so a failing path can show the message and leave in one
// statement. Codes 2 and 3 have their own texts; ERROR_BAD_EXE_FORMAT is 193, not 11, and gets the
// general one.
DWORD FalhaExecucao(DWORD iCodigo) {
  MostraErroExecucao(iCodigo);
  return iCodigo;
}

}  // namespace

DWORD ExecutaProgramaShell(const std::string& caminho, const std::vector<std::string>& argumentos, bool bReutiliza,
                           WORD iMostra) {
  // Comes before the path checks, so a running instance is activated even when the path has no
  // folder. For C:\VQ\GE\PEZLomir.exe the name looked for is PEZLomir. When nothing could be
  // activated, a new start follows.
  if (bReutiliza && CProcessManager().AtivaProcessoPorNome(NomeSemExtensao(caminho))) return kExecutado;
  // A bare name would be looked for in the current folder and PATH, where
  // another program of that name may lie.
  if (PastaDoCaminho(caminho).empty()) return FalhaExecucao(ERROR_PATH_NOT_FOUND);
  if (caminho.find('"') != std::string::npos) return FalhaExecucao(ERROR_INVALID_NAME);
  // The path goes in as the first word because a started program takes that one as its own name;
  // without it the company option would be lost to that place.
  std::vector<std::string> linha = {caminho};
  linha.insert(linha.end(), argumentos.begin(), argumentos.end());
  // Not const, as CreateProcessA asks for a command line buffer that it may write to.
  std::string comando = vq::platform::JoinCommandLine(linha);
  STARTUPINFOA inicio{};
  inicio.cb = sizeof inicio;
  // Without this flag the system ignores wShowWindow.
  inicio.dwFlags = STARTF_USESHOWWINDOW;
  inicio.wShowWindow = iMostra;
  PROCESS_INFORMATION processo{};
  // Naming the file in the first parameter makes the system start exactly that one, instead of
  // working out the program from the command line and searching for it. No handles are inherited.
  if (!CreateProcessA(caminho.c_str(), comando.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &inicio,
                      &processo))
    return FalhaExecucao(GetLastError());
  // Closing the handles does not end the program; keeping them would hold its process object for
  // as long as this process lives.
  CloseHandle(processo.hThread);
  CloseHandle(processo.hProcess);
  return kExecutado;
}

DWORD ExecutaProgramaShell(const std::string& caminho, const std::string& argumentos, bool bReutiliza, WORD iMostra) {
  return ExecutaProgramaShell(caminho, DivideArgumentos(argumentos), bReutiliza, iMostra);
}
