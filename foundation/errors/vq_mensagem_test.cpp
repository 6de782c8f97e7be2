/*
 * Checks message lookup, error boxes, exception texts and the HRESULT translation. The Mensagens
 * fixture writes the folder setting and one message file before each of its tests, so they all
 * start from the same lines. Most tests install a CCapturaCaixas and inspect the boxes it
 * recorded; the one that leaves it out sees the event log instead. The translation test needs no
 * fixture: it throws each kind of exception through Traduz and compares the result.
 */
#include "foundation/errors/vq_mensagem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>

#include "foundation/containers/vq_array.h"
#include "foundation/errors/com_error.h"
#include "foundation/errors/vq_captura_caixas_teste.h"
#include "foundation/errors/vq_excecao_hresult.h"
#include "foundation/errors/vq_exception.h"
#include "foundation/recfile/vq_file_exception.h"
#include "foundation/registry/vq_registro_util.h"
#include "platform/event_log.h"
#include "testing/scoped_machine_root.h"

namespace {

namespace fs = std::filesystem;

// Provides a message file for product 8 only, whose code OR gives the name VQORMens.txt. Tests
// that need a missing file ask for another product or remove this one.
class Mensagens : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lookup finds its folder through this value, which holds the C: path; Pasta gives the
    // same folder below the test's own root.
    GravaRegistroString(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", "Mensagens", "C:\\Norvo\\Mensagens");
    fs::create_directories(Pasta());
    // Eight characters of code and padding plus 1015 letters make exactly 1023, the most taken at
    // once. So "401" begins the next piece and is found as a code, though no line end precedes it.
    std::string longa = "400     " + std::string(1015, 'a') + "401     resto da linha longa\n";
    std::ofstream(Pasta() / "VQORMens.txt", std::ios::binary)
        << "16055   Arquivo n\xE3o encontrado.\\nVerifique a pasta.\n"
        << "   16055Segunda linha de mesmo c\xF3" "digo\n"
        << "        Linha sem n\xFAmero\n"
        << "-12     Negativo\n"
        << "7\n"
        << "300     Com fim de linha do Windows\r\n"
        << "2201    Termina com quebra\\n\n"
        << longa
        << "500     \xDAltima linha, sem fim de linha";
  }
  fs::path Pasta() const { return raiz.DriveC() / "Norvo" / "Mensagens"; }

  // As a member it is constructed before SetUp runs, which already needs it, and lives until the
  // test is over.
  vq::test::ScopedMachineRoot raiz;
};

TEST_F(Mensagens, TextsOfTheMessageFile) {
  struct Case {
    LONG code;
    std::string text;
  } cases[] = {
      {16055, "Arquivo n\xE3o encontrado.\nVerifique a pasta."},  // first of two lines wins
      {0, "Linha sem n\xFAmero"},
      {-12, "Negativo"},
      {7, ""},  // shorter than nine characters
      {300, "Com fim de linha do Windows"},
      {2201, "Termina com quebra\n"},
      {400, std::string(1015, 'a')},                   // lines are read 1023 characters at a time
      {401, "resto da linha longa"},
      {500, "\xDAltima linha, sem fim de linha"},
      {12345, ""},
  };
  CCapturaCaixas caixas;
  for (const Case& c : cases) EXPECT_EQ(CVQMensagem::GetMensagem(c.code, 8), c.text) << c.code;
  // A code absent from a readable file, such as 12345, gives an empty text without a box; only a
  // file that cannot be read is reported.
  EXPECT_TRUE(caixas.Caixas().empty());
}

// Product 4 looks for VQFNMens.txt, which SetUp does not write, so the lookup fails on opening and
// the box names the full path.
TEST_F(Mensagens, MissingFileIsReportedAndGivesNoText) {
  CCapturaCaixas caixas;
  EXPECT_EQ(CVQMensagem::GetMensagem(16055, 4), "");
  ASSERT_EQ(caixas.Caixas().size(), 1u);
  EXPECT_EQ(caixas.Caixas()[0].titulo, "Erro");
  EXPECT_EQ(caixas.Caixas()[0].estilo, MB_ICONEXCLAMATION);
  EXPECT_EQ(caixas.Caixas()[0].texto,
            "N\xE3o foi poss\xEDvel abrir o arquivo texto de Mensagens C:\\Norvo\\Mensagens\\VQFNMens.txt. Caso o "
            "caminho esteja correto, atualize o arquivo.");
}

