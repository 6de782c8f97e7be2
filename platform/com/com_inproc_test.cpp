// The runtime inside one process: initialisation rules, the in-process class
// table (what the family stand-ins use in tests), and the ATL-like module.
#include <gtest/gtest.h>

#include "platform/com/atl_module.h"
#include "platform/com/com_ptr.h"
#include "platform/com/testserver/test_subject.h"
#include "testing/scoped_machine_root.h"

namespace vq::com {
namespace {

using comtest::CVqTestSubject;

// The machine root is a member, so it exists before SetUp and is destroyed after TearDown: COM
// starts and ends inside it.
class Initialised : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); }
  void TearDown() override { CoUninitialize(); }
  vq::test::ScopedMachineRoot root_;
};

DWORD RegisterInProcess(DWORD context, DWORD flags) {
  // The local pointer drops its reference on return; the one taken by the class table keeps the
  // factory alive until the cookie is revoked.
  CComPtr<IClassFactory> factory(new CComClassFactory(&CVqTestSubject::CreateInstance));
  DWORD cookie = 0;
  EXPECT_EQ(CoRegisterClassObject(CLSID_VqTestSubject, factory, context, flags, &cookie), S_OK);
  return cookie;
}

// Uses plain TEST because the fixture would initialise COM, and this case needs a process that has
// not.
TEST(ComInit, NothingIsCreatedBeforeInitialisation) {
  vq::test::ScopedMachineRoot root;
  // Starts non-null so that the later null check proves the failed creation wrote to it.
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_ALL, IID_IVqTestSubject, &p), CO_E_NOTINITIALIZED);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_NONE, RPC_C_IMP_LEVEL_IMPERSONATE,
                                 nullptr, EOAC_NONE, nullptr),
            CO_E_NOTINITIALIZED);
}

TEST_F(Initialised, InitialisationAndSecurityFollowThePlatformsRules) {
  EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
  // Balances only the S_FALSE call. The fixture's initialisation remains, which is why the
  // security call below still succeeds.
  CoUninitialize();
  EXPECT_EQ(CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_NONE, RPC_C_IMP_LEVEL_IMPERSONATE,
                                 nullptr, EOAC_NONE, nullptr),
            S_OK);
  EXPECT_EQ(CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_NONE, RPC_C_IMP_LEVEL_IMPERSONATE,
                                 nullptr, EOAC_NONE, nullptr),
            RPC_E_TOO_LATE);
}

TEST_F(Initialised, TheInProcessClassTableServesTheCreationCalls) {
  DWORD cookie = RegisterInProcess(CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE);
  CComPtr<IVqTestSubject> subject;
  // 23 is 1 + 2 + 4 + 16, the value of CLSCTX_ALL; its in-process bit matches the registration, so
  // no server process is needed.
  ASSERT_EQ(subject.CoCreateInstance(CLSID_VqTestSubject, nullptr, 23), S_OK);
  EXPECT_EQ(subject->ReturnCode(2201), 2201);
  EXPECT_EQ(subject->VqUnusedSlot16(), E_NOTIMPL);
  // An object of this process is no proxy.
  EXPECT_EQ(CoSetProxyBlanket(subject, RPC_C_AUTHN_NONE, RPC_C_AUTHZ_NONE, nullptr, RPC_C_AUTHN_LEVEL_NONE,
                              RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE),
            E_NOINTERFACE);

  // The first two interfaces belong to the object. The third belongs to its class factory, so the
  // object refuses it and the call succeeds only in part.
  MULTI_QI wanted[3] = {{&IID_IVqTestSubject, nullptr, S_OK},
                        {&IID_IVqTestSecond, nullptr, S_OK},
                        {&IID_IClassFactory, nullptr, S_OK}};
  EXPECT_EQ(CoCreateInstanceEx(CLSID_VqTestSubject, nullptr, CLSCTX_INPROC_SERVER, nullptr, 3, wanted),
            CO_S_NOTALLINTERFACES);
  EXPECT_EQ(wanted[1].hr, S_OK);
  EXPECT_EQ(wanted[2].hr, E_NOINTERFACE);
  EXPECT_EQ(wanted[2].pItf, nullptr);
  // MULTI_QI holds raw pointers, so both references found must be released by hand; the refused
  // entry is null and owns nothing.
  wanted[0].pItf->Release();
  wanted[1].pItf->Release();

  void* p = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_VqTestSubject, subject, CLSCTX_INPROC_SERVER, IID_IUnknown, &p),
            CLASS_E_NOAGGREGATION);

  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
  // A cookie works once: the first revocation erased its entry, so this lookup finds nothing, and
  // the creation below finds no class object either.
  EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
  EXPECT_EQ(CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_INPROC_SERVER, IID_IVqTestSubject, &p),
            REGDB_E_CLASSNOTREG);
}

