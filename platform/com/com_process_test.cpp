// The runtime across real processes: this test is the client, and the test
// server (vq_comtest_server) is started by the runtime on demand. Every test
// has its own machine root and ends every server it caused by process id.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "platform/bstr.h"
#include "platform/com/com_ptr.h"
#include "platform/com/endpoint_folder.h"
#include "platform/com/registry_values.h"
#include "platform/com/server_link.h"
#include "platform/com/testserver/comtest.h"
#include "platform/com/testserver/test_server_control.h"
#include "platform/guid.h"
#include "platform/machine_root.h"
#include "platform/time_source.h"
#include "testing/forked_child.h"
#include "testing/forked_child.h"
#include "testing/scoped_machine_root.h"

namespace vq::com {
namespace {

using comtest::EndProcess;
using comtest::StartedServers;

class ComProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Servers whose client is killed come back to this process, to be ended here.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    ASSERT_EQ(comtest::RunTestServer("-RegServer"), 0u);
    ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
  }
  void TearDown() override {
    CoUninitialize();
    for (pid_t pid : StartedServers()) EndProcess(pid);
  }

  static CComPtr<IVqTestSubject> Create() {
    CComPtr<IVqTestSubject> subject;
    EXPECT_EQ(subject.CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER), S_OK);
    return subject;
  }
  static pid_t ServerOf(IVqTestSubject* subject, LONG* lock_count = nullptr) {
    LONG pid = 0, locks = 0;
    EXPECT_EQ(subject->GetServerInfo(&pid, &locks), S_OK);
    if (lock_count) *lock_count = locks;
    return static_cast<pid_t>(pid);
  }
  // Polls the server's lock count until it is `expected` (at most 10 s).
  static LONG LockCountBecomes(IVqTestSubject* subject, LONG expected) {
    LONG locks = -1;
    for (int i = 0; i < 1000; ++i) {
      ServerOf(subject, &locks);
      if (locks == expected) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return locks;
  }

  vq::test::ScopedMachineRoot root_;
};

TEST_F(ComProcessTest, CreationStartsTheServer) {
  CComPtr<IVqTestSubject> subject = Create();
  ASSERT_TRUE(subject);
  pid_t server = ServerOf(subject);
  EXPECT_NE(server, ::getpid());
  EXPECT_EQ(StartedServers(), std::vector<pid_t>{server});
  // A second object comes from the same running server.
  CComPtr<IVqTestSubject> second = Create();
  EXPECT_EQ(ServerOf(second), server);
  EXPECT_EQ(StartedServers().size(), 1u);
}

// What a descriptor of a process names ("/dev/null", "pipe:[123]", ...).
std::string DescriptorTarget(pid_t pid, int fd) {
  std::error_code error;
  auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd), error);
  return error ? "" : target.string();
}

TEST_F(ComProcessTest, AStartedServerGetsNoneOfTheClientsDescriptors) {
  // The client's output is a pipe, and it holds a descriptor without
  // close-on-exec: the server it starts must keep neither open, or a reader of
  // the client's output would wait for the server to end.
  vq::test::Pipe output;
  ASSERT_TRUE(output.ok());
  const int saved_out = ::dup(1), saved_err = ::dup(2);
  ::dup2(output.write_end(), 1);
  ::dup2(output.write_end(), 2);
  CComPtr<IVqTestSubject> subject = Create();
  ::dup2(saved_out, 1);
  ::dup2(saved_err, 2);
  ::close(saved_out);
  ::close(saved_err);
  ASSERT_TRUE(subject);
  const pid_t server = ServerOf(subject);
  // (The test server then sends its own output to a log file of its own.)
  EXPECT_EQ(DescriptorTarget(server, 0), "/dev/null");
  const std::string pipe = DescriptorTarget(::getpid(), output.write_end());
  for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(server) + "/fd")) {
    EXPECT_NE(DescriptorTarget(server, std::stoi(entry.path().filename())), pipe) << entry.path();
  }
  // With the client's own copies closed, the pipe ends for its reader at once.
  subject.Release();
  output.CloseWrite();
  pollfd ended{output.read_end(), POLLIN, 0};
  ASSERT_EQ(::poll(&ended, 1, 10000), 1) << "the server still holds the client's pipe";
  char byte;
  EXPECT_EQ(::read(output.read_end(), &byte, 1), 0);
}

