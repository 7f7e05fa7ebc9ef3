/*
 * Checks the text a DHTML event sink logs for page elements, and the names and ids through which
 * IDispatch callers reach its handlers. The fixture points the application's help file path into a
 * temporary folder, and both tests look for EventLog.txt in that same folder. One test hands
 * parsed elements straight to the logger and compares the file with the joined lines. The other
 * calls the sink with no event argument and expects no file at all.
 */
#include <gtest/gtest.h>
#include <string>
#include "app/BasedApp.h"
#include "framework/DomDocument.h"
#include "framework/HtmlRef.h"
#include "support/TempFolder.h"
#include "unreferenced/DHTMLEventSink.h"

namespace
{
class DHTMLEventSinkTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so the folder exists before helpPath is made from
    // it. Keeping the string as a member, declared before app, keeps the characters behind c_str()
    // alive until app is gone.
    DHTMLEventSinkTest() : helpPath(folder / "Velmora.HLP") { app.m_pszHelpFilePath = helpPath.c_str(); }
    TempFolder folder;
    std::string helpPath;
    CBasedApp app;
    CHtmlRef<CDomDocument> page{new CDomDocument};
};
}

TEST_F(DHTMLEventSinkTest, EachEventAppendsItsLineToTheLog)
{
    const char kPage[] = "<a id=x1 href=h.htm>Home</a><input type=text name=q value=abc>"
                         "<a name=n value=v type=t>x &lt; y</a>";
    // The length leaves out the terminating zero that sizeof counts.
    page->LoadText(kPage, sizeof kPage - 1);
    // nIndex counts from 0 among elements of the one tag, so A 1 is the second anchor although an
    // input stands between them. A missing attribute is logged as a blank, and the entity &lt;
    // comes out as a plain <.
    const struct
    {
        const char* pszEvent;
        const wchar_t* pszTag;
        int nIndex;
        const char* pszLine;
    } cases[] = {
        {"OnClick", L"A", 0, "OnClick Event | Element=A;name= ;type= ;id= x1;Value= ;innertext= Home\n"},
        {"OnKeyPress", L"INPUT", 0, "OnKeyPress Event | Element=INPUT;name= q;type= text;id= ;Value= abc\n"},
        {"OnKeyUp", L"A", 1, "OnKeyUp Event | Element=A;name= n;type= t;id= ;Value= v;innertext= x < y\n"},
    };
    std::string log;
    for (const auto& c : cases)
    {
        CHtmlRef<CHtmlNodeList> elements(page->GetElementsByTagName(c.pszTag));
        CHtmlRef<CHtmlNode> element(elements->Item(c.nIndex));
        EXPECT_STREQ(c.pszLine, CDHTMLEventSink::LogElementEvent(c.pszEvent, element.Get()));
        log += c.pszLine;
    }
    EXPECT_EQ(log, TempFolder::ReadFile(folder / "EventLog.txt"));
}

TEST_F(DHTMLEventSinkTest, OnlyClicksAndKeysReachTheHandlersThroughTheDispatch)
{
    CDHTMLEventSink sink;
    const struct
    {
        const wchar_t* pszName;
        DISPID dispid;
        HRESULT hrInvoke;
    } cases[] = {
        {L"HTMLELEMENTEVENTS2_ONCLICK", -600, S_OK},    {L"HTMLELEMENTEVENTS2_ONDBLCLICK", -601, S_OK},
        {L"HTMLELEMENTEVENTS2_ONKEYDOWN", -602, S_OK},  {L"HTMLELEMENTEVENTS2_ONKEYPRESS", -603, S_OK},
        {L"HTMLELEMENTEVENTS2_ONKEYUP", -604, S_OK},    {L"HTMLELEMENTEVENTS2_ONMOUSEMOVE", -606, DISP_E_MEMBERNOTFOUND},
    };
    for (const auto& c : cases)
    {
        LPOLESTR pszName = const_cast<LPOLESTR>(c.pszName);
        DISPID dispid = 0;
        // hrInvoke settles both checks: where Invoke must succeed the name must resolve too, and
        // the mouse move must fail both ways.
        EXPECT_EQ(c.hrInvoke == S_OK ? S_OK : DISP_E_UNKNOWNNAME,
                  sink.GetIDsOfNames(IID_NULL, &pszName, 1, 0, &dispid));
        DISPPARAMS none = {nullptr, nullptr, 0, 0};
        EXPECT_EQ(c.hrInvoke, sink.Invoke(c.dispid, IID_NULL, 0, DISPATCH_METHOD, &none, nullptr, nullptr, nullptr));
    }
    // Without an event object nothing is logged.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((folder / "EventLog.txt").c_str()));
    IUnknown* pEvents = nullptr;
    const IID kElementEvents2 = {0x3050F617, 0x98B5, 0x11CF, {0xBB, 0x82, 0x00, 0xAA, 0x00, 0xBD, 0xCE, 0x0B}};
    ASSERT_EQ(S_OK, sink.QueryInterface(kElementEvents2, reinterpret_cast<void**>(&pEvents)));
    // One QueryInterface and one Release bring the count to 0. The sink lives on the stack, so
    // reaching 0 must not delete it.
    EXPECT_EQ(0u, pEvents->Release());
}
