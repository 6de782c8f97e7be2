/*
 * Tests the building of ssh command lines without contacting another machine. Quoting is checked
 * by running the result through /bin/sh and comparing what the shell hands back; host names,
 * argument order and failure codes are checked by calling the functions directly.
 */
#include "platform/ssh_command.h"

#include <gtest/gtest.h>

#include "platform/process.h"

namespace {

// Whatever an argument holds, the remote shell gives it back as one argument,
// unchanged: checked through a real shell.
TEST(SshCommand, CadaArgumentoVoltaInteiroDoShell) {
  // The list mixes an empty string, quotes, expansions, separators, globs, a newline and a leading
  // dash, each of which an unquoted shell word would lose, split or interpret.
  const std::vector<std::string> argumentos = {
      "simples", "", "com espaço", "'", "it's", "a'b'c", "$(touch /tmp/nunca)", "`id`", "x; rm -rf /", "\"aspas\"",
      "\\barra\\", "*", "~", "linha\nnova", "tab\tela", "--opcao", "{6F4D2C61-8E37-4A91-B5C8-3E17D09A6F24}",
  };
  for (const std::string& a : argumentos) {
    std::string saida;
    DWORD codigo = 1;
    // printf repeats its format for each argument, so a value split in two would print two bracket
    // pairs. The "(0)" comes from a second command, which shows that the quoting was closed
    // properly; $# is 0 because sh gets no positional parameters here.
    ASSERT_EQ(vq::platform::RunAndCapture(
                  {"/bin/sh", "-c", "printf '[%s]' " + vq::platform::RemoteCommand({a}) + "; printf '(%s)' \"$#\""}, 10000,
                  &saida, &codigo),
              ERROR_SUCCESS);
    EXPECT_EQ(saida, "[" + a + "](0)") << a;
  }
  std::string saida;
  DWORD codigo = 1;
  // All the arguments now share one line, so a wrong boundary would move text between the angle
  // brackets. The empty argument has to show up as "<>".
  ASSERT_EQ(vq::platform::RunAndCapture({"/bin/sh", "-c", "for a in " + vq::platform::RemoteCommand(argumentos) +
                                                              "; do printf '<%s>' \"$a\"; done"},
                                        10000, &saida, &codigo),
            ERROR_SUCCESS);
  std::string esperado;
  for (const std::string& a : argumentos) esperado += "<" + a + ">";
  EXPECT_EQ(saida, esperado) << "a whole command line splits back into its arguments";
}

TEST(SshCommand, NomesDeMaquinaQueOSshPodeReceber) {
  struct Caso {
    const char* nome;
    bool aceito;
  };
  // The refused names cover an empty one, leading dashes, and characters outside the permitted set
  // such as a blank, '@', ';' and a newline.
  const Caso casos[] = {
      {"servidor", true},        {"servidor.empresa.com.br", true}, {"10.0.0.7", true},
      {"fe80::1", true},         {"vq-servidor_2", true},           {"", false},
      {"-oProxyCommand=x", false}, {"-p", false},                   {"a b", false},
      {"user@host", false},      {"host;id", false},                {"host\nx", false},
      {"$(id)", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(vq::platform::IsUsableHostName(c.nome), c.aceito) << c.nome;
  // The two lengths sit on either side of the limit: 254 bytes are refused, 253 accepted.
  EXPECT_FALSE(vq::platform::IsUsableHostName(std::string(254, 'a')));
  EXPECT_TRUE(vq::platform::IsUsableHostName(std::string(253, 'a')));
}

// The destination always follows "--", after every option, so no name can
// become one.
TEST(SshCommand, ODestinoVemDepoisDasOpcoes) {
  vq::platform::SshSettings s;
  s.config = "/cfg";
  const std::vector<std::string> argv = vq::platform::SshArguments(s, "servidor", {"-L", "a:b"}, "'vqremote' 'x'");
  ASSERT_GE(argv.size(), 4u);
  EXPECT_EQ(argv.front(), "ssh");
  // With a remote command the vector ends in "--", host, command, so the positions are counted
  // from the back and don't depend on how many options come before.
  EXPECT_EQ(argv[argv.size() - 3], "--");
  EXPECT_EQ(argv[argv.size() - 2], "servidor");
  EXPECT_EQ(argv.back(), "'vqremote' 'x'");
  bool batch = false;
  // The value counts only directly after its own "-o", so neighbouring pairs are compared.
  for (std::size_t i = 0; i + 1 < argv.size(); ++i) batch = batch || (argv[i] == "-o" && argv[i + 1] == "BatchMode=yes");
  EXPECT_TRUE(batch) << "nothing is ever asked for";
  const std::vector<std::string> forwarding = vq::platform::SshArguments(s, "servidor", {}, "");
  EXPECT_EQ(forwarding.back(), "servidor");
  // Without a command the host is last, which puts "-N" just before "--".
  EXPECT_EQ(forwarding[forwarding.size() - 3], "-N") << "no remote command: forwarding only";
}

// The messages carry extra text around the known phrases, so this also covers the search within a
// longer line.
TEST(SshCommand, FalhasDoProprioSsh) {
  EXPECT_EQ(vq::platform::SshFailure("root@127.0.0.1: Permission denied (publickey)."), E_ACCESSDENIED);
  EXPECT_EQ(vq::platform::SshFailure("Host key verification failed."), E_ACCESSDENIED);
  EXPECT_EQ(vq::platform::SshFailure("ssh: Could not resolve hostname x: Name or service not known"),
            RPC_S_SERVER_UNAVAILABLE_HR);
  EXPECT_EQ(vq::platform::SshFailure("ssh: connect to host 127.0.0.1 port 1: Connection refused"),
            RPC_S_SERVER_UNAVAILABLE_HR);
}

}  // namespace