TEST_F(ComProcessTest, RecordsArraysStringsAndCodesCrossIntact) {
  CComPtr<IVqTestSubject> subject = Create();
  ASSERT_TRUE(subject);
  TestBlock block, copy;
  auto* bytes = reinterpret_cast<std::uint8_t*>(&block);
  for (std::size_t i = 0; i < sizeof block; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + i / 256 + 7);
  std::memset(&copy, 0, sizeof copy);
  ASSERT_EQ(subject->EchoBlock(block, &copy), S_OK);
  EXPECT_EQ(std::memcmp(&block, &copy, sizeof block), 0);

  LONG values[4];
  std::memset(values, 0x5A, sizeof values);
  EXPECT_EQ(subject->FillArray(4, values), S_OK);  // S_FALSE: not zeroed on arrival
  EXPECT_EQ(values[3], 4);
  LONG sum = 0;
  EXPECT_EQ(subject->SumArray(-1, values, &sum), RPC_S_INVALID_BOUND_HR);
  EXPECT_EQ(subject->FillArray(1000000000, values), RPC_S_INVALID_BOUND_HR);

  for (HRESULT code : {1, 2201, -10}) EXPECT_EQ(subject->ReturnCode(code), code);

  platform::UniqueBstr first(std::u16string_view(u"Orçamento "));
  BSTR second = SysAllocString(u"2027");
  platform::UniqueBstr joined;
  ASSERT_EQ(subject->Concat(first.get(), &second, joined.receive()), S_OK);
  EXPECT_EQ(joined.view(), u"Orçamento 2027");
  EXPECT_EQ(platform::BstrView(second), u"2027!");
  SysFreeString(second);

  TestList* list = nullptr;
  ASSERT_EQ(subject->MakeList(2, &list), S_OK);
  ASSERT_EQ(list->count, 2);
  TestEntry* entries;
  std::memcpy(&entries, &list->entries, sizeof entries);
  EXPECT_EQ(entries[1].id, 2u);
  CoTaskMemFree(entries);
  CoTaskMemFree(list);

  CComPtr<IVqTestSecond> other;
  ASSERT_EQ(subject.QueryInterface(&other), S_OK);
  LONG twice = 0;
  EXPECT_EQ(other->Twice(21, &twice), S_OK);
  EXPECT_EQ(twice, 42);
  EXPECT_EQ(subject->VqUnusedSlot17(), E_NOTIMPL);
  EXPECT_EQ(CoSetProxyBlanket(subject, RPC_C_AUTHN_NONE, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_NONE,
                              RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE),
            S_OK);
}

TEST_F(ComProcessTest, AServerFaultIsReportedAndTheServerGoesOn) {
  CComPtr<IVqTestSubject> subject = Create();
  ASSERT_TRUE(subject);
  EXPECT_EQ(subject->Throw(), RPC_E_SERVERFAULT);
  EXPECT_EQ(subject->Ping(), S_OK);
}

TEST_F(ComProcessTest, CallsOnOneObjectRunAtTheSameTime) {
  CComPtr<IVqTestSubject> subject = Create();
  ASSERT_TRUE(subject);
  HRESULT other = E_FAIL;
  std::thread t([&] { other = subject->Meet(); });
  HRESULT mine = subject->Meet();  // each waits for the other: serialised calls would not meet
  t.join();
  EXPECT_EQ(mine, S_OK);
  EXPECT_EQ(other, S_OK);
}

TEST_F(ComProcessTest, TwoClientsCreatingAtOnceStartOneServer) {
  std::string pids = root_.path() + "/client";
  std::vector<bool> ok = vq::test::RunInChildren(2, [&](int index) {
    CComPtr<IVqTestSubject> subject;
    if (subject.CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER) != S_OK) return false;
    LONG pid = 0, locks = 0;
    if (subject->GetServerInfo(&pid, &locks) != S_OK) return false;
    std::ofstream(pids + std::to_string(index)) << pid;
    return true;
  });
  EXPECT_EQ(ok, (std::vector<bool>{true, true}));
  long first = 0, second = -1;
  std::ifstream(pids + "0") >> first;
  std::ifstream(pids + "1") >> second;
  EXPECT_EQ(first, second);
  EXPECT_EQ(StartedServers().size(), 1u);
}

