// Every row of the main menu and every button of the bars runs a command or is greyed by a
// rule a user can see, and the test pump shows the enabled state the program's loop shows.
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include "support/FrameDocumentFixture.h"
#include "support/MainFrameFixture.h"
#include "support/RealInput.h"
#include "support/TestResources.h"
#include "app/CommandTables.h"
#include "app/Translator.h"
#include "framework/CmdUI.h"
#include "editors/HTMLEdView.h"
#include "editors/SourceViewEx.h"
#include "editors/TextView.h"
#include "mainwnd/CommandRules.h"
#include "mainwnd/EmptyView.h"
#include "resources/resource.h"
#include "resources/RichTextIds.h"
#include "richtext/RTFView.h"
#include "toolkit/BCMenu.h"
#include "support/CmdUIProbe.h"

namespace
{
// Where a row is walked: the rows of the main menu and the bars that every note shows, or the
// menus and bars of one note view, walked with that view shown.
enum class Place { kFrame, kRichText, kPlainText, kHtml, kSource };
const char* const kPlaceNames[] = { "frame", "rich text", "plain text", "HTML", "HTML source" };

// Rows that neither run nor are greyed by a rule where they are walked, each with the reason
// the user meets.
struct Exception { Place place; UINT nId; const char* pszReason; };
const std::vector<Exception> kExceptions = {
};

// What the update route makes of one command.
class MainFrameRowsTest : public MainFrameFixture
{
protected:
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        app.m_pMainWnd = nullptr;
        MainFrameFixture::TearDown();
    }

    static bool Enabled(CToolBarEx& bar, UINT nId)
    {
        return bar.SendMessage(TB_ISBUTTONENABLED, nId) != 0;
    }
};

TEST_F(MainFrameRowsTest, ThePumpRunsTheIdleUpdateOfTheBars)
{
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 0, 0), 501));
    ASSERT_TRUE(bar.LoadToolBar(IDT_TEST_TOOLBAR));
    frame->DockControlBar(&bar);
    ASSERT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_ONE));
    PumpFor(50);
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_TEST_ONE)) << "nothing handles the command";
    CToolBarEx* pStandard = frame->GetToolBar(105);
    ASSERT_NE(nullptr, pStandard);
    EXPECT_TRUE(Enabled(*pStandard, 57601)) << "File > Open runs";
    bar.DestroyWindow();
}

// The program's frame over a document whose first note is selected.
class MainFrameWalkTest : public FrameWithEditorsFixture
{
protected:
    MainFrameWalkTest() : FrameWithEditorsFixture("MainFrameWalkTest.ini") {}

