/*
 * Exercises the endpoint folder on a real file system, with a scoped machine root set up first in
 * each test. The cases cover the folder's ownership and length checks, the life of a registration,
 * and the exclusion between two start locks.
 */
#include "platform/com/endpoint_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/time_source.h"
#include "testing/scoped_machine_root.h"

namespace vq::com {
namespace {

constexpr CLSID kClass = {0x7D3C1A48, 0x5E2B, 0x4C7F, {0x9A, 0x61, 0x0B, 0x8E, 0x2F, 0x4D, 0x6C, 0x10}};

TEST(EndpointFolder, IsTheUsersOwnAndClosedToOthers) {
  vq::test::ScopedMachineRoot root;
  std::string folder;
  ASSERT_EQ(EndpointFolder(&folder), S_OK);
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(st.st_uid, ::geteuid());
  ::chmod(folder.c_str(), 0755);
  // mkdir now reports EEXIST, so the folder is checked rather than reset: 0755 & 077 leaves 055,
  // which is refused.
  EXPECT_EQ(EndpointFolder(&folder), E_ACCESSDENIED);
}

TEST(EndpointFolder, ARootTooLongForASocketAddressIsRefused) {
  vq::test::ScopedMachineRoot root;
  // Even without the root's own prefix this is too long: 90 + 5 for "/com/" + at least one uid
  // digit is 96, and 96 + 12 reaches Linux's 108 bytes.
  std::string deep = root.Folder(std::string(90, 'x'));
  root.SetVariable("VQ_ROOT", deep.c_str());
  std::string folder;
  EXPECT_EQ(EndpointFolder(&folder), HRESULT_FROM_WIN32(ERROR_FILENAME_EXCED_RANGE));
}

TEST(EndpointFolder, RegistrationsComeAndGoAndStaleOnesAreRemoved) {
  vq::test::ScopedMachineRoot root;
  std::string folder;
  ASSERT_EQ(EndpointFolder(&folder), S_OK);
  EXPECT_TRUE(ClassServers(folder, kClass).empty());
  ASSERT_TRUE(PublishClass(folder, kClass));
  EXPECT_EQ(ClassServers(folder, kClass), std::vector<pid_t>{::getpid()});
  WithdrawClass(folder, kClass);
  EXPECT_TRUE(ClassServers(folder, kClass).empty());

  // A process id above the system's limit is never alive.
  const pid_t dead = 4194305;
  // Written by hand because PublishClass can only register the calling process. The id must spell
  // kClass exactly, or ClassServers would not match it.
  std::string stale = folder + "/{7D3C1A48-5E2B-4C7F-9A61-0B8E2F4D6C10}." + std::to_string(dead);
  ::close(::open(stale.c_str(), O_CREAT | O_WRONLY, 0600));
  EXPECT_EQ(ClassServers(folder, kClass), std::vector<pid_t>{dead});
  RemoveStaleServer(folder, ::getpid());  // alive: kept
  EXPECT_EQ(ClassServers(folder, kClass), std::vector<pid_t>{dead});
  RemoveStaleServer(folder, dead);
  EXPECT_TRUE(ClassServers(folder, kClass).empty());
}

TEST(EndpointFolder, TheStartLockIsHeldByOneAtATime) {
  vq::test::ScopedMachineRoot root;
  std::string folder;
  ASSERT_EQ(EndpointFolder(&folder), S_OK);
  // Installed before the first GetTickCount64 call, so that the deadlines and the waiting in
  // Acquire use the same clock.
  platform::ScopedTimeSource clock(std::make_shared<platform::ManualTimeSource>());
  // Held by pointer because only the destructor gives the lock up, and the test needs that to
  // happen midway.
  auto first = std::make_unique<StartLock>();
  ASSERT_TRUE(first->Acquire(folder, kClass, GetTickCount64() + 1000));
  StartLock second;
  EXPECT_FALSE(second.Acquire(folder, kClass, GetTickCount64() + 1000));  // waits out its time, on the clock
  first.reset();
  // The failed attempt closed its descriptor and left fd_ at -1, so the same object can try again.
  EXPECT_TRUE(second.Acquire(folder, kClass, GetTickCount64() + 1000));
}

}  // namespace
}  // namespace vq::com