TEST_F(ComProcessTest, AKilledClientLeavesNoReferenceOrLockBehind) {
  vq::test::Pipe ready;
  vq::test::ForkedChild client(
      [&] {
        CComPtr<IVqTestSubject> subject;
        CComPtr<IClassFactory> factory;
        bool ok = subject.CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER) == S_OK &&
                  CoGetClassObject(CLSID_VqTestSubject, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)) == S_OK &&
                  factory->LockServer(TRUE) == S_OK;
        if (!ready.Send(ok ? 'y' : 'n')) return 2;
        for (;;) ::pause();
      },
      [&] { ready.CloseRead(); });
  ready.CloseWrite();
  char c = 0;
  ASSERT_TRUE(ready.Receive(&c));
  ASSERT_EQ(c, 'y');
  CComPtr<IVqTestSubject> mine = Create();
  ASSERT_TRUE(mine);
  LONG locks = 0;
  ServerOf(mine, &locks);
  EXPECT_EQ(locks, 3);  // the client's object and lock, and this object
  client.End();
  EXPECT_EQ(LockCountBecomes(mine, 1), 1);
}

TEST_F(ComProcessTest, AKilledServerGivesItsClientsADisconnection) {
  CComPtr<IVqTestSubject> subject = Create();
  ASSERT_TRUE(subject);
  pid_t server = ServerOf(subject);
  HRESULT waiting = S_OK;
  std::thread t([&] { waiting = subject->Wait(120000); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EndProcess(server);
  t.join();
  EXPECT_EQ(waiting, RPC_E_DISCONNECTED);  // not the two minutes of the call
  EXPECT_EQ(subject->Ping(), RPC_E_DISCONNECTED);
  // Its registration is stale: the next creation starts a new server.
  CComPtr<IVqTestSubject> again = Create();
  ASSERT_TRUE(again);
  EXPECT_NE(ServerOf(again), server);
}

TEST_F(ComProcessTest, ASuspendedServerIsNotUsed) {
  CComPtr<IVqTestSubject> first = Create();
  ASSERT_TRUE(first);
  pid_t old_server = ServerOf(first);
  EXPECT_EQ(first->SuspendClasses(), S_OK);
  CComPtr<IVqTestSubject> second = Create();
  ASSERT_TRUE(second);
  EXPECT_NE(ServerOf(second), old_server);
  EXPECT_EQ(first->Ping(), S_OK);  // its objects go on
}

TEST_F(ComProcessTest, AServerLockKeepsTheCountUntilUnlocked) {
  CComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(CLSID_VqTestSubject, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  CComPtr<IVqTestSubject> subject;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IVqTestSubject, reinterpret_cast<void**>(&subject)), S_OK);
  void* aggregated = nullptr;
  EXPECT_EQ(factory->CreateInstance(subject, IID_IUnknown, &aggregated), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(factory->LockServer(TRUE), S_OK);
  LONG locks = 0;
  ServerOf(subject, &locks);
  EXPECT_EQ(locks, 2);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);  // more unlocks than locks change nothing
  ServerOf(subject, &locks);
  EXPECT_EQ(locks, 1);
}

TEST_F(ComProcessTest, FailuresGiveThePlatformsCodes) {
  void* p = nullptr;
  GUID unknown;
  ASSERT_TRUE(platform::ParseGuid("{0BADC0DE-0000-4000-8000-000000000001}", &unknown));
  EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_LOCAL_SERVER, IID_IVqTestSubject, &p), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_INPROC_SERVER, IID_IVqTestSubject, &p),
            REGDB_E_CLASSNOTREG);

  // A LocalServer32 that names no program.
  ASSERT_TRUE(WriteRegistryString(HKEY_CLASSES_ROOT, "CLSID\\" + platform::GuidToString(unknown) + "\\LocalServer32",
                                  "", root_.path() + "/no-such-program"));
  EXPECT_EQ(CoCreateInstance(unknown, nullptr, CLSCTX_LOCAL_SERVER, IID_IVqTestSubject, &p), CO_E_SERVER_EXEC_FAILURE);

  // A server that ends before it registers.
  ::setenv("VQ_COMTEST_MODE", "exit", 1);
  EXPECT_EQ(CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER, IID_IVqTestSubject, &p),
            CO_E_SERVER_EXEC_FAILURE);

  // A server that never registers: the start time runs out (on a clock that jumps).
  ::setenv("VQ_COMTEST_MODE", "noregister", 1);
  {
    platform::ScopedTimeSource clock(std::make_shared<platform::ManualTimeSource>());
    EXPECT_EQ(CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER, IID_IVqTestSubject, &p),
              CO_E_SERVER_EXEC_FAILURE);
  }
  ::unsetenv("VQ_COMTEST_MODE");
  for (int i = 0; i < 1000 && StartedServers().size() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));  // until the last one noted its start
  }
  EXPECT_EQ(StartedServers().size(), 2u);

  // Another machine.
  COSERVERINFO elsewhere{0, const_cast<LPOLESTR>(u"outra-maquina"), nullptr, 0};
  MULTI_QI request{&IID_IVqTestSubject, nullptr, S_OK};
  EXPECT_EQ(CoCreateInstanceEx(CLSID_VqTestSubject, nullptr, CLSCTX_REMOTE_SERVER, &elsewhere, 1, &request),
            RPC_S_SERVER_UNAVAILABLE_HR);
  EXPECT_EQ(request.hr, RPC_S_SERVER_UNAVAILABLE_HR);
  EXPECT_EQ(request.pItf, nullptr);
  EXPECT_EQ(p, nullptr);
}

