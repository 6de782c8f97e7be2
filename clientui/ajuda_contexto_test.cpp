/*
 * Exercises the help lookups on real XML files, with a recording fake in place of the windowing
 * system. For each test the fixture makes a help folder, stores its path in the registry, writes
 * kXml there as OR.ContextHelp and installs the fake. Some tests call the lookups and compare the
 * book and topic; others call the Mostra functions and check what reached the viewer. A test that
 * needs other contents just overwrites the file or the registry value, which works because each
 * request reads both again.
 */
#include "clientui/ajuda_contexto.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace {

// The fixture stores the help folder below this key, so it has to be the key that GetPastaAjuda
// reads.
constexpr const char* kFamilia = "SOFTWARE\\VQ Davevuzi";

// A small context-help file: a program by element name, one by "form", a comment
// between programs and one between control elements, a control without "idHelp",
// a program without a book, a program with a book but no topics.
constexpr const char* kXml = R"(<?xml version="1.0" encoding="utf-8"?>
<ajuda>
  <VEKGUI helpFile="Orcamento.chm" conteudoIndice="indice.htm" ajudaNorvo="principal.htm">
    <controle idHelp="1087" link="contabil.htm#tipo"/>
    <controle idHelp=" 1061 " link="contabil.htm#conta"/>
    <controle idHelp="abc" link="nao-numero.htm"/>
    <controle link="sem-id.htm"/>
    <!-- o que vem depois deste comentário não é achado -->
    <controle idHelp="1004" link="depois-comentario.htm"/>
  </VEKGUI>
  <!-- comentário entre programas -->
  <form formName="OUTRO" helpFile="Outro.chm" ajudaNorvo="outro.htm">
    <controle idHelp="5" link="outro5.htm"/>
  </form>
  <form formName="outro" helpFile="Segundo.chm" ajudaNorvo="segundo.htm"/>
  <SEMLIVRO ajudaNorvo="so-topico.htm">
    <controle idHelp="7" link="sete.htm"/>
  </SEMLIVRO>
  <SOLIVRO helpFile="Livro.chm"/>
  <Relatório helpFile="Acentos.chm" ajudaNorvo="relatório.htm"/>
</ajuda>
)";

// The windowing side: every handle but null is a window of module "C:\bin\VEKGUI";
// the viewer records what it was asked to show.
class JanelasFalsas : public IJanelasAjuda {
 public:
  struct Chamada {
    // One recorded viewer call. The topic is kept as a std::string because the pointer received
    // refers to a buffer that is gone once the request returns.
    HANDLE dono;
    std::string arquivo;
    UINT comando;
    std::string topico;
  };
  bool EhJanela(HANDLE janela) const override { return janela != nullptr; }
  // EhJanela accepts sem_modulo as well, so a request for that handle gets past the window check
  // and is stopped only by the empty module name.
  std::string ModuloDaJanela(HANDLE janela) const override { return janela == sem_modulo ? "" : modulo; }
  std::intptr_t HtmlHelp(HANDLE dono, const std::string& arquivo, UINT comando, std::uintptr_t dados) override {
    chamadas.push_back({dono, arquivo, comando, reinterpret_cast<const char*>(dados)});
    // Any nonzero result would do; the tests compare with this one to tell a shown topic from the
    // 0 of a refused request.
    return 4242;
  }
  // The forward slashes make UltimaParte do its conversion; the test with SEMLIVRO uses
  // backslashes, so both separators are covered.
  std::string modulo = "/opt/vq/bin/VEKGUI";
  HANDLE sem_modulo = reinterpret_cast<HANDLE>(0x99);
  std::vector<Chamada> chamadas;
};

