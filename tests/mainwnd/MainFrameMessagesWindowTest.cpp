// The frame's own messages over a document: the progress of a load and a save in the status
// bar, windows that keep painting while a long note loads, the messages it passes on to the
// ruler and the view, the bar layout per document type, the folder tabs' icons, and the
// find results of folders and notes that are gone.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>
#include "app/BasedApp.h"
#include "framework/StatusBar.h"
#include "mainwnd/BottomDlg.h"
#include "mainwnd/TabToolbarCtrl.h"
#include "richtext/ForRTF.h"
#include "support/FrameDocumentFixture.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "tools/FindInfo.h"

namespace {

// Messages sent to the windows of this thread, as their window procedures receive them.
class SentMessages
{
public:
    // Keeps no lParam, so a test can check the window, the message and the wParam only.
    struct Entry { HWND hWnd; UINT nMessage; WPARAM wParam; };
    // The hook covers the calling thread only and sees sent messages, not posted ones. Record has
    // no object of its own and finds the log through s_pLog, so one log at a time may exist: a
    // second would take over the entries of the first.
    SentMessages() { m_hHook = ::SetWindowsHookExA(WH_CALLWNDPROC, Record, nullptr, ::GetCurrentThreadId()); s_pLog = this; }
    ~SentMessages() { ::UnhookWindowsHookEx(m_hHook); s_pLog = nullptr; }
    // Gives the wParam of the first match in the order of sending. Without a match *pwParam keeps
    // its old value, so the caller sets it beforehand.
    bool Saw(HWND hWnd, UINT nMessage, WPARAM* pwParam = nullptr) const
    {
        for (const Entry& e : m_entries)
            if (e.hWnd == hWnd && e.nMessage == nMessage) {
                if (pwParam)
                    *pwParam = e.wParam;
                return true;
            }
        return false;
    }
    std::vector<Entry> m_entries;
    // Runs for every message as it is sent, before its window sees it.
    std::function<void(const CWPSTRUCT&)> m_onMessage;

private:
    static LRESULT CALLBACK Record(int nCode, WPARAM wParam, LPARAM lParam)
    {
        if (nCode == HC_ACTION && s_pLog) {
            // The structure belongs to the system and is good only during this call, so its fields
            // are copied. The entry is stored before m_onMessage runs, so the callback finds the
            // message already in the log.
            const CWPSTRUCT& msg = *reinterpret_cast<const CWPSTRUCT*>(lParam);
            s_pLog->m_entries.push_back({ msg.hwnd, msg.message, msg.wParam });
            if (s_pLog->m_onMessage)
                s_pLog->m_onMessage(msg);
        }
        return ::CallNextHookEx(nullptr, nCode, wParam, lParam);
    }
    HHOOK m_hHook;
    static SentMessages* s_pLog;
};
SentMessages* SentMessages::s_pLog = nullptr;

// A window of the program's thread that counts how often it is painted.
class PaintCounter
{
public:
    PaintCounter()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "PaintCounterTest";
        // A window class takes a system colour as its index plus one.
        wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
        ::RegisterClassA(&wc);
        m_hWnd = ::CreateWindowExA(WS_EX_TOOLWINDOW, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 20, 20, 120, 80,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        // Reset only after the window is made, so that a paint during its creation is not counted.
        s_nPaints = 0;
    }
    ~PaintCounter() { ::DestroyWindow(m_hWnd); }
    HWND m_hWnd;
    static int s_nPaints;

private:
    static LRESULT CALLBACK Proc(HWND h, UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        // BeginPaint marks the window as painted. Without it the system would keep asking for the
        // same paint and the count would say nothing.
        if (nMsg == WM_PAINT) {
            PAINTSTRUCT ps;
            ::BeginPaint(h, &ps);
            ::EndPaint(h, &ps);
            ++s_nPaints;
            return 0;
        }
        return ::DefWindowProcA(h, nMsg, wParam, lParam);
    }
};
int PaintCounter::s_nPaints = 0;

// Shared start of the tests below: a shown frame over a new document, with questions answered by
// Yes and information texts collected in told. No message box can then hold up a test.
class FrameMessages : public FrameDocumentFixture
{
protected:
    FrameMessages() : FrameDocumentFixture("FrameMessagesTest.ini") {}
    void SetUp() override
    {
        FrameDocumentFixture::SetUp();
        // Static, as are the hooks' targets: the hooks are plain function pointers, so their
        // lambdas cannot capture the fixture. What the previous test left is cleared here.
        told.clear();
        CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDYES; };
        CNoteTreeHooks::pfnShowInformation = [](const CString& s) { told.push_back((const char*)s); };
        ASSERT_TRUE(doc->OnNewDocument());
        // IsWindowVisible is true only when the parents are visible as well, so the visibility
        // checks of the tests need the frame itself shown.
        frame->ShowWindow(SW_SHOW);
        frame->UpdateWindow();
    }
    // Looks through the top level of the tree only; a sub-note gives nullptr. The item data is
    // compared as a pointer and not read through, so the note need not exist any more.
    HTREEITEM ItemOf(XMLelement* pNote)
    {
        for (HTREEITEM h = Tree().GetRootItem(); h; h = Tree().GetNextSiblingItem(h))
            if (reinterpret_cast<XMLelement*>(Tree().GetItemData(h)) == pNote)
                return h;
        return nullptr;
    }
    HWND ProgressWindow()
    {
        return ::FindWindowExA(frame->GetStatusBar().GetSafeHwnd(), nullptr, PROGRESS_CLASSA, nullptr);
    }
    static std::vector<std::string> told;
};
std::vector<std::string> FrameMessages::told;

