// Runs the built vqreg program ($VQ_BIN_DIR/vqreg) against a fresh machine root.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "testing/scoped_machine_root.h"

// POSIX leaves this declaration to the program. It gives the child the same environment as the
// test.
extern char** environ;

namespace vq::tools {
namespace {

// A status of -1 means that the program didn't start or didn't exit normally, so it can't be
// mistaken for the 0 or 1 that vqreg returns.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// A file that can't be opened reads as empty text.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// GoogleTest builds a new fixture for each test, so each starts with its own root_, while the
// Vqreg calls within one test see what earlier calls stored.
class VqregTest : public ::testing::Test {
 protected:
  // Runs vqreg with `args`, `input` on its standard input.
  Outcome Vqreg(const std::vector<std::string>& args, const std::string& input = "") {
    const char* bin_dir = std::getenv("VQ_BIN_DIR");
    const std::string program = std::string(bin_dir ? bin_dir : ".") + "/vqreg";
    const std::string in_path = root_.path() + "/stdin", out_path = root_.path() + "/stdout",
                      err_path = root_.path() + "/stderr";
    // The temporary stream is closed at the end of this statement, so the input is fully written
    // before the child opens the file.
    std::ofstream(in_path, std::ios::binary) << input;
    posix_spawn_file_actions_t actions;
    // The standard streams are files rather than pipes, so the child can't block on a full pipe
    // while this process waits for it to end.
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // posix_spawn wants char* entries ending with a null pointer. They point into `program` and
    // `args`, which must stay alive and unchanged until the call returns.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    Outcome run;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      // Waiting here also means that both output files are complete before they are read below. A
      // child ended by a signal leaves the status at -1.
      if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) run.status = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadAll(out_path);
    run.err = ReadAll(err_path);
    return run;
  }

  // The stored bytes of a value, read in this process.
  static std::string Stored(HKEY root, const char* key, const char* name, DWORD* type = nullptr) {
    HKEY h = nullptr;
    // A different text from the one for a missing value, so tests can tell a deleted key from a
    // deleted value.
    if (RegOpenKeyExA(root, key, 0, KEY_READ, &h) != ERROR_SUCCESS) return "<no key>";
    char data[256];
    // Goes in as the room in `data` and comes back as the number of bytes stored, which keeps
    // embedded and final NULs in the result.
    DWORD size = sizeof data;
    LONG err = RegQueryValueExA(h, name, nullptr, type, reinterpret_cast<BYTE*>(data), &size);
    RegCloseKey(h);
    return err == ERROR_SUCCESS ? std::string(data, size) : "<no value>";
  }

