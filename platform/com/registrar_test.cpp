/*
 * Runs scripts through Registrar and reads the resulting keys back, partly through
 * ReadRegistryString and partly through the registry calls themselves where type and size matter.
 * The tests cover registration, unregistration, value types with replacements, and malformed
 * scripts. Each one creates a ScopedMachineRoot before it touches the registry, and several first
 * plant foreign keys to see which ones survive.
 */
#include "platform/com/registrar.h"

#include <gtest/gtest.h>

#include "platform/com/registry_values.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "testing/scoped_machine_root.h"

namespace vq::com {
namespace {

// Covers the three ways a key can be treated on removal: Bola.Quica.1 is unmarked, CLSID is
// NoRemove and the class key is ForceRemove. The class id appears once bare in braces as a key
// name and once quoted as a value.
const char kClassScript[] = R"(HKCR
{
	Bola.Quica.1 = s 'Bola Class'
	{
		CLSID = s '{11111111-2222-3333-4444-555555555555}'
	}
	NoRemove CLSID
	{
		ForceRemove {11111111-2222-3333-4444-555555555555} = s 'Bola Class'
		{
			LocalServer32 = s '%MODULE%'
			val AppID = s '{66666666-2222-3333-4444-555555555555}'
			'TypeLib' = s 'It''s quoted, 100%% sure'
		}
	}
})";

const char kClassKey[] = "CLSID\\{11111111-2222-3333-4444-555555555555}";

bool KeyExists(const std::string& key) {
  HKEY k = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
  RegCloseKey(k);
  return true;
}

// The marker text keeps a missing value distinct from an empty one in a failed comparison.
std::string Read(const std::string& key, const std::string& name = "") {
  std::string value;
  return ReadRegistryString(HKEY_CLASSES_ROOT, key, name, &value) ? value : "<missing>";
}

TEST(Registrar, RegistersAClassWithTheProgramsPath) {
  vq::test::ScopedMachineRoot root;
  // Something left from an earlier registration: ForceRemove clears it.
  ASSERT_TRUE(WriteRegistryString(HKEY_CLASSES_ROOT, std::string(kClassKey) + "\\InprocServer32", "", "old"));
  Registrar registrar;
  ASSERT_EQ(registrar.Register(kClassScript), S_OK);
  char program[4096];
  DWORD n = GetModuleFileNameA(nullptr, program, sizeof program);
  // Holds for a program path without blanks; ModuleReplacement puts quotes around one that has
  // them.
  EXPECT_EQ(Read(std::string(kClassKey) + "\\LocalServer32"), std::string(program, n));
  EXPECT_EQ(Read(kClassKey), "Bola Class");
  EXPECT_EQ(Read(kClassKey, "AppID"), "{66666666-2222-3333-4444-555555555555}");
  EXPECT_EQ(Read(std::string(kClassKey) + "\\TypeLib"), "It's quoted, 100% sure");
  EXPECT_EQ(Read("Bola.Quica.1\\CLSID"), "{11111111-2222-3333-4444-555555555555}");
  EXPECT_FALSE(KeyExists(std::string(kClassKey) + "\\InprocServer32"));
}

TEST(Registrar, UnregistrationRemovesWhatItWroteAndKeepsTheRest) {
  vq::test::ScopedMachineRoot root;
  Registrar registrar;
  ASSERT_EQ(registrar.Register(kClassScript), S_OK);
  ASSERT_TRUE(WriteRegistryString(HKEY_CLASSES_ROOT, "CLSID\\{OTHER}", "", "another class"));
  // This sub-key is what keeps Bola.Quica.1 alive: after its own CLSID sub-key is deleted, the
  // count of sub-keys is still one.
  ASSERT_TRUE(WriteRegistryString(HKEY_CLASSES_ROOT, "Bola.Quica.1\\Foreign", "", "not ours"));
  ASSERT_EQ(registrar.Unregister(kClassScript), S_OK);
  EXPECT_FALSE(KeyExists(kClassKey));                 // ForceRemove: whole
  EXPECT_EQ(Read("CLSID\\{OTHER}"), "another class");  // NoRemove CLSID stays, with the others
  EXPECT_TRUE(KeyExists("Bola.Quica.1\\Foreign"));    // a key with foreign sub-keys stays
  EXPECT_FALSE(KeyExists("Bola.Quica.1\\CLSID"));
  EXPECT_EQ(registrar.Unregister(kClassScript), S_OK);  // twice: nothing left to do
}

TEST(Registrar, NumbersBytesAndReplacements) {
  vq::test::ScopedMachineRoot root;
  Registrar registrar;
  registrar.AddReplacement("APPNAME", "VEKSRV");
  // Velho was never created, so the Delete mark also shows that deleting an absent key is no
  // error. The doubled signs in '%%PATH%%' are needed, since %PATH% would be looked up as a
  // replacement and refused.
  ASSERT_EQ(registrar.Register("HKLM { NoRemove SOFTWARE { Teste = s '%APPNAME%' { val N = d '0x10' "
                               "val B = b '00FF10' val E = e '%%PATH%%' Delete Velho } } }"),
            S_OK);
  HKEY k = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Teste", 0, KEY_READ, &k), ERROR_SUCCESS);
  DWORD type = 0, number = 0, size = sizeof number;
  EXPECT_EQ(RegQueryValueExA(k, "N", nullptr, &type, reinterpret_cast<BYTE*>(&number), &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_DWORD);
  EXPECT_EQ(number, 16u);
  BYTE bytes[8];
  // The call reads size as the buffer's capacity and overwrites it with the value's length, so it
  // must be set again.
  size = sizeof bytes;
  EXPECT_EQ(RegQueryValueExA(k, "B", nullptr, &type, bytes, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  ASSERT_EQ(size, 3u);
  EXPECT_EQ(bytes[1], 0xFF);
  RegCloseKey(k);
  std::string value;
  ASSERT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Teste", "E", &value));
  // ReadRegistryString returns an expandable string as stored, without expanding it.
  EXPECT_EQ(value, "%PATH%");
  ASSERT_TRUE(ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\Teste", "", &value));
  EXPECT_EQ(value, "VEKSRV");
}

TEST(Registrar, AMalformedScriptChangesNothing) {
  vq::test::ScopedMachineRoot root;
  Registrar registrar;
  // In the last script the first root is complete and the error comes in the second, so Chave
  // would exist if keys were written while parsing.
  for (const char* script : {
           "HKCR { Chave = s 'valor' ",                  // block not closed
           "HKCR { Chave = x 'valor' }",                 // unknown type
           "HKCR { Chave = s '%NADA%' }",                // unknown replacement
           "HKXX { Chave = s 'valor' }",                 // unknown root
           "HKCR { Chave = d 'doze' }",                  // not a number
           "HKCR { Chave { val = s 'v' } } Resto",       // value without a name, then junk
           "HKCR { Chave = s 'valor' } HKCR { Outra = s 'texto }",  // string not ended
       }) {
    EXPECT_EQ(registrar.Register(script), E_INVALIDARG) << script;
    EXPECT_FALSE(KeyExists("Chave")) << script;
  }
}

}  // namespace
}  // namespace vq::com