// ---- load and save progress ----

struct ProgressStep
{
    std::string label;  // the status bar's first pane as the bar moves
    int nPos;
    bool bVisible;
};

// The positions the bar took while the pane showed this label.
std::vector<int> PositionsUnder(const std::vector<ProgressStep>& steps, const std::string& label)
{
    std::vector<int> positions;
    for (const ProgressStep& s : steps)
        if (s.label == label)
            positions.push_back(s.nPos);
    return positions;
}

TEST_F(FrameMessages, LoadAndSaveShowTheirProgressInTheStatusBar)
{
    const int kFolders = 12;
    CFolderList& folders = Tree().GetFolders();
    // Starts at 1 because the new document already brings one folder: 11 are added to make 12.
    for (int i = 1; i < kFolders; ++i) {
        CXMLTree* pFolder = new CXMLTree;
        pFolder->m_strName.Format("Folder %d", i);
        pFolder->InsertNote("Note", nullptr, nullptr, 0, 0, CString('x', 20000), FALSE, FALSE, "");
        folders.m_arFolders.Add(pFolder);
    }
    HWND hProgress = ProgressWindow();
    ASSERT_NE(nullptr, hProgress) << "the frame makes its progress window";
    EXPECT_FALSE(::IsWindowVisible(hProgress));

    // Declared before the log, so it outlives the hook whose callback writes into it.
    std::vector<ProgressStep> steps;
    SentMessages log;
    // The hook runs before the bar handles PBM_SETPOS, so wParam is the position about to be set,
    // while the label and the visibility are those at that moment. A label must therefore be in
    // the pane before the bar moves to be counted with the step.
    log.m_onMessage = [&](const CWPSTRUCT& msg) {
        if (msg.hwnd == hProgress && msg.message == PBM_SETPOS)
            steps.push_back({ (const char*)frame->GetStatusBar().GetPaneText(0), (int)msg.wParam,
                              ::IsWindowVisible(hProgress) != FALSE });
    };
    TempFolder temp;
    std::string path = temp / "large.vlm";
    ASSERT_TRUE(doc->OnSaveDocument(path.c_str()));
    // Copied and cleared so that the steps of the save do not mix with those of the load.
    std::vector<ProgressStep> saved = steps;
    steps.clear();
    ASSERT_TRUE(doc->OnOpenDocument(path.c_str()));
    std::vector<ProgressStep> loaded = steps;
    log.m_onMessage = nullptr;
    ASSERT_EQ(kFolders, Tree().GetFolders().m_arFolders.GetSize());

    const struct { const char* pszRoad; const std::vector<ProgressStep>& steps; const char* pszContent; } roads[] = {
        { "save", saved, "Save Content" },
        { "load", loaded, "Load content ..." },
    };
    for (const auto& road : roads) {
        ASSERT_FALSE(road.steps.empty()) << road.pszRoad;
        for (const ProgressStep& s : road.steps)
            EXPECT_TRUE(s.bVisible) << road.pszRoad << " at " << s.nPos << " " << s.label;
        // after the step that names the content, one step forward for each folder
        std::vector<int> content = PositionsUnder(road.steps, road.pszContent);
        // With 12 folders at least 13 positions: one for the step that names the content and one
        // for each folder.
        EXPECT_GE(content.size(), (size_t)kFolders + 1) << road.pszRoad;
        // Starts at 2, so the first pair compared is content[1] and content[2]. The naming step
        // itself may share its position with the step after it.
        for (size_t i = 2; i < content.size(); ++i)
            EXPECT_LT(content[i - 1], content[i]) << road.pszRoad << " step " << i;
        EXPECT_EQ(100, road.steps.back().nPos) << road.pszRoad;
        // find gives 0 only when the label begins with the text, so the time that follows it is
        // left open.
        EXPECT_EQ(0u, road.steps.back().label.find("Done in")) << road.steps.back().label;
    }
    EXPECT_FALSE(::IsWindowVisible(hProgress)) << "hidden once the load is done";
}

