/*
 * Checks that the command names and menu captions of the program's tables arrive in a
 * CAcceleratorManager and in a real menu. The first test gives a frame two keys, calls
 * RegisterCommandNames and looks the entries up again through NameOf. The menu tests build a bar
 * with placeholder captions and let TranslateMenuCaptions rewrite it, once with translation off
 * and once with two translations set.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include "app/AcceleratorManager.h"
#include "app/CommandTables.h"
#include "app/Translator.h"
#include "framework/FrameWnd.h"

namespace {

// Gives the empty string for a command that is not in the map, so a missing entry can be compared
// like a name.
CString NameOf(CAcceleratorManager& m, WORD id)
{
    CCmdAccelOb* p = nullptr;
    return m.m_mapAccelTable.Lookup(id, p) ? p->m_szCommand : CString();
}

TEST(CommandTables, RegistersNamesWithTheFramesKeys)
{
    EXPECT_EQ(213, GetCommandNameCount());
    EXPECT_EQ(323, GetMenuCaptionCount());
    CFrameWnd frame;
    ACCEL keys[] = { { FVIRTKEY, VK_F2, 32861 },                              // Notes - Rename
                     { FVIRTKEY | FCONTROL | FALT | FSHIFT, 'T', 33023 } };   // tabs: by name only
    frame.m_hAccelTable = ::CreateAcceleratorTableA(keys, 2);
    CAcceleratorManager manager;
    RegisterCommandNames(manager, &frame, "www.velmora.example");

    EXPECT_EQ(CString("Notes - Rename"), NameOf(manager, 32861));
    EXPECT_EQ(CString(""), NameOf(manager, 32844));  // "Notes - New Note" has no key in the table
    EXPECT_EQ(CString("View - RTF - Tabs..."), NameOf(manager, 33023));
    EXPECT_EQ(CString("Help - Visit www.velmora.example"), NameOf(manager, 32808));
    EXPECT_EQ(CString("Insert - Login\\Key Generator"), NameOf(manager, 35351));
    // only keys the manager holds stay active
    ACCEL out[4] = {};
    // Two keys went in and one comes out, as 33023 was registered by name only. The array has room
    // for four, so a surplus key would show in the count.
    ASSERT_EQ(1, ::CopyAcceleratorTableA(frame.m_hAccelTable, out, 4));
    EXPECT_EQ(32861, out[0].cmd);
    ::DestroyAcceleratorTable(frame.m_hAccelTable);
}

class MenuCaptionsTest : public ::testing::Test
{
protected:
    MenuCaptionsTest()
    {
        bar = ::CreateMenu();
        for (int i = 0; i < 12; ++i) {
            HMENU popup = ::CreatePopupMenu();
            ::AppendMenuA(bar, MF_POPUP, (UINT_PTR)popup, "top");
            // The only item of the first popup. Text finds it from the bar, because MF_BYCOMMAND
            // also searches the submenus.
            if (i == 0)
                ::AppendMenuA(popup, MF_STRING, 57600, "resource new");
            if (i == 11)
                for (int k = 0; k < 9; ++k)
                    ::AppendMenuA(popup, MF_STRING, 100 + k, "resource");
        }
    }
    // Destroys the popups too, since DestroyMenu works through the submenus attached to the bar.
    ~MenuCaptionsTest() override { ::DestroyMenu(bar); }
    CString Text(HMENU h, UINT item, UINT flags)
    {
        char sz[200] = {};
        ::GetMenuStringA(h, item, sz, sizeof(sz), flags);
        return sz;
    }
    HMENU bar;
};

TEST_F(MenuCaptionsTest, TranslationOffWritesTheEnglishCaptions)
{
    CTranslator translator(FALSE);
    TranslateMenuCaptions(bar, translator, "www.velmora.example");
    EXPECT_EQ(CString("&File"), Text(bar, 0, MF_BYPOSITION));
    EXPECT_EQ(CString("&Help"), Text(bar, 11, MF_BYPOSITION));
    EXPECT_NE(nullptr, ::GetSubMenu(bar, 0));  // submenus stay
    EXPECT_EQ(CString("New\tCtrl+N"), Text(bar, 57600, MF_BYCOMMAND));
    HMENU help = ::GetSubMenu(bar, 11);
    EXPECT_EQ(CString("Visit &www.velmora.example"), Text(help, 3, MF_BYPOSITION));
    EXPECT_EQ(CString("&About Velmora..."), Text(help, 8, MF_BYPOSITION));
}

TEST_F(MenuCaptionsTest, OnlyTranslatedCaptionsChange)
{
    CTranslator translator(TRUE);
    translator.SetTranslation("&File", "&Datei");
    translator.SetTranslation("New\tCtrl+N", "Neu\tStrg+N");
    TranslateMenuCaptions(bar, translator, "www.velmora.example");
    EXPECT_EQ(CString("&Datei"), Text(bar, 0, MF_BYPOSITION));
    // No translation was set for this caption, yet the placeholder "top" is gone: the English text
    // is written in its place.
    EXPECT_EQ(CString("&View"), Text(bar, 1, MF_BYPOSITION));
    EXPECT_EQ(CString("Neu\tStrg+N"), Text(bar, 57600, MF_BYCOMMAND));
}

}  // namespace