TEST_F(ComProcessTest, AServerWhoseObjectsAreReleasedEndsCleanly) {
  ::setenv("VQ_COMTEST_IDLE_MS", "50", 1);  // the test server's own idle rule
  pid_t server;
  {
    CComPtr<IVqTestSubject> subject = Create();
    ASSERT_TRUE(subject);
    server = ServerOf(subject);
  }
  ::unsetenv("VQ_COMTEST_IDLE_MS");
  bool ended = false;
  for (int i = 0; i < 1000 && !(ended = comtest::ProcessHasEnded(server)); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(ended);  // it revoked its classes, stopped serving and left by itself
  std::string folder;
  ASSERT_EQ(EndpointFolder(&folder), S_OK);
  EXPECT_TRUE(ClassServers(folder, CLSID_VqTestSubject).empty());
  EXPECT_FALSE(std::filesystem::exists(SocketPath(folder, server)));
}

TEST_F(ComProcessTest, UnregistrationRemovesTheClassAndItsInterfaces) {
  ASSERT_EQ(comtest::RunTestServer("-UnregServer"), 0u);
  void* p = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER, IID_IUnknown, &p),
            REGDB_E_CLASSNOTREG);
  std::string value;
  EXPECT_FALSE(ReadRegistryString(HKEY_CLASSES_ROOT, "Interface\\" + platform::GuidToString(IID_IVqTestSubject),
                                  "", &value));
  EXPECT_TRUE(StartedServers().empty());
}

TEST_F(ComProcessTest, AnotherUserIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
  CComPtr<IVqTestSubject> subject = Create();
  ASSERT_TRUE(subject);
  std::string folder;
  ASSERT_EQ(EndpointFolder(&folder), S_OK);
  std::string socket = SocketPath(folder, ServerOf(subject));
  auto as_other_user = [&] {
    vq::test::ForkedChild child([&] {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 2;
      std::shared_ptr<ServerLink> connection;
      bool gone = false;
      HRESULT hr = ServerLink::Open(socket, &connection, &gone);
      return hr == E_ACCESSDENIED ? 0 : hr == RPC_S_SERVER_UNAVAILABLE_HR && !gone ? 1 : 3;
    });
    return child.Wait();
  };
  // The folder keeps other users from reaching the socket at all ...
  EXPECT_EQ(as_other_user(), 1);
  // ... and with the way opened, the server refuses them by their user id.
  for (const std::string& dir : {root_.path(), root_.path() + "/com", folder}) ::chmod(dir.c_str(), 0711);
  ::chmod(socket.c_str(), 0777);
  EXPECT_EQ(as_other_user(), 0);
  ::chmod(folder.c_str(), 0700);
  EXPECT_EQ(subject->Ping(), S_OK);
}

}  // namespace
}  // namespace vq::com
