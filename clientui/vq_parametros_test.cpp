/*
 * Runs CVQParametros through ParseCommandLine with made-up argument lists and compares the stored
 * options. Most cases sit in tables of arguments and expected members, with a new object for each
 * row, so rows are independent but the order of options inside one row matters. Two further tests
 * cover the splitting of arguments and the conversion of their text.
 */
#include "clientui/vq_parametros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One command line and the members expected after it; recusada refers to the company name alone.
struct Caso {
  std::vector<std::string> args;
  std::string empresa;
  std::int32_t usuario;
  std::int32_t secao;
  bool recusada;
};

CVQParametros Analisa(const std::vector<std::string>& args) {
  // The first entry is the program name, which parsing skips. The other pointers refer to the
  // strings in args, which outlive the call.
  std::vector<const char*> argv{"VEKGUI"};
  for (const auto& a : args) argv.push_back(a.c_str());
  CVQParametros p;
  ParseCommandLine(static_cast<int>(argv.size()), argv.data(), p);
  return p;
}

TEST(CVQParametros, ReadsCompanyUserAndSession) {
  const std::string kVinteTres(23, 'A');
  // The rows pair limits with their neighbours: 23 characters are accepted and 24 refused. A
  // refused name also wipes an accepted one before it, and a later name that fits lifts the
  // refusal. Lower-case letters change nothing.
  const std::vector<Caso> casos = {
      {{}, "", 0, 0, false},
      {{"-EACME", "-U12", "-L3456"}, "ACME", 12, 3456, false},
      {{"/EACME", "/U12", "/L3456"}, "ACME", 12, 3456, false},
      {{"-EEMPRESA DEMO"}, "EMPRESA DEMO", 0, 0, false},
      {{"-e", "-uACME", "-l5", "-u7"}, "", 0, 0, false},
      {{"-U"}, "", 0, 0, false},
      {{"-Uabc"}, "", 0, 0, false},
      {{"-U  42x"}, "", 42, 0, false},
      {{"-U+9"}, "", 9, 0, false},
      {{"-L-5"}, "", 0, -5, false},
      {{"-EA", "-EB"}, "B", 0, 0, false},
      {{"-U1", "-U2", "-L3", "-L4"}, "", 2, 4, false},
      {{"-L99999999999"}, "", 0, 2147483647, false},
      {{"-L-99999999999"}, "", 0, -2147483647 - 1, false},
      {{"-E"}, "", 0, 0, false},
      {{"-E" + kVinteTres}, kVinteTres, 0, 0, false},
      {{"-E" + kVinteTres + "B"}, "", 0, 0, true},
      {{"-EACME", "-E" + kVinteTres + "B"}, "", 0, 0, true},
      {{"-E" + kVinteTres + "B", "-EACME"}, "ACME", 0, 0, false},
      {{"-X1", "-", "/"}, "", 0, 0, false},
  };
  for (const auto& c : casos) {
    std::string nome;
    for (const auto& a : c.args) nome += a + " ";
    SCOPED_TRACE(nome);
    CVQParametros p = Analisa(c.args);
    EXPECT_EQ(std::string(p.m_szEmpresa), c.empresa);
    EXPECT_EQ(p.m_iUsuario, c.usuario);
    EXPECT_EQ(p.m_lNumeroSecao, c.secao);
    EXPECT_EQ(p.m_bEmpresaRecusada, c.recusada);
  }
}

TEST(CVQParametros, RefusedCompanyIsKeptForTheMessage) {
  CVQParametros p = Analisa({"-EEMPRESA COM NOME LONGO DEMAIS"});
  EXPECT_TRUE(p.m_bEmpresaRecusada);
  EXPECT_EQ(p.m_strEmpresaRecusada, "EMPRESA COM NOME LONGO DEMAIS");
  EXPECT_EQ(p.m_szEmpresa[0], '\0');
}

TEST(CVQParametros, UserCodeThatDoesNotFit16BitsIsRefused) {
  struct CasoUsuario {
    std::vector<std::string> args;
    std::int32_t usuario;
    bool recusado;
    std::string texto;
  };
  // 65535 is the last accepted code. 131073 is 2 * 65536 + 1, so cutting it to 16 bits would give
  // user 1. The eleven-digit code is first clamped to 2147483647 and then refused, while its text
  // is kept as typed.
  const std::vector<CasoUsuario> casos = {
      {{"-U65535"}, 65535, false, ""},
      {{"-U65536"}, 0, true, "65536"},
      {{"-U65537"}, 0, true, "65537"},  // would open as user 1
      {{"-U131073x"}, 0, true, "131073x"},
      {{"-U99999999999"}, 0, true, "99999999999"},
      {{"-U65537", "-U12"}, 12, false, ""},
      {{"-U12", "-U70000"}, 0, true, "70000"},
      {{"-U-70000"}, -70000, false, ""},  // 0 and below are ignored by the start-up
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.args.back());
    CVQParametros p = Analisa(c.args);
    EXPECT_EQ(p.m_iUsuario, c.usuario);
    EXPECT_EQ(p.m_bUsuarioRecusado, c.recusado);
    EXPECT_EQ(p.m_strUsuarioRecusado, c.texto);
  }
}

TEST(CVQParametros, FileNameGoesToTheClassLibraryOnly) {
  CVQParametros p = Analisa({"arquivo.orc", "-EACME", "outro.orc"});
  // The first file name stays; the second one does not replace it.
  EXPECT_EQ(p.m_strFileName, "arquivo.orc");
  EXPECT_EQ(std::string(p.m_szEmpresa), "ACME");
  EXPECT_EQ(p.m_iUsuario, 0);
  EXPECT_EQ(p.m_lNumeroSecao, 0);
  EXPECT_EQ(p.m_nShellCommand, CCommandLineInfo::FileNew);
}

TEST(CVQParametros, ParseParamGetsTheLastFlag) {
  // Records each call instead of interpreting it: the text without its switch sign, whether it was
  // a switch, and whether it was the last argument.
  struct Gravador : CCommandLineInfo {
    std::vector<std::string> vistos;
    void ParseParam(const char* p, bool f, bool l) override {
      vistos.push_back(std::string(p) + (f ? "|F" : "|-") + (l ? "|L" : "|-"));
    }
  } g;
  const char* argv[] = {"VEKGUI", "-EA", "/U1", "x"};
  ParseCommandLine(4, argv, g);
  EXPECT_EQ(g.vistos, (std::vector<std::string>{"EA|F|-", "U1|F|-", "x|-|L"}));
}

TEST(TextoDoArgumento, TerminalUtf8BecomesWindows1252) {
  EXPECT_EQ(TextoDoArgumento("ACME"), "ACME");
  // The bytes C3 83 are one UTF-8 character and become the single byte C3. In the next check C3 is
  // followed by a plain letter, which is not valid UTF-8, so the bytes stay.
  EXPECT_EQ(TextoDoArgumento("EMPRESA J\xC3\x83O"), "EMPRESA J\xC3O");
  // Bytes from a program of the family come as they are.
  EXPECT_EQ(TextoDoArgumento("EMPRESA J\xC3O"), "EMPRESA J\xC3O");
  // E9 would open a three-byte UTF-8 sequence, but the text ends there, so it is kept too.
  EXPECT_EQ(TextoDoArgumento("A\xE9"), "A\xE9");
}

}  // namespace