    static void AddMenuCommands(HMENU hMenu, std::set<UINT>& ids)
    {
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            if (HMENU hSub = ::GetSubMenu(hMenu, i))
                AddMenuCommands(hSub, ids);
            else if (UINT nId = ::GetMenuItemID(hMenu, i); nId != 0 && nId != (UINT)-1)
                ids.insert(nId);
        }
    }
    // The buttons of the bars (combos sit on separators and are left out).
    std::set<UINT> BarCommands(const std::vector<UINT>& bars)
    {
        std::set<UINT> ids;
        for (UINT nBar : bars) {
            CToolBarEx* pBar = frame->GetToolBar(nBar);
            EXPECT_NE(nullptr, pBar) << nBar;
            for (int i = 0; pBar && i < pBar->GetCount(); ++i)
                if (!(pBar->GetButtonStyle(i) & TBSTYLE_SEP) && pBar->GetItemID(i))
                    ids.insert(pBar->GetItemID(i));
        }
        return ids;
    }
    // The rows of a menu resource, or of the submenu at the path of positions.
    static std::set<UINT> MenuCommands(UINT nMenu, const std::vector<int>& path = {})
    {
        std::set<UINT> ids;
        HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(nMenu));
        HMENU hSub = hMenu;
        for (int nPos : path)
            hSub = hSub ? ::GetSubMenu(hSub, nPos) : nullptr;
        EXPECT_NE(nullptr, hSub) << nMenu;
        if (hSub)
            AddMenuCommands(hSub, ids);
        ::DestroyMenu(hMenu);
        return ids;
    }
    // The rows and buttons of one note view: its submenus of the main menu, its context menu,
    // its bars; for the frame, the main menu but the views' submenus and the other bars.
    std::set<UINT> Rows(Place place)
    {
        const struct { Place place; std::vector<std::vector<int>> menus; UINT nContextMenu; std::vector<UINT> bars; }
        views[] = {
            // Format > RTF, View > RTF; the format and style bars
            { Place::kRichText, { { 3, 0 }, { 1, 4 } }, IDR_TEXT_POPUP, { 35009, 59392 } },
            { Place::kPlainText, { { 3, 2 } }, IDR_TEXT_VIEW_MENU, { 294 } },  // Format > Text
            // Format > HTML, View > HTML; the HTML and table bars
            { Place::kHtml, { { 3, 1 }, { 1, 3 } }, IDR_HTML_VIEW_MENU, { 99, 288 } },
            { Place::kSource, { { 1, 3 } }, IDR_TEXT_VIEW_MENU, {} },
        };
        std::set<UINT> ids, viewMenus;
        for (const auto& view : views)
            for (const auto& path : view.menus) {
                std::set<UINT> rows = MenuCommands(IDR_MAINFRAME, path);
                (view.place == place ? ids : viewMenus).insert(rows.begin(), rows.end());
            }
        if (place == Place::kFrame) {
            // the navigate bar is left out: the frame never shows it
            ids = BarCommands({ 105, 287, 293, 535, 241, 303, 265, 307 });
            for (UINT nId : MenuCommands(IDR_MAINFRAME))
                if (!viewMenus.count(nId))
                    ids.insert(nId);
        }
        for (const auto& view : views) {
            if (view.place != place)
                continue;
            if (view.nContextMenu)
                ids.merge(MenuCommands(view.nContextMenu));
            ids.merge(BarCommands(view.bars));
        }
        return ids;
    }
    // Shows a note of the type as the folder's only note; in source mode an HTML note's source.
    void Show(Place place)
    {
        const struct { Place place; int nType; const char* pszBody; CRuntimeClass* pView; } notes[] = {
            { Place::kRichText, 2, "{\\rtf1 rich}", RUNTIME_CLASS(CRTFView) },
            { Place::kPlainText, 0, "plain", RUNTIME_CLASS(CTextView) },
            { Place::kHtml, 1, "<P>page</P>", RUNTIME_CLASS(CHTMLEdView) },
            { Place::kSource, 1, "<P>page</P>", RUNTIME_CLASS(CSourceViewEx) },
        };
        for (const auto& note : notes) {
            if (note.place != place)
                continue;
            Folder().DeleteAllNotes();
            XMLelement* pNote = Folder().InsertNote("Shown", nullptr, nullptr, note.nType, 0, note.pszBody, FALSE, FALSE, "");
            pNote->SetValue("selected", "true");
            Tree().FillTree(FALSE);
            if (place == Place::kSource)
                frame->SendMessage(WM_COMMAND, 32805);  // View > HTML > Source
            ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(note.pView)) << note.pView->m_lpszClassName;
        }
    }
    // A handler in the frame's route (view, document, frame, tree, application); for the frame's
    // rows also in one of the note views.
    bool Runs(UINT nId, Place place)
    {
        int nProbe = 0;
        if (frame->OnCmdMsg(nId, CN_COMMAND, nullptr, &nProbe))
            return true;
        if (place != Place::kFrame)
            return false;
        for (CRuntimeClass* pClass : { RUNTIME_CLASS(CRTFView), RUNTIME_CLASS(CTextView), RUNTIME_CLASS(CHTMLEdView),
                                       RUNTIME_CLASS(CSourceViewEx) }) {
            std::unique_ptr<CCmdTarget> pView(static_cast<CCmdTarget*>(pClass->CreateObject()));
            if (pView->OnCmdMsg(nId, CN_COMMAND, nullptr, &nProbe))
                return true;
        }
        return false;
    }
    // An update rule of the route disables it: the shown view's own update, else the rule of the
    // frame's table alone (the table greys a command without a handler too, which is no rule),
    // else any update of the route.
    bool GreyedByRule(UINT nId)
    {
        CmdUIProbe probe;
        probe.m_nID = nId;
        if (g_pActiveView && g_pActiveView->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &probe, nullptr))
            return probe.nEnabled == 0;
        const CCommandRules::ERule rule = CCommandRules::RuleOf(nId);
        if (rule != CCommandRules::kNoRule) {
            const CCommandUpdate update = CCommandRules::Apply(rule, frame->GetCommandState());
            return update.bTouch && !update.bEnable;
        }
        frame->OnCmdMsg(nId, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.nEnabled == 0;
    }
    static bool Excepted(Place place, UINT nId)
    {
        for (const auto& exception : kExceptions)
            if (exception.place == place && exception.nId == nId)
                return true;
        return false;
    }
};