// No capture is installed here, so CaixaMensagem takes the log route. The exclamation icon turns
// into the warning type, and the entry holds the caption first and the text second.
TEST_F(Mensagens, WithoutAWindowAMissingFileGoesToTheEventLog) {
  EXPECT_EQ(CVQMensagem::GetMensagem(1, 4), "");
  std::vector<vq::platform::EventLogEntry> log = vq::platform::ReadEventLog();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].source, "VQ Davevuzi");
  EXPECT_EQ(log[0].type, EVENTLOG_WARNING_TYPE);
  ASSERT_EQ(log[0].strings.size(), 2u);
  EXPECT_EQ(log[0].strings[0], "Erro");
  EXPECT_NE(log[0].strings[1].find("VQFNMens.txt"), std::string::npos);
}

TEST_F(Mensagens, ErrorBoxesAddTheOperatingSystemText) {
  // MostraErro returns nothing, so the IDCANCEL answer goes nowhere; the capture serves only to
  // record the boxes.
  CCapturaCaixas caixas(IDCANCEL);
  CVQMensagem::MostraErro(16055, 8, 0, MB_OKCANCEL);
  // The file has no code 123, so the generic text takes its place, and error 5 adds a second line.
  CVQMensagem::MostraErro(123, 8, ERROR_ACCESS_DENIED, 0);
  CVQMensagem::MostraErro(123, 8, 99999, 0);  // an error without a text adds nothing
  ASSERT_EQ(caixas.Caixas().size(), 3u);
  EXPECT_EQ(caixas.Caixas()[0].titulo, "Norvo Vorevovav");
  EXPECT_EQ(caixas.Caixas()[0].texto, "Arquivo n\xE3o encontrado.\nVerifique a pasta.");
  EXPECT_EQ(caixas.Caixas()[0].estilo, MB_OKCANCEL);
  EXPECT_EQ(caixas.Caixas()[1].texto,
            "Erro desconhecido encontrado. C\xF3" "digo (123)\nErro do SO: 5 - Acesso negado.");
  // MostraErro passes the style on as it is, whereas ReportError adds an icon when there is none.
  EXPECT_EQ(caixas.Caixas()[1].estilo, 0u);
  EXPECT_EQ(caixas.Caixas()[2].texto, "Erro desconhecido encontrado. C\xF3" "digo (123)");
  EXPECT_EQ(CVQMensagem::TextoErroSO(ERROR_FILE_NOT_FOUND), "Arquivo n\xE3o encontrado.");
  EXPECT_EQ(CVQMensagem::TextoErroSO(99999), "");
}

// Removing the file between the two calls shows that the second text comes from the exception
// itself: a new lookup would return nothing and leave a box in caixas.
TEST_F(Mensagens, ExceptionTextsComeFromTheMessageFileOnce) {
  CVQException e(16055, 8, 0);
  EXPECT_EQ(e.GetErrorText(), "Arquivo n\xE3o encontrado.\nVerifique a pasta.");
  fs::remove(Pasta() / "VQORMens.txt");
  CCapturaCaixas caixas;
  EXPECT_EQ(e.GetErrorText(), "Arquivo n\xE3o encontrado.\nVerifique a pasta.");  // kept
  EXPECT_TRUE(caixas.Caixas().empty());
  char buffer[5];
  // The 'z' filling makes the terminator visible: in five bytes, four characters and a NUL must
  // replace it.
  std::memset(buffer, 'z', sizeof buffer);
  EXPECT_EQ(e.GetErrorMessage(buffer, sizeof buffer), TRUE);
  // The explicit length of 5 keeps the NUL in the comparison; without it the literal would end at
  // "Arqu".
  EXPECT_EQ(std::string(buffer, 5), std::string("Arqu\0", 5));
  char grande[64];
  EXPECT_EQ(e.GetErrorMessage(grande, sizeof grande), TRUE);
  // The text has 42 characters, so the last of the 64 bytes is reached only by the NUL padding.
  EXPECT_EQ(grande[sizeof grande - 1], '\0');
  EXPECT_EQ(e.GetErrorMessage(nullptr, 0), FALSE);
  // An exception built with a text returns it without any lookup.
  CVQException texto("Helper_SystemTimeToFileTime: SystemTimeToFileTime", 1, 87);
  EXPECT_EQ(texto.GetErrorText(), "Helper_SystemTimeToFileTime: SystemTimeToFileTime");
  EXPECT_EQ(texto.GetErroSO(), 87u);
}

