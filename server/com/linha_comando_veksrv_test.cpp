/*
 * Checks the command-line scan from the bottom up: the separator search by position, the whole
 * scan against a table of lines, and the rebuilding of a line by splitting it again. The last test
 * joins the two halves, because the quotes that rebuilding adds change the text the scan compares.
 * The functions are called directly, so no server is registered or started.
 */
#include "server/com/linha_comando_veksrv.h"

#include <gtest/gtest.h>

#include "platform/process.h"

#include <string>
#include <vector>

namespace vq::server {
namespace {

TEST(ProcuraSeparador, ReturnsThePositionAfterTheFirstSeparator) {
  const char texto[] = "ab/c-d";
  EXPECT_EQ(ProcuraSeparador(texto, "-/"), texto + 3);
  // With "-" alone the "/" at index 2 is passed over, and the "-" at index 4 gives 5.
  EXPECT_EQ(ProcuraSeparador(texto, "-"), texto + 5);
  const char fim[] = "ab-";
  EXPECT_EQ(ProcuraSeparador(fim, "-/"), fim + 3);  // the terminator: an empty rest
  EXPECT_EQ(ProcuraSeparador("abc", "-/"), nullptr);
  EXPECT_EQ(ProcuraSeparador("a-b", ""), nullptr);
  EXPECT_EQ(ProcuraSeparador("", "-/"), nullptr);
  EXPECT_EQ(ProcuraSeparador(nullptr, "-/"), nullptr);
  EXPECT_EQ(ProcuraSeparador("a-b", nullptr), nullptr);
}

struct CasoLinha {
  const char* linha;
  AcaoLinhaComando acao;
};

TEST(AnalisaLinhaComando, FindsASwitchOnlyAsTheLastThingOnTheLine) {
  using A = AcaoLinhaComando;
  // The path's own slashes are tried first: "opt/vq/VEKSRV -RegServer" and the two remainders
  // after it fail before "RegServer" matches.
  const CasoLinha casos[] = {
      {"/opt/vq/VEKSRV -RegServer", A::Registrar},
      {"/opt/vq/VEKSRV -regserver", A::Registrar},
      {"/opt/vq/VEKSRV /REGSERVER", A::Registrar},
      {"/opt/vq/VEKSRV /rEgSeRvEr", A::Registrar},
      {"/opt/vq/VEKSRV -UnregServer", A::Desregistrar},
      {"/opt/vq/VEKSRV /unregserver", A::Desregistrar},
      {"/opt/vq/VEKSRV --RegServer", A::Registrar},  // the second "-" starts the match
      {"/opt/vq/VEKSRV -Embedding -RegServer", A::Registrar},
      {"/opt/vq/VEKSRV /RegServer /s", A::Servir},  // the whole remainder is compared
      {"/opt/vq/VEKSRV -RegServer -Embedding", A::Servir},
      {"/opt/vq/VEKSRV -RegServer ", A::Servir},
      {"/opt/vq/VEKSRV -Embedding", A::Servir},
      {"/opt/vq/VEKSRV RegServer", A::Servir},
      {"/opt/vq/VEKSRV -Unreg", A::Servir},
      {"/opt/vq/VEKSRV -", A::Servir},
      {"/opt/vq/VEKSRV /", A::Servir},
      {"/opt/vq/VEKSRV", A::Servir},
      {"VEKSRV", A::Servir},
      {"", A::Servir},
      {nullptr, A::Servir},
  };
  for (const CasoLinha& c : casos)
    EXPECT_EQ(AnalisaLinhaComando(c.linha), c.acao) << (c.linha ? c.linha : "(null)");
}

TEST(LinhaComandoDoProcesso, SplitsBackIntoTheArguments) {
  // An empty argument would vanish without quotes, and the final backslash comes right before a
  // closing quote.
  const std::vector<const char*> args = {"/opt/a b/VEKSRV", "-Embedding", "", "a\"b", "a b\\"};
  const std::string linha = LinhaComandoDoProcesso(static_cast<int>(args.size()), args.data());
  EXPECT_EQ(vq::platform::SplitCommandLine(linha), std::vector<std::string>(args.begin(), args.end())) << linha;
}

TEST(AnalisaLinhaComando, AQuotedSwitchIsNotASwitch) {
  const char* args[] = {"/opt/vq/VEKSRV", "a b/RegServer"};
  // The blank forces quotes, so the remainder after the last "/" is RegServer plus a closing quote
  // and does not match.
  EXPECT_EQ(AnalisaLinhaComando(LinhaComandoDoProcesso(2, args).c_str()), AcaoLinhaComando::Servir);
}

}  // namespace
}  // namespace vq::server