// Every row and button runs a command or is greyed by a rule, where the user meets it: a view's
// rows with that view shown. An exception that no longer applies fails the walk too.
TEST_F(MainFrameWalkTest, EveryRowAndButtonRunsACommandOrIsGreyedByARule)
{
    ASSERT_NE(nullptr, Tree().GetSelectedNote());
    std::string dead, stale;
    std::set<std::pair<Place, UINT>> walked;
    auto walk = [&](Place place, const std::set<UINT>& ids) {
        for (UINT nId : ids) {
            walked.insert({ place, nId });
            const bool bDead = !Runs(nId, place) && !GreyedByRule(nId);
            if (bDead != Excepted(place, nId))
                (bDead ? dead : stale) += std::string(" ") + kPlaceNames[(int)place] + ":" + std::to_string(nId);
        }
    };
    const std::set<UINT> frameRows = Rows(Place::kFrame);
    EXPECT_GT(frameRows.size(), 250u);
    walk(Place::kFrame, frameRows);
    for (Place place : { Place::kRichText, Place::kPlainText, Place::kHtml, Place::kSource }) {
        Show(place);
        ASSERT_FALSE(HasFatalFailure());
        walk(place, Rows(place));
    }
    for (const auto& exception : kExceptions)
        if (!walked.count({ exception.place, exception.nId }))
            stale += std::string(" ") + kPlaceNames[(int)exception.place] + ":" + std::to_string(exception.nId) +
                     " (no such row)";
    EXPECT_EQ("", dead) << "rows and buttons with neither a handler nor a rule";
    EXPECT_EQ("", stale) << "exceptions that no longer apply";
}

// With an HTML note shown, every row of Format > HTML runs and the update as the popup opens
// leaves it enabled.
TEST_F(MainFrameWalkTest, WithAnHtmlNoteShownEveryFormatHtmlRowRunsAndIsEnabled)
{
    Folder().DeleteAllNotes();
    XMLelement* pPage = Folder().InsertNote("Page", nullptr, nullptr, 1, 0,
                                            "<TABLE border=1><TR><TD>cell</TD></TR></TABLE>", FALSE, FALSE, "");
    pPage->SetValue("selected", "true");
    Tree().FillTree(FALSE);
    ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CHTMLEdView)));
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hMenu);
    HMENU hHtml = ::GetSubMenu(::GetSubMenu(hMenu, 3), 1);
    ASSERT_NE(nullptr, hHtml);
    std::set<UINT> ids;
    AddMenuCommands(hHtml, ids);
    for (UINT nId : { 1256u, 1262u, 1266u, 1282u, 1031u, 1276u, 1410u, 35087u, 1314u, 35088u, 1308u, 1279u, 1281u,
                      1284u, 10005u })
        EXPECT_TRUE(ids.count(nId)) << nId << " has a row";
    std::string greyed, silent;
    std::function<void(HMENU)> open = [&](HMENU hPopup) {
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hPopup, 0);
        for (int i = 0; i < ::GetMenuItemCount(hPopup); ++i) {
            if (HMENU hSub = ::GetSubMenu(hPopup, i)) {
                open(hSub);
                continue;
            }
            const UINT nId = ::GetMenuItemID(hPopup, i);
            if (nId == 0 || nId == (UINT)-1)
                continue;
            if (::GetMenuState(hPopup, i, MF_BYPOSITION) & MF_GRAYED)
                greyed += " " + std::to_string(nId);
            int nProbe = 0;
            if (!frame->OnCmdMsg(nId, CN_COMMAND, nullptr, &nProbe))
                silent += " " + std::to_string(nId);
        }
    };
    open(hHtml);
    ::DestroyMenu(hMenu);
    EXPECT_EQ("", greyed) << "greyed rows";
    EXPECT_EQ("", silent) << "rows nothing runs";
}

