/*
 * Checks CVQRegistro and the one-call helpers built on it, with direct RegSetValueExA calls for
 * data that the class would not write itself. Most tests create a key, write values of several
 * types and read them back, choosing defaults that differ from the stored data so that a fallback
 * cannot pass for a real read. Several tests count on the registry holding none of their keys when
 * they start. Vectors passed in are filled with a stale entry first, to prove that a listing
 * replaces the contents.
 */
#include "foundation/registry/vq_registro.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>

#include "foundation/registry/vq_registro_util.h"
#include "testing/scoped_machine_root.h"

namespace {

constexpr const char* kChave = "SOFTWARE\\VQ Davevuzi\\Teste";

// GoogleTest builds a new fixture for each test, so raiz exists before the test body runs and
// outlives the registry objects declared inside it.
class Registro : public ::testing::Test {
 protected:
  vq::test::ScopedMachineRoot raiz;
};

TEST_F(Registro, EmptyValuesAreWrittenOnlyWithTheFlagOn) {
  CVQRegistro registro;
  ASSERT_EQ(registro.Cria(HKEY_LOCAL_MACHINE, kChave), ERROR_SUCCESS);
  EXPECT_EQ(registro.GetGravaVazios(), TRUE);
  // FALSE has to come first: the count of 0 needs a key that holds no values yet, and the TRUE
  // pass then leaves the four values that the checks after the loop read. A write that stores
  // nothing still returns ERROR_SUCCESS.
  for (BOOL grava : {FALSE, TRUE}) {
    registro.SetGravaVazios(grava);
    EXPECT_EQ(registro.GravaString("Texto", ""), ERROR_SUCCESS);
    EXPECT_EQ(registro.GravaString("Nulo", nullptr), ERROR_SUCCESS);
    EXPECT_EQ(registro.GravaDWORD("Numero", 0), ERROR_SUCCESS);
    EXPECT_EQ(registro.GravaBinario("Dados", "", 0), ERROR_SUCCESS);
    EXPECT_EQ(registro.QuantidadeValores(), grava ? 4u : 0u);
  }
  EXPECT_EQ(registro.GetTipoValor("Texto"), REG_SZ);
  // A null text is stored as an empty REG_SZ, so it cannot be told from "" afterwards.
  EXPECT_EQ(registro.GetTipoValor("Nulo"), REG_SZ);
  EXPECT_EQ(registro.GetTipoValor("Numero"), REG_DWORD);
  EXPECT_EQ(registro.GetTipoValor("Dados"), REG_BINARY);
  // A missing value reports type 0, the same number as REG_NONE.
  EXPECT_EQ(registro.GetTipoValor("Falta"), 0u);
  // The default 7 differs from the stored 0, so getting 0 proves that an empty value counts as
  // present. The text read below works the same way with "padrao".
  EXPECT_EQ(registro.LeDWORD("Numero", 7), 0u);
  EXPECT_EQ(registro.LeString("Texto", "padrao"), "");
}

TEST_F(Registro, ReadsFallBackToTheDefaultOnMissingValuesAndWrongTypes) {
  CVQRegistro registro;
  ASSERT_EQ(registro.Cria(HKEY_LOCAL_MACHINE, kChave), ERROR_SUCCESS);
  ASSERT_EQ(registro.GravaString("Texto", "abc"), ERROR_SUCCESS);
  ASSERT_EQ(registro.GravaDWORD("Numero", 42), ERROR_SUCCESS);
  // Four bytes are exactly the size of a DWORD, so the value's type, not its length, must make
  // LeDWORD fall back to 7.
  ASSERT_EQ(registro.GravaBinario("Quatro", "\x01\x02\x03\x04", 4), ERROR_SUCCESS);
  EXPECT_EQ(registro.LeDWORD("Numero", 7), 42u);
  EXPECT_EQ(registro.LeDWORD("Falta", 7), 7u);
  EXPECT_EQ(registro.LeDWORD("Texto", 7), 7u);   // a string is not read as a number
  EXPECT_EQ(registro.LeDWORD("Quatro", 7), 7u);  // nor four raw bytes
  EXPECT_EQ(registro.LeString("Texto"), "abc");
  EXPECT_EQ(registro.LeString("Falta", "padrao"), "padrao");
  // With no default given, a missing value reads as an empty text.
  EXPECT_EQ(registro.LeString("Falta"), "");
  EXPECT_EQ(registro.LeString("Numero", "padrao"), "padrao");  // a number is not read as text
  EXPECT_EQ(registro.LeString("Quatro", "padrao"), "padrao");
}

TEST_F(Registro, StringsAreReadUpToTheirFirstNulWhateverTheirLength) {
  CVQRegistro registro;
  ASSERT_EQ(registro.Cria(HKEY_LOCAL_MACHINE, kChave), ERROR_SUCCESS);
  // Long enough that a read through a small fixed buffer would cut it short.
  std::string longo(100000, 'x');
  ASSERT_EQ(registro.GravaString("Longo", longo.c_str()), ERROR_SUCCESS);
  EXPECT_EQ(registro.LeString("Longo"), longo);
  // The size 3 leaves out the terminator, so the stored data is just a, b, c. The read has to end
  // the text by itself.
  ASSERT_EQ(RegSetValueExA(registro.GetChave(), "SemNul", 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3),
            ERROR_SUCCESS);
  EXPECT_EQ(registro.LeString("SemNul"), "abc");
  // The six bytes are a, b, zero, c, d and the literal's own terminator; the read stops at the
  // first zero and gives "ab".
  ASSERT_EQ(RegSetValueExA(registro.GetChave(), "Meio", 0, REG_SZ, reinterpret_cast<const BYTE*>("ab\0cd"), 6),
            ERROR_SUCCESS);
  EXPECT_EQ(registro.LeString("Meio"), "ab");
}

TEST_F(Registro, ExpandableStringsAreExpandedOnlyWhenAsked) {
  ::setenv("VQ_TESTE_PASTA", "/dados", 1);
  ::unsetenv("VQ_TESTE_FALTA");
  CVQRegistro registro;
  ASSERT_EQ(registro.Cria(HKEY_LOCAL_MACHINE, kChave), ERROR_SUCCESS);
  // Three cases in one text: a variable that is set, one that is not set and stays as written, and
  // a lone percent sign that opens no name.
  std::string bruto = "%VQ_TESTE_PASTA%\\x;%VQ_TESTE_FALTA%;100%";
  // size() + 1 stores the terminating zero along with the text.
  ASSERT_EQ(RegSetValueExA(registro.GetChave(), "Expande", 0, REG_EXPAND_SZ,
                           reinterpret_cast<const BYTE*>(bruto.c_str()), static_cast<DWORD>(bruto.size() + 1)),
            ERROR_SUCCESS);
  EXPECT_EQ(registro.LeString("Expande", nullptr, true), "/dados\\x;%VQ_TESTE_FALTA%;100%");
  EXPECT_EQ(registro.LeString("Expande", nullptr, false), bruto);
  ASSERT_EQ(registro.GravaString("Simples", "%VQ_TESTE_PASTA%"), ERROR_SUCCESS);
  EXPECT_EQ(registro.LeString("Simples", nullptr, true), "%VQ_TESTE_PASTA%");  // REG_SZ is never expanded
  ::unsetenv("VQ_TESTE_PASTA");
}

TEST_F(Registro, BinaryDataTakesTheCallersBufferSize) {
  CVQRegistro registro;
  ASSERT_EQ(registro.Cria(HKEY_LOCAL_MACHINE, kChave), ERROR_SUCCESS);
  ASSERT_EQ(registro.GravaBinario("Dados", "12345678", 8), ERROR_SUCCESS);
  // The known contents reveal a partial copy: when the 8 stored bytes do not fit in 4, the buffer
  // must still read "abcd".
  char pequeno[4] = {'a', 'b', 'c', 'd'};
  DWORD tamanho = sizeof pequeno;
  EXPECT_EQ(registro.LeBinario("Dados", pequeno, &tamanho), ERROR_MORE_DATA);
  // The size is written back even on failure, so a caller can learn the room needed and try again.
  EXPECT_EQ(tamanho, 8u);
  EXPECT_EQ(std::string(pequeno, 4), "abcd");
  char grande[16] = {};
  // The size goes in as capacity and comes out as length, so it must be set again: after the
  // failed call it holds 8, not 16.
  tamanho = sizeof grande;
  EXPECT_EQ(registro.LeBinario("Dados", grande, &tamanho), ERROR_SUCCESS);
  EXPECT_EQ(tamanho, 8u);
  EXPECT_EQ(std::string(grande, 8), "12345678");
}

TEST_F(Registro, ListsCountsAndDeletes) {
  CVQRegistro registro;
  ASSERT_EQ(registro.CriaMaquina("Teste\\Um"), ERROR_SUCCESS);
  ASSERT_EQ(registro.CriaMaquina("Teste\\Dois"), ERROR_SUCCESS);
  // Reopening the same object moves it from Teste\Dois up to Teste, so the counts below see the
  // two subkeys as children.
  ASSERT_EQ(registro.AbreMaquina("Teste", true), ERROR_SUCCESS);
  registro.GravaString("A", "1");
  registro.GravaString("B", "2");
  EXPECT_EQ(registro.QuantidadeSubchaves(), 2u);
  std::vector<std::string> nomes{"velho"};
  registro.ListaSubchaves(nomes);
  // "velho" is gone, and Dois comes before Um although Um was created first.
  EXPECT_EQ(nomes, (std::vector<std::string>{"Dois", "Um"}));
  registro.ListaValores(nomes);
  EXPECT_EQ(nomes, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(registro.ExcluiChave("Um"), ERROR_SUCCESS);
  EXPECT_EQ(registro.QuantidadeSubchaves(), 1u);
  EXPECT_EQ(registro.ExcluiValores(), ERROR_SUCCESS);
  EXPECT_EQ(registro.QuantidadeValores(), 0u);
  // ExcluiValores has already removed A, so deleting it by name must report an error.
  EXPECT_NE(registro.ExcluiValor("A"), ERROR_SUCCESS);
  registro.Fecha();
  EXPECT_FALSE(registro.EstaAberta());
  // nomes still holds A and B here; listing through a closed object must empty it rather than
  // leave the old names.
  registro.ListaValores(nomes);
  EXPECT_TRUE(nomes.empty());
  EXPECT_EQ(registro.QuantidadeValores(), 0u);
}

TEST_F(Registro, RootKeysAreNeverClosed) {
  CVQRegistro registro(HKEY_LOCAL_MACHINE);
  EXPECT_TRUE(registro.EstaAberta());
  // Closing a predefined root reports success but keeps the handle, so the object stays open.
  EXPECT_EQ(registro.Fecha(), ERROR_SUCCESS);
  EXPECT_TRUE(registro.EstaAberta());
  EXPECT_EQ(registro.GetChave(), HKEY_LOCAL_MACHINE);
  // Desanexa hands the handle back and leaves the object empty, unlike Fecha on the same root.
  EXPECT_EQ(registro.Desanexa(), HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(registro.EstaAberta());
  registro.Anexa(HKEY_CURRENT_USER);
  EXPECT_EQ(registro.GetChave(), HKEY_CURRENT_USER);
  EXPECT_TRUE(EhChavePredefinida(HKEY_CLASSES_ROOT));
  EXPECT_FALSE(EhChavePredefinida(nullptr));
}

TEST_F(Registro, AnotherMachineFailsWithThePlatformsCode) {
  CVQRegistro remoto("OUTRA-MAQUINA");
  EXPECT_EQ(remoto.Abre(HKEY_LOCAL_MACHINE, "SOFTWARE"), ERROR_BAD_NETPATH);
  EXPECT_FALSE(remoto.EstaAberta());
  EXPECT_EQ(remoto.Cria(HKEY_LOCAL_MACHINE, kChave), ERROR_BAD_NETPATH);
  EXPECT_EQ(TestaRegistroRemoto("OUTRA-MAQUINA"), ERROR_BAD_NETPATH);
  // The read helper hides the unreachable machine behind the default, while the write helper in
  // the next check returns the code.
  EXPECT_EQ(LeRegistroString(HKEY_LOCAL_MACHINE, kChave, "V", "padrao", false, "OUTRA-MAQUINA"), "padrao");
  EXPECT_EQ(GravaRegistroString(HKEY_LOCAL_MACHINE, kChave, "V", "x", "OUTRA-MAQUINA"), ERROR_BAD_NETPATH);
  // This machine, reached as a remote one.
  ASSERT_EQ(GravaRegistroString(HKEY_LOCAL_MACHINE, kChave, "V", "local"), ERROR_SUCCESS);
  // Zero filling and passing one byte less than the size keep the last byte zero, so the name is
  // terminated even if gethostname cuts it.
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(LeRegistroString(HKEY_LOCAL_MACHINE, kChave, "V", nullptr, false, host), "local");
  // The machine name is accepted with its leading double backslash as well.
  EXPECT_EQ(LeRegistroString(HKEY_LOCAL_MACHINE, kChave, "V", nullptr, false, std::string("\\\\") + host), "local");
  // TestaRegistroRemoto opens SYSTEM without creating it, so the key has to exist before the next
  // check.
  GravaRegistroString(HKEY_LOCAL_MACHINE, "SYSTEM", "x", "1");
  EXPECT_EQ(TestaRegistroRemoto(""), ERROR_SUCCESS);
}

TEST_F(Registro, OneCallHelpers) {
  // No key has been created yet, so these two defaults come from the failed Abre, not from a
  // missing value.
  EXPECT_EQ(LeRegistroString(HKEY_LOCAL_MACHINE, kChave, "Falta", "padrao"), "padrao");
  EXPECT_EQ(LeRegistroDWORD(HKEY_LOCAL_MACHINE, kChave, "Falta", 9), 9u);
  EXPECT_EQ(GravaRegistroString(HKEY_CURRENT_USER, kChave, "Texto", "abc"), ERROR_SUCCESS);
  EXPECT_EQ(GravaRegistroDWORD(HKEY_CURRENT_USER, kChave, "Numero", 5), ERROR_SUCCESS);
  EXPECT_EQ(LeRegistroString(HKEY_CURRENT_USER, kChave, "Texto"), "abc");
  // The text was written under the current user, so the same path under the local machine must not
  // show it.
  EXPECT_EQ(LeRegistroString(HKEY_LOCAL_MACHINE, kChave, "Texto", "outra colmeia"), "outra colmeia");
  EXPECT_EQ(LeRegistroDWORD(HKEY_CURRENT_USER, kChave, "Numero", 9), 5u);
  EXPECT_EQ(ExcluiRegistroValor(HKEY_CURRENT_USER, kChave, "Numero"), ERROR_SUCCESS);
  // The key still exists after the deletion, so this default comes from LeDWORD itself.
  EXPECT_EQ(LeRegistroDWORD(HKEY_CURRENT_USER, kChave, "Numero", 9), 9u);
  // Deleting opens the key instead of creating it, so a missing key shows up as an error.
  EXPECT_EQ(ExcluiRegistroValor(HKEY_CURRENT_USER, "SOFTWARE\\Falta", "Numero"), ERROR_FILE_NOT_FOUND);
  // The family's key under the current user.
  CVQRegistro usuario;
  // CriaUsuario takes just the last part of the path; the read below spells out the full path it
  // must have used.
  ASSERT_EQ(usuario.CriaUsuario("Norvo Zivadadorer"), ERROR_SUCCESS);
  usuario.GravaDWORD("Usuario", 3);
  EXPECT_EQ(LeRegistroDWORD(HKEY_CURRENT_USER, "Software\\VQ Davevuzi\\Norvo Zivadadorer", "Usuario", 0), 3u);
}

TEST_F(Registro, SerialPorts) {
  std::vector<std::string> portas{"velha"};
  // The key does not exist yet: the list must still lose its stale entry.
  GetPortasSeriais(portas);
  EXPECT_TRUE(portas.empty());
  constexpr const char* kPortas = "HARDWARE\\DEVICEMAP\\SERIALCOMM";
  GravaRegistroString(HKEY_LOCAL_MACHINE, kPortas, "\\Device\\Serial0", "COM1");
  // An entry with empty data is stored but must not be listed as a port, so three values give two
  // names.
  GravaRegistroString(HKEY_LOCAL_MACHINE, kPortas, "\\Device\\Vazia", "");
  GravaRegistroString(HKEY_LOCAL_MACHINE, kPortas, "\\Device\\Serial1", "COM2");
  GetPortasSeriais(portas);
  EXPECT_EQ(portas, (std::vector<std::string>{"COM1", "COM2"}));
}

}  // namespace