TEST_F(Mensagens, ReportErrorAddsTheExclamationIconWhenThereIsNone) {
  CCapturaCaixas caixas(IDYES);
  CVQException e(16055, 8, ERROR_SHARING_VIOLATION);
  // MB_YESNO (0x04) has no icon bits, so 0x30 is added and 0x34 is shown; a style with an icon
  // stays as it is.
  struct Case {
    UINT style, shown;
  } cases[] = {
      {0, MB_ICONEXCLAMATION},
      {MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
      {MB_ICONQUESTION, MB_ICONQUESTION},
      {MB_ICONERROR | MB_OK, MB_ICONERROR},
      {MB_ICONINFORMATION, MB_ICONINFORMATION},
  };
  // The IDYES chosen for the capture must come back through ReportError unchanged.
  for (const Case& c : cases) EXPECT_EQ(e.ReportError(c.style), IDYES);
  ASSERT_EQ(caixas.Caixas().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(caixas.Caixas()[i].estilo, cases[i].shown) << i;
  EXPECT_EQ(caixas.Caixas()[0].titulo, "Norvo Vorevovav");
  EXPECT_EQ(caixas.Caixas()[0].texto,
            "Arquivo n\xE3o encontrado.\nVerifique a pasta.\nErro do SO: 32 - O arquivo est\xE1 em uso por outro "
            "processo.");
  CVQException sem_texto(99, 99, 0);
  sem_texto.ReportError();
  // back() picks the box of ReportError, which comes last, because looking up the text can show a
  // box of its own first.
  EXPECT_EQ(caixas.Caixas().back().texto, "Erro desconhecido encontrado. C\xF3" "digo (99)");
  EXPECT_EQ(caixas.Caixas().back().titulo, "");
}

// Calls ExcecaoParaHRESULT from inside a handler, as it requires, and lets each case be a plain
// lambda that throws.
template <class Lanca>
HRESULT Traduz(Lanca lanca) {
  try {
    lanca();
  } catch (...) {
    return ExcecaoParaHRESULT();
  }
  return S_OK;
}

// Some expectations depend on the order and types of the handlers. COleException yields the
// general library code, not the E_FAIL it carries, and CVQArrayException* counts as unknown. A
// thrown S_FALSE comes back as it is, although it is a success code.
TEST(ExcecaoParaHRESULT, EveryKindOfException) {
  struct Case {
    const char* what;
    HRESULT hr;
    std::function<void()> lanca;
  } cases[] = {
      {"_com_error", E_ACCESSDENIED, [] { throw _com_error(E_ACCESSDENIED); }},
      {"CVQExceptionEx", 1234, [] { throw CVQExceptionEx(1234, 0, 0, "", "", 0); }},
      {"CVQException with OS error", MakeHresult(0x80040005), [] { throw new CVQException(16055, 8, 5); }},
      {"CVQException without", MakeHresult(0x8004EA61), [] { throw new CVQException("x", 8, 0); }},
      {"file exception", MakeHresult(0x80070002),
       [] { throw CVQFileException(CVQFileException::fileNotFound, ERROR_FILE_NOT_FOUND); }},
      {"file exception by pointer", MakeHresult(0x80070020),
       [] { throw new CVQFileException(CVQFileException::sharingViolation, ERROR_SHARING_VIOLATION); }},
      {"file exception, big error", MakeHresult(0x80070001), [] { throw CVQFileException(0, 0x10001); }},
      {"file exception, no error", 0, [] { throw CVQFileException(CVQFileException::genericException, 0); }},
      {"file exception, -1", -1, [] { throw CVQFileException(CVQFileException::none, -1); }},
      {"memory", MakeHresult(0x8004EA62), [] { throw new CMemoryException; }},
      {"other library", MakeHresult(0x8004EA63), [] { throw new CInvalidArgException; }},
      {"OLE", MakeHresult(0x8004EA63), [] { throw new COleException(E_FAIL); }},
      {"HRESULT", E_FAIL, [] { throw E_FAIL; }},
      {"success code", S_FALSE, [] { throw S_FALSE; }},
      {"bad_alloc", MakeHresult(0x8004EA64), [] { throw std::bad_alloc(); }},
      {"runtime_error", MakeHresult(0x8004EA65), [] { throw std::runtime_error("x"); }},
      {"array index", MakeHresult(0x8004EA66), [] { throw new CVQArrayException(ARRAY_INDICE{5, 2}, 0); }},
      {"text", MakeHresult(0x8004EA66), [] { throw "texto"; }},
      {"double", MakeHresult(0x8004EA66), [] { throw 1.5; }},
  };
  for (const Case& c : cases) EXPECT_EQ(Traduz(c.lanca), c.hr) << c.what;
  // Traduz has left its handler by now, so no exception is current and the function must return
  // before its rethrow.
  EXPECT_EQ(ExcecaoParaHRESULT(), E_UNEXPECTED);  // outside a handler
}

}  // namespace