// The buttons beside the drop-down arrows and the text bar's colour buttons act, so the
// idle update leaves them enabled.
TEST_F(MainFrameRowsTest, DropDownAndColourButtonsStayEnabled)
{
    const struct { UINT nBar; std::vector<UINT> ids; } bars[] = {
        { 287, { 35047 } },
        { 303, { 35342, 35327, 35331, 35332, 35333, 35334, 35335 } },
        { 265, { 35343 } },
        { 294, { 35300, 35295 } },
    };
    for (const auto& b : bars)
        frame->ShowControlBar(frame->GetToolBar(b.nBar), TRUE, FALSE);
    PumpFor(50);
    for (const auto& b : bars)
        for (UINT nId : b.ids)
            EXPECT_TRUE(Enabled(*frame->GetToolBar(b.nBar), nId)) << nId;
}

// The rows of the menu where the program places them.
TEST_F(MainFrameRowsTest, MissingRowsAreInTheirPlaces)
{
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hMenu);
    const struct { std::vector<int> path; UINT nId; const char* pszText; } rows[] = {
        { { 4, 24 }, 35350, "Set Reminder" },
        { { 4, 21, 6, 4 }, 35288, "Folder (Multiimport)" },
        { { 5, 4 }, 35270, "Description" },
        { { 3, 2, 0 }, 33044, "Word Wrap" },
        { { 3, 1, 1, 1 }, 1284, "Fill Color" },
        { { 3, 1, 1, 2 }, 10005, "Background Color" },
        { { 3, 1, 6, 0 }, 1256, "Insert Table" },
        { { 3, 1, 6, 5 }, 1266, "Add Row Bottom" },
        { { 3, 1, 6, 15 }, 1308, "Table Properties" },
        { { 3, 1, 7, 0 }, 1279, "Insert Horizontal Line" },
        { { 3, 1, 7, 3 }, 32807, "Customize Hyperlink" },
    };
    for (const auto& row : rows) {
        HMENU hSub = hMenu;
        for (size_t i = 0; hSub && i + 1 < row.path.size(); ++i)
            hSub = ::GetSubMenu(hSub, row.path[i]);
        ASSERT_NE(nullptr, hSub) << row.pszText;
        char szText[64] = "";
        ::GetMenuStringA(hSub, row.path.back(), szText, sizeof szText, MF_BYPOSITION);
        EXPECT_EQ(row.nId, ::GetMenuItemID(hSub, row.path.back())) << row.pszText;
        EXPECT_STREQ(row.pszText, szText);
        EXPECT_FALSE(::GetMenuState(hSub, row.path.back(), MF_BYPOSITION) & MF_GRAYED) << row.pszText;
    }
    ::DestroyMenu(hMenu);
}

namespace
{
// Every item's text, by its path of positions.
void CollectTexts(HMENU hMenu, const std::string& strPath, std::map<std::string, std::string>& texts)
{
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        char szText[128] = "";
        ::GetMenuStringA(hMenu, i, szText, sizeof szText, MF_BYPOSITION);
        const std::string strItem = strPath + "/" + std::to_string(i);
        texts[strItem] = szText;
        if (HMENU hSub = ::GetSubMenu(hMenu, i))
            CollectTexts(hSub, strItem, texts);
    }
}
}

