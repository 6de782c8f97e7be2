/*
 * Starts a command line on the drive it names and turns a failed start's code into a message for
 * the user. ExecutaModulo reads the drive from the command's text, switches to it, starts the
 * program, reports a result below 32 and then puts the former drive back. The message functions
 * depend on the code alone, so they also serve a start made elsewhere.
 */
#include "clientui/executa_modulo.h"

#include "clientui/mensagem_aplicacao.h"
#include "foundation/errors/vq_caixa_mensagem.h"
#include "platform/current_drive.h"
#include "platform/process.h"

namespace {

constexpr UINT kIniciado = 32;

// The drive number of the command's first character (its second after a quote),
// 0 when it names no drive.
int DriveDoComando(const std::string& comando) {
  std::size_t i = 0;
  if (!comando.empty() && (comando[0] == '"' || comando[0] == '\'')) i = 1;
  // An empty command, or one of a lone quote, ends here.
  if (i >= comando.size()) return 0;
  char c = comando[i];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c < 'A' || c > 'Z') return 0;
  // A gives 1 and C gives 3, which leaves 0 free to mean no drive.
  return c - 'A' + 1;
}

}  // namespace

std::string TextoErroExecucao(UINT iCodigo) {
  switch (iCodigo) {
    case 0:
      return "Falta mem\xF3ria para executar este m\xF3" "dulo.";
    case 2:
      return "Nome do execut\xE1vel inv\xE1lido.";
    case 3:
      return "Caminho do execut\xE1vel inv\xE1lido.";
    case 11:
      return "O m\xF3" "dulo a ser executado \xE9 inv\xE1lido.";
    default:
      return "N\xE3o foi poss\xEDvel executar este m\xF3" "dulo.";
  }
}

int MostraErroExecucao(UINT iCodigo) { return MensagemAplicacao(TextoErroExecucao(iCodigo), MB_OK); }

UINT ExecutaModulo(const std::string& comando) {
  const int iDriveAnterior = _getdrive();
  if (int iDrive = DriveDoComando(comando); iDrive != 0) _chdrive(iDrive);  // a failed change is ignored
  const UINT iResultado = WinExec(comando.c_str(), SW_SHOWNORMAL);
  if (iResultado < kIniciado) MostraErroExecucao(iResultado);
  // Runs after a failed start too, once its message has been answered.
  _chdrive(iDriveAnterior);
  return iResultado;
}
