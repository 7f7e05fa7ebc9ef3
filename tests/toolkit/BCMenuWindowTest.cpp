/*
 * Drives BCMenu against real Windows menus and compares two views of the same menu: the items
 * Windows holds and the records BCMenu keeps for them. Most menus come either from a template
 * built in memory, which gives a known File and Edit tree, or from single append and insert calls.
 * Drawing is checked by painting one item into a memory bitmap and reading single pixels back.
 * Icon size, draw mode and the shared image list are static state of BCMenu, so the fixture sets
 * the first two around each test, and tests that store images compare counts relative to what was
 * there before.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "framework/Bitmap.h"
#include "framework/DC.h"
#include "framework/ImageList.h"
#include "resources/resource.h"
#include "tests/support/ScreenCanvas.h"
#include "tests/support/TestResources.h"
#include "toolkit/BCMenu.h"

namespace {
// Builds a menu template in memory, as a resource compiler lays it out.
class MenuTemplate
{
public:
    // The two zero words are the header of a standard menu template: version 0, and an offset of
    // 0, so the first item follows directly.
    MenuTemplate() { m_words = {0, 0}; }
    // A popup entry has no id word in the template format, hence withId is false. The items
    // written after it are its children until one of them carries MF_END.
    MenuTemplate& Popup(const wchar_t* text, bool last = false) { return Item(MF_POPUP | (last ? MF_END : 0), 0, text, false); }
    MenuTemplate& Command(UINT id, const wchar_t* text, bool last = false, UINT flags = 0)
    { return Item(flags | (last ? MF_END : 0), id, text, true); }
    // A separator is written as an item with id 0 and an empty text, without a separator flag of
    // its own.
    MenuTemplate& Separator(bool last = false) { return Item(last ? MF_END : 0, 0, L"", true); }
    // The pointer goes into the vector's storage, so it holds only while the template object lives
    // and no further item is added.
    const void* Data() const { return m_words.data(); }

private:
    // Writes one entry as flags, optional id and zero-terminated text. Command(100, L"&New")
    // becomes the seven words 0, 100, '&', 'N', 'e', 'w', 0. It returns the object itself so that
    // calls can be chained in menu order.
    MenuTemplate& Item(UINT flags, UINT id, const wchar_t* text, bool withId)
    {
        m_words.push_back((WORD)flags);
        if (withId)
            m_words.push_back((WORD)id);
        for (const wchar_t* p = text; *p; ++p)
            m_words.push_back((WORD)*p);
        m_words.push_back(0);
        return *this;
    }
    std::vector<WORD> m_words;
};

// File > (New, Open, separator, Recent > (One, Two)), Edit > (Undo, Copy)
MenuTemplate SampleTemplate()
{
    MenuTemplate t;
    // Nesting comes only from the order and the MF_END marks. "Two" ends Recent, and because
    // Recent is itself marked last, File ends with it, so Edit lands at the top level. Without the
    // mark on Recent, Edit would become an item of File.
    t.Popup(L"&File")
        .Command(100, L"&New")
        .Command(101, L"&Open...\tCtrl+O")
        .Separator()
        .Popup(L"&Recent", true)
        .Command(110, L"One")
        .Command(111, L"Two\tF2", true)
        .Popup(L"&Edit", true)
        .Command(200, L"&Undo\tCtrl+Z")
        .Command(201, L"&Copy", true);
    return t;
}

// Returns the MFT_ flags of the item at a position. The structure starts zeroed, so a failed query
// yields 0, which is also the value of a plain string item.
UINT ItemType(HMENU hMenu, int pos)
{
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE;
    ::GetMenuItemInfoA(hMenu, (UINT)pos, TRUE, &info);
    return info.fType;
}

// A failed lookup is reported as a non-fatal failure and the text is still returned, so the
// calling test goes on to its own comparison.
CString Text(BCMenu& menu, UINT id, UINT flags = MF_BYCOMMAND)
{
    CString s;
    EXPECT_TRUE(menu.GetMenuText(id, s, flags));
    return s;
}

// Measures in whatever font is selected into the context, so the caller has to select the menu
// font first. An ampersand counts as an ordinary character here.
int Width(HDC hDC, const char* text)
{
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, text, (int)strlen(text), &size);
    return size.cx;
}

// Icon size and draw mode are static and would otherwise carry over from one test to the next. The
// measuring and drawing tests depend on 16-pixel icons, and tests that set no mode depend on 0.
class BCMenuTest : public ::testing::Test
{
protected:
    void SetUp() override { BCMenu::SetIconSize(16, 16); }
    void TearDown() override
    {
        BCMenu::SetDrawMode(0);
        // Handle lookups can leave temporary wrapper objects behind. They are dropped here so that
        // none meets a reused handle value in a later test.
        CGdiObject::DeleteTempMap();
        CDC::DeleteTempMap();
        CMenu::DeleteTempMap();
    }
};
}

TEST_F(BCMenuTest, LoadingKeepsTheBarAsStringItemsAndMakesEveryPopupItemOwnerDrawn)
{
    BCMenu menu;
    MenuTemplate t = SampleTemplate();
    ASSERT_TRUE(menu.LoadMenuIndirect(t.Data()));
    ASSERT_EQ(2, menu.GetMenuItemCount());
    EXPECT_EQ(2, menu.GetRecordCount());
    // The bar's own items must stay plain strings, so their owner-draw bit is clear, while their
    // records still exist and are marked as popups.
    for (int pos = 0; pos < 2; ++pos) {
        EXPECT_EQ(0u, ItemType(menu, pos) & MFT_OWNERDRAW);
        EXPECT_EQ((UINT)(MF_BYPOSITION | MF_POPUP), menu.GetRecord(pos)->nFlags);
    }
    CString bar;
    menu.GetMenuString(0, bar, MF_BYPOSITION);
    EXPECT_STREQ("&File", bar);

    HMENU hFile = ::GetSubMenu(menu, 0);
    ASSERT_EQ(4, ::GetMenuItemCount(hFile));
    for (int pos = 0; pos < 4; ++pos)
        EXPECT_NE(0u, ItemType(hFile, pos) & MFT_OWNERDRAW) << pos;
    // Recent is the fourth item of File, at position 3 after New, Open and the separator.
    HMENU hRecent = ::GetSubMenu(hFile, 3);
    ASSERT_NE(nullptr, hRecent) << "the popup inside a popup, both marked last, closes both levels";
    EXPECT_EQ(2, ::GetMenuItemCount(hRecent));
    EXPECT_EQ(2, ::GetMenuItemCount(::GetSubMenu(menu, 1))) << "Edit follows File at the top level";
    EXPECT_TRUE(BCMenu::IsTrackedMenuHandle(hFile));
    EXPECT_TRUE(BCMenu::IsTrackedMenuHandle(hRecent));
    // Tracking covers the popups below the bar but not the bar's own handle.
    EXPECT_FALSE(BCMenu::IsTrackedMenuHandle(menu));
    EXPECT_EQ(::GetSubMenu(menu, 1), BCMenu::FindSubmenuByText(&menu, "&Edit")->m_hMenu);
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    // The item data of an owner-drawn item is the pointer to its BCMenuData. The template held no
    // separator flag at position 2, so the flag found in the record was set while loading.
    info.fMask = MIIM_DATA;
    ::GetMenuItemInfoA(hFile, 2, TRUE, &info);
    ASSERT_NE(0u, info.dwItemData);
    EXPECT_NE(0u, ((BCMenuData*)info.dwItemData)->nFlags & MF_SEPARATOR);
}

// Blanks are inserted before the tab until the text in front of it is at least as wide as the
// widest such text plus one blank. The test measures this itself, in the menu font, and checks
// both the lower bound and that the padding is minimal.
TEST_F(BCMenuTest, ShortcutsAreAlignedWithBlanksToTheWidestPrefix)
{
    BCMenu menu;
    MenuTemplate t = SampleTemplate();
    ASSERT_TRUE(menu.LoadMenuIndirect(t.Data()));
    CString open = Text(menu, 101);
    int tab = open.Find('\t');
    ASSERT_GT(tab, 0);
    EXPECT_EQ("&Open...", open.Left(tab).TrimRight());
    EXPECT_EQ("\tCtrl+O", open.Mid(tab));
    EXPECT_EQ("&New", Text(menu, 100)) << "an item without a tab keeps its text";

    // The widths have to be taken in the system's menu font. In the context's default font the
    // number of blanks needed could come out differently.
    HDC hDC = ::GetDC(nullptr);
    NONCLIENTMETRICSA ncm = {};
    ncm.cbSize = sizeof(ncm);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, ncm.cbSize, &ncm, 0);
    HFONT hFont = ::CreateFontIndirectA(&ncm.lfMenuFont);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    int widest = 0;
    // The texts of File's items up to their tab, each with one blank added. The separator has no
    // text and so contributes just the blank.
    for (const char* prefix : {"&New ", "&Open... ", " ", "&Recent "})
        widest = std::max(widest, Width(hDC, prefix));
    CString prefix = open.Left(tab);
    EXPECT_GE(Width(hDC, prefix), widest);
    // Taking one blank away must fall below the widest prefix, which proves that the padding stops
    // at the first sufficient width.
    EXPECT_LT(Width(hDC, prefix.Left(prefix.GetLength() - 1)), widest) << "no blank more than needed";
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
    ::ReleaseDC(nullptr, hDC);
}

// A command id is searched through nested popups, while a position counts only the records of the
// menu asked. The bar has two records, so 1 is the last valid position and both setting and
// getting at 2 fail.
TEST_F(BCMenuTest, TextsAreReachedByCommandInAnyDepthAndByPositionWithinTheRecords)
{
    BCMenu menu;
    MenuTemplate t = SampleTemplate();
    ASSERT_TRUE(menu.LoadMenuIndirect(t.Data()));
    EXPECT_TRUE(menu.SetMenuText(111, "Zwei", MF_BYCOMMAND));
    EXPECT_EQ("Zwei", Text(menu, 111)) << "two popups deep";
    EXPECT_FALSE(menu.SetMenuText(999, "x", MF_BYCOMMAND));
    EXPECT_TRUE(menu.SetMenuText(1, "&Bearbeiten", MF_BYPOSITION));
    EXPECT_FALSE(menu.SetMenuText(2, "x", MF_BYPOSITION)) << "an index equal to the record count";
    CString s;
    EXPECT_FALSE(menu.GetMenuText(2, s, MF_BYPOSITION));
}

TEST_F(BCMenuTest, NarrowTextsConvertThroughTheAnsiCodePage)
{
    // The expected characters below hold for code page 1252 only, so the test stops at once under
    // another one.
    ASSERT_EQ(1252u, ::GetACP());
    BCMenuData data;
    // Byte 0x80 tells a real conversion from plain widening: code page 1252 maps it to the euro
    // sign U+20AC, while widening would give U+0080. Byte 0xE9 comes out as U+00E9 either way.
    data.SetNarrowText("Caf\xE9 \x80");
    ASSERT_NE(nullptr, data.GetWideText());
    EXPECT_EQ(std::wstring(L"Caf\u00E9 \u20AC"), std::wstring(data.GetWideText()));
    EXPECT_EQ("Caf\xE9 \x80", data.GetNarrowText());
    // A null text clears the record: the wide text is then a null pointer, but the narrow one is
    // an empty string, so callers must check only the wide form for null.
    data.SetNarrowText(nullptr);
    EXPECT_EQ(nullptr, data.GetWideText());
    EXPECT_EQ("", data.GetNarrowText());

    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendOwnerDrawnA("\xC4nderung", 0, 300, -1));
    EXPECT_EQ(std::wstring(L"\u00C4nderung"), std::wstring(menu.GetRecord(0)->GetWideText()));
    EXPECT_EQ(0, menu.GetPositionByTextA("\xC4nderung"));
    EXPECT_EQ(0, menu.GetPositionByTextW(L"\u00C4nderung"));
}

// After each change the n-th record must describe the n-th Windows item, in the popup as well as
// in the menu. The steps build a mixed menu, check both levels, then remove items by command, by
// position and by text.
TEST_F(BCMenuTest, AppendInsertFindAndRemoveKeepRecordsInStepWithPositions)
{
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendItemA(0, 10, "Ten"));
    ASSERT_TRUE(menu.AppendItemA(0, 0, nullptr));  // separator
    BCMenu* pSub = menu.AppendPopupA("Sub");
    ASSERT_NE(nullptr, pSub);
    ASSERT_TRUE(pSub->AppendItemA(0, 20, "Twenty"));
    ASSERT_TRUE(pSub->AppendItemA(MF_GRAYED, 21, "TwentyOne"));
    ASSERT_TRUE(menu.InsertItemA(0, MF_BYPOSITION, 5, "Five"));
    // The command 21 lives in the submenu, so the new item goes there as well and the outer menu
    // keeps its count.
    ASSERT_TRUE(menu.InsertItemA(21, MF_BYCOMMAND, 19, "Nineteen")) << "by command: before 21 in the submenu";
    // Position -1 appends, which puts Thirty at position 4 behind Five, Ten, the separator and
    // Sub.
    ASSERT_TRUE(menu.InsertItemA((UINT)-1, MF_BYPOSITION, 30, "Thirty"));

    struct Expect { int pos; UINT id; const char* text; };
    // Position 3 is left out because it holds the popup, whose id is a handle known only at run
    // time. It is checked separately below.
    const Expect top[] = {{0, 5, "Five"}, {1, 10, "Ten"}, {2, 0, ""}, {4, 30, "Thirty"}};
    ASSERT_EQ(5, menu.GetMenuItemCount());
    ASSERT_EQ(5, menu.GetRecordCount());
    for (const Expect& e : top) {
        SCOPED_TRACE(e.pos);
        EXPECT_EQ(e.id, menu.GetRecord(e.pos)->nID);
        EXPECT_EQ(e.text, menu.GetRecord(e.pos)->GetNarrowText());
        EXPECT_NE(0u, ItemType(menu, e.pos) & MFT_OWNERDRAW);
    }
    // A popup's record carries the submenu's handle as its id, as Windows itself does when a popup
    // is appended.
    EXPECT_EQ((UINT_PTR)pSub->m_hMenu, menu.GetRecord(3)->nID);
    EXPECT_NE(0u, menu.GetRecord(2)->nFlags & MF_SEPARATOR);
    const Expect sub[] = {{0, 20, "Twenty"}, {1, 19, "Nineteen"}, {2, 21, "TwentyOne"}};
    ASSERT_EQ(3, pSub->GetRecordCount());
    for (const Expect& e : sub) {
        SCOPED_TRACE(e.text);
        EXPECT_EQ(e.id, pSub->GetRecord(e.pos)->nID);
        EXPECT_EQ(e.text, pSub->GetRecord(e.pos)->GetNarrowText());
    }

    // FindCommand returns the menu that directly holds the command and writes the position within
    // that menu, not within the one it was called on. A miss returns null and resets the position
    // to -1.
    int pos = -1;
    EXPECT_EQ(pSub, menu.FindCommand(21, pos));
    EXPECT_EQ(2, pos);
    EXPECT_EQ(&menu, menu.FindCommand(30, pos));
    EXPECT_EQ(4, pos);
    EXPECT_EQ(nullptr, menu.FindCommand(99, pos));
    EXPECT_EQ(-1, pos);
    EXPECT_EQ(pSub->GetRecord(1), menu.FindRecord(19));
    EXPECT_EQ(pSub, menu.GetSubmenuByTextA("Sub"));
    EXPECT_EQ(pSub->GetRecord(0), menu.FindRecordByText(L"Twenty"));

    EXPECT_TRUE(menu.RemoveMenu(19, MF_BYCOMMAND));
    EXPECT_EQ(2, pSub->GetMenuItemCount());
    EXPECT_EQ(2, pSub->GetRecordCount());
    EXPECT_EQ(21u, pSub->GetRecord(1)->nID);
    EXPECT_TRUE(menu.DeleteMenu(0, MF_BYPOSITION));
    EXPECT_EQ(10u, menu.GetRecord(0)->nID);
    // The result is the position the item had. With Five gone, Ten is at 0, and its removal leaves
    // the separator at 0, Sub at 1 and Thirty at 2.
    EXPECT_EQ(0, menu.RemoveByTextA("Ten"));
    // The handle is copied first because deleting the popup also deletes the object pSub points
    // to, which must not be used after that.
    HMENU hSub = pSub->m_hMenu;
    EXPECT_TRUE(BCMenu::IsTrackedMenuHandle(hSub));
    EXPECT_TRUE(menu.DeleteMenu(1, MF_BYPOSITION)) << "the popup, its items and its object go";
    EXPECT_FALSE(BCMenu::IsTrackedMenuHandle(hSub));
    EXPECT_FALSE(::IsMenu(hSub));
    ASSERT_EQ(2, menu.GetMenuItemCount());
    ASSERT_EQ(2, menu.GetRecordCount());
    EXPECT_EQ(0u, menu.GetRecord(0)->nID);
    EXPECT_EQ(30u, menu.GetRecord(1)->nID);
}

TEST_F(BCMenuTest, RemovingByTextTakesTheItemsBeforeItByKind)
{
    struct Case { int kind; std::vector<UINT> left; };
    // The items are One, a separator with id 0, Two, Three and Four. Kind 0 takes only Three,
    // kinds 1 and 2 take Two with it, and kind 3 takes Two and the separator, which leaves 1 and
    // 4.
    const Case cases[] = {{0, {1, 0, 2, 4}}, {1, {1, 0, 4}}, {2, {1, 0, 4}}, {3, {1, 4}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        BCMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.AppendItemA(0, 1, "One");
        menu.AppendItemA(0, 0, nullptr);
        menu.AppendItemA(0, 2, "Two");
        menu.AppendItemA(0, 3, "Three");
        menu.AppendItemA(0, 4, "Four");
        // Three stood at position 3, and that is returned for each kind, even where items before
        // it are removed too.
        EXPECT_EQ(3, menu.RemoveByTextA("Three", c.kind));
        ASSERT_EQ((int)c.left.size(), menu.GetMenuItemCount());
        ASSERT_EQ((INT_PTR)c.left.size(), menu.GetRecordCount());
        for (size_t i = 0; i < c.left.size(); ++i)
            EXPECT_EQ(c.left[i], menu.GetRecord((INT_PTR)i)->nID);
    }
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    EXPECT_EQ(-1, menu.RemoveByTextA("None"));
}

// Plain Windows calls change the menu behind BCMenu's back and drop the owner-draw bit.
// UpdateMenuBeforePopup brings the records back in step: it reuses the record of a changed item,
// adds one for a new item and drops that of a deleted one.
TEST_F(BCMenuTest, APlainlyModifiedItemBecomesOwnerDrawnAgainBeforeThePopupOpens)
{
    BCMenu menu;
    MenuTemplate t = SampleTemplate();
    ASSERT_TRUE(menu.LoadMenuIndirect(t.Data()));
    HMENU hEdit = ::GetSubMenu(menu, 1);
    // The permanent map returns an object only if one is attached to the handle. The class is
    // checked next, because the static cast alone would accept any other CMenu.
    BCMenu* pEdit = static_cast<BCMenu*>(CMenu::FromHandlePermanent(hEdit));
    ASSERT_TRUE(pEdit && pEdit->IsKindOf(RUNTIME_CLASS(BCMenu)));
    // The pointer is kept to prove identity later: updating must change this record in place and
    // not replace it.
    BCMenuData* pCopy = pEdit->GetRecord(1);
    ASSERT_TRUE(::ModifyMenuA(hEdit, 201, MF_BYCOMMAND | MF_STRING, 201, "C&opy all"));
    ASSERT_TRUE(::AppendMenuA(hEdit, MF_STRING, 202, "&Paste"));
    EXPECT_EQ(0u, ItemType(hEdit, 1) & MFT_OWNERDRAW);

    BCMenu::UpdateMenuBeforePopup(pEdit);
    ASSERT_EQ(3, pEdit->GetRecordCount());
    EXPECT_EQ(pCopy, pEdit->GetRecord(1)) << "the old record is kept";
    EXPECT_EQ("C&opy all", pCopy->GetNarrowText());
    for (int pos = 0; pos < 3; ++pos)
        EXPECT_NE(0u, ItemType(hEdit, pos) & MFT_OWNERDRAW) << pos;
    EXPECT_EQ(202u, pEdit->GetRecord(2)->nID);
    EXPECT_EQ("&Paste", pEdit->GetRecord(2)->GetNarrowText());

    ::DeleteMenu(hEdit, 0, MF_BYPOSITION);  // a vanished item loses its record
    // Undo has gone from position 0, so the two remaining records must move up and 201 becomes the
    // first.
    BCMenu::UpdateMenuBeforePopup(pEdit);
    ASSERT_EQ(2, pEdit->GetRecordCount());
    EXPECT_EQ(201u, pEdit->GetRecord(0)->nID);
}

// Before a popup opens its separators stay separators, the loaded one and one appended
// plainly: else they are measured and drawn as rows without text.
TEST_F(BCMenuTest, SeparatorsStaySeparatorsWhenThePopupIsSynchronised)
{
    BCMenu menu;
    MenuTemplate t = SampleTemplate();
    ASSERT_TRUE(menu.LoadMenuIndirect(t.Data()));
    HMENU hFile = ::GetSubMenu(menu, 0);
    BCMenu* pFile = static_cast<BCMenu*>(CMenu::FromHandlePermanent(hFile));
    ASSERT_TRUE(pFile);
    ASSERT_TRUE(::AppendMenuA(hFile, MF_SEPARATOR, 0, nullptr));
    // The second pass meets items that are already owner-drawn, unlike the appended separator in
    // the first pass. The separator flag must survive that state too, as a popup is synchronised
    // each time it opens.
    for (int nPass = 0; nPass < 2; ++nPass) {
        BCMenu::UpdateMenuBeforePopup(pFile);
        ASSERT_EQ(5, pFile->GetRecordCount());
        // Row 2 is the separator from the template. Row 4 is the appended one, behind the four
        // loaded items.
        for (int pos : { 2, 4 }) {
            EXPECT_NE(0u, pFile->GetRecord(pos)->nFlags & MF_SEPARATOR) << "pass " << nPass << ", row " << pos;
            EXPECT_EQ((UINT)(MFT_SEPARATOR | MFT_OWNERDRAW), ItemType(hFile, pos)) << "pass " << nPass << ", row " << pos;
        }
        EXPECT_EQ(0u, pFile->GetRecord(0)->nFlags & MF_SEPARATOR);
    }
}

TEST_F(BCMenuTest, MnemonicsAreFoundCaseInsensitivelyOnlyAfterAnAmpersand)
{
    BCMenu menu;
    MenuTemplate t = SampleTemplate();
    ASSERT_TRUE(menu.LoadMenuIndirect(t.Data()));
    CMenu* pFile = menu.GetSubMenu(0);
    struct Case { UINT ch; UINT flags; LRESULT answer; };
    // The answer has the form Windows expects for WM_MENUCHAR: the high word 2 is MNC_EXECUTE and
    // the low word is the item's position. Open is at 1 and Recent at 3, and 0 means no match.
    const Case cases[] = {
        {'o', MF_POPUP, 0x20000 + 1},
        {'O', MF_POPUP, 0x20000 + 1},
        {'r', MF_POPUP, 0x20000 + 3},
        {'p', MF_POPUP, 0},      // only without "&" in front ("Open")
        {'o', 0, 0},             // not a popup
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(c.answer, BCMenu::FindMnemonic(c.ch, c.flags, pFile));
    }
    // A plain CMenu holds no records to search, so it gets the answer for no match.
    CMenu plain;
    ASSERT_TRUE(plain.CreatePopupMenu());
    EXPECT_EQ(0, BCMenu::FindMnemonic('o', MF_POPUP, &plain));
}

TEST_F(BCMenuTest, DestroyingForgetsEveryPopupOfTheMenu)
{
    BCMenu menu;
    MenuTemplate t = SampleTemplate();
    ASSERT_TRUE(menu.LoadMenuIndirect(t.Data()));
    // Both handles are read before the destruction, since afterwards they can no longer be reached
    // through the menu.
    HMENU hFile = ::GetSubMenu(menu, 0);
    HMENU hRecent = ::GetSubMenu(hFile, 3);
    EXPECT_TRUE(menu.DestroyMenu());
    EXPECT_FALSE(BCMenu::IsTrackedMenuHandle(hFile));
    EXPECT_FALSE(BCMenu::IsTrackedMenuHandle(hRecent));
    EXPECT_EQ(0, menu.GetRecordCount());
    EXPECT_EQ(nullptr, menu.m_hMenu);
}

TEST_F(BCMenuTest, ItemsMeasureByLookWithTheIconColumnAndGap)
{
    // The records are built by hand and never added to a menu. MeasureItem finds them through the
    // item data alone.
    BCMenuData item;
    item.SetWideText(L"Measure me");
    item.nFlags = MF_OWNERDRAW;
    item.nID = 1;
    BCMenuData separator;
    separator.nFlags = MF_SEPARATOR | MF_OWNERDRAW;

    // Version code 1 measures in the desktop context's own font.
    HDC hDC = ::GetDC(::GetDesktopWindow());
    SIZE text = {};
    ::GetTextExtentPoint32W(hDC, L"Measure me", 10, &text);
    ::ReleaseDC(::GetDesktopWindow(), hDC);
    int cyMenu = ::GetSystemMetrics(SM_CYMENU);

    struct Case { int mode; UINT width; UINT height; UINT separatorHeight; };
    // Expected sizes for 16-pixel icons, in which the system's menu height wins if it is larger.
    // With a menu height of 19, for example, the classic look gives 20 for a text row and max(9,
    // 10) = 10 for a separator, and mode 1 gives 23 and 3.
    const Case cases[] = {
        {0, (UINT)text.cx + 33, (UINT)std::max(cyMenu, 20), (UINT)std::max(cyMenu / 2, 10)},
        {1, (UINT)text.cx + 31, (UINT)std::max(cyMenu, 23), 3},
    };
    BCMenu menu;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        BCMenu::SetDrawMode(c.mode);
        MEASUREITEMSTRUCT mis = {};
        mis.CtlType = ODT_MENU;
        mis.itemData = (ULONG_PTR)&item;
        menu.MeasureItem(&mis);
        EXPECT_EQ(c.width, mis.itemWidth);
        EXPECT_EQ(c.height, mis.itemHeight);
        mis.itemData = (ULONG_PTR)&separator;
        // The structure still holds the size of the text item, so the width of 0 shows that
        // measuring a separator writes it.
        menu.MeasureItem(&mis);
        EXPECT_EQ(0u, mis.itemWidth);
        EXPECT_EQ(c.separatorHeight, mis.itemHeight);
    }
}

namespace {
// A 200 x 24 canvas for drawing one item.
class ItemCanvas : public BCMenuTest
{
protected:
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;
    BCMenu menu;

    // Prepares the bitmap and a popup with a single item, whose record the drawing calls use by
    // default.
    void SetUp() override
    {
        BCMenuTest::SetUp();
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        CDC screen;
        // The bitmap is made compatible with the screen, because a fresh memory context is
        // monochrome and would yield a bitmap without colours. The screen context is detached
        // again before its release, so that the wrapper's destructor does not delete it.
        screen.Attach(::GetDC(nullptr));
        ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 200, 24));
        ::ReleaseDC(nullptr, screen.Detach());
        pOld = dc.SelectObject(&bitmap);
        // An unusual background colour makes pixels that the drawing leaves out stand out in the
        // comparisons.
        dc.FillSolidRect(0, 0, 200, 24, RGB(1, 2, 3));
        ASSERT_TRUE(menu.CreatePopupMenu());
        ASSERT_TRUE(menu.AppendItemA(0, 1, "Item"));
    }
    void TearDown() override
    {
        // The old bitmap goes back in first, because a bitmap cannot be deleted while it is
        // selected into a context.
        dc.SelectObject(pOld);
        BCMenuTest::TearDown();
    }
    // Sends one draw request over the whole canvas. The canvas is not cleared between calls, so
    // each state must repaint what the one before it left.
    void Draw(UINT state, BCMenuData* pData = nullptr)
    {
        DRAWITEMSTRUCT dis = {};
        dis.CtlType = ODT_MENU;
        dis.itemID = 1;
        dis.itemState = state;
        // For menu items this member carries the menu handle, cast to a window handle, as Windows
        // does it.
        dis.hwndItem = (HWND)menu.m_hMenu;
        dis.hDC = dc.m_hDC;
        dis.rcItem = {0, 0, 200, 24};
        dis.itemData = (ULONG_PTR)(pData ? pData : menu.GetRecord(0));
        menu.DrawItem(&dis);
    }
};
}

TEST_F(ItemCanvas, ClassicItemsFillWithTheMenuColourOrTheHighlightBar)
{
    COLORREF menuColour = ::GetSysColor(COLOR_MENU), highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    Draw(0);
    EXPECT_EQ(menuColour, dc.GetPixel(0, 0));
    EXPECT_EQ(menuColour, dc.GetPixel(190, 12));
    Draw(ODS_SELECTED);
    EXPECT_EQ(highlight, dc.GetPixel(0, 0)) << "no image and unchecked: the whole item";
    EXPECT_EQ(highlight, dc.GetPixel(190, 12));
    Draw(ODS_SELECTED | ODS_CHECKED);
    // With 16-pixel icons the bar starts at 0 + 16 + 5 = 21, so column 20 must still show another
    // colour.
    EXPECT_EQ(highlight, dc.GetPixel(21, 1)) << "checked: the bar starts at L + iconX + 5";
    EXPECT_NE(highlight, dc.GetPixel(20, 1));
    // dy = (24 - 16 - 4) / 2 = 2: the check cell is (1, 4) .. (17, 20), the glyph starts at (5, 8).
    EXPECT_EQ(menuColour, dc.GetPixel(3, 5));
    // Two points of the check mark, at (11, 8) and (7, 12), must have the menu's text colour.
    EXPECT_EQ(::GetSysColor(COLOR_MENUTEXT), dc.GetPixel(5 + 6, 8 + 0));
    EXPECT_EQ(::GetSysColor(COLOR_MENUTEXT), dc.GetPixel(5 + 2, 8 + 4));
    Draw(ODS_CHECKED);
    EXPECT_EQ(BlendToWhite(menuColour, 0.6), dc.GetPixel(3, 5)) << "unselected check cell";
}

TEST_F(ItemCanvas, XPItemsShowTheBandOrTheFramedSelection)
{
    BCMenu::SetDrawMode(1);
    COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // The expected colours are derived from the system colours with the blend functions, so the
    // test holds under any colour scheme.
    COLORREF W = BlendToBlack(::GetSysColor(COLOR_WINDOW), 0.02);
    COLORREF F = BlendToWhite(face, 0.25);
    COLORREF K = ::GetSysColor(COLOR_HIGHLIGHT);
    COLORREF S = BlendToWhite(K, 0.85);
    Draw(0);
    EXPECT_EQ(F, dc.GetPixel(5, 12)) << "band";
    EXPECT_EQ(W, dc.GetPixel(150, 12)) << "body";
    Draw(ODS_SELECTED);
    EXPECT_EQ(K, dc.GetPixel(0, 0)) << "frame";
    EXPECT_EQ(S, dc.GetPixel(5, 12));
    EXPECT_EQ(S, dc.GetPixel(150, 12));
    Draw(ODS_SELECTED | ODS_GRAYED);
    EXPECT_EQ(F, dc.GetPixel(5, 12)) << "a disabled item is never drawn selected";
    EXPECT_EQ(W, dc.GetPixel(150, 12));
    Draw(ODS_CHECKED);
    EXPECT_EQ(K, dc.GetPixel(1, 1)) << "check cell frame";
    EXPECT_EQ(BlendToWhite(K, 0.85), dc.GetPixel(2, 2));
    // A selected check cell is blended less far towards white than an unselected one and looks
    // darker: a highlight channel of 0 becomes 140 at 0.55 but 216 at 0.85.
    Draw(ODS_CHECKED | ODS_SELECTED);
    EXPECT_EQ(BlendToWhite(K, 0.55), dc.GetPixel(2, 2));
}

TEST_F(ItemCanvas, SeparatorsDrawAnEtchedLineInTheMiddle)
{
    BCMenuData separator;
    separator.nFlags = MF_SEPARATOR | MF_OWNERDRAW;
    // In the 24-pixel row the dark line is at 24 / 2 = 12 and the light one directly below it at
    // 13. Row 5 shows that the rest is plain background.
    Draw(0, &separator);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), dc.GetPixel(100, 12));
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), dc.GetPixel(100, 13));
    EXPECT_EQ(::GetSysColor(COLOR_MENU), dc.GetPixel(100, 5));
}

namespace {
// One 16 x 16 image: a red square on the face colour with a black pixel at (8, 8).
void MakeImageList(CImageList& list)
{
    ASSERT_TRUE(list.Create(16, 16, ILC_COLORDDB | ILC_MASK, 1, 1));
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&screen, 16, 16);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    ::ReleaseDC(nullptr, screen.Detach());
    CBitmap* pOld = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, 16, 16, ::GetSysColor(COLOR_BTNFACE));
    // The square covers 4 to 11 in both directions, so (5, 5) is red, (8, 8) is the black pixel
    // and (1, 1) is background.
    mem.FillSolidRect(4, 4, 8, 8, RGB(255, 0, 0));
    mem.SetPixel(8, 8, RGB(0, 0, 0));
    // The bitmap must be out of the context before it can be added to an image list.
    mem.SelectObject(pOld);
    // Passing the face colour as the mask colour makes the background transparent.
    ASSERT_GE(list.Add(&bitmap, ::GetSysColor(COLOR_BTNFACE)), 0);
}

// Lets GetImageBitmap render one image of a list into a bitmap and reads a single pixel of it.
// Transparent parts come out in the face colour.
COLORREF RenderedPixel(CImageList* pList, int index, int x, int y)
{
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CBitmap bitmap;
    BCMenu::GetImageBitmap(&screen, pList, index, bitmap);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    ::ReleaseDC(nullptr, screen.Detach());
    CBitmap* pOld = mem.SelectObject(&bitmap);
    COLORREF cr = mem.GetPixel(x, y);
    mem.SelectObject(pOld);
    return cr;
}
}

TEST_F(BCMenuTest, TheXPLookStoresThreeDerivedImagesPerCommandAndReplacesThemInPlace)
{
    // The mode must be set before the image is stored, because the look active at that moment
    // decides whether derived images are made.
    BCMenu::SetDrawMode(1);
    CImageList list;
    MakeImageList(list);
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendItemA(0, 4101, "Red"));
    ASSERT_TRUE(menu.ModifyOwnerDrawnListA(nullptr, 4101, &list, 0));
    int index = BCMenu::FindSharedImage(4101);
    ASSERT_GE(index, 0);
    EXPECT_EQ(index, menu.GetRecord(0)->m_nSharedIndex);
    EXPECT_TRUE(BCMenu::HasDerivedImages(index));
    INT_PTR count = BCMenu::GetSharedImageCount();
    // The original and its three derived images lie next to each other and share one command id,
    // so index + k reaches each of them.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(4101u, BCMenu::GetSharedImageId(index + k));
    EXPECT_EQ(index, menu.AddToSharedImages(&list, 0, 4101)) << "a second store replaces";
    EXPECT_EQ(count, BCMenu::GetSharedImageCount());

    CImageList* pShared = BCMenu::GetSharedImages();
    COLORREF face = ::GetSysColor(COLOR_BTNFACE), shadow = ::GetSysColor(COLOR_BTNSHADOW);
    struct Case { int offset; COLORREF red; COLORREF black; };
    // Offset 1 turns red into (255, 76, 76) and black into (76, 76, 76). Offset 2 is a silhouette,
    // with one colour for both pixels. In offset 3 red lies a third of the way from the shadow
    // colour to white, 85 / 255, and black stays at the shadow colour.
    const Case cases[] = {
        {0, RGB(255, 0, 0), RGB(0, 0, 0)},
        {1, BlendToWhite(RGB(255, 0, 0), 0.3), BlendToWhite(RGB(0, 0, 0), 0.3)},   // lightened
        {2, BlendToWhite(shadow, 0.49), BlendToWhite(shadow, 0.49)},              // shadow
        {3, BlendToWhite(shadow, 85 / 255.0), shadow},                            // grey
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(c.red, RenderedPixel(pShared, index + c.offset, 5, 5));
        EXPECT_EQ(c.black, RenderedPixel(pShared, index + c.offset, 8, 8));
        EXPECT_EQ(face, RenderedPixel(pShared, index + c.offset, 1, 1)) << "the background stays transparent";
    }
}

TEST_F(BCMenuTest, TheClassicLookStoresOneImageAndDrawsItInTheImageCell)
{
    CImageList list;
    MakeImageList(list);
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendItemA(0, 4102, "Red"));
    // The shared list outlives the menus, so only the growth is compared. The id differs from that
    // of the test above because a known id would be replaced in place and the count would not
    // grow.
    INT_PTR before = BCMenu::GetSharedImageCount();
    ASSERT_TRUE(menu.ModifyOwnerDrawnListA(nullptr, 4102, &list, 0));
    EXPECT_EQ(before + 1, BCMenu::GetSharedImageCount());
    EXPECT_FALSE(BCMenu::HasDerivedImages(BCMenu::FindSharedImage(4102)));

    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&screen, 200, 24);
    ::ReleaseDC(nullptr, screen.Detach());
    CBitmap* pOld = dc.SelectObject(&canvas);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    dis.itemID = 4102;
    dis.hwndItem = (HWND)menu.m_hMenu;
    dis.hDC = dc.m_hDC;
    dis.rcItem = {0, 0, 200, 24};
    dis.itemData = (ULONG_PTR)menu.GetRecord(0);
    menu.DrawItem(&dis);
    // dy = (24 - 16 - 4) / 2 = 2: the image starts at (2, 4).
    EXPECT_EQ(RGB(255, 0, 0), dc.GetPixel(2 + 4, 4 + 4));
    EXPECT_EQ(::GetSysColor(COLOR_MENU), dc.GetPixel(2 + 1, 4 + 1));
    dis.itemState = ODS_GRAYED;
    menu.DrawItem(&dis);
    EXPECT_EQ(::GetSysColor(COLOR_BTNSHADOW), dc.GetPixel(2 + 4, 4 + 4)) << "embossed silhouette";
    // On the canvas the square covers x 6 to 13 and y 8 to 15. The point (14, 16) lies just
    // outside it, so only the copy shifted by one pixel can reach it.
    EXPECT_EQ(::GetSysColor(COLOR_BTNHIGHLIGHT), dc.GetPixel(2 + 12, 4 + 12)) << "highlight copy one pixel down-right";
    dc.SelectObject(pOld);
    CGdiObject::DeleteTempMap();
    CDC::DeleteTempMap();
}

namespace {
// The centre pixel of an image of a list, drawn on white.
COLORREF ImageCentre(CImageList* pList, int nIndex)
{
    ScreenCanvas canvas(16, 16);
    CDC& dc = canvas.dc;
    dc.FillSolidRect(0, 0, 16, 16, RGB(255, 255, 255));
    ImageList_Draw(pList->m_hImageList, nIndex, dc.m_hDC, 0, 0, ILD_NORMAL);
    return dc.GetPixel(8, 8);
}
}

TEST_F(BCMenuTest, AToolbarGivesItsButtonImagesToTheMatchingCommands)
{
    // Toolbar 119: Undo (red), a separator, Cut (green), Copy (blue), Paste (yellow).
    BCMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // Paste stands before Cut here but after it on the toolbar, so the right colours can only come
    // from matching the command ids, not from the order.
    menu.AppendItemA(MF_STRING, ID_EDIT_PASTE, "&Paste");
    menu.AppendItemA(MF_STRING, ID_EDIT_CUT, "Cu&t");
    menu.AppendItemA(MF_STRING, 40001, "Not on the toolbar");
    EXPECT_FALSE(menu.LoadToolbar(4444));
    ASSERT_TRUE(menu.LoadToolbar(IDT_TEST_SQUARES));
    struct Case { UINT id; COLORREF colour; };
    const Case cases[] = {{ID_EDIT_CUT, RGB(0, 255, 0)}, {ID_EDIT_PASTE, RGB(255, 255, 0)}};
    for (const Case& c : cases) {
        int nShared = menu.FindRecord(c.id)->m_nSharedIndex;
        ASSERT_GE(nShared, 0) << c.id;
        EXPECT_EQ(nShared, BCMenu::FindSharedImage(c.id));
        EXPECT_EQ(c.colour, ImageCentre(BCMenu::GetSharedImages(), nShared)) << c.id;
    }
    EXPECT_EQ(-1, menu.FindRecord(40001)->m_nSharedIndex);

    struct Lookup { UINT id; BOOL found; int image; };
    // The separator takes no image, so Undo has image 0, Cut 1 and Copy 2. The start value -7 is
    // no valid index: it stays for Undo, which is found but has image 0, and for the unknown
    // command.
    const Lookup lookups[] = {{ID_EDIT_UNDO, TRUE, -7}, {ID_EDIT_COPY, TRUE, 2}, {40001, FALSE, -7}};
    for (const Lookup& l : lookups) {
        int nImage = -7;
        EXPECT_EQ(l.found, BCMenu::GetToolbarButtonImage(l.id, IDT_TEST_SQUARES, nImage)) << l.id;
        EXPECT_EQ(l.image, nImage) << "the index is written only when above 0";
    }
}

TEST_F(BCMenuTest, BitmapResourcesAddAllTheirImagesAndCheckmarksNeedBoth)
{
    BCMenu menu;
    CImageList list;
    ASSERT_TRUE(list.Create(16, 16, ILC_COLORDDB | ILC_MASK, 4, 1));
    EXPECT_FALSE(menu.AddBitmapResourceToList(&list, 4444));
    ASSERT_TRUE(menu.AddBitmapResourceToList(&list, IDT_TEST_SQUARES));
    // The strip is cut into four 16-pixel images in their order in the bitmap, so index 0 is the
    // red one and index 2 the blue one.
    EXPECT_EQ(4, ImageList_GetImageCount(list.m_hImageList));
    EXPECT_EQ(RGB(0, 0, 255), ImageCentre(&list, 2));
    EXPECT_EQ(RGB(255, 0, 0), ImageCentre(&list, 0));

    struct Case { int unselected, selected; BOOL ok; };
    const Case cases[] = {{IDT_TEST_SQUARES, IDT_TEST_SQUARES, TRUE}, {-1, IDT_TEST_SQUARES, FALSE},
                          {4444, IDT_TEST_SQUARES, FALSE}, {IDT_TEST_SQUARES, 4444, FALSE}};
    for (const Case& c : cases)
        EXPECT_EQ(c.ok, menu.SetCheckmarkBitmaps(c.unselected, c.selected)) << c.unselected << " " << c.selected;
}

// The edit strip the note views' menus take their images from shows the standard bar's
// Undo, Cut, Copy and Paste, so the menus show the pictures the toolbar does.
TEST(BCMenuStrips, TheEditStripShowsTheStandardBarsUndoCutCopyAndPaste)
{
    HBITMAP hEdit = (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_EDIT_TOOLBAR), IMAGE_BITMAP,
                                          0, 0, LR_CREATEDIBSECTION);
    HBITMAP hStandard =
        (HBITMAP)::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    ASSERT_TRUE(hEdit && hStandard);
    HDC hEditDC = ::CreateCompatibleDC(nullptr), hStandardDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOldEdit = ::SelectObject(hEditDC, hEdit), hOldStandard = ::SelectObject(hStandardDC, hStandard);
    // Indices of the 16-pixel cells in each strip: Undo, for example, is compared between columns
    // 0 to 15 of the edit strip and columns 112 to 127 of the standard one.
    const struct { const char* pszName; int nEdit, nStandard; } images[] = {
        { "Undo", 0, 7 }, { "Cut", 1, 4 }, { "Copy", 2, 5 }, { "Paste", 3, 6 } };
    for (const auto& image : images) {
        int nDifferent = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                nDifferent += ::GetPixel(hEditDC, image.nEdit * 16 + x, y) != ::GetPixel(hStandardDC, image.nStandard * 16 + x, y);
        EXPECT_EQ(0, nDifferent) << image.pszName;
    }
    ::SelectObject(hEditDC, hOldEdit);
    ::SelectObject(hStandardDC, hOldStandard);
    ::DeleteDC(hEditDC);
    ::DeleteDC(hStandardDC);
    ::DeleteObject(hEdit);
    ::DeleteObject(hStandard);
}