class AjudaContexto : public testing::Test {
 protected:
  void SetUp() override {
    pasta_ = raiz_.Folder("ajuda");
    // The folder is stored with a trailing backslash, while Livro puts a single one before the
    // name, so the comparisons also check that joining does not double it.
    GravaRegistroString(HKEY_LOCAL_MACHINE, kFamilia, "Ajuda", (pasta_ + "\\").c_str());
    EscreveXml(kXml);
    DefineJanelasAjuda(&janelas_);
  }
  // The fake is a member of the fixture, so the global pointer has to be cleared before the
  // fixture is destroyed.
  void TearDown() override { DefineJanelasAjuda(nullptr); }
  // The temporary stream closes at the end of the statement, so the text is on disk before any
  // lookup opens the file. Earlier contents are replaced.
  void EscreveXml(const std::string& texto) { std::ofstream(pasta_ + "/OR.ContextHelp") << texto; }
  std::string Livro(const std::string& nome) const { return pasta_ + "\\" + nome; }

  vq::test::ScopedMachineRoot raiz_;
  std::string pasta_;
  JanelasFalsas janelas_;
};

// Each row asks for the main help topic of one program. The two "form" rows differ only in letter
// case and must both reach the first of the two matching elements, "Outro.chm" and not
// "Segundo.chm".
TEST_F(AjudaContexto, ProgramaPeloNomeOuPeloForm) {
  struct Caso {
    const char* programa;
    const char* livro;  // "" = nothing found
    const char* topico;
  } casos[] = {
      {"VEKGUI", "Orcamento.chm", "principal.htm"},
      {"vekgui", "", ""},                             // element names keep their case
      {"OUTRO", "Outro.chm", "outro.htm"},           // "form", the first of two
      {"Outro", "Outro.chm", "outro.htm"},           // formName without case
      {"SEMLIVRO", "", "so-topico.htm"},             // topic without a book
      {"SOLIVRO", "Livro.chm", ""},
      {"Relat\xF3rio", "Acentos.chm", "relat\xF3rio.htm"},  // Windows-1252 names
      {"NINGUEM", "", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.programa);
    const CLinkAjuda link = BuscaLinkAjuda("OR", c.programa, "ajudaNorvo");
    // A row without a book expects an empty path, not the bare help folder that Livro("") would
    // give.
    EXPECT_EQ(link.m_strArquivo, *c.livro ? Livro(c.livro) : "");
    EXPECT_EQ(link.m_strLink, c.topico);
  }
}

// Id 0 reaches "sem-id.htm" although the "abc" control comes before it: "abc" is not a number and
// is passed over, while a missing idHelp reads as 0. Id 1004 is in the file but lies behind a
// comment.
TEST_F(AjudaContexto, ControlesPeloId) {
  struct Caso {
    const char* programa;
    DWORD id;
    const char* topico;
  } casos[] = {
      {"VEKGUI", 1087, "contabil.htm#tipo"},
      {"VEKGUI", 1061, "contabil.htm#conta"},  // blanks around the number
      {"VEKGUI", 0, "sem-id.htm"},             // no idHelp reads as 0; "abc" matches nothing
      {"VEKGUI", 1004, ""},                    // after a comment: not found
      {"VEKGUI", 9999, ""},
      {"OUTRO", 5, "outro5.htm"},
      {"SEMLIVRO", 7, "sete.htm"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.programa) + " " + std::to_string(c.id));
    EXPECT_EQ(BuscaLinkAjudaContexto(c.programa, c.id, "OR").m_strLink, c.topico);
  }
  // The book is kept when the control is missing.
  EXPECT_EQ(BuscaLinkAjudaContexto("VEKGUI", 9999, "OR").m_strArquivo, Livro("Orcamento.chm"));
}

