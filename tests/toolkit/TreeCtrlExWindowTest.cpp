/*
 * Draws a styled tree control into a memory bitmap and counts the pixels of an exact colour, so
 * the tests judge what is seen as well as the stored values. The fixture makes a host window and a
 * tree for each test; a test inserts items, sets styles or settings, and Scan then draws the tree
 * anew and looks at one item's rows. Because every count draws again, a change made between two
 * counts shows in the second. The settings, the folder background hook and the shared font lie
 * outside any single tree, so tests change them while a tree is open.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <utility>
#include "app/BasedApp.h"
#include "support/ToolkitFixture.h"
#include "framework/DC.h"
#include "toolkit/TreeCtrlEx.h"
#include "support/Colors.h"

namespace {

const COLORREF kGreen = RGB(0, 160, 0);

// A tree in a window of its own, drawn into a memory bitmap on demand.
class StyledTree : public ToolkitFixture
{
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                    nullptr, nullptr));
        m_pTree = new CTreeCtrlEx;
        ASSERT_TRUE(m_pTree->Create(WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_SHOWSELALWAYS, CRect(0, 0, 400, 300),
                                    &m_host, 100));
        m_pTree->SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    }
    void TearDown() override
    {
        // The tree's window goes before its C++ object, and both before the host, which as the
        // parent would otherwise take the child window down with it. The static hook is cleared
        // because it outlives the test that set it and would colour the items of the next one.
        m_pTree->DestroyWindow();
        delete m_pTree;
        m_host.DestroyWindow();
        CTreeCtrlEx::s_pfnFolderBackground = nullptr;
        ToolkitFixture::TearDown();
    }

    // Pixel counts of a colour inside the item's text rectangle, from a fresh drawing.
    int CountColour(HTREEITEM hItem, COLORREF clr) { return CountColour(*m_pTree, hItem, clr); }
    static int CountColour(CTreeCtrlEx& tree, HTREEITEM hItem, COLORREF clr) { return Scan(tree, hItem, clr).first; }
    // How many pixels of the colour lie in the item's row band, and the rightmost of them.
    static std::pair<int, int> Scan(CTreeCtrlEx& tree, HTREEITEM hItem, COLORREF clr)
    {
        CRect rc;
        // TRUE limits the rectangle to the item's text. Only its left, top and bottom are used:
        // the scan runs on to x = 399, so text drawn wider than the rectangle is still found.
        tree.GetItemRect(hItem, &rc, TRUE);
        HDC hScreen = ::GetDC(nullptr);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        // Made from the screen DC, because a new memory DC holds a monochrome bitmap and one
        // compatible with that would lose the colours.
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 400, 300);
        ::ReleaseDC(nullptr, hScreen);
        // The former bitmap is kept so that it can be selected back at the end: a bitmap still
        // selected into a DC cannot be deleted.
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        tree.DrawTree(CDC::FromHandle(hDC));
        // The right edge stays -1 when the colour does not occur at all.
        int n = 0, nRight = -1;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < 400; ++x)
                if (::GetPixel(hDC, x, y) == clr) {
                    ++n;
                    nRight = std::max(nRight, x);
                }
        ::SelectObject(hDC, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hDC);
        return { n, nRight };
    }

    CWnd m_host;
    CTreeCtrlEx* m_pTree = nullptr;
};

TEST_F(StyledTree, ItemsDrawWithTheirOwnColours)
{
    HTREEITEM a = m_pTree->InsertItem("Coloured note");
    HTREEITEM b = m_pTree->InsertItem("Plain note");
    m_pTree->SetItemColor(a, kRed);
    m_pTree->SetItemBkColor(a, kYellow);
    // The limits are low bounds, since the number of glyph pixels depends on the font, and blended
    // edge pixels do not match the exact colour.
    EXPECT_GT(CountColour(a, kRed), 10);
    EXPECT_GT(CountColour(a, kYellow), 50);
    EXPECT_EQ(0, CountColour(b, kRed));
    EXPECT_EQ(0, CountColour(b, kYellow));

    // the defaults come from the settings
    WriteSetting("Settings", "treeTextColor", (int)kBlue);
    // Both settings are written after the items exist and the tree is not told, so the next
    // drawing has to pick them up.
    WriteSetting("Settings", "treeBckColor", (int)kGreen);
    EXPECT_GT(CountColour(b, kBlue), 10);
    EXPECT_GT(CountColour(b, kGreen), 50);

    // a folder with its own background colour gives it to items without one
    CTreeCtrlEx::s_pfnFolderBackground = [](COLORREF& clr) { clr = RGB(1, 2, 3); return TRUE; };
    // The hook's colour wins over the treeBckColor setting, which is still green, but not over the
    // item's own yellow.
    EXPECT_GT(CountColour(b, RGB(1, 2, 3)), 50);
    EXPECT_GT(CountColour(a, kYellow), 50);
}

TEST_F(StyledTree, SelectedAndHighlightedItemsDrawInHighlightColours)
{
    HTREEITEM a = m_pTree->InsertItem("Selected note");
    HTREEITEM b = m_pTree->InsertItem("Highlighted note");
    m_pTree->InsertItem("Other");
    for (HTREEITEM h : { a, b }) {
        m_pTree->SetItemColor(h, kRed);
        m_pTree->SetItemBkColor(h, kYellow);
    }
    m_pTree->SelectItem(a);
    m_pTree->SetItemHighlighted(b, TRUE);
    // Both items carry red on yellow of their own, so zero counts show that the highlight replaces
    // item colours instead of mixing with them.
    for (HTREEITEM h : { a, b }) {
        EXPECT_EQ(0, CountColour(h, kRed));
        EXPECT_EQ(0, CountColour(h, kYellow));
        EXPECT_GT(CountColour(h, ::GetSysColor(COLOR_HIGHLIGHT)), 50);
    }
}

TEST_F(StyledTree, FontFlagsChangeTheDrawnText)
{
    HTREEITEM plain = m_pTree->InsertItem("Wide Wide Wide");
    HTREEITEM bold = m_pTree->InsertItem("Wide Wide Wide");
    HTREEITEM underlined = m_pTree->InsertItem("Wide Wide Wide");
    for (HTREEITEM h : { plain, bold, underlined })
        m_pTree->SetItemColor(h, kRed);
    m_pTree->SetItemBold(bold, TRUE);
    m_pTree->SetItemUnderline(underlined, TRUE);
    // The three texts are the same, so a higher count can only come from the font flag.
    int nPlain = CountColour(plain, kRed);
    EXPECT_GT(CountColour(bold, kRed), nPlain);
    EXPECT_GT(CountColour(underlined, kRed), nPlain);
}

TEST_F(StyledTree, SettersKeepTheOtherFieldsAndStatesTouchOnlyTheirBit)
{
    HTREEITEM h = m_pTree->InsertItem("note");
    // (COLORREF)-1 means no colour of its own. RGB leaves the top byte zero, so no real colour can
    // equal it.
    EXPECT_EQ((COLORREF)-1, m_pTree->GetItemColor(h));
    EXPECT_EQ((COLORREF)-1, m_pTree->GetItemBkColor(h));
    EXPECT_FALSE(m_pTree->GetItemItalic(h));
    LOGFONTA lf = {};
    EXPECT_FALSE(m_pTree->GetItemFont(h, &lf));

    m_pTree->SetItemColor(h, kRed);
    m_pTree->SetItemItalic(h, TRUE);
    m_pTree->SetItemStrikeout(h, TRUE);
    m_pTree->SetItemBkColor(h, kYellow);
    // Strikeout is set and cleared around another setter, so that both directions are seen to
    // leave the colours and italic alone.
    m_pTree->SetItemStrikeout(h, FALSE);
    EXPECT_EQ(kRed, m_pTree->GetItemColor(h));
    EXPECT_EQ(kYellow, m_pTree->GetItemBkColor(h));
    EXPECT_TRUE(m_pTree->GetItemItalic(h));
    EXPECT_FALSE(m_pTree->GetItemStrikeout(h));
    EXPECT_FALSE(m_pTree->GetItemUnderline(h));
    lstrcpyA(lf.lfFaceName, "Tahoma");
    m_pTree->SetItemFont(h, lf);
    EXPECT_EQ(kRed, m_pTree->GetItemColor(h));
    LOGFONTA got = {};
    EXPECT_TRUE(m_pTree->GetItemFont(h, &got));
    EXPECT_STREQ("Tahoma", got.lfFaceName);

    const struct { void (CTreeCtrlEx::*set)(HTREEITEM, BOOL); UINT bit; } states[] = {
        { &CTreeCtrlEx::SetItemBold, TVIS_BOLD },
        { &CTreeCtrlEx::SetItemGrayed, TVIS_CUT },
        { &CTreeCtrlEx::SetItemHighlighted, TVIS_DROPHILITED },
    };
    // State image 2 sits in the same state word as the bits under test, as 2 << 12 = 0x2000. A
    // setter that wrote the whole word instead of its own bit would wipe it.
    m_pTree->SetItemState(h, INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);
    for (const auto& s : states) {
        (m_pTree->*s.set)(h, TRUE);
        EXPECT_EQ(s.bit, m_pTree->GetItemState(h, s.bit));
        (m_pTree->*s.set)(h, FALSE);
        EXPECT_EQ(0u, m_pTree->GetItemState(h, s.bit));
        EXPECT_EQ(INDEXTOSTATEIMAGEMASK(2), m_pTree->GetItemState(h, TVIS_STATEIMAGEMASK));
    }
    m_pTree->SetItemBold(h, TRUE);
    EXPECT_TRUE(m_pTree->GetItemBold(h));
    EXPECT_FALSE(m_pTree->GetItemGrayed(h));
}

TEST_F(StyledTree, SharedTreeFontOutlivesAClosedPickerAndIgnoresAShortBlock)
{
    LOGFONTA lf = {};
    // A negative height asks for characters 28 units high, well above the default GUI font, so the
    // two fonts give clearly different text widths.
    lf.lfHeight = -28;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    g_pBasedApp->WriteSettingBinary("Settings", "treeFont", (const BYTE*)&lf, sizeof(lf));
    WriteSetting("Settings", "treeTextColor", (int)kRed);
    CTreeCtrlEx tree;  // reads the font
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_host, 101));
    tree.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    HTREEITEM colourOnly = tree.InsertItem("Wide Wide");
    HTREEITEM noRecord = tree.InsertItem("Wide Wide");  // last: its large text overlaps no other
    // An item with a record but no font keeps the control's own font, while an item with no record
    // takes the shared one. Both draw in red, one by its own colour and one by the setting, so one
    // colour measures both.
    tree.SetItemColor(colourOnly, kRed);
    // the shared font is much larger: its text reaches further right
    int nShared = Scan(tree, noRecord, kRed).second, nOwn = Scan(tree, colourOnly, kRed).second;
    EXPECT_GT(nShared, nOwn + 40);

    delete new CTreeCtrlEx;  // a picker opened and closed
    EXPECT_EQ(nShared, Scan(tree, noRecord, kRed).second);

    // Ten bytes cannot fill a LOGFONTA. Constructing the next tree drops the shared font for the
    // open one too, so the same text ends where the control's own font put it, at nOwn.
    g_pBasedApp->WriteSettingBinary("Settings", "treeFont", (const BYTE*)&lf, 10);
    CTreeCtrlEx damaged;  // reads a block too short to be a font: no shared font
    EXPECT_EQ(nOwn, Scan(tree, noRecord, kRed).second);
    tree.DestroyWindow();
}

}  // namespace
