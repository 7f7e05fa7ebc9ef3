#include <gtest/gtest.h>
#include <windows.h>
#include "framework/OleAppLock.h"
#include "framework/OleObjectFactory.h"
#include "framework/OleServerDoc.h"

namespace
{
// {6B0E2C41-8F3A-4C57-9D1E-2A7F40C1B9E3}
const CLSID kFactoryClass = { 0x6b0e2c41, 0x8f3a, 0x4c57, { 0x9d, 0x1e, 0x2a, 0x7f, 0x40, 0xc1, 0xb9, 0xe3 } };
// {6B0E2C42-8F3A-4C57-9D1E-2A7F40C1B9E3}
const CLSID kOtherClass = { 0x6b0e2c42, 0x8f3a, 0x4c57, { 0x9d, 0x1e, 0x2a, 0x7f, 0x40, 0xc1, 0xb9, 0xe3 } };

bool QuitPosted()
{
    MSG msg;
    return ::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// The user's control of the program as it was, whatever the test does.
struct UserCtrlKeeper
{
    BOOL bWas = AfxOleGetUserCtrl();
    ~UserCtrlKeeper() { AfxOleSetUserCtrl(bWas); }
};

// Started by OLE, the program ends when its last lock goes; a program the user started runs on.
TEST(OleAppLock, TheLastUnlockEndsOnlyAProgramTheUserDoesNotControl)
{
    UserCtrlKeeper keeper;
    QuitPosted();
    const LONG nBefore = AfxOleGetLockCount();
    for (BOOL bUserCtrl : { TRUE, FALSE }) {
        AfxOleSetUserCtrl(bUserCtrl);
        AfxOleLockApp();
        AfxOleLockApp();
        EXPECT_EQ(nBefore + 2, AfxOleGetLockCount());
        AfxOleUnlockApp();
        EXPECT_FALSE(QuitPosted()) << "a lock is left";
        AfxOleUnlockApp();
        EXPECT_EQ(nBefore, AfxOleGetLockCount());
        if (nBefore == 0) {
            EXPECT_EQ(!bUserCtrl, QuitPosted()) << bUserCtrl;
        }
    }
}

// A container's lock of a factory is a lock of the application.
TEST(OleAppLock, FactoriesRegisterTogetherAndTheirLocksHoldTheApplication)
{
    ASSERT_HRESULT_SUCCEEDED(::OleInitialize(nullptr));
    {
        COleObjectFactory first(kFactoryClass, RUNTIME_CLASS(COleServerDoc));
        COleObjectFactory second(kOtherClass, RUNTIME_CLASS(COleServerDoc));
        EXPECT_FALSE(first.IsRegistered());
        ASSERT_TRUE(COleObjectFactory::RegisterAll());
        EXPECT_TRUE(first.IsRegistered());
        EXPECT_TRUE(second.IsRegistered());
        IClassFactory* pFactory = nullptr;
        ASSERT_HRESULT_SUCCEEDED(::CoGetClassObject(kFactoryClass, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                                                    (void**)&pFactory));
        const LONG nBefore = AfxOleGetLockCount();
        EXPECT_EQ(S_OK, pFactory->LockServer(TRUE));
        EXPECT_EQ(nBefore + 1, AfxOleGetLockCount());
        EXPECT_EQ(S_OK, pFactory->LockServer(FALSE));
        EXPECT_EQ(nBefore, AfxOleGetLockCount());
        pFactory->Release();
    }
    // gone factories are out of the list and revoked
    EXPECT_TRUE(COleObjectFactory::RegisterAll());
    IClassFactory* pFactory = nullptr;
    EXPECT_FALSE(SUCCEEDED(::CoGetClassObject(kFactoryClass, CLSCTX_LOCAL_SERVER, nullptr, IID_IClassFactory,
                                              (void**)&pFactory)));
    ::OleUninitialize();
}
}