TEST_F(AjudaContexto, AtributosQueFaltamOuNaoSaoNumeros) {
  DOCUMENTO_AJUDA doc;
  ASSERT_EQ(CarregaXml(pasta_ + "/OR.ContextHelp", &doc), S_OK);
  pugi::xml_node programa;
  ASSERT_EQ(BuscaNoPrograma(doc, "VEKGUI", &programa), S_OK);
  EXPECT_EQ(LeAtributoTexto(doc, programa, "naoExiste"), "");
  struct Caso {
    const char* valor;
    DWORD numero;
    // The rows sit on the edges: the largest 32-bit value and the one after it, a sign, a trailing
    // letter, an empty text, and blanks on both sides.
    bool lido;
  } casos[] = {{"1087", 1087, true},       {"4294967295", 0xFFFFFFFFu, true}, {"4294967296", 0, false},
               {"-1", 0, false},           {"12a", 0, false},                 {"", 0, false},
               {" 42\t", 42, true}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.valor);
    pugi::xml_document d;
    d.append_child("c").append_attribute("idHelp") = c.valor;
    DOCUMENTO_AJUDA envolto;
    // A pugixml document cannot be copied by assignment; reset copies the tree of d into the
    // wrapper instead.
    envolto.documento.reset(d);
    // Starting from the opposite of the expected value proves that the function writes the flag in
    // every case.
    bool lido = !c.lido;
    EXPECT_EQ(LeAtributoNumero(envolto, envolto.documento.first_child(), "idHelp", &lido), c.numero);
    EXPECT_EQ(lido, c.lido);
  }
  bool lido = false;
  // Here lido starts as false, so the check below passes only if a missing attribute sets it to
  // true.
  EXPECT_EQ(LeAtributoNumero(doc, programa, "idHelp", &lido), 0u);
  EXPECT_TRUE(lido);  // missing reads as 0
}

TEST_F(AjudaContexto, ArquivoQueFaltaOuMalFormado) {
  // An empty file, an element left open and text without any element: each makes the load fail, so
  // the link comes back empty.
  for (const char* texto : {"", "<ajuda><VEKGUI helpFile='x'>", "texto solto"}) {
    SCOPED_TRACE(texto);
    EscreveXml(texto);
    EXPECT_EQ(BuscaLinkAjuda("OR", "VEKGUI", "ajudaNorvo").m_strArquivo, "");
  }
  EXPECT_EQ(BuscaLinkAjuda("XX", "VEKGUI", "ajudaNorvo").m_strArquivo, "");  // no XX.ContextHelp
  DOCUMENTO_AJUDA doc;
  EXPECT_EQ(CarregaXml(pasta_ + "/naoexiste.xml", &doc), E_FAIL);
}

TEST_F(AjudaContexto, TextosDeArquivoEmWindows1252) {
  // The bytes must pass through unconverted, and the match of \xC9 with \xE9 shows that formName
  // ignores case for accented letters too. A letter from a to f right after such an escape would
  // be taken as part of it.
  EscreveXml("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
             "<a><form formName=\"CONTAB\xC9IS\" helpFile=\"x.chm\" ajudaNorvo=\"p\xE1gina.htm\"/></a>");
  const CLinkAjuda link = BuscaLinkAjuda("OR", "contab\xE9is", "ajudaNorvo");
  EXPECT_EQ(link.m_strLink, "p\xE1gina.htm");
}

TEST_F(AjudaContexto, SemPastaDeAjudaONomeFicaSozinho) {
  GravaRegistroString(HKEY_LOCAL_MACHINE, kFamilia, "Ajuda", "");
  // With no folder the file is looked for by name alone, so this holds only while the current
  // folder has no OR.ContextHelp.
  EXPECT_EQ(BuscaLinkAjuda("OR", "VEKGUI", "ajudaNorvo").m_strArquivo, "");  // OR.ContextHelp in the current folder
}

