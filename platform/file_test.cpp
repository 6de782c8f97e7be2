/*
 * Checks the Win32-style file calls of file.h (opening with share modes, reading and seeking,
 * byte-range locks, deleting, moving, copying, folders, wildcard searches, temporary names)
 * against a real folder on the host. The fixture lays out a drive C under a scoped root and puts
 * one ten-byte file there before each test. The tests then act through "C:\\..." paths and look at
 * the outcome through the host path of the same file, so that the path mapping is exercised as
 * well. Failures are judged by the exact GetLastError value, which has to be read before another
 * call can change it.
 */
#include "platform/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/errno_map.h"
#include "testing/forked_child.h"
#include "testing/scoped_machine_root.h"

namespace vq::platform {
namespace {

namespace fs = std::filesystem;

// Creates missing parents too and accepts a folder that already exists; handing the path back lets
// the call stand in an assignment.
std::string MadeFolder(const std::string& path) {
  fs::create_directories(path);
  return path;
}

// Reads through the host's own streams and takes no HANDLE, so contents can be checked while a
// test still holds the file with share modes that refuse others. A missing file reads as an empty
// string, just like an empty one.
std::string Read(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces earlier contents. The temporary stream closes at the end of the statement, so the bytes
// are in the file before the next line of the test runs.
void Write(const std::string& host_path, const std::string& text) {
  std::ofstream(host_path, std::ios::binary) << text;
}

// Passes the share mode through unchanged, so 0 means that nothing is shared. The caller owns the
// returned handle and must close it, or later opens in the same test meet its share modes.
HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition = OPEN_EXISTING) {
  return CreateFileA(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

class FileTest : public ::testing::Test {
 protected:
  // Runs before each test, so a test may truncate, move or delete the file without affecting the
  // next one.
  void SetUp() override {
    dir_ = MadeFolder(root_.path() + "/drives/c/dados");
    Write(dir_ + "/ORMANUT.DAT", "0123456789");
  }
  // The name is used with exactly this spelling, unlike the "C:\\" paths, which the tests expect
  // to match without regard to case.
  std::string Host(const std::string& name) const { return dir_ + "/" + name; }

  vq::test::ScopedMachineRoot root_;
  std::string dir_;
  // The same file as Host("ORMANUT.DAT"), seen through the drive mapping.
  const std::string file_ = "C:\\dados\\ORMANUT.DAT";
};

// The record files' open modes: 'L' reads sharing all, 'G' reads and writes
// denying writers, 'C' is 'G' creating; a mark is held without sharing.
constexpr DWORD kRead = GENERIC_READ, kReadWrite = GENERIC_READ | GENERIC_WRITE;
// Deletion is not included: a handle opened with this still blocks DeleteFileA and MoveFileA until
// it is closed.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE;

// Two opens fit together when each one's access is allowed by the other's share mode, so the check
// runs in both directions. In "writer sharing all then G" the first open allows everything, but
// the second denies writers while one is already there, and it is refused. In "query then mark"
// the first open asks for neither reading nor writing, so even a share mode of 0 does not conflict
// with it.
TEST_F(FileTest, ShareModesBetweenTwoOpensOfOneProcess) {
  struct Case {
    const char* what;
    DWORD access1, share1, access2, share2;
    bool second_opens;
  } cases[] = {
      {"L then L", kRead, kShareAll, kRead, kShareAll, true},
      {"L then G", kRead, kShareAll, kReadWrite, FILE_SHARE_READ, true},
      {"G then L", kReadWrite, FILE_SHARE_READ, kRead, kShareAll, true},
      {"G then G", kReadWrite, FILE_SHARE_READ, kReadWrite, FILE_SHARE_READ, false},
      {"G then writer sharing all", kReadWrite, FILE_SHARE_READ, GENERIC_WRITE, kShareAll, false},
      {"reader denying writes after G", kReadWrite, FILE_SHARE_READ, kRead, FILE_SHARE_READ, false},
      {"reader denying writes after L", kRead, kShareAll, kRead, FILE_SHARE_READ, true},
      {"writer sharing all then G", GENERIC_WRITE, kShareAll, kReadWrite, FILE_SHARE_READ, false},
      {"mark then L", kReadWrite, 0, kRead, kShareAll, false},
      {"L then mark", kRead, kShareAll, kReadWrite, 0, false},
      {"query then mark", 0, kShareAll, kReadWrite, 0, true},
      {"write only then reader denying reads", GENERIC_WRITE, kShareAll, kRead, FILE_SHARE_WRITE, true},
      {"reader then opener denying reads", kRead, kShareAll, GENERIC_WRITE, FILE_SHARE_WRITE, false},
  };
  for (const auto& c : cases) {
    HANDLE first = Open(file_, c.access1, c.share1);
    ASSERT_NE(first, INVALID_HANDLE_VALUE) << c.what;
    HANDLE second = Open(file_, c.access2, c.share2);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.second_opens) << c.what;
    // A refusal has to be a sharing violation; any other error would mean that the open failed for
    // a reason the table is not about.
    if (second == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION) << c.what;
    } else {
      CloseHandle(second);
    }
    // The second handle is already closed by now, so the reopen below runs against no other holder
    // and must succeed for each row, including the refused ones.
    CloseHandle(first);
    // Closing gives the file back.
    HANDLE again = Open(file_, c.access2, c.share2);
    EXPECT_NE(again, INVALID_HANDLE_VALUE) << c.what;
    CloseHandle(again);
  }
}

TEST_F(FileTest, RefusedCreateLeavesTheContentsOfAHeldFile) {
  HANDLE writer = Open(file_, kReadWrite, FILE_SHARE_READ);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  // CREATE_ALWAYS empties an existing file, so the share check has to come before the truncation.
  // The contents are read while the writer still holds the file, to show that the refused call
  // left its ten bytes alone.
  EXPECT_EQ(Open(file_, kReadWrite, FILE_SHARE_READ, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(Read(Host("ORMANUT.DAT")), "0123456789");
  CloseHandle(writer);
}

// A writer that finds a file its creator is still filling must be refused:
// the file appears under its name only with the creator's share modes held.
// Otherwise the writer would see it empty and write where its header goes.
TEST_F(FileTest, ACreatedFileIsNeverAdmittedBeforeItsCreatorsShareModes) {
  // The gap being looked for is short, so the race between creator and writer is repeated many
  // times.
  constexpr int kRounds = 2000;
  const std::string header = "HEAD";
  // Counts the files created so far and tells the writer thread when there is a new one to try.
  std::atomic<int> round{0};
  std::atomic<int> empty_seen{0};
  std::atomic<bool> stop{false};
  std::thread writer([&] {
    // Differs from the initial round 0, so the writer may open the fixture's own file first; that
    // one has ten bytes and does not count as empty.
    int last = -1;
    while (!stop) {
      // One successful open per round is enough; after it the writer spins without touching the
      // file until the next round starts.
      if (round == last) continue;
      HANDLE h = Open(file_, kReadWrite, FILE_SHARE_READ);
      // Either the file is missing at this moment or its creator holds it; both are expected, and
      // the writer tries again.
      if (h == INVALID_HANDLE_VALUE) continue;
      // Size 0 means that the writer got in after the file had its name but before the creator
      // wrote the header.
      if (GetFileSize(h, nullptr) == 0) ++empty_seen;
      // Must be read before the handle is closed. While the handle is open the file cannot be
      // deleted, so the round cannot advance; after closing, the main thread could delete and
      // count on, and the writer would skip that round.
      last = round;
      CloseHandle(h);
    }
  });
  for (int i = 0; i < kRounds; ++i) {
    // The writer holds the file now and then; it never denies deletion for long.
    while (!DeleteFileA(file_.c_str())) ASSERT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
    // Raised before the file is created, so the writer is already trying to open it while the
    // creation is under way.
    ++round;
    // CREATE_NEW must succeed here: the name was just deleted, and the writer opens existing files
    // without creating any.
    HANDLE created = Open(file_, kReadWrite, FILE_SHARE_READ, CREATE_NEW);
    ASSERT_NE(created, INVALID_HANDLE_VALUE) << GetLastError();
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(created, header.data(), static_cast<DWORD>(header.size()), &written, nullptr));
    CloseHandle(created);
  }
  stop = true;
  writer.join();
  EXPECT_EQ(empty_seen, 0);
}

// The child holds the file as 'G' while the parent tries to open it, with two pipes fixing the
// order: the child reports that it holds the file, and later the parent tells it to end.
TEST_F(FileTest, ShareModesHoldAcrossProcesses) {
  vq::test::Pipe to_parent, to_child;
  vq::test::ForkedChild child(
      [&] {
        HANDLE held = Open(file_, kReadWrite, FILE_SHARE_READ);
        to_parent.Send(held != INVALID_HANDLE_VALUE ? 'y' : 'n');
        to_child.Receive();  // hold until told, or until the parent is gone
        return 0;
      },
      [&] {
        // These are the ends the child does not use. If it kept its own copy of the write end of
        // to_child, its Receive would not see the pipe close when the parent goes away.
        to_parent.CloseRead();
        to_child.CloseWrite();
      });
  ASSERT_TRUE(child.started());
  // With the parent's copy of the write end closed, a child that dies before answering ends the
  // Receive below instead of leaving it waiting.
  to_parent.CloseWrite();
  to_child.CloseRead();
  char answer = 0;
  // Waiting for the answer makes sure the child's open has happened before the parent makes its
  // own attempt.
  ASSERT_TRUE(to_parent.Receive(&answer));
  ASSERT_EQ(answer, 'y');
  EXPECT_EQ(Open(file_, kReadWrite, FILE_SHARE_READ), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  // A reader that shares writing fits beside the child's handle, which itself shares reading.
  HANDLE reader = Open(file_, kRead, kShareAll);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  CloseHandle(reader);

  ASSERT_TRUE(to_child.Send('g'));
  // The child ends without calling CloseHandle, so the open that follows also shows that share
  // modes do not outlive the process that held them.
  ASSERT_EQ(child.Wait(), 0);
  HANDLE writer = Open(file_, kReadWrite, FILE_SHARE_READ);
  EXPECT_NE(writer, INVALID_HANDLE_VALUE);
  CloseHandle(writer);
}

// The dispositions differ in the last error as well as in the handle: a successful open can still
// report ERROR_ALREADY_EXISTS, which is how a caller learns whether the file was there before.
TEST_F(FileTest, DispositionsAndTheirErrors) {
  HANDLE h = Open(file_, kReadWrite, 0, OPEN_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  CloseHandle(h);

  h = Open("C:\\dados\\novo.dat", kReadWrite, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  // A newly created file must report success explicitly, not the ERROR_ALREADY_EXISTS that the
  // earlier open left behind.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
  CloseHandle(h);
  EXPECT_TRUE(fs::exists(Host("novo.dat")));

  h = Open(file_, kReadWrite, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  // CREATE_ALWAYS keeps the name but drops the ten bytes. The cases below look at errors alone, so
  // the empty file does not matter to them.
  EXPECT_EQ(GetFileSize(h, nullptr), 0u);
  CloseHandle(h);

  // The rows separate a missing last name (ERROR_FILE_NOT_FOUND) from a missing folder on the way
  // (ERROR_PATH_NOT_FOUND). The first row also shows that CREATE_NEW finds ORMANUT.DAT under a
  // lower-case name.
  struct Case {
    std::string path;
    DWORD disposition;
    DWORD error;
  } cases[] = {
      {"C:\\dados\\ormanut.dat", CREATE_NEW, ERROR_FILE_EXISTS},
      {"C:\\dados\\falta.dat", OPEN_EXISTING, ERROR_FILE_NOT_FOUND},
      {"C:\\dados\\falta.dat", TRUNCATE_EXISTING, ERROR_FILE_NOT_FOUND},
      {"C:\\nada\\falta.dat", OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
      {"C:\\nada\\falta.dat", CREATE_ALWAYS, ERROR_PATH_NOT_FOUND},
      {"C:\\dados", OPEN_EXISTING, ERROR_ACCESS_DENIED},
      {"C:\\dados\\x.dat", 0, ERROR_INVALID_PARAMETER},
      {"\\\\srv\\share\\x.dat", OPEN_EXISTING, ERROR_BAD_NETPATH},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Open(c.path, kReadWrite, 0, c.disposition), INVALID_HANDLE_VALUE) << c.path;
    EXPECT_EQ(GetLastError(), c.error) << c.path;
  }
}

TEST_F(FileTest, ReadOnlyFilesRefuseWritersAndDeletion) {
  ASSERT_TRUE(SetFileAttributesA(file_.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributesA(file_.c_str()) & FILE_ATTRIBUTE_READONLY, FILE_ATTRIBUTE_READONLY);
  // No other handle is open and the share mode allows everything, so the refusal comes from the
  // attribute: access denied, not a sharing violation.
  EXPECT_EQ(Open(file_, kReadWrite, kShareAll), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFileA(file_.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  HANDLE reader = Open(file_, kRead, kShareAll);
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  CloseHandle(reader);
  // Setting the normal attribute clears the read-only one, after which the same deletion succeeds.
  ASSERT_TRUE(SetFileAttributesA(file_.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFileA(file_.c_str()));
}

TEST_F(FileTest, ReadWriteSeekAndSize) {
  HANDLE h = Open(file_, kReadWrite, 0);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buffer[16] = {};
  DWORD n = 0;
  ASSERT_TRUE(ReadFile(h, buffer, 4, &n, nullptr));
  EXPECT_EQ(std::string(buffer, n), "0123");
  // Moving by 0 from the current position changes nothing and returns the position: 4 after
  // reading four bytes.
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 4u);
  // Two bytes before the end of a ten-byte file is position 8, so the two-byte write that follows
  // replaces "89" and ends at 10 without growing the file.
  EXPECT_EQ(SetFilePointer(h, -2, nullptr, FILE_END), 8u);
  ASSERT_TRUE(WriteFile(h, "AB", 2, &n, nullptr));
  EXPECT_EQ(n, 2u);
  // Reading at the end of the file is a success with 0 bytes, not an error, so callers must test
  // the count.
  ASSERT_TRUE(ReadFile(h, buffer, sizeof buffer, &n, nullptr));  // at the end
  EXPECT_EQ(n, 0u);

  // Eleven bytes back from an end at 10 would be position -1; the call must fail and leave the
  // pointer where it was.
  EXPECT_EQ(SetFilePointer(h, -11, nullptr, FILE_END), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), ERROR_NEGATIVE_SEEK);
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 10u);  // unmoved

  OVERLAPPED at{};
  // The offset in the structure takes the place of the file pointer: three bytes from position 2
  // are "234", and the pointer stays at 10.
  at.Offset = 2;
  ASSERT_TRUE(ReadFile(h, buffer, 3, &n, &at));
  EXPECT_EQ(std::string(buffer, n), "234");
  EXPECT_EQ(SetFilePointer(h, 0, nullptr, FILE_CURRENT), 10u);

  LONG high = 0;
  // With a high part given, the distance is a 64-bit value; here high is 0 and low is 4.
  // SetEndOfFile then cuts the file at that position, leaving "0123".
  EXPECT_EQ(SetFilePointer(h, 4, &high, FILE_BEGIN), 4u);
  ASSERT_TRUE(SetEndOfFile(h));
  LARGE_INTEGER size{};
  ASSERT_TRUE(GetFileSizeEx(h, &size));
  EXPECT_EQ(size.QuadPart, 4);
  ASSERT_TRUE(FlushFileBuffers(h));
  CloseHandle(h);
  EXPECT_EQ(Read(Host("ORMANUT.DAT")), "0123");

  HANDLE reader = Open(file_, kRead, kShareAll);
  // The handle is valid but was opened for reading alone, so writing is refused by its access
  // rights.
  EXPECT_FALSE(WriteFile(reader, "x", 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  CloseHandle(reader);
  // Uses the closed handle on purpose: the old value must be recognised as no longer valid.
  EXPECT_FALSE(ReadFile(reader, buffer, 1, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

TEST_F(FileTest, ByteRangeLocksExcludeOtherHandles) {
  HANDLE a = Open(file_, kReadWrite, kShareAll);
  HANDLE b = Open(file_, kReadWrite, kShareAll);
  ASSERT_NE(a, INVALID_HANDLE_VALUE);
  ASSERT_NE(b, INVALID_HANDLE_VALUE);
  OVERLAPPED at{};
  // The range starts far beyond the ten bytes of the file; a lock does not need the bytes to
  // exist.
  at.Offset = 100;
  // Without this flag a refused lock would wait for the holder, and the holder is this same
  // thread, so the test would hang.
  const DWORD now = LOCKFILE_FAIL_IMMEDIATELY;
  ASSERT_TRUE(LockFileEx(a, LOCKFILE_EXCLUSIVE_LOCK | now, 0, 10, 0, &at));
  // Without the exclusive flag this asks for a shared lock, and even one byte of it inside the
  // range 100 to 109 is refused.
  EXPECT_FALSE(LockFileEx(b, now, 0, 1, 0, &at));
  EXPECT_EQ(GetLastError(), ERROR_LOCK_VIOLATION);
  OVERLAPPED beside{};
  // The first range ends at 109, so an exclusive lock from 110 touches it without overlapping.
  beside.Offset = 110;
  EXPECT_TRUE(LockFileEx(b, LOCKFILE_EXCLUSIVE_LOCK | now, 0, 5, 0, &beside));
  EXPECT_FALSE(UnlockFileEx(a, 0, 5, 0, &at));  // not the range that was locked
  ASSERT_TRUE(UnlockFileEx(a, 0, 10, 0, &at));
  EXPECT_TRUE(LockFileEx(b, now, 0, 10, 0, &at));
  EXPECT_TRUE(LockFileEx(a, now, 0, 10, 0, &at));  // shared with shared
  CloseHandle(a);
  CloseHandle(b);
}

TEST_F(FileTest, DeleteRespectsOpenersThatDenyIt) {
  // kShareAll does not share deletion, so both the deletion and the move must fail, even though
  // reading and writing are shared.
  HANDLE h = Open(file_, kRead, kShareAll);
  EXPECT_FALSE(DeleteFileA(file_.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(MoveFileA(file_.c_str(), "C:\\dados\\outro.dat"));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  CloseHandle(h);
  h = Open(file_, kRead, kShareAll | FILE_SHARE_DELETE);
  // The open handle now shares deletion, and the name is given in another case. The name is
  // checked after the handle is closed, when nothing can keep the file there any more.
  EXPECT_TRUE(DeleteFileA("c:\\DADOS\\ormanut.dat"));
  CloseHandle(h);
  EXPECT_FALSE(fs::exists(Host("ORMANUT.DAT")));
  EXPECT_FALSE(DeleteFileA(file_.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(FileTest, MoveNeverReplacesAnExistingFile) {
  Write(Host("ORMANUT.BAK"), "old copy");
  // The target differs in case from ORMANUT.BAK on the host, yet must count as existing; a plain
  // host rename to the lower-case name would have made a second file.
  EXPECT_FALSE(MoveFileA(file_.c_str(), "C:\\dados\\ormanut.bak"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_EQ(Read(Host("ORMANUT.DAT")), "0123456789");
  EXPECT_EQ(Read(Host("ORMANUT.BAK")), "old copy");

  ASSERT_TRUE(MoveFileA(file_.c_str(), "C:\\dados\\ORMANUT.NEW"));
  EXPECT_FALSE(fs::exists(Host("ORMANUT.DAT")));
  EXPECT_EQ(Read(Host("ORMANUT.NEW")), "0123456789");

  // Here the target name finds the source itself, which must not be refused as an existing file.
  ASSERT_TRUE(MoveFileA("C:\\dados\\ORMANUT.NEW", "C:\\dados\\Ormanut.New"));  // case only
  EXPECT_EQ(Read(Host("Ormanut.New")), "0123456789");
  EXPECT_FALSE(fs::exists(Host("ORMANUT.NEW")));

  EXPECT_FALSE(MoveFileA("C:\\dados\\falta.dat", "C:\\dados\\x.dat"));
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // The missing folder belongs to the target, not the source, and the source has to survive the
  // failed move.
  EXPECT_FALSE(MoveFileA("C:\\dados\\Ormanut.New", "C:\\nada\\x.dat"));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_TRUE(fs::exists(Host("Ormanut.New")));

  ASSERT_TRUE(CreateDirectoryA("C:\\outra", nullptr));
  ASSERT_TRUE(CreateDirectoryA("C:\\copia", nullptr));
  // Both folders are empty, a case in which the POSIX rename would replace the target without an
  // error.
  EXPECT_FALSE(MoveFileA("C:\\outra", "C:\\COPIA"));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileA("C:\\outra", "C:\\movida"));
}

TEST_F(FileTest, CopyKeepsContentsAndRespectsTheTarget) {
  Write(Host("DESTINO.DAT"), "kept");
  // TRUE forbids overwriting. The refusal is ERROR_FILE_EXISTS here, where MoveFileA reports
  // ERROR_ALREADY_EXISTS for the same situation.
  EXPECT_FALSE(CopyFileA(file_.c_str(), "C:\\dados\\destino.dat", TRUE));
  EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
  EXPECT_EQ(Read(Host("DESTINO.DAT")), "kept");

  HANDLE held = Open("C:\\dados\\destino.dat", kReadWrite, FILE_SHARE_READ);
  // The copy has to write to the target, which the held handle denies; the refusal must come
  // before the target is truncated.
  EXPECT_FALSE(CopyFileA(file_.c_str(), "C:\\dados\\destino.dat", FALSE));
  EXPECT_EQ(GetLastError(), ERROR_SHARING_VIOLATION);
  EXPECT_EQ(Read(Host("DESTINO.DAT")), "kept");
  CloseHandle(held);

  // The existing DESTINO.DAT is overwritten under its own spelling although the path is in lower
  // case.
  ASSERT_TRUE(CopyFileA(file_.c_str(), "C:\\dados\\destino.dat", FALSE));
  EXPECT_EQ(Read(Host("DESTINO.DAT")), "0123456789");
  ASSERT_TRUE(CopyFileA(file_.c_str(), "C:\\dados\\Novo.dat", TRUE));
  EXPECT_EQ(Read(Host("Novo.dat")), "0123456789");
  EXPECT_EQ(Read(Host("ORMANUT.DAT")), "0123456789");
}

TEST_F(FileTest, FoldersAndAttributes) {
  EXPECT_TRUE(CreateDirectoryA("C:\\dados\\Sub", nullptr));
  EXPECT_FALSE(CreateDirectoryA("C:\\DADOS\\sub", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectoryA("C:\\nada\\sub", nullptr));
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA("C:\\dados\\sub") & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesA(file_.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(GetFileAttributesA("C:\\dados\\falta"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributesA("C:\\nada\\falta"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  // Created through the host to make the folder non-empty; it has to be deleted, here by another
  // case of its name, before the folder can go.
  Write(Host("Sub/x"), "x");
  EXPECT_FALSE(RemoveDirectoryA("C:\\dados\\sub"));
  EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(RemoveDirectoryA(file_.c_str()));
  EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
  ASSERT_TRUE(DeleteFileA("C:\\dados\\sub\\X"));
  EXPECT_TRUE(RemoveDirectoryA("C:\\dados\\sub"));
}

TEST_F(FileTest, WildcardSearchWithoutCase) {
  // The set mixes cases, extensions, a name without one and, below, a folder, so that each pattern
  // has something to leave out.
  for (const char* name : {"ormestre.dat", "CNLC0314.DAT", "CNLC12.DAT", "cnlc0415.dat", "notas.txt",
                           "CNLC0314"})
    Write(Host(name), "");
  fs::create_directory(Host("Arquivo.DAT"));

  // Runs a whole search and returns the names in the order delivered; a search that finds nothing
  // gives an empty list.
  auto search = [](const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data{};
    HANDLE h = FindFirstFileA(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
      names.push_back(data.cFileName);
    } while (FindNextFileA(h, &data));
    // Tells a search that ran out from one that failed, and must be read before FindClose.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(h));
    return names;
  };
  using V = std::vector<std::string>;
  // The order ignores case: "cnlc0415.dat" comes before "CNLC12.DAT" because '0' is below '1' at
  // the fifth character.
  EXPECT_EQ(search("C:\\DADOS\\*.dat"),
            (V{"Arquivo.DAT", "CNLC0314.DAT", "cnlc0415.dat", "CNLC12.DAT", "ORMANUT.DAT", "ormestre.dat"}));
  // "CNLC12.DAT" matches although four question marks face two digits: those left over at the dot
  // match nothing.
  EXPECT_EQ(search("c:\\dados\\cnlc????.DAT"), (V{"CNLC0314.DAT", "cnlc0415.dat", "CNLC12.DAT"}));
  EXPECT_EQ(search("C:\\dados\\CNLC03*"), (V{"CNLC0314", "CNLC0314.DAT"}));
  EXPECT_EQ(search("C:\\dados\\ormestre.DAT"), (V{"ormestre.dat"}));
  // Eight entries made by the test and the fixture, plus the two dot entries.
  EXPECT_EQ(search("C:\\dados\\*.*").size(), 10u);  // with "." and ".."

  WIN32_FIND_DATAA data{};
  EXPECT_EQ(FindFirstFileA("C:\\dados\\*.xyz", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFileA("C:\\nada\\*.*", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);

  // A pattern without wildcards works as a lookup of one name, and folders are found as well as
  // files.
  HANDLE h = FindFirstFileA("C:\\dados\\arquivo.dat", &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  h = FindFirstFileA("C:\\dados\\ormanut.dat", &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.nFileSizeLow, 10u);
  FindClose(h);
}

TEST(Wildcard, MatchesAsTheSearchDoes) {
  // Besides plain matches, the rows fix the special cases: a '?' may match nothing at the end of a
  // name or at a dot, a dot in the pattern may match the end of a name, and case folding reaches
  // bytes above the ASCII range.
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*", "anything.x", true},        {"*.*", "noext", true},
      {"*.DAT", "a.dat", true},         {"*.DAT", "a.dat.bak", false},
      {"a?c", "abc", true},             {"a?c", "ac", false},
      {"a?c", "a.c", false},            {"????", "abc", true},
      {"????", "abcde", false},         {"CNLC????.DAT", "cnlc0314.dat", true},
      {"CNLC????.DAT", "CNLC031.DAT", true}, {"CNLC????.DAT", "CNLC03145.DAT", false},
      {"*.", "noext", true},            {"abc", "ABC", true},
      {"\xC9*", "\xE9xito", true},      {"x*y*z", "xaaybbz", true},
      {"x*y*z", "xaaybb", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MatchesWildcard(c.pattern, c.name), c.matches) << c.pattern << " ~ " << c.name;
}

TEST_F(FileTest, CurrentAndTemporaryFolders) {
  char small[2];
  char cwd[4096];
  // A buffer that is too small gives the size needed including the NUL, while success gives the
  // length without it, hence the difference of one.
  const DWORD needed = GetCurrentDirectoryA(sizeof small, small);
  const DWORD length = GetCurrentDirectoryA(sizeof cwd, cwd);
  EXPECT_EQ(needed, length + 1);
  EXPECT_EQ(std::string(cwd), fs::current_path().string());

  // With TMP unset, the temporary folder falls back to the one under the scoped root, which keeps
  // the files made below inside the test's own tree.
  root_.SetVariable("TMP", nullptr);
  char temp[MAX_PATH];
  ASSERT_GT(GetTempPathA(sizeof temp, temp), 0u);
  EXPECT_EQ(std::string(temp), root_.path() + "/tmp/");
  EXPECT_TRUE(fs::is_directory(temp));

  char first[MAX_PATH], second[MAX_PATH];
  // The number 0 asks the call to find an unused name and create the file, so the second call
  // cannot return the first name. Just the first three letters of the prefix are used.
  UINT a = GetTempFileNameA(temp, "ORCAMENTO", 0, first);
  UINT b = GetTempFileNameA(temp, "ORCAMENTO", 0, second);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(std::string(first), std::string(second));
  EXPECT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(second));
  EXPECT_EQ(fs::path(first).filename().string().substr(0, 3), "ORC");
  EXPECT_EQ(fs::path(first).extension().string(), ".TMP");
}

}  // namespace
}  // namespace vq::platform
