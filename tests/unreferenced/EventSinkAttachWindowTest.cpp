/*
 * Checks that the control gives up its event connections before its sinks go away. A fake element
 * plays both the connection point container and the connection point: the control finds the point
 * through it, advises a sink and gets a cookie, and must hand that cookie back when its window is
 * destroyed. The fake's count of held sinks is compared with the control's own count along the
 * way.
 */
#include <gtest/gtest.h>
#include <mshtml.h>
#include "support/AutomationPageFixture.h"

namespace
{
// An element whose event connection point counts the references it holds on sinks.
class FakeElement : public IDispatch, public IConnectionPointContainer, public IConnectionPoint
{
public:
    HRESULT hrAdvise = S_OK;
    int nHeldSinks = 0;
    DWORD dwLastUnadvised = 0;
    IUnknown* pHeld[8] = {};

    STDMETHODIMP QueryInterface(REFIID iid, void** pp) override
    {
        // Several bases derive from IUnknown, so one of them has to be picked; IDispatch serves
        // for both identifiers.
        if (iid == IID_IUnknown || iid == IID_IDispatch)
            *pp = static_cast<IDispatch*>(this);
        else if (iid == IID_IConnectionPointContainer)
            *pp = static_cast<IConnectionPointContainer*>(this);
        else
            return *pp = nullptr, E_NOINTERFACE;
        return S_OK;
    }
    // Fixed answers, since the element lives on the test's stack and outlasts the control's use of
    // it.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints**) override { return E_NOTIMPL; }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** pp) override
    {
        // Only the HTML element events have a connection point; asking for another interface fails
        // as on an element without it.
        if (iid != DIID_HTMLElementEvents2)
            return *pp = nullptr, CONNECT_E_NOCONNECTION;
        *pp = this;
        return S_OK;
    }
    STDMETHODIMP GetConnectionInterface(IID*) override { return E_NOTIMPL; }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer**) override { return E_NOTIMPL; }
    STDMETHODIMP Advise(IUnknown* pSink, DWORD* pdwCookie) override
    {
        if (FAILED(hrAdvise))
            return hrAdvise;
        pSink->AddRef();
        // The cookie is the slot's index plus one: the first sink sits in slot 0 under cookie 1,
        // so 0 is never a valid cookie.
        pHeld[nHeldSinks++] = pSink;
        *pdwCookie = static_cast<DWORD>(nHeldSinks);
        return S_OK;
    }
    STDMETHODIMP Unadvise(DWORD dwCookie) override
    {
        // An unknown cookie, or one already given back, must not lower the count a second time.
        if (dwCookie == 0 || dwCookie > 8 || !pHeld[dwCookie - 1])
            return CONNECT_E_NOCONNECTION;
        pHeld[dwCookie - 1]->Release();
        pHeld[dwCookie - 1] = nullptr;
        dwLastUnadvised = dwCookie;
        --nHeldSinks;
        return S_OK;
    }
    STDMETHODIMP EnumConnections(IEnumConnections**) override { return E_NOTIMPL; }
};
using EventSinkAttachWindowTest = AutomationPageFixture;
}

TEST_F(EventSinkAttachWindowTest, SinksLeaveTheirConnectionBeforeTheControlDeletesThem)
{
    FakeElement element;
    ASSERT_TRUE(ctrl.AttachEventSink(&element));
    ASSERT_TRUE(ctrl.AttachEventSink(&element));  // two sinks on one element
    EXPECT_EQ(2, element.nHeldSinks);
    EXPECT_EQ(2u, ctrl.GetEventSinkCount());

    element.hrAdvise = E_FAIL;  // a refused sink is not kept nor reported attached
    EXPECT_FALSE(ctrl.AttachEventSink(&element));
    EXPECT_EQ(2u, ctrl.GetEventSinkCount());
    EXPECT_FALSE(ctrl.AttachEventSink(nullptr));

    // Destroying the parent takes the control's window with it, which is when the sinks have to be
    // unadvised.
    parent.DestroyWindow();
    EXPECT_EQ(0, element.nHeldSinks);  // no connection point points at a deleted sink
    EXPECT_NE(0u, element.dwLastUnadvised);
    EXPECT_EQ(0u, ctrl.GetEventSinkCount());
}

TEST_F(EventSinkAttachWindowTest, WithoutABrowserPageNoSinkIsAttached)
{
    Open("workers.htm");  // shown by the own display: no element events to listen to
    ctrl.AttachEventSinksToAll();
    EXPECT_EQ(0u, ctrl.GetEventSinkCount());
}