  // Also holds the files used as the child's standard streams.
  vq::test::ScopedMachineRoot root_;
};

TEST_F(VqregTest, AddsAndQueriesValuesOfEveryType) {
  const std::string key = "HKLM\\SOFTWARE\\VQ Davevuzi\\Vorevovav";
  struct Case {
    const char* name;
    const char* type;
    const char* data;
    const char* shown;
  };
  // `shown` differs from the input where vqreg normalizes it: 42 becomes 0x2a, and the type
  // reg_binary and data 00ff come back in upper case.
  const Case cases[] = {
      {"Path", "REG_SZ", "C:\\VQ\\Vorevovav", "REG_SZ    C:\\VQ\\Vorevovav"},
      {"Temp", "REG_EXPAND_SZ", "%TEMP%\\vq", "REG_EXPAND_SZ    %TEMP%\\vq"},
      {"Lista", "REG_MULTI_SZ", "um\\0dois", "REG_MULTI_SZ    um\\0dois"},
      {"Usuario", "REG_DWORD", "42", "REG_DWORD    0x2a"},
      {"Bytes", "reg_binary", "00ff", "REG_BINARY    00FF"},
      {"Nada", "REG_NONE", "", "REG_NONE    "},
  };
  for (const Case& c : cases) {
    Outcome run = Vqreg({"add", key, "/v", c.name, "/t", c.type, "/d", c.data});
    EXPECT_EQ(run.status, 0) << c.name << run.err;
    EXPECT_EQ(run.out, "The operation completed successfully.\n");
    run = Vqreg({"query", key, "/v", c.name});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "\nHKEY_LOCAL_MACHINE\\SOFTWARE\\VQ Davevuzi\\Vorevovav\n    " + std::string(c.name) +
                           "    " + c.shown + "\n\n");
  }
  EXPECT_EQ(Stored(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Vorevovav", "Lista"), std::string("um\0dois\0\0", 9));
  // 42 is 0x2A, the character '*', stored with its low byte first.
  EXPECT_EQ(Stored(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\Vorevovav", "Usuario"), std::string("*\0\0\0", 4));

  // The default value (REG_SZ unless told) and a key without values.
  EXPECT_EQ(Vqreg({"add", key, "/ve", "/d", "padrão"}).status, 0);
  // Without /v or /ve, add creates just the key.
  EXPECT_EQ(Vqreg({"add", key + "\\Sub"}).status, 0);
  // The key is typed in lower case and is shown that way after the root's long name, while value
  // names and the subkey Sub keep their stored case. Values are expected in the order they were
  // added.
  Outcome run = Vqreg({"query", "hklm\\software\\vq davevuzi\\vorevovav"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "\nHKEY_LOCAL_MACHINE\\software\\vq davevuzi\\vorevovav\n"
            "    Path    REG_SZ    C:\\VQ\\Vorevovav\n"
            "    Temp    REG_EXPAND_SZ    %TEMP%\\vq\n"
            "    Lista    REG_MULTI_SZ    um\\0dois\n"
            "    Usuario    REG_DWORD    0x2a\n"
            "    Bytes    REG_BINARY    00FF\n"
            "    Nada    REG_NONE    \n"
            "    (Default)    REG_SZ    padrão\n"
            "\n"
            "HKEY_LOCAL_MACHINE\\software\\vq davevuzi\\vorevovav\\Sub\n");
}

TEST_F(VqregTest, TerminalTextIsStoredAsWindows1252) {
  Outcome run = Vqreg({"add", "HKCU\\Software\\VQ Davevuzi\\Relatório", "/v", "MêsAnoInicial", "/d", "Ação €"});
  ASSERT_EQ(run.status, 0) << run.err;
  DWORD type = 0;
  // ç, ã and € take one byte each in Windows-1252 (E7, E3, 80), so the text is six bytes and its
  // NUL the seventh.
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Software\\VQ Davevuzi\\Relat\xF3rio", "M\xEAsAnoInicial", &type),
            std::string("A\xE7\xE3o \x80\0", 7));
  EXPECT_EQ(type, REG_SZ);
  // Key and value name differ from the stored ones in the case of accented letters too, so folding
  // ASCII letters alone would not find them. The key is shown as typed, the value name as stored.
  run = Vqreg({"query", "HKEY_CURRENT_USER\\Software\\VQ Davevuzi\\RELATÓRIO", "/v", "MÊSANOINICIAL"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "\nHKEY_CURRENT_USER\\Software\\VQ Davevuzi\\RELATÓRIO\n    MêsAnoInicial    REG_SZ    Ação €\n\n");

  // A character Windows-1252 lacks is refused, not stored as '?'.
  run = Vqreg({"add", "HKCU\\Software\\VQ Davevuzi\\Relatório", "/v", "Nome", "/d", "日本"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Windows-1252"), std::string::npos) << run.err;
  // The refusal must come before anything is written under this name.
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Software\\VQ Davevuzi\\Relat\xF3rio", "Nome"), "<no value>");
}

TEST_F(VqregTest, AsksBeforeReplacingOrDeleting) {
  const std::string key = "HKCU\\Software\\Perguntas";
  // The value is new, so add succeeds without /f and without an answer on its input.
  ASSERT_EQ(Vqreg({"add", key, "/v", "v", "/d", "1"}).status, 0);
  Outcome run = Vqreg({"add", key, "/v", "v", "/d", "2"}, "no\n");
  EXPECT_EQ(run.status, 1);
  // The answer comes from a file and is not echoed, so the result follows the question on the same
  // line.
  EXPECT_EQ(run.out, "Value v exists, overwrite (Yes/No)? The operation was cancelled by the user.\n");
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Software\\Perguntas", "v"), std::string("1\0", 2));
  EXPECT_EQ(Vqreg({"add", key, "/v", "v", "/d", "2"}, "yes\n").status, 0);
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Software\\Perguntas", "v"), std::string("2\0", 2));
  // "V" replaces the value stored as "v", because names compare without case; /f skips the
  // question, so the empty input does no harm.
  EXPECT_EQ(Vqreg({"add", key, "/v", "V", "/d", "3", "/f"}).status, 0);
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Software\\Perguntas", "v"), std::string("3\0", 2));

  // No answer at all (end of input) cancels too.
  EXPECT_EQ(Vqreg({"delete", key, "/v", "v"}).status, 1);
  EXPECT_EQ(Vqreg({"delete", key}, "n\n").status, 1);
  // Covers both cancelled deletes, of the value and of the whole key.
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Software\\Perguntas", "v"), std::string("3\0", 2));
  run = Vqreg({"delete", key, "/v", "v"}, "y\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "Delete the registry value v (Yes/No)? The operation completed successfully.\n");
  // The answer "no value" rather than "no key" shows that deleting the last value leaves its key
  // in place.
  EXPECT_EQ(Stored(HKEY_CURRENT_USER, "Software\\Perguntas", "v"), "<no value>");
}

TEST_F(VqregTest, DeletesValuesAndWholeKeys) {
  const std::string key = "HKLM\\SOFTWARE\\Apagar";
  for (const char* name : {"a", "b"}) ASSERT_EQ(Vqreg({"add", key, "/v", name, "/d", "x"}).status, 0);
  // Neither Filho nor Neto exists yet; add creates the whole path.
  ASSERT_EQ(Vqreg({"add", key + "\\Filho\\Neto", "/v", "c", "/d", "y"}).status, 0);

  // /va removes the values of this key but leaves the keys below it, as the value in Neto shows.
  EXPECT_EQ(Vqreg({"delete", key, "/va", "/f"}).status, 0);
  EXPECT_EQ(Stored(HKEY_LOCAL_MACHINE, "SOFTWARE\\Apagar", "a"), "<no value>");
  EXPECT_EQ(Stored(HKEY_LOCAL_MACHINE, "SOFTWARE\\Apagar\\Filho\\Neto", "c"), std::string("y\0", 2));

  // With no value option, delete takes the key and everything below it.
  EXPECT_EQ(Vqreg({"delete", key, "/f"}).status, 0);
  EXPECT_EQ(Stored(HKEY_LOCAL_MACHINE, "SOFTWARE\\Apagar\\Filho\\Neto", "c"), "<no key>");
  // /f skips the question but doesn't make a missing key a success.
  Outcome run = Vqreg({"delete", key, "/f"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "ERROR: The system was unable to find the specified registry key or value.\n");
}

TEST_F(VqregTest, QueriesKeysBelowWithS) {
  // Creates {A} on the way, before it has a value of its own.
  ASSERT_EQ(Vqreg({"add", "HKCR\\CLSID\\{A}\\LocalServer32", "/ve", "/d", "/srv/VEKSRV"}).status, 0);
  ASSERT_EQ(Vqreg({"add", "HKCR\\CLSID\\{A}", "/v", "AppID", "/d", "{B}"}).status, 0);
  ASSERT_EQ(Vqreg({"add", "HKCR\\CLSID\\{C}", "/v", "AppID", "/d", "{D}"}).status, 0);
  // HKCR is the machine's SOFTWARE\Classes.
  Outcome run = Vqreg({"query", "HKLM\\SOFTWARE\\Classes\\CLSID", "/s"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Without /v, a key with no values, such as CLSID itself, still gets its heading. Each key comes
  // before those below it.
  EXPECT_EQ(run.out,
            "\nHKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\n\n"
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{A}\n"
            "    AppID    REG_SZ    {B}\n\n"
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{A}\\LocalServer32\n"
            "    (Default)    REG_SZ    /srv/VEKSRV\n\n"
            "HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{C}\n"
            "    AppID    REG_SZ    {D}\n\n");
  run = Vqreg({"query", "HKCR\\CLSID", "/v", "appid", "/s"});
  EXPECT_EQ(run.status, 0) << run.err;
  // With /v, keys without a match are left out, here CLSID and LocalServer32, and a count ends the
  // output.
  EXPECT_EQ(run.out,
            "\nHKEY_CLASSES_ROOT\\CLSID\\{A}\n    AppID    REG_SZ    {B}\n\n"
            "HKEY_CLASSES_ROOT\\CLSID\\{C}\n    AppID    REG_SZ    {D}\n\n"
            "End of search: 2 match(es) found.\n");
}

TEST_F(VqregTest, BadInputFailsWithAMessageAndChangesNothing) {
  ASSERT_EQ(Vqreg({"add", "HKLM\\SOFTWARE\\Fica", "/v", "v", "/d", "1"}).status, 0);
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // An unknown verb points to the general usage, a wrong option to the usage of its verb. Data
  // needs /v or /ve to say where it goes, and a root alone can't be deleted even with /f.
  const Case cases[] = {
      {{}, "ERROR: Invalid syntax.\nType \"vqreg /?\" for usage.\n"},
      {{"list", "HKLM"}, "ERROR: Invalid syntax.\nType \"vqreg /?\" for usage.\n"},
      {{"query"}, "ERROR: Invalid syntax.\nType \"vqreg QUERY /?\" for usage.\n"},
      {{"add", "HKLM\\SOFTWARE\\X", "/v"}, "ERROR: Invalid syntax.\nType \"vqreg ADD /?\" for usage.\n"},
      {{"add", "HKLM\\SOFTWARE\\X", "/x"}, "ERROR: Invalid syntax.\nType \"vqreg ADD /?\" for usage.\n"},
      {{"add", "HKLM\\SOFTWARE\\X", "/v", "a", "/ve"}, "ERROR: Invalid syntax.\nType \"vqreg ADD /?\" for usage.\n"},
      {{"add", "HKLM\\SOFTWARE\\X", "/d", "1"}, "ERROR: Invalid syntax.\nType \"vqreg ADD /?\" for usage.\n"},
      {{"query", "HKLM\\SOFTWARE\\X", "/f"}, "ERROR: Invalid syntax.\nType \"vqreg QUERY /?\" for usage.\n"},
      {{"add", "HKXX\\SOFTWARE\\X"}, "ERROR: Invalid key name.\n"},
      {{"add", "HKLM\\SOFTWARE\\..\\X"}, "ERROR: Invalid key name.\n"},
      {{"add", "HKLM\\SOFTWARE\\a/b"}, "ERROR: Invalid key name.\n"},
      {{"add", "HKLM\\SOFTWARE\\\\X"}, "ERROR: Invalid key name.\n"},
      {{"delete", "HKLM", "/f"}, "ERROR: Invalid key name.\n"},
      {{"add", "HKLM\\SOFTWARE\\X", "/v", "n", "/t", "REG_QWORD", "/d", "1"},
       "ERROR: Unknown value type \"REG_QWORD\".\n"},
      {{"add", "HKLM\\SOFTWARE\\X", "/v", "n", "/t", "REG_DWORD", "/d", "dez"},
       "ERROR: Invalid data \"dez\" for REG_DWORD.\n"},
      {{"query", "HKLM\\SOFTWARE\\Fica", "/v", "w"},
       "ERROR: The system was unable to find the specified registry key or value.\n"},
      {{"query", "HKU\\outro-usuario"}, "ERROR: The system was unable to find the specified registry key or value.\n"},
  };
  for (const Case& c : cases) {
    Outcome run = Vqreg(c.args);
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(run.status, 1) << shown;
    EXPECT_EQ(run.err, c.message) << shown;
    // Errors go to standard error alone, so output passed on to another program stays empty.
    EXPECT_EQ(run.out, "") << shown;
  }
  HKEY h = nullptr;
  // Several refused adds name this key, some failing only on the type or the data, so its absence
  // shows that arguments are checked before the key is created.
  EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\X", 0, KEY_READ, &h), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(Stored(HKEY_LOCAL_MACHINE, "SOFTWARE\\Fica", "v"), std::string("1\0", 2));

  Outcome help = Vqreg({"query", "/?"});
  EXPECT_EQ(help.status, 0);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(help.out.rfind("vqreg query  KEY", 0), 0u) << help.out;
}

}  // namespace
}  // namespace vq::tools