// While a long rich-text note streams into the view, the other windows of the program
// that wait for painting are painted, and nothing else runs.
TEST_F(FrameMessages, ALongRichTextNoteLoadKeepsTheWindowsPainting)
{
    CString strBody = "{\\rtf1\\ansi ";
    CString strLine = "A line of the long note with {\\b some bold} words in it.\\par\r\n";
    // Each line is 62 characters of RTF source, so the loop stops after 33,825 lines, just over 2
    // MB.
    while (strBody.GetLength() < 2 * 1024 * 1024)
        strBody += strLine;
    strBody += "The end.}";
    XMLelement* pFirst = Tree().GetSelectedNote();
    XMLelement* pLong = Folder().InsertNote("Long", nullptr, nullptr, 2, 0, strBody, FALSE, FALSE, "");
    g_pLeftDlg->RefreshCurrentFolder(FALSE);
    Tree().SelectItem(ItemOf(pFirst));
    HTREEITEM hLong = ItemOf(pLong);
    ASSERT_NE(nullptr, hLong);

    PaintCounter uncovered;
    // Lets the first paint of the new window happen now. The count then starts at zero, and the
    // one paint still due is the one asked for by the InvalidateRect below.
    PumpFor(50);
    PaintCounter::s_nPaints = 0;
    ::InvalidateRect(uncovered.m_hWnd, nullptr, TRUE);
    ::PostMessageA(uncovered.m_hWnd, WM_APP, 0, 0);  // a command, say, that must not run in the middle
    DWORD dwStart = ::GetTickCount();
    SentMessages log;
    Tree().SelectItem(hLong);  // nothing runs the message loop until the note is shown
    DWORD dwTook = ::GetTickCount() - dwStart;
    EXPECT_FALSE(log.Saw(View(), EM_SETZOOM)) << "the zoom it has is not set again: that lays the text out once more";

    // The test pumps no messages between the invalidation and this check, so a paint counted here
    // was made inside SelectItem.
    EXPECT_GT(PaintCounter::s_nPaints, 0) << "the load took " << dwTook << " ms without painting";
    MSG msg;
    // The posted message is still in the queue only if the load did not dispatch it. That tells
    // painting alone apart from a full message loop, which would have run commands too.
    EXPECT_TRUE(::PeekMessageA(&msg, uncovered.m_hWnd, WM_APP, WM_APP, PM_REMOVE)) << "still waiting after the load";
    ASSERT_EQ(pLong, Tree().GetSelectedNote());
    GETTEXTLENGTHEX count = { GTL_DEFAULT, CP_ACP };
    // About 52 of the 62 source characters of a line are text, which makes some 1.75 million for
    // the whole note. A load that stopped halfway would stay below the limit.
    EXPECT_GT(::SendMessageA(View(), EM_GETTEXTLENGTHEX, (WPARAM)&count, 0), 1000000) << "the whole note is shown";
}

// ---- messages passed on ----

TEST_F(FrameMessages, ColourMoveAndPaletteMessagesReachTheRulerAndTheView)
{
    HWND hRuler = frame->GetRulerBar().GetSafeHwnd();
    ASSERT_NE(nullptr, hRuler);
    ASSERT_NE(nullptr, View());
    HWND hChanger = Tree().GetSafeHwnd();  // the window that changed the palette
    const struct { UINT nMessage; WPARAM wParam; HWND hTarget; const char* pszTarget; } cases[] = {
        { WM_SYSCOLORCHANGE, 0, hRuler, "ruler" },
        { WM_MOVE, 0, View(), "view" },
        { WM_PALETTECHANGED, (WPARAM)hChanger, View(), "view" },
        { WM_QUERYNEWPALETTE, 0, View(), "view" },
    };
    for (const auto& c : cases) {
        // A new log for each case, so that a message seen in an earlier case cannot satisfy a
        // later one.
        SentMessages log;
        frame->SendMessage(c.nMessage, c.wParam, 0);
        WPARAM wSeen = 0;
        EXPECT_TRUE(log.Saw(c.hTarget, c.nMessage, &wSeen)) << "0x" << std::hex << c.nMessage << " to the " << c.pszTarget;
        // The palette case is the one with a wParam other than 0, so it is the case that shows the
        // value arriving unchanged.
        EXPECT_EQ(c.wParam, wSeen) << "0x" << std::hex << c.nMessage;
    }
}