TEST_F(Initialised, ASuspendedClassObjectServesNoCreationUntilResumed) {
  // The flags are 1 | 4, so the entry starts inactive. Having no in-process context, it cannot
  // serve creations in this process either until it is resumed.
  DWORD cookie = RegisterInProcess(CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE | REGCLS_SUSPENDED);
  void* p = nullptr;
  EXPECT_EQ(CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER, IID_IVqTestSubject, &p),
            REGDB_E_CLASSNOTREG);  // and nothing in the registry to start
  EXPECT_EQ(CoResumeClassObjects(), S_OK);
  CComPtr<IVqTestSubject> subject;
  // The class is served from this process's own table: the entry is now active and shares the
  // local-server bit with the request. Being multiple-use, it would serve further creations too.
  ASSERT_EQ(subject.CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER), S_OK);
  EXPECT_EQ(subject->Ping(), S_OK);
  EXPECT_EQ(CoSuspendClassObjects(), S_OK);
  EXPECT_EQ(CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_LOCAL_SERVER, IID_IVqTestSubject, &p),
            REGDB_E_CLASSNOTREG);
  // Suspending only clears the active mark; the entry and its cookie stay valid until this call.
  EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
}

BEGIN_OBJECT_MAP(TestObjectMap)
OBJECT_ENTRY(CLSID_VqTestSubject, CVqTestSubject)
END_OBJECT_MAP()

TEST_F(Initialised, TheModuleCountsObjectsAndServerLocks) {
  CComModule module;
  module.Init(TestObjectMap, nullptr);
  ASSERT_EQ(module.RegisterClassObjects(CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE), S_OK);
  CComPtr<IClassFactory> factory;
  ASSERT_EQ(CoGetClassObject(CLSID_VqTestSubject, CLSCTX_INPROC_SERVER, nullptr, IID_IClassFactory,
                             reinterpret_cast<void**>(&factory)),
            S_OK);
  EXPECT_EQ(module.GetLockCount(), 0);  // a class object does not keep the server alive
  {
    // The inner scope releases the object while the server lock is still held. The count runs 0, 1
    // for the object, 2 with the lock, 1 once the object is gone, and 0 after the unlock.
    CComPtr<IVqTestSubject> subject;
    ASSERT_EQ(subject.CoCreateInstance(CLSID_VqTestSubject, nullptr, CLSCTX_INPROC_SERVER), S_OK);
    EXPECT_EQ(module.GetLockCount(), 1);
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(module.GetLockCount(), 2);
  }
  EXPECT_EQ(module.GetLockCount(), 1);
  EXPECT_EQ(factory->LockServer(FALSE), S_OK);
  EXPECT_EQ(module.GetLockCount(), 0);
  // Revoking drops the table's reference to the factory, but the local pointer still holds one.
  // Declared after module, that pointer is released before the module is destroyed.
  EXPECT_EQ(module.RevokeClassObjects(), S_OK);
  module.Term();
}

}  // namespace
}  // namespace vq::com