// The captions the program writes over the menu at start-up (English when translation is off)
// land on the rows the menu holds at their places: no row takes another row's caption.
TEST_F(MainFrameRowsTest, StartUpCaptionsFitTheRowsAtTheirPlaces)
{
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(nullptr, hMenu);
    std::map<std::string, std::string> before, after;
    CollectTexts(hMenu, "", before);
    CTranslator translator(FALSE);
    TranslateMenuCaptions(hMenu, translator, "www.velmora.example");
    CollectTexts(hMenu, "", after);
    ::DestroyMenu(hMenu);
    std::string changed;
    for (const auto& item : before)
        if (item.first != "/11/3" && after[item.first] != item.second)  // Help > Visit gets the site
            changed += item.first + " \"" + item.second + "\" became \"" + after[item.first] + "\"; ";
    EXPECT_EQ("", changed);
}

// On the owner-drawn main menu the captions land in the rows' records, which the menu draws:
// by command in any popup, by position in the popup the path reaches, the bar by position.
TEST_F(MainFrameRowsTest, StartUpCaptionsReachTheOwnerDrawnMenu)
{
    BCMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_MAINFRAME));
    CTranslator translator(TRUE);
    translator.SetTranslation("&File", "&Datei");
    translator.SetTranslation("New\tCtrl+N", "Neu\tStrg+N");
    translator.SetTranslation("New Subnote\tIns", "Neue Unternotiz\tEinfg");
    TranslateMenuCaptions(menu.m_hMenu, translator, "www.velmora.example");
    char szBar[64] = {};
    ::GetMenuStringA(menu.m_hMenu, 0, szBar, sizeof szBar, MF_BYPOSITION);
    EXPECT_STREQ("&Datei", szBar);
    CString strText;
    EXPECT_TRUE(menu.GetMenuText(57600, strText, 0));
    EXPECT_EQ(CString("Neu\tStrg+N"), strText);
    auto* pNotes = static_cast<BCMenu*>(CMenu::FromHandlePermanent(::GetSubMenu(menu.m_hMenu, 4)));
    ASSERT_NE(nullptr, pNotes);
    EXPECT_TRUE(pNotes->GetMenuText(1, strText, MF_BYPOSITION));
    EXPECT_EQ(CString("Neue Unternotiz\tEinfg"), strText);
    EXPECT_TRUE(menu.GetMenuText(57601, strText, 0));  // untranslated: the English caption
    EXPECT_EQ(CString("&Open...\tCtrl+O"), strText);
    EXPECT_TRUE(::GetMenuState(::GetSubMenu(menu.m_hMenu, 4), 1, MF_BYPOSITION) & MF_OWNERDRAW);
}

// The support button opens the maker's site, as Help > Visit does.
TEST_F(MainFrameRowsTest, TheSupportButtonOpensTheSite)
{
    static CString s_strOpened;
    s_strOpened.Empty();
    auto* pOld = CMainFrame::s_pfnOpenWebPage;
    CMainFrame::s_pfnOpenWebPage = [](HWND, const CString& strUrl) { s_strOpened = strUrl; };
    CToolBarEx* pSupport = frame->GetToolBar(287);
    ASSERT_NE(nullptr, pSupport);
    frame->ShowControlBar(pSupport, TRUE, FALSE);
    frame->RecalcLayout();
    FocusWindow(frame->GetSafeHwnd());
    RECT rc = {};
    pSupport->SendMessage(TB_GETRECT, 35047, (LPARAM)&rc);
    ClickAt(pSupport->GetSafeHwnd(), POINT{ rc.left + 8, (rc.top + rc.bottom) / 2 });
    PumpFor(100);
    CMainFrame::s_pfnOpenWebPage = pOld;
    EXPECT_FALSE(s_strOpened.IsEmpty());
    EXPECT_STREQ(g_pBasedApp->GetHomePageUrl(), s_strOpened);
}

}  // namespace
