/*
 * Drives the public Reg* calls end to end against real hive files under a temporary machine root:
 * names and case, typed values, size queries, enumeration, deletion, access rights, predefined
 * keys, and writers running at once. RegistryTest supplies the root and thin wrappers that record
 * the handles they open, so that teardown can close them. The concurrent tests go through
 * WriteMany and ExpectAllWritten instead, which open and close their own handles: one fills a
 * shared key from threads or child processes, the other then counts and rereads everything from
 * the parent. ExpectAllWritten is meaningful only once the writers have finished and have used the
 * numbers from 0 up without gaps.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/time_source.h"
#include "testing/forked_child.h"
#include "testing/scoped_machine_root.h"

namespace vq::platform {
namespace {

// gtest builds a new fixture for each test, so each starts with its own root_ and an empty handle
// list. The helpers are not for use from several threads, because opened_ has no lock.
class RegistryTest : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the handles are closed while root_ is still in
  // place.
  void TearDown() override {
    // Results are ignored on purpose of order only: a null entry left by a failed Create just
    // yields ERROR_INVALID_HANDLE.
    for (HKEY h : opened_) RegCloseKey(h);
  }

  // A failure is recorded without stopping the test, and the handle is pushed either way; callers
  // that go on after a failed create hold a null handle.
  HKEY Create(HKEY root, const std::string& path, DWORD* disposition = nullptr) {
    HKEY h = nullptr;
    EXPECT_EQ(RegCreateKeyExA(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                              &h, disposition),
              static_cast<LONG>(ERROR_SUCCESS))
        << path;
    opened_.push_back(h);
    return h;
  }

  // Hands the error back instead of checking it, so tests can expect failures. Only a successful
  // open is recorded for closing.
  LONG Open(HKEY root, const std::string& path, HKEY* h, REGSAM sam = KEY_READ) {
    LONG err = RegOpenKeyExA(root, path.c_str(), 0, sam, h);
    if (err == ERROR_SUCCESS) opened_.push_back(*h);
    return err;
  }

  // Counts the terminating NUL in the size, as REG_SZ data normally does: "1" is stored as 2 bytes
  // and "0123456789" as 11. The size tests rely on this.
  static LONG SetString(HKEY h, const char* name, const std::string& text) {
    return RegSetValueExA(h, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1));
  }

  // Any failure becomes "<missing>": no such value, a deleted key, a bad handle, a handle without
  // read access, or data over 512 bytes. Where the difference matters, a test has to check the
  // error code itself.
  static std::string GetString(HKEY h, const char* name) {
    // Zero-filled so that short data stored without a NUL still ends as a C string.
    char buffer[512] = {};
    DWORD size = sizeof buffer;
    DWORD type = 0;
    if (RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS) {
      return "<missing>";
    }
    return std::string(buffer);
  }

  // Names of the sub-keys or the values of a key, by enumeration.
  static std::vector<std::string> Names(HKEY h, bool sub_keys) {
    std::vector<std::string> names;
    // The only way out is an error, normally ERROR_NO_MORE_ITEMS. Any other error also ends the
    // loop and gives a shorter list, which the comparison in the test then shows.
    for (DWORD i = 0;; ++i) {
      // Room for a 255-character key name, the longest allowed, plus its NUL.
      char name[256];
      // Has to be set again in each round: the call takes the capacity in it and returns the
      // name's length through it.
      DWORD chars = sizeof name;
      LONG err = sub_keys ? RegEnumKeyExA(h, i, name, &chars, nullptr, nullptr, nullptr, nullptr)
                          : RegEnumValueA(h, i, name, &chars, nullptr, nullptr, nullptr, nullptr);
      if (err != ERROR_SUCCESS) break;
      names.emplace_back(name, chars);
    }
    return names;
  }
  static std::vector<std::string> SubKeys(HKEY h) { return Names(h, true); }
  static std::vector<std::string> ValueNames(HKEY h) { return Names(h, false); }

  // Holds the registry folder in which the hive files of this test are made.
  vq::test::ScopedMachineRoot root_;
  std::vector<HKEY> opened_;
};

TEST_F(RegistryTest, HivesAreTheOwnersAloneWhateverTheUmask) {
  // The user's hive was left readable by everyone by an earlier run; the
  // machine's is new.
  const std::string folder = root_.path() + "/registry";
  std::filesystem::create_directories(folder);
  // Under 022 a file created with the usual 0666 would come out as 0644, so the check below passes
  // only if the registry narrows the mode itself.
  const mode_t mask = ::umask(022);
  HKEY machine = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Teste");
  ASSERT_EQ(SetString(machine, "Valor", "x"), ERROR_SUCCESS);
  std::vector<std::string> hives;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".db") hives.push_back(entry.path().string());
  // Only the machine's hive may exist by now. The user's must not have been opened yet, or the
  // file planted below would not be the one found on first use.
  ASSERT_EQ(hives.size(), 1u);
  const std::string user_hive = folder + "/user-" + std::string(CurrentUserHiveName()) + ".db";
  ASSERT_NE(hives[0], user_hive);
  { std::ofstream(user_hive).flush(); }
  ::chmod(user_hive.c_str(), 0644);
  // First use of the user's hive, which finds an empty file already there with mode 0644. SQLite
  // takes a zero-length file as a new database, so creating the key still has to work.
  HKEY user = Create(HKEY_CURRENT_USER, "Software\\VQ Teste");
  ASSERT_EQ(SetString(user, "Senha", "digest"), ERROR_SUCCESS);
  ::umask(mask);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const auto name = entry.path().filename().string();
    // Matches ".db" anywhere in the name, unlike the extension test above, so that SQLite's side
    // files such as "-wal" are checked too. Lock files are left out.
    if (name.find(".db") == std::string::npos || name.find(".lock") != std::string::npos) continue;
    struct stat st {};
    ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
    // 077 picks the group and other bits: 0600 & 077 is 0, while 0644 & 077 is 044 and fails.
    EXPECT_EQ(st.st_mode & 077, 0u) << name;
    ++files;
  }
  // Two hives with one write-ahead log each make four; shared-memory files may add more. Fewer
  // would mean the loop had passed without seeing the side files.
  EXPECT_GE(files, 4) << "both hives and their write-ahead files";
}

TEST_F(RegistryTest, KeysAndValuesReadBackUnderAnyCase) {
  // "Ação" and "AÇÃO" in Windows-1252.
  HKEY h = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi\\A\xE7\xE3o");
  ASSERT_EQ(SetString(h, "Path", "C:\\VQ\\"), static_cast<LONG>(ERROR_SUCCESS));
  // The accented bytes differ from their capitals by 0x20 (E7/C7, E3/C3), as ASCII letters do, but
  // lie outside ASCII, so an ASCII-only comparison would fail here. The second path also shows
  // that one trailing backslash is accepted; two are refused in
  // BadNamesAreRefusedAndChangeNothing.
  for (const char* path : {"software\\vq davevuzi\\a\xE7\xE3o", "SOFTWARE\\VQ DAVEVUZI\\A\xC7\xC3O\\",
                           "Software\\Vq Davevuzi\\A\xC7\xE3O"}) {
    HKEY again = nullptr;
    ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, path, &again), static_cast<LONG>(ERROR_SUCCESS)) << path;
    EXPECT_EQ(GetString(again, "PATH"), "C:\\VQ\\");
    EXPECT_EQ(GetString(again, "path"), "C:\\VQ\\");
  }
  // Created again under another case, the key is the same and keeps its name.
  DWORD disposition = 0;
  Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ DAVEVUZI\\A\xC7\xC3O", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  HKEY parent = nullptr;
  ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\VQ Davevuzi", &parent), static_cast<LONG>(ERROR_SUCCESS));
  // One entry proves that no second key was made, and its spelling is that of the first create.
  EXPECT_EQ(SubKeys(parent), std::vector<std::string>{"A\xE7\xE3o"});
  // A value set again under another case replaces it and keeps its name.
  ASSERT_EQ(SetString(h, "PATH", "D:\\"), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(ValueNames(h), std::vector<std::string>{"Path"});
  EXPECT_EQ(GetString(h, "Path"), "D:\\");
  // Letters outside the Latin pairs are not folded: "ß" has no capital.
  HKEY other = nullptr;
  // The literal is split because a hex escape takes as many hex digits as follow, and "e" is one.
  Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Stra\xDF" "e");
  // The stored name has 6 bytes and this one 7: folding works byte for byte and does not expand a
  // letter into two.
  EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\STRASSE", &other), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryTest, TypedValuesRoundTrip) {
  struct Case {
    const char* name;
    DWORD type;
    std::string data;
  };
  // Both the top and the bottom bit are set, so a lost sign bit or swapped bytes would show.
  const DWORD number = 0x80000001u;
  // Lengths are given explicitly because a plain literal would stop at its first NUL.
  // "um\0dois\0\0" is 3 + 5 + 1 = 9 bytes. The cases cover the unnamed default value, empty data,
  // and a REG_SZ without NUL, which must come back as the same 3 bytes with nothing added.
  const std::vector<Case> cases = {
      {"Texto", REG_SZ, std::string("Relat\xF3rio\0", 10)},
      {"", REG_SZ, std::string("default\0", 8)},
      {"Expandido", REG_EXPAND_SZ, std::string("%TEMP%\\x\0", 9)},
      {"Lista", REG_MULTI_SZ, std::string("um\0dois\0\0", 9)},
      {"Numero", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), 4)},
      {"Bytes", REG_BINARY, std::string("\x00\xFF\x10\x00", 4)},
      {"Vazio", REG_BINARY, std::string()},
      {"Nada", REG_NONE, std::string()},
      {"SemNul", REG_SZ, std::string("abc")},
  };
  HKEY h = Create(HKEY_CURRENT_USER, "Software\\VQ Davevuzi\\Tipos");
  for (const Case& c : cases) {
    ASSERT_EQ(RegSetValueExA(h, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                             static_cast<DWORD>(c.data.size())),
              static_cast<LONG>(ERROR_SUCCESS))
        << c.name;
  }
  HKEY reread = nullptr;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\VQ Davevuzi\\Tipos", &reread), static_cast<LONG>(ERROR_SUCCESS));
  for (const Case& c : cases) {
    BYTE buffer[64];
    DWORD size = sizeof buffer;
    // Starts at a type no case uses. REG_NONE is 0, so starting from 0 would hide a call that
    // never wrote the type.
    DWORD type = 99;
    ASSERT_EQ(RegQueryValueExA(reread, c.name, nullptr, &type, buffer, &size), static_cast<LONG>(ERROR_SUCCESS))
        << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), c.data) << c.name;
  }
  // A null name is the default value.
  EXPECT_EQ(GetString(reread, nullptr), "default");
  // The default value, whose name is empty, is enumerated like the others and counts towards the
  // nine.
  EXPECT_EQ(ValueNames(reread).size(), cases.size());
}

TEST_F(RegistryTest, QueryReportsNeededSize) {
  HKEY h = Create(HKEY_CURRENT_USER, "Software\\Sizes");
  ASSERT_EQ(SetString(h, "Nome", "0123456789"), static_cast<LONG>(ERROR_SUCCESS));  // 11 bytes with the NUL

  DWORD type = 0;
  DWORD size = 0;
  // A null buffer with a size pointer asks for the size only, and that is a success, not
  // ERROR_MORE_DATA.
  EXPECT_EQ(RegQueryValueExA(h, "Nome", nullptr, &type, nullptr, &size), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(size, 11u);
  EXPECT_EQ(type, REG_SZ);

  BYTE small[4] = {'x', 'x', 'x', 'x'};
  size = sizeof small;
  type = 0;
  // A buffer that is too small still gets the needed size and the type, but no partial data: the
  // four bytes stay "xxxx".
  EXPECT_EQ(RegQueryValueExA(h, "Nome", nullptr, &type, small, &size), static_cast<LONG>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 11u);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(small), 4), "xxxx");

  BYTE exact[11];
  size = sizeof exact;
  EXPECT_EQ(RegQueryValueExA(h, "Nome", nullptr, nullptr, exact, &size), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(size, 11u);
  EXPECT_STREQ(reinterpret_cast<char*>(exact), "0123456789");

  // A buffer without a size cannot be bounded and is refused. With both null, as in the next call,
  // the query only asks whether the value exists and what its type is.
  EXPECT_EQ(RegQueryValueExA(h, "Nome", nullptr, &type, exact, nullptr), static_cast<LONG>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(RegQueryValueExA(h, "Nome", nullptr, &type, nullptr, nullptr), static_cast<LONG>(ERROR_SUCCESS));
  size = sizeof exact;
  EXPECT_EQ(RegQueryValueExA(h, "Outro", nullptr, &type, exact, &size), static_cast<LONG>(ERROR_FILE_NOT_FOUND));

  // Enumeration follows the same rules for data, and for names counts characters.
  char name[4];
  DWORD chars = sizeof name;
  size = 0;
  // "Nome" has 4 characters but needs 5 places with its NUL, so a buffer of 4 is too small.
  EXPECT_EQ(RegEnumValueA(h, 0, name, &chars, nullptr, nullptr, nullptr, &size), static_cast<LONG>(ERROR_MORE_DATA));
  char fits[5];
  chars = sizeof fits;
  size = 2;
  BYTE two[2];
  // Here the name fits and the data does not. The call fails, yet the name is filled in, chars
  // becomes 4 without the NUL, and size becomes the 11 bytes needed.
  EXPECT_EQ(RegEnumValueA(h, 0, fits, &chars, nullptr, &type, two, &size), static_cast<LONG>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 11u);
  EXPECT_EQ(chars, 4u);
  EXPECT_STREQ(fits, "Nome");
}

TEST_F(RegistryTest, EnumerationOrderIsStable) {
  HKEY h = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Ordem");
  // Created out of order and in mixed case, so that neither creation order nor plain byte order,
  // which puts "Alfa" before "beta" only by its capital, is what callers should count on.
  for (const char* name : {"beta", "Alfa", "gama", "\xC1gua", "delta"}) Create(h, name);
  // Sub-keys in name order without case.
  const std::vector<std::string> keys = {"Alfa", "beta", "delta", "gama", "\xC1gua"};
  // The accented name comes last because its first byte lies above the ASCII letters; the order is
  // by folded bytes, not by a language's alphabet. Listing twice checks that reading does not
  // disturb it.
  EXPECT_EQ(SubKeys(h), keys);
  EXPECT_EQ(SubKeys(h), keys);

  // Values in the order they were first set; replacing keeps the place.
  for (const char* name : {"z", "a", "m"}) ASSERT_EQ(SetString(h, name, "1"), static_cast<LONG>(ERROR_SUCCESS));
  // "A" names the existing "a", so the data changes while the place and the spelling stay.
  ASSERT_EQ(SetString(h, "A", "2"), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(ValueNames(h), (std::vector<std::string>{"z", "a", "m"}));
  // Deleting gives up the place: when "z" is set again it is a new value and goes to the end.
  ASSERT_EQ(RegDeleteValueA(h, "z"), static_cast<LONG>(ERROR_SUCCESS));
  ASSERT_EQ(SetString(h, "z", "3"), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(ValueNames(h), (std::vector<std::string>{"a", "m", "z"}));

  char name[3];
  DWORD chars = sizeof name;
  EXPECT_EQ(RegEnumKeyExA(h, 0, name, &chars, nullptr, nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_MORE_DATA));
  char big[16];
  chars = sizeof big;
  // Five keys have the indexes 0 to 4, so 5 is the first one past the end.
  EXPECT_EQ(RegEnumKeyExA(h, 5, big, &chars, nullptr, nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_NO_MORE_ITEMS));

  DWORD sub_keys = 0, max_sub_key = 0, values = 0, max_name = 0, max_data = 0;
  FILETIME written{};
  ASSERT_EQ(RegQueryInfoKeyA(h, nullptr, nullptr, nullptr, &sub_keys, &max_sub_key, nullptr, &values, &max_name,
                             &max_data, nullptr, &written),
            static_cast<LONG>(ERROR_SUCCESS));
  // The longest sub-key names, such as "delta", have 5 characters, and lengths leave out the NUL.
  // Value data does count it, so "1" gives the 2 bytes expected for max_data.
  EXPECT_EQ(sub_keys, 5u);
  EXPECT_EQ(max_sub_key, 5u);
  EXPECT_EQ(values, 3u);
  EXPECT_EQ(max_name, 1u);
  EXPECT_EQ(max_data, 2u);
  // The high half of a FILETIME is zero only for about the first seven minutes of 1601, so nonzero
  // means that a real time was stored.
  EXPECT_NE(written.dwHighDateTime, 0u);
}

TEST_F(RegistryTest, LastWriteTimeFollowsChanges) {
  auto clock = std::make_shared<ManualTimeSource>();
  // Installed before the key is created, so that the creation time also comes from the manual
  // clock and the differences below are exact.
  ScopedTimeSource scoped(clock);
  HKEY h = Create(HKEY_CURRENT_USER, "Software\\Tempo");
  auto written = [&](HKEY key) {
    FILETIME ft{};
    EXPECT_EQ(RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, &ft),
              static_cast<LONG>(ERROR_SUCCESS));
    return FileTimeToCount(ft);
  };
  const ULONGLONG created = written(h);
  clock->Advance(1000);
  ASSERT_EQ(SetString(h, "v", "1"), static_cast<LONG>(ERROR_SUCCESS));
  // The clock moves by 1000 ms and FILETIME counts units of 100 ns: 1 s is 10,000,000 units.
  EXPECT_EQ(written(h), created + 10000000);
  clock->Advance(1000);
  Create(h, "Filho");
  // Adding a sub-key counts as a change to its parent. The new child carries the same time, as the
  // enumeration below confirms.
  EXPECT_EQ(written(h), created + 20000000);
  FILETIME child{};
  char name[16];
  DWORD chars = sizeof name;
  ASSERT_EQ(RegEnumKeyExA(h, 0, name, &chars, nullptr, nullptr, nullptr, &child), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(FileTimeToCount(child), created + 20000000);
}

TEST_F(RegistryTest, CreateReportsDisposition) {
  DWORD disposition = 0;
  // Creates the missing keys on the way in the same call; the disposition speaks of the last one,
  // C. That B now reports an existing key proves it was made here.
  Create(HKEY_CURRENT_USER, "Software\\A\\B\\C", &disposition);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  Create(HKEY_CURRENT_USER, "Software\\A\\B", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  Create(HKEY_CURRENT_USER, "Software\\A\\B\\C", &disposition);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  HKEY h = nullptr;
  // Volatile keys are refused outright instead of being stored as lasting ones, and the handle
  // stays null.
  EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\V", 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &h, nullptr),
            static_cast<LONG>(ERROR_NOT_SUPPORTED));
  EXPECT_EQ(h, nullptr);
}

TEST_F(RegistryTest, DeleteKeyRefusesKeysWithSubKeysAndTreeDeletesAll) {
  HKEY top = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Apagar");
  HKEY leaf = Create(top, "Filho\\Neto");
  ASSERT_EQ(SetString(leaf, "v", "1"), static_cast<LONG>(ERROR_SUCCESS));

  // The refusal must leave everything as it was, hence the read through leaf that follows.
  EXPECT_EQ(RegDeleteKeyA(top, "Filho"), static_cast<LONG>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(GetString(leaf, "v"), "1");
  EXPECT_EQ(RegDeleteKeyA(top, "Nenhum"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));

  EXPECT_EQ(RegDeleteKeyA(top, "FILHO\\NETO"), static_cast<LONG>(ERROR_SUCCESS));
  // A handle open on the deleted key says so; a new key of the name is another key.
  EXPECT_EQ(GetString(leaf, "v"), "<missing>");
  // GetString cannot tell a deleted key from a missing value, so the error code is checked on a
  // write.
  EXPECT_EQ(SetString(leaf, "v", "2"), static_cast<LONG>(ERROR_KEY_DELETED));
  HKEY again = Create(top, "Filho\\Neto");
  EXPECT_EQ(GetString(again, "v"), "<missing>");
  // Checked again now that the path exists once more: a handle stands for a key id, and ids are
  // not reused, so the old handle must not reach the new key.
  EXPECT_EQ(SetString(leaf, "v", "2"), static_cast<LONG>(ERROR_KEY_DELETED));

  Create(top, "Filho\\Outro\\Mais");
  ASSERT_EQ(SetString(top, "fica", "1"), static_cast<LONG>(ERROR_SUCCESS));
  // With a sub-key named, that key goes together with everything beneath it, while the values of
  // top remain.
  EXPECT_EQ(RegDeleteTreeA(top, "Filho"), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_TRUE(SubKeys(top).empty());
  EXPECT_EQ(GetString(top, "fica"), "1");

  // Without a sub-key, the tree empties the key itself but keeps it.
  Create(top, "X\\Y");
  // A null sub-key clears both the sub-keys and the values of top but leaves the key, so top stays
  // usable and the path still opens.
  EXPECT_EQ(RegDeleteTreeA(top, nullptr), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_TRUE(SubKeys(top).empty());
  EXPECT_TRUE(ValueNames(top).empty());
  HKEY still = nullptr;
  EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Apagar", &still), static_cast<LONG>(ERROR_SUCCESS));

  EXPECT_EQ(RegDeleteValueA(top, "fica"), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  // A hive's root stays.
  EXPECT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, ""), static_cast<LONG>(ERROR_ACCESS_DENIED));
  // The user's hive root is refused here as well, although seen from HKEY_USERS it looks like an
  // ordinary sub-key.
  EXPECT_EQ(RegDeleteTreeA(HKEY_USERS, std::string(CurrentUserHiveName())), static_cast<LONG>(ERROR_ACCESS_DENIED));
}

TEST_F(RegistryTest, BadNamesAreRefusedAndChangeNothing) {
  HKEY top = Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\Nomes");
  // Covers an embedded NUL, "..", empty parts from leading or doubled backslashes, forward
  // slashes, and a part of 256 characters, one over the limit, both alone and after a good part.
  const std::vector<std::string> bad = {
      std::string("A\0B", 3), "..", "A\\..\\B", "A\\\\B", "\\A", "A/B", "/", "\\", "A\\\\",
      std::string(256, 'k'), "ok\\" + std::string(256, 'k'),
  };
  for (const std::string& path : bad) {
    HKEY h = nullptr;
    // Passed as a string_view because a C string would end at the NUL and turn the first case into
    // the valid name "A".
    EXPECT_EQ(RegCreateKeyExA(top, std::string_view(path), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &h, nullptr),
              static_cast<LONG>(ERROR_BADKEY))
        << path;
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(RegOpenKeyExA(top, std::string_view(path), 0, KEY_READ, &h), static_cast<LONG>(ERROR_BADKEY)) << path;
    EXPECT_EQ(RegDeleteKeyA(top, std::string_view(path)), static_cast<LONG>(ERROR_BADKEY)) << path;
    EXPECT_EQ(RegDeleteTreeA(top, std::string_view(path)), static_cast<LONG>(ERROR_BADKEY)) << path;
  }
  // Also proves that the whole path is checked before anything is created: otherwise "ok" would
  // remain from the path whose second part is too long.
  EXPECT_TRUE(SubKeys(top).empty());

  // Value names break fewer rules than key names: only a NUL or too great a length is refused, and
  // with ERROR_INVALID_PARAMETER instead of ERROR_BADKEY.
  for (const std::string& name : {std::string("a\0b", 3), std::string(REG_MAX_VALUE_NAME + 1, 'v')}) {
    const BYTE data[] = {1};
    EXPECT_EQ(RegSetValueExA(top, std::string_view(name), 0, REG_BINARY, data, 1),
              static_cast<LONG>(ERROR_INVALID_PARAMETER));
  }
  EXPECT_TRUE(ValueNames(top).empty());

  // The longest names allowed are kept whole; a value name may hold any other byte.
  Create(top, std::string(255, 'k'));
  // 255 characters and the NUL just fill the buffer in Names.
  EXPECT_EQ(SubKeys(top), std::vector<std::string>{std::string(255, 'k')});
  const std::string long_name(REG_MAX_VALUE_NAME, 'v');
  EXPECT_EQ(SetString(top, long_name.c_str(), "x"), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(SetString(top, "a/..\\b", "y"), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(GetString(top, "A/..\\B"), "y");
  // Null data is refused when the length is not zero, since there would be nothing to read the 3
  // bytes from.
  EXPECT_EQ(RegSetValueExA(top, "x", 0, REG_BINARY, nullptr, 3), static_cast<LONG>(ERROR_INVALID_PARAMETER));
}

TEST_F(RegistryTest, HandlesAreChecked) {
  HKEY h = Create(HKEY_CURRENT_USER, "Software\\Handles");
  HKEY copy = h;
  // The handle is closed by hand below, so it is taken off the list to keep TearDown from closing
  // it a second time.
  opened_.pop_back();
  EXPECT_EQ(RegCloseKey(h), static_cast<LONG>(ERROR_SUCCESS));
  // The copy holds the same handle value, so closing one ends both.
  EXPECT_EQ(RegCloseKey(copy), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(SetString(copy, "v", "1"), static_cast<LONG>(ERROR_INVALID_HANDLE));
  HKEY sub = nullptr;
  EXPECT_EQ(RegOpenKeyExA(copy, "", 0, KEY_READ, &sub), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(sub, nullptr);
  // A value that was never given out as a handle must be turned down with an error, not followed
  // as a pointer.
  HKEY garbage = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x12345));
  EXPECT_EQ(GetString(garbage, "v"), "<missing>");
  EXPECT_EQ(RegQueryInfoKeyA(garbage, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(RegOpenKeyExA(HKEY_PERFORMANCE_DATA, "", 0, KEY_READ, &sub), static_cast<LONG>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(RegCloseKey(nullptr), static_cast<LONG>(ERROR_INVALID_HANDLE));
  // Predefined keys stay open.
  EXPECT_EQ(RegCloseKey(HKEY_LOCAL_MACHINE), static_cast<LONG>(ERROR_SUCCESS));
  // No step in this test creates SOFTWARE: a new machine hive already holds it. Opening it also
  // shows that the close above did not end the predefined key.
  EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, "SOFTWARE", &sub), static_cast<LONG>(ERROR_SUCCESS));
}

TEST_F(RegistryTest, AccessRightsOfAHandleAreKept) {
  Create(HKEY_CURRENT_USER, "Software\\Direitos\\Filho");
  HKEY reader = nullptr;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Direitos", &reader, KEY_READ), static_cast<LONG>(ERROR_SUCCESS));
  // Access is decided by what the handle was opened with, not by what the user could do through
  // another handle.
  EXPECT_EQ(SetString(reader, "v", "1"), static_cast<LONG>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(RegDeleteValueA(reader, "v"), static_cast<LONG>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(SubKeys(reader), std::vector<std::string>{"Filho"});
  HKEY created = nullptr;
  // The full access asked for the new key does not help: making a sub-key needs the right on the
  // parent handle.
  EXPECT_EQ(RegCreateKeyExA(reader, "Novo", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
            static_cast<LONG>(ERROR_ACCESS_DENIED));
  DWORD disposition = 0;
  Create(reader, "Filho", &disposition);  // opening an existing one needs no right
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  HKEY writer = nullptr;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, "Software\\Direitos", &writer, KEY_WRITE), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(SetString(writer, "v", "1"), static_cast<LONG>(ERROR_SUCCESS));
  // KEY_WRITE carries no right to read values, so the value just written appears missing here,
  // while reader, opened earlier on the same key, sees it at once.
  EXPECT_EQ(GetString(writer, "v"), "<missing>");
  EXPECT_EQ(GetString(reader, "v"), "1");
  // Being able to set values and create sub-keys is not enough to empty a key.
  EXPECT_EQ(RegDeleteTreeA(writer, nullptr), static_cast<LONG>(ERROR_ACCESS_DENIED));
}

TEST_F(RegistryTest, OnlyThisMachineConnects) {
  char host[HOST_NAME_MAX + 1] = {};
  // One byte less than the array is offered, so the zero at the end remains even if a long name is
  // cut without a NUL.
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  Create(HKEY_LOCAL_MACHINE, "SYSTEM\\Teste");
  // The three ways to name this machine: a null pointer (made from the empty string), the bare
  // host name, and the name with leading backslashes.
  for (const std::string& name : {std::string(), std::string(host), "\\\\" + std::string(host)}) {
    HKEY remote = nullptr;
    ASSERT_EQ(RegConnectRegistryA(name.empty() ? nullptr : name.c_str(), HKEY_LOCAL_MACHINE, &remote),
              static_cast<LONG>(ERROR_SUCCESS))
        << name;
    opened_.push_back(remote);
    HKEY sub = nullptr;
    EXPECT_EQ(Open(remote, "SYSTEM\\teste", &sub, KEY_READ | KEY_WRITE), static_cast<LONG>(ERROR_SUCCESS));
  }
  // Starts non-null so that the check below proves the failed call cleared it.
  HKEY remote = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegConnectRegistryA("\\\\outra-maquina-que-nao-existe", HKEY_LOCAL_MACHINE, &remote),
            static_cast<LONG>(ERROR_BAD_NETPATH));
  EXPECT_EQ(remote, nullptr);
  EXPECT_EQ(RegConnectRegistryA("192.0.2.1", HKEY_LOCAL_MACHINE, &remote), static_cast<LONG>(ERROR_BAD_NETPATH));
}

TEST_F(RegistryTest, ClassesRootIsTheMachineClassesKey) {
  HKEY clsid = Create(HKEY_CLASSES_ROOT, "CLSID\\{1C7A4E92-B853-4D6F-A20C-97D3E5B1F846}");
  ASSERT_EQ(SetString(clsid, "AppID", "{X}"), static_cast<LONG>(ERROR_SUCCESS));
  HKEY same = nullptr;
  // Opened through the machine's hive with the letters of the identifier in lower case, so both
  // the mapping to SOFTWARE\Classes and case folding are needed to find it.
  ASSERT_EQ(Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\CLSID\\{1c7a4e92-b853-4d6f-a20c-97d3e5b1f846}", &same),
            static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(GetString(same, "AppID"), "{X}");
  EXPECT_EQ(SubKeys(HKEY_CLASSES_ROOT), std::vector<std::string>{"CLSID"});
}

TEST_F(RegistryTest, UsersHoldsTheCurrentUsersHive) {
  HKEY mine = Create(HKEY_CURRENT_USER, "Software\\VQ Davevuzi");
  ASSERT_EQ(SetString(mine, "Usuario", "7"), static_cast<LONG>(ERROR_SUCCESS));
  const std::string me(CurrentUserHiveName());
  // HKEY_USERS shows a single child, the current user's hive, under the name from
  // CurrentUserHiveName.
  EXPECT_EQ(SubKeys(HKEY_USERS), std::vector<std::string>{me});
  HKEY through = nullptr;
  ASSERT_EQ(Open(HKEY_USERS, me + "\\Software\\VQ Davevuzi", &through), static_cast<LONG>(ERROR_SUCCESS));
  EXPECT_EQ(GetString(through, "Usuario"), "7");
  HKEY other = nullptr;
  EXPECT_EQ(Open(HKEY_USERS, "outro-usuario\\Software", &other), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  // Keys cannot be added at this level; the listing afterwards confirms that the refused create
  // left no entry.
  EXPECT_EQ(RegCreateKeyExA(HKEY_USERS, "outro-usuario", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &other, nullptr),
            static_cast<LONG>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(SubKeys(HKEY_USERS), std::vector<std::string>{me});
  // The machine's keys are apart from the user's.
  EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, "Software\\VQ Davevuzi", &other), static_cast<LONG>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryTest, EachMachineRootHasItsOwnRegistry) {
  Create(HKEY_LOCAL_MACHINE, "SOFTWARE\\SoNaPrimeira");
  {
    // While this object lives the predefined keys lead to its registry. They are resolved at each
    // call, so the first registry is back once the scope ends.
    vq::test::ScopedMachineRoot second;
    HKEY h = nullptr;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\SoNaPrimeira", 0, KEY_READ, &h),
              static_cast<LONG>(ERROR_FILE_NOT_FOUND));
  }
  HKEY h = nullptr;
  EXPECT_EQ(Open(HKEY_LOCAL_MACHINE, "SOFTWARE\\SoNaPrimeira", &h), static_cast<LONG>(ERROR_SUCCESS));
}

// Writes `count` keys and values named after `writer` under one shared key,
// and the same shared value each time.
bool WriteMany(int writer, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string name = "w" + std::to_string(writer) + "-" + std::to_string(i);
    HKEY shared = nullptr;
    HKEY own = nullptr;
    // The shared key is created or opened anew in each round, so writers also race on creating it,
    // and not only on the values. The second call runs only if the first succeeded, since it needs
    // that handle.
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Concorrente\\Comum", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &shared, nullptr) != ERROR_SUCCESS ||
        RegCreateKeyExA(shared, name.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &own, nullptr) !=
            ERROR_SUCCESS) {
      return false;
    }
    const DWORD value = static_cast<DWORD>(i);
    // "ultimo" is one value fought over by all writers, so its final number depends on timing.
    // ExpectAllWritten counts it but does not check what it holds.
    bool ok = RegSetValueExA(shared, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4) ==
                  ERROR_SUCCESS &&
              RegSetValueExA(shared, "ultimo", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), 4) ==
                  ERROR_SUCCESS;
    RegCloseKey(own);
    RegCloseKey(shared);
    if (!ok) return false;
  }
  return true;
}

void ExpectAllWritten(int writers, int count) {
  HKEY shared = nullptr;
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Concorrente\\Comum", 0, KEY_READ, &shared),
            static_cast<LONG>(ERROR_SUCCESS));
  DWORD sub_keys = 0, values = 0;
  ASSERT_EQ(RegQueryInfoKeyA(shared, nullptr, nullptr, nullptr, &sub_keys, nullptr, nullptr, &values, nullptr,
                             nullptr, nullptr, nullptr),
            static_cast<LONG>(ERROR_SUCCESS));
  // One sub-key for each writer and round: 2 writers with 150 rounds give 300. Values come to 301,
  // the extra one being "ultimo".
  EXPECT_EQ(sub_keys, static_cast<DWORD>(writers * count));
  EXPECT_EQ(values, static_cast<DWORD>(writers * count + 1));
  for (int w = 0; w < writers; ++w) {
    for (int i = 0; i < count; ++i) {
      const std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
      // No round writes this number, so a read that left the variable untouched would not pass for
      // a match.
      DWORD value = 0xFFFFFFFF;
      DWORD size = 4;
      ASSERT_EQ(RegQueryValueExA(shared, name.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size),
                static_cast<LONG>(ERROR_SUCCESS))
          << name;
      EXPECT_EQ(value, static_cast<DWORD>(i));
    }
  }
  RegCloseKey(shared);
}

TEST_F(RegistryTest, TwoProcessesWritingAtOnceLoseNothing) {
  // The parent has not touched the registry yet in this test, so neither child inherits an open
  // connection.
  constexpr int kCount = 150;
  // The children also race to create the hive itself.
  std::vector<bool> ok = vq::test::RunInChildren(2, [&](int writer) { return WriteMany(writer, kCount); });
  EXPECT_EQ(ok, std::vector<bool>(2, true));
  ExpectAllWritten(2, kCount);
}

TEST_F(RegistryTest, ChildOfAProcessUsingTheRegistryWritesToo) {
  // Makes the parent open its connection before the fork, so the child starts with an inherited
  // one that it must not use and has to open its own.
  ASSERT_TRUE(WriteMany(0, 20));
  std::vector<bool> ok = vq::test::RunInChildren(1, [&](int) { return WriteMany(1, 20); });
  EXPECT_EQ(ok, std::vector<bool>{true});
  // The parent writes again after the child has ended, to show that its own connection was not
  // harmed. Three writers of 20 then make 60 sub-keys.
  ASSERT_TRUE(WriteMany(2, 20));
  ExpectAllWritten(3, 20);
}

TEST_F(RegistryTest, ThreadsWritingAtOnceLoseNothing) {
  constexpr int kCount = 60;
  std::vector<std::thread> threads;
  // Ints and not bools: vector<bool> packs its elements into shared words, so threads setting
  // neighbouring ones would race.
  std::vector<int> ok(4, 0);
  // t is captured by value because the loop changes it while the threads run. All four threads
  // share one store object and its connection, unlike the child processes above.
  for (int t = 0; t < 4; ++t) threads.emplace_back([&, t] { ok[static_cast<std::size_t>(t)] = WriteMany(t, kCount); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(ok, std::vector<int>(4, 1));
  ExpectAllWritten(4, kCount);
}

}  // namespace
}  // namespace vq::platform