TEST_F(FrameMessages, TheBarLayoutOfADocumentTypeIsKeptAndPutBack)
{
    // Reads the global pointer before options is made and, being declared first, puts it back
    // after options is destroyed. The global then cannot go on pointing at the local object.
    struct OptionsKeeper
    {
        CForRTF* pOld = g_pForRTF;
        ~OptionsKeeper() { g_pForRTF = pOld; }
    } keeper;
    CForRTF options;
    const int kRichText = 4, kHtmlSource = 5;
    // A reference to the stored bytes themselves: the checks below read through it what the frame
    // keeps, and the test later overwrites it in place.
    CByteArray& layout = options.GetTypeDockState(kRichText, TRUE);
    CControlBar* pStandard = frame->GetToolBar(105);
    ASSERT_NE(nullptr, pStandard);
    ASSERT_TRUE(pStandard->IsWindowVisible());

    // In this message wParam 0 keeps the current layout and 1 puts the kept one back; lParam is
    // the document type.
    frame->SendMessage(WM_USER, 0, -1);
    EXPECT_TRUE(layout.IsEmpty()) << "-1 names no document type";
    frame->SendMessage(WM_USER, 0, kRichText);
    EXPECT_FALSE(layout.IsEmpty());

    // hidden and docked elsewhere after the layout was kept, the bar comes back with it to where it
    // was, and the window keeps its icon
    UINT nDockWas = (UINT)::GetDlgCtrlID(::GetParent(pStandard->m_hWnd));
    HICON hBig = (HICON)frame->SendMessage(WM_GETICON, ICON_BIG);
    // Picks a side the bar is not on: right if it was docked left, otherwise left. The return to
    // the old dock then proves that the position was restored, not just the visibility.
    frame->DockControlBar(pStandard, nDockWas == AFX_IDW_DOCKBAR_LEFT ? AFX_IDW_DOCKBAR_RIGHT : AFX_IDW_DOCKBAR_LEFT);
    frame->ShowControlBar(pStandard, FALSE, FALSE);
    frame->SendMessage(WM_USER, 1, kRichText);
    EXPECT_TRUE(pStandard->IsWindowVisible());
    EXPECT_EQ(nDockWas, (UINT)::GetDlgCtrlID(::GetParent(pStandard->m_hWnd)));
    EXPECT_EQ(hBig, (HICON)frame->SendMessage(WM_GETICON, ICON_BIG));

    // a layout kept by an older version holds each bar's id and visibility only
    frame->ShowControlBar(pStandard, FALSE, FALSE);
    DWORD nId = (DWORD)pStandard->GetDlgCtrlID();
    // Low byte first: a bar count of two bytes, an id of four and one byte for visible, 7 bytes in
    // all. An id of 300 would be stored as 2C 01 00 00.
    const BYTE oldLayout[] = { 1, 0, LOBYTE(nId), HIBYTE(nId), 0, 0, 1 };  // one bar, shown
    layout.SetSize(sizeof(oldLayout));
    memcpy(layout.GetData(), oldLayout, sizeof(oldLayout));
    frame->SendMessage(WM_USER, 1, kRichText);
    EXPECT_TRUE(pStandard->IsWindowVisible());
    // These bytes say nothing about a dock, so the bar has to stay where it is.
    EXPECT_EQ(nDockWas, (UINT)::GetDlgCtrlID(::GetParent(pStandard->m_hWnd)));

    // the HTML source takes neither the format bar nor the ruler
    CControlBar* pFormat = frame->GetControlBar(35009);
    ASSERT_NE(nullptr, pFormat);
    // Both bars are shown first, so that their being hidden afterwards is the work of the message.
    frame->ShowControlBar(pFormat, TRUE, FALSE);
    frame->ShowControlBar(&frame->GetRulerBar(), TRUE, FALSE);
    frame->SendMessage(WM_USER, 1, kHtmlSource);
    EXPECT_FALSE(pFormat->IsWindowVisible());
    EXPECT_FALSE(frame->GetRulerBar().IsWindowVisible());
}

// ---- folder tabs' icons ----