// Follows a whole request from window handle to viewer. The three refused rows stop at different
// points: no matching control, not a window, and no module.
TEST_F(AjudaContexto, ContextoMostraOTopicoDoControle) {
  HANDLE janela = reinterpret_cast<HANDLE>(0x10);
  struct Caso {
    HANDLE janela;
    int id;
    const char* topico;  // "" = nothing shown
  } casos[] = {
      {janela, 1087, "contabil.htm#tipo"},
      {janela, 9999, ""},
      {nullptr, 1087, ""},                  // not a window
      {janelas_.sem_modulo, 1087, ""},      // no module
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.id);
    // Emptied for each row, so that exactly one call, or none, can be expected below.
    janelas_.chamadas.clear();
    HELPINFO hi;
    hi.iCtrlId = c.id;
    hi.hItemHandle = c.janela;
    const std::intptr_t r = MostraAjudaContexto(&hi, "OR");
    if (*c.topico) {
      EXPECT_EQ(r, 4242);
      ASSERT_EQ(janelas_.chamadas.size(), 1u);
      EXPECT_EQ(janelas_.chamadas[0].dono, c.janela);
      EXPECT_EQ(janelas_.chamadas[0].arquivo, Livro("Orcamento.chm"));
      EXPECT_EQ(janelas_.chamadas[0].comando, HH_DISPLAY_TOPIC);
      EXPECT_EQ(janelas_.chamadas[0].topico, c.topico);
    } else {
      EXPECT_EQ(r, 0);
      EXPECT_TRUE(janelas_.chamadas.empty());
    }
  }
}

TEST_F(AjudaContexto, UmTopicoSemLivroNaoChegaAoVisualizador) {
  janelas_.modulo = "C:\\bin\\SEMLIVRO";
  HELPINFO hi;
  hi.iCtrlId = 7;
  hi.hItemHandle = reinterpret_cast<HANDLE>(0x10);
  // Control 7 does have the topic "sete.htm", so it is the missing book alone that keeps this
  // request from the viewer.
  EXPECT_EQ(MostraAjudaContexto(&hi, "OR"), 0);
  EXPECT_EQ(MostraConteudoIndiceArquivo("SEMLIVRO", "OR"), 0);
  EXPECT_TRUE(janelas_.chamadas.empty());
}

TEST_F(AjudaContexto, ConteudoEAjudaDoPrograma) {
  EXPECT_EQ(MostraConteudoIndiceArquivo("VEKGUI", "OR"), 4242);
  ASSERT_EQ(janelas_.chamadas.size(), 1u);
  // A request made by program name has no window behind it, so the viewer gets a null owner.
  EXPECT_EQ(janelas_.chamadas[0].dono, nullptr);
  EXPECT_EQ(janelas_.chamadas[0].topico, "indice.htm");
  EXPECT_EQ(MostraConteudoIndiceArquivo("SOLIVRO", "OR"), 0);  // no topic
  // The test program itself has no element.
  EXPECT_EQ(MostraAjuda("OR"), 0);
  EXPECT_EQ(MostraConteudoIndice("OR"), 0);
  DefineJanelasAjuda(nullptr);
  // The same call gave 4242 above; once the windowing side is removed it gives 0.
  EXPECT_EQ(MostraConteudoIndiceArquivo("VEKGUI", "OR"), 0);
}

TEST_F(AjudaContexto, SelecoesXPath) {
  DOCUMENTO_AJUDA doc;
  ASSERT_EQ(CarregaXml(pasta_ + "/OR.ContextHelp", &doc), S_OK);
  pugi::xml_node no;
  EXPECT_EQ(SelecionaNo(doc.documento, "//controle[@idHelp='5']", &no), S_OK);
  EXPECT_STREQ(no.attribute("link").value(), "outro5.htm");
  EXPECT_EQ(SelecionaNo(doc.documento, "//nada", &no), S_FALSE);
  // The query breaks off where a node test is required, so pugixml rejects it instead of finding
  // nothing.
  EXPECT_EQ(SelecionaNo(doc.documento, "//[", &no), E_INVALIDARG);
  pugi::xpath_node_set nos;
  EXPECT_EQ(SelecionaNos(doc.documento, "/ajuda/VEKGUI/controle", &nos), S_OK);
  // All five controls are selected, including the one after the comment that BuscaNoIdHelp never
  // reaches.
  EXPECT_EQ(nos.size(), 5u);
}

}  // namespace