TEST_F(FrameMessages, TabIconsFollowTheSettingsAndTheIconFilesAtOnce)
{
    TempFolder program;
    std::string helpPath = program / "Velmora.HLP";
    // Destroyed before helpPath and program, as it is declared after them. The application gets
    // its old path back while the string it borrowed still exists.
    struct HelpPathKeeper
    {
        CVelmoraApp& app;
        const char* pszOld = app.m_pszHelpFilePath;
        ~HelpPathKeeper() { app.m_pszHelpFilePath = pszOld; }
    } keeper{ app };
    app.m_pszHelpFilePath = helpPath.c_str();
    ::CreateDirectoryA((program / "Icons").c_str(), nullptr);
    HWND hTabs = frame->GetTabsBar().GetTabCtrl().GetSafeHwnd();
    // Asks the control anew at each call, since applying the settings may give it another image
    // list and an old handle would prove nothing.
    auto TabImages = [&] { return (HIMAGELIST)::SendMessageA(hTabs, TCM_GETIMAGELIST, 0, 0); };

    settings->m_bEnableTabIcons = 1;
    g_pLeftDlg->ApplyTreeSettings();
    ASSERT_NE(nullptr, TabImages());
    // The number with an empty Icons folder is the base for the next check, so the test does not
    // depend on how many icons are built in.
    int nIcons = ImageList_GetImageCount(TabImages());

    std::string icon = program / "Icons\\Added.ico";
    ASSERT_TRUE(::CopyFileA(VELMORA_SOURCE_DIR "/resources/OK.ico", icon.c_str(), FALSE));
    g_pLeftDlg->ApplyTreeSettings();
    ASSERT_NE(nullptr, TabImages());
    EXPECT_EQ(nIcons + 1, ImageList_GetImageCount(TabImages())) << "the new icon file";

    settings->m_bEnableTabIcons = 0;
    g_pLeftDlg->ApplyTreeSettings();
    EXPECT_EQ(nullptr, TabImages()) << "tab icons turned off";
    settings->m_bEnableTabIcons = 1;
    g_pLeftDlg->ApplyTreeSettings();
    EXPECT_NE(nullptr, TabImages()) << "and on again";
}

// ---- find results of what is gone ----

TEST_F(FrameMessages, DeletingAFolderDropsItsFindResults)
{
    CXMLTree* pFirst = &Folder();
    CXMLTree* pSecond = new CXMLTree;
    pSecond->m_strName = "Second";
    Tree().GetFolders().m_arFolders.Add(pSecond);
    // One result for each folder: the one that must survive shows that the list is filtered and
    // not simply emptied.
    g_pBottomDlg->m_results.Add(new CFindInfo(pFirst, pFirst->GetElements()[0], "Note #1"));
    g_pBottomDlg->m_results.Add(new CFindInfo(pSecond, pSecond->GetElements()[0], "Note #1"));
    g_pBottomDlg->FillGrid();
    // The folder was added to the list directly, so the tabs are refreshed before its tab is
    // selected by name.
    frame->GetTabsBar().RefreshTabs();
    ASSERT_TRUE(frame->GetTabsBar().SelectFolderByName("Second"));

    // Acts on the selected folder; the hook set in SetUp answers a question with Yes. From here on
    // pSecond must not be used.
    frame->SendMessage(WM_COMMAND, 32988);  // Folders > Delete
    ASSERT_EQ(1, Tree().GetFolders().m_arFolders.GetSize());
    ASSERT_EQ(1, g_pBottomDlg->m_results.GetCount());
    EXPECT_EQ(pFirst, g_pBottomDlg->m_results.GetAt(0)->m_pFolder);
    EXPECT_EQ(2, g_pBottomDlg->m_Grid.GetRowCount()) << "the header and the first folder's result";
}

TEST_F(FrameMessages, AResultWhoseNoteIsGoneSaysSoAndOpensNothing)
{
    XMLelement* pKept = Tree().GetSelectedNote();
    XMLelement* pGone = Folder().InsertNote("Plans", nullptr, nullptr, 2, 0, "{\\rtf1 plans}", FALSE, FALSE, "");
    // The result carries the name as text of its own, which is where the message can take it from
    // once the note is deleted.
    g_pBottomDlg->m_results.Add(new CFindInfo(&Folder(), pGone, "Plans"));
    g_pLeftDlg->RefreshCurrentFolder(FALSE);
    // Another note is selected before the deletion, so the one deleted is not the one shown, and
    // the last check can tell that the selection did not move.
    Tree().SelectItem(ItemOf(pKept));
    ASSERT_TRUE(Folder().DeleteNote(pGone, nullptr));
    g_pLeftDlg->RefreshCurrentFolder(FALSE);

    EXPECT_FALSE(g_pBottomDlg->OpenResult(0));
    ASSERT_EQ(1u, told.size());
    EXPECT_EQ("Note with name 'Plans' not found.", told[0]);
    EXPECT_EQ(pKept, Tree().GetSelectedNote());
}

}  // namespace
