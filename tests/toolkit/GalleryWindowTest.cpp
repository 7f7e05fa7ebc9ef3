// Every toolkit control at once in one window; the picture is saved next to the build as
// screenshots\gallery.bmp for a person to look at.
#include <gtest/gtest.h>
#include <string>
#include "framework/Bitmap.h"
#include "framework/ClientDC.h"
#include "framework/StatusBar.h"
#include "mainwnd/MainFrame.h"
#include "resources/resource.h"
#include "support/ScreenFile.h"
#include "support/StateWait.h"
#include "support/TempFolder.h"
#include "support/TestResources.h"
#include "toolkit/BCMenu.h"
#include "toolkit/ButtonST.h"
#include "toolkit/CJColorPicker.h"
#include "toolkit/ChevBar.h"
#include "toolkit/ChevDrop.h"
#include "toolkit/DialogTabCtrl.h"
#include "toolkit/EditEx.h"
#include "toolkit/GridCtrl.h"
#include "toolkit/ProgressBar.h"
#include "toolkit/ProgressCtrlX.h"
#include "toolkit/TaskbarNotifier.h"
#include "toolkit/ToolBarEx.h"
#include "toolkit/TreeCtrlEx.h"
#include "support/EmptyChildTemplate.h"

namespace {
// Dispatches messages for at least the given time, and runs one round even for 0. The unsigned
// subtraction of tick counts stays right when the counter wraps around.
void Pump(DWORD dwMilliseconds)
{
    DWORD dwStart = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    } while (::GetTickCount() - dwStart < dwMilliseconds);
}

// A .bmp file of 24-bit bottom-up rows.
void WriteBmp24(const std::string& path, int cx, int cy, const std::string& pixels)
{
    // The positive height means that the first row in the pixels is the bottom one. Each row must
    // already be padded to a multiple of four bytes, since the pixels are written as they are.
    BITMAPINFOHEADER info = {sizeof(info), cx, cy, 1, 24, BI_RGB};
    BITMAPFILEHEADER file = {0x4D42};
    // The pixels follow the two headers directly, at 14 + 40 = 54 bytes. A 220 x 80 skin has 52800
    // bytes of pixels, which gives a file size of 52854.
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + (DWORD)pixels.size();
    std::string bytes((const char*)&file, sizeof(file));
    bytes.append((const char*)&info, sizeof(info));
    bytes += pixels;
    TempFolder::WriteFile(path, bytes);
}

// ..\screenshots\ beside the folder of the test executable, created when missing.
std::string ScreenshotFolder()
{
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, szPath, sizeof(szPath));
    std::string folder(szPath);
    // Cuts the file name and keeps the last backslash. If there is no backslash, find_last_of()
    // gives npos, npos + 1 is 0, and the whole string goes, leaving a path relative to the current
    // folder.
    folder.erase(folder.find_last_of('\\') + 1);
    folder += "..\\screenshots\\";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// A notifier skin: a blue gradient with a dark frame.
void WriteSkin(const std::string& path, int cx, int cy)
{
    // Rounds a row up to whole 32-bit units. A width of 220 needs 660 bytes and stays at 660,
    // while 221 would need 663 and get 664.
    int nStride = ((cx * 24 + 31) / 32) * 4;
    std::string pixels((size_t)nStride * cy, '\0');
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            // Three bytes per pixel, in the order blue, green, red.
            BYTE* p = (BYTE*)&pixels[(size_t)y * nStride + x * 3];
            bool bFrame = x < 2 || y < 2 || x >= cx - 2 || y >= cy - 2;
            // Row 0 is the bottom of the picture, so the gradient is lightest there and darkens
            // upwards. Halfway up a height of 80, at y 40, the bytes are 215, 180 and 140.
            p[0] = bFrame ? 80 : (BYTE)(255 - y * 80 / cy);
            p[1] = bFrame ? 40 : (BYTE)(230 - y * 100 / cy);
            p[2] = bFrame ? 20 : (BYTE)(200 - y * 120 / cy);
        }
    WriteBmp24(path, cx, cy, pixels);
}
// Hides every toolbar of the frame (the gallery shows its own).
void HideFrameToolbars(CFrameWnd* frame)
{
    for (POSITION pos = frame->m_listControlBars.GetHeadPosition(); pos;) {
        // GetNext() moves pos on before the bar is touched. Bars that are not toolbars, such as
        // the status bar, are left as they are.
        auto* pBar = static_cast<CControlBar*>(frame->m_listControlBars.GetNext(pos));
        if (pBar->IsKindOf(RUNTIME_CLASS(CToolBar)))
            frame->ShowControlBar(pBar, FALSE, FALSE);
    }
}

// One menu item drawn as the menu draws it, into the window at (x, y).
void DrawMenuItem(CWnd& wnd, BCMenu& menu, INT_PTR nRecord, UINT nState, int x, int y, int cx, int cy)
{
    // The item is drawn into a bitmap at (0, 0) and copied to its place in one go. The copy goes
    // straight to the window without a paint message, so the next repaint of that area wipes it
    // out.
    CClientDC wndDC(&wnd);
    CDC mem;
    mem.CreateCompatibleDC(&wndDC);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&wndDC, cx, cy);
    CBitmap* pOld = mem.SelectObject(&bitmap);
    // a menu window's context holds the menu font
    NONCLIENTMETRICSA metrics = {sizeof(metrics)};
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT hFont = ::CreateFontIndirectA(&metrics.lfMenuFont);
    HGDIOBJ hOldFont = ::SelectObject(mem.m_hDC, hFont);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_MENU;
    // Id, state and record are filled in by hand, because no menu is open that could send
    // WM_DRAWITEM. The record in itemData is the same one that MeasureItem() is given.
    dis.itemID = (UINT)menu.GetRecord(nRecord)->nID;
    dis.itemState = nState;
    dis.hwndItem = (HWND)menu.m_hMenu;
    dis.hDC = mem.m_hDC;
    dis.rcItem = {0, 0, cx, cy};
    dis.itemData = (ULONG_PTR)menu.GetRecord(nRecord);
    menu.DrawItem(&dis);
    wndDC.BitBlt(x, y, cx, cy, &mem, 0, 0, SRCCOPY);
    ::SelectObject(mem.m_hDC, hOldFont);
    ::DeleteObject(hFont);
    // The bitmap has to leave the device context before both are destroyed at the end of the
    // function, since a selected bitmap cannot be deleted.
    mem.SelectObject(pOld);
}
}

TEST(Gallery, EveryToolkitControlShowsAtOnceAndThePictureIsSaved)
{
    RECT work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    auto* frame = new CMainFrame;
    // A window of 960 x 620 at the left end of the work area, standing on its bottom edge.
    ASSERT_TRUE(frame->Create(nullptr, "Velmora toolkit gallery", WS_OVERLAPPEDWINDOW,
                              CRect(0, work.bottom - 620, 960, work.bottom)));
    HideFrameToolbars(frame);
    auto* pStatus = static_cast<CStatusBar*>(frame->GetMessageBar());
    ASSERT_NE(nullptr, pStatus);
    static const UINT indicators[] = {ID_SEPARATOR, IDS_APP_TITLE};
    pStatus->SetIndicators(indicators, 2);
    pStatus->SetPaneInfo(1, IDS_APP_TITLE, SBPS_NORMAL, 150);

    CWnd pane;
    // AFX_IDW_PANE_FIRST marks this as the window that fills what the control bars leave free, so
    // its size of 10 x 10 lasts only until the frame lays itself out.
    ASSERT_TRUE(pane.CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "",
                              WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 10, 10, frame->m_hWnd,
                              (HMENU)(UINT_PTR)AFX_IDW_PANE_FIRST));
    frame->ShowWindow(SW_SHOWNORMAL);

    // chevron rebar: a customizable toolbar cut short by a second band
    CChevBar rebar;
    ASSERT_TRUE(rebar.Create(frame));
    CToolBarEx toolbar, toolbarRight;
    for (CToolBarEx* pBar : {&toolbar, &toolbarRight}) {
        ASSERT_TRUE(pBar->CreateEx(&rebar, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
        ASSERT_TRUE(pBar->LoadToolBar(IDT_GALLERY_TOOLBAR));
        // 0xFF00FF is the same magenta that the menus below get as their image background.
        ASSERT_TRUE(pBar->SetImageLists(IDT_GALLERY_TOOLBAR, 0xFF00FF));
    }
    toolbar.GetToolBarCtrl().EnableButton(ID_GALLERY_PASTE, FALSE);  // the disabled look
    toolbarRight.GetToolBarCtrl().EnableButton(ID_GALLERY_SAVE, FALSE);
    // Both bands get an id other than -1, as a toolbar band needs one to have a chevron.
    ASSERT_TRUE(rebar.AddBar(&toolbar, 1, "Main"));
    ASSERT_TRUE(rebar.AddBar(&toolbarRight, 2, "More"));
    // The mask names the size alone, so the other settings of the band stay as AddBar() made them.
    REBARBANDINFOA band = {sizeof(band), RBBIM_SIZE};
    band.cx = 170;  // too short for eight buttons: the chevron shows
    rebar.SendMessage(RB_SETBANDINFOA, 0, (LPARAM)&band);

    // The rebar was added and its bands changed after the frame was shown, so the layout is done
    // again to make room for it above the pane.
    frame->RecalcLayout();

    // styled buttons: icons, own colours
    CButtonST save, cancel, coloured;
    ASSERT_TRUE(save.Create("Save", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 120, 44), &pane, 101));
    ASSERT_TRUE(cancel.Create("Cancel", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(126, 10, 236, 44), &pane, 102));
    ASSERT_TRUE(coloured.Create("Colours", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(242, 10, 332, 44), &pane, 110));
    // SetIcon() and SetColor() report success as 0, not as TRUE.
    EXPECT_EQ(0u, save.SetIcon(IDI_BUTTON_OK, 16, 16));
    EXPECT_EQ(0u, cancel.SetIcon(IDI_BUTTON_CANCEL, 16, 16));
    EXPECT_EQ(0u, coloured.SetColor(CButtonST::BTNST_COLOR_BK_OUT, RGB(40, 70, 140)));
    EXPECT_EQ(0u, coloured.SetColor(CButtonST::BTNST_COLOR_FG_OUT, RGB(255, 255, 255)));

    // colour picker and coloured edit
    CCJColorPicker picker;
    ASSERT_TRUE(picker.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(340, 14, 440, 40), &pane, 103));
    picker.SetColor(RGB(0, 128, 0));
    CEditEx edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(448, 16, 600, 38), &pane, 104));
    edit.SetWindowText("Coloured edit");
    edit.SetBkColor(RGB(255, 255, 200));
    edit.SetTextColor(RGB(160, 0, 0));

    // gradient progress bars: plain with percent, snake
    CProgressCtrlX gradient, snake;
    ASSERT_TRUE(gradient.Create(WS_CHILD | WS_VISIBLE, CRect(10, 56, 600, 80), &pane, 105));
    gradient.SetGradientColors(RGB(0x9E, 0, 0), RGB(255, 255, 255));
    gradient.SetBkColor(RGB(255, 255, 255));
    // The doubled percent sign prints a single one, as in "65%".
    gradient.SetTextFormat("%d%%", PBS_X_SHOW_PERCENT);
    gradient.SetTextColors(RGB(255, 255, 255), RGB(0, 0, 0));
    gradient.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    gradient.SetPos(65);
    ASSERT_TRUE(snake.Create(WS_CHILD | WS_VISIBLE | PBS_X_SNAKE, CRect(10, 88, 600, 104), &pane, 106));
    snake.SetGradientColors(RGB(0, 0, 160), RGB(0, 200, 255));
    // The snake is moved by steps instead of a position; nine of them bring it into the bar.
    for (int i = 0; i < 9; ++i)
        snake.StepIt();

    // styled tree, grid, dialog tab control
    CTreeCtrlEx tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT,
                            CRect(10, 114, 200, 380), &pane, 107));
    HTREEITEM hRoot = tree.InsertItem("Notes");
    HTREEITEM hRed = tree.InsertItem("Red on yellow", hRoot);
    tree.SetItemColor(hRed, RGB(200, 0, 0));
    tree.SetItemBkColor(hRed, RGB(255, 255, 0));
    HTREEITEM hBold = tree.InsertItem("Bold blue", hRoot);
    tree.SetItemColor(hBold, RGB(0, 0, 200));
    tree.SetItemBold(hBold, TRUE);
    HTREEITEM hItalic = tree.InsertItem("Italic green", hRoot);
    tree.SetItemColor(hItalic, RGB(0, 128, 0));
    tree.SetItemItalic(hItalic, TRUE);
    tree.SetItemUnderline(tree.InsertItem("Underlined", hRoot), TRUE);
    tree.SetItemStrikeout(tree.InsertItem("Struck out", hRoot), TRUE);
    // Expanding comes after the children are inserted, because an item without children has
    // nothing to open.
    tree.Expand(hRoot, TVE_EXPAND);

    CGridCtrl grid;
    ASSERT_TRUE(grid.Create(CRect(210, 114, 600, 380), &pane, 108));
    // Ten rows and four columns include the fixed header row and header column, which leaves nine
    // notes of three cells.
    grid.SetRowCount(10);
    grid.SetColumnCount(4);
    grid.SetFixedRowCount(1);
    grid.SetFixedColumnCount(1);
    const char* headers[] = {"", "Note", "Created", "Size"};
    for (int col = 0; col < 4; ++col)
        grid.SetItemText(0, col, headers[col]);
    for (int row = 1; row < 10; ++row) {
        CString s;
        s.Format("%d", row);
        grid.SetItemText(row, 0, s);
        s.Format("Note %d", row);
        grid.SetItemText(row, 1, s);
        // The loop stops at 9, so the single digits fit the pattern: row 3 becomes 2024-03-13, and
        // 36 KB below.
        s.Format("2024-0%d-1%d", row, row);
        grid.SetItemText(row, 2, s);
        s.Format("%d KB", row * 12);
        grid.SetItemText(row, 3, s);
    }
    grid.SetColumnWidth(0, 30);

    CDialogTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(612, 10, 930, 150), &pane, 109));
    static EmptyChildTemplate tmpl = {{WS_CHILD, 0, 0, 0, 0, 100, 60}};
    const char* captions[] = {"General", "Colours", "Fonts"};
    // The dialogs are local objects whose addresses are handed to the tab control, so they have to
    // live as long as its windows do.
    CDialog pages[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(pages[i].CreateIndirect(&tmpl.dlg, &tabs));
        tabs.AddPage(i, captions[i], -1, &pages[i]);
    }
    tabs.InitPages();
    CWnd pageText;
    // The text is a child of the first page, not of the tab control, so it shows and hides
    // together with "General".
    ASSERT_TRUE(pageText.CreateEx(0, "STATIC", "Page \"General\" of the dialog tab control", WS_CHILD | WS_VISIBLE,
                                  10, 10, 280, 20, pages[0].m_hWnd, nullptr));
    pageText.SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);

    // status-bar progress
    CProgressBar statusProgress;
    ASSERT_TRUE(statusProgress.Create("Loading", 60, 100));
    statusProgress.SetPos(40);

    // taskbar notifier with a generated skin
    TempFolder folder;
    WriteSkin(folder / "skin.bmp", 220, 80);
    CTaskbarNotifier notifier;
    ASSERT_TRUE(notifier.Create(frame));
    ASSERT_TRUE(notifier.SetSkinFromFile((folder / "skin.bmp").c_str()));
    notifier.SetTextFont("Arial", 100, 0, 0);
    notifier.SetTextColor(RGB(0, 0, 0), RGB(0, 0, 200));
    // A margin of 10 pixels on each side of the 220 x 80 skin.
    notifier.SetTextRect(CRect(10, 10, 210, 70));
    notifier.Show("Reminder: the gallery is open", 200, 60000, 200);
    // The notifier passes through several stages. Waiting for this one makes sure that it is up
    // before the picture is taken.
    EXPECT_TRUE(PumpUntil([&] { return notifier.GetStage() == CTaskbarNotifier::stageWaiting; }))
        << "stage " << notifier.GetStage();

    // the chevron's popup with the buttons the short band cuts off
    CRect rcBand;
    rebar.SendMessage(RB_GETRECT, 0, (LPARAM)&rcBand);
    NMREBARCHEVRON chevron = {};
    chevron.hdr.hwndFrom = rebar.m_hWnd;
    chevron.hdr.idFrom = rebar.GetDlgCtrlID();
    chevron.hdr.code = RBN_CHEVRONPUSHED;
    chevron.uBand = 0;
    chevron.wID = 1;
    // The last 14 pixels of the band stand for the chevron. Their left edge is where the buttons
    // count as cut off, and it decides which ones the popup shows.
    chevron.rc = CRect(rcBand.right - 14, rcBand.top, rcBand.right, rcBand.bottom);
    frame->SendMessage(WM_NOTIFY, chevron.hdr.idFrom, (LPARAM)&chevron);
    ASSERT_NE(nullptr, rebar.GetDropWnd());
    EXPECT_TRUE(rebar.GetDropWnd()->IsWindowVisible());

    // Everything is painted at once, before the menu items are drawn. A later erase of the pane
    // would remove them, as nothing draws them again.
    frame->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    rebar.GetDropWnd()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(200);

    // owner-drawn menu items with the toolbar's images: the XP look, then the classic look
    // (the XP look's derived images are made when the images are stored, so it goes first)
    struct Item { UINT nID; const char* pszText; UINT nState; };
    // Id 0 with no text stands for a separator. The last entry uses an id of its own, 100 above
    // ID_GALLERY_FIND, and shows the check mark.
    const Item items[] = {
        {ID_GALLERY_NEW, "&New\tCtrl+N", 0},
        {ID_GALLERY_OPEN, "&Open...\tCtrl+O", ODS_SELECTED},
        {0, nullptr, 0},
        {ID_GALLERY_COPY, "&Copy\tCtrl+C", 0},
        {ID_GALLERY_PASTE, "&Paste\tCtrl+V", ODS_GRAYED},
        {ID_GALLERY_PRINT, "P&rint", ODS_GRAYED | ODS_SELECTED},
        {ID_GALLERY_FIND + 100, "Show &grid", ODS_CHECKED},
    };
    BCMenu::SetIconSize(16, 16);
    const int nDrawModes[] = {1, 0};
    for (int nColumn = 0; nColumn < 2; ++nColumn) {
        // The mode is set before the menu exists, so the items and images of each column are made
        // under the mode they are drawn in.
        BCMenu::SetDrawMode(nDrawModes[nColumn]);
        BCMenu menu;
        ASSERT_TRUE(menu.CreatePopupMenu());
        menu.SetImageBackground(RGB(255, 0, 255));
        for (const Item& item : items)
            ASSERT_TRUE(menu.AppendItemA(item.nID ? 0 : MF_SEPARATOR, item.nID, item.pszText));
        ASSERT_TRUE(menu.LoadToolbar(IDT_GALLERY_TOOLBAR));
        int y = 160;
        // The same index picks the item and its menu record, which relies on the records keeping
        // the order of the AppendItemA calls.
        for (INT_PTR i = 0; i < (INT_PTR)(sizeof(items) / sizeof(items[0])); ++i) {
            MEASUREITEMSTRUCT mis = {};
            mis.CtlType = ODT_MENU;
            mis.itemData = (ULONG_PTR)menu.GetRecord(i);
            // The measured height goes both to the drawing and to the next y, so a separator takes
            // only the room it asks for.
            menu.MeasureItem(&mis);
            // The columns start at 612 and 774. Each is 156 wide, which leaves a gap of 6 pixels
            // and ends the second at 930, level with the tab control above.
            DrawMenuItem(pane, menu, i, items[i].nState, 612 + nColumn * 162, y, 156, (int)mis.itemHeight);
            y += (int)mis.itemHeight;
        }
    }
    // The draw mode belongs to the class and outlives the menus, so it is left at 0 for whatever
    // runs next.
    BCMenu::SetDrawMode(0);
    ::GdiFlush();
    Pump(100);  // the window surface reaches the screen

    CRect rcFrame, rcNotifier, rcPicture;
    frame->GetWindowRect(&rcFrame);
    notifier.GetWindowRect(&rcNotifier);
    // The notifier may lie outside the frame, so the picture covers the smallest rectangle that
    // holds both.
    rcPicture.UnionRect(&rcFrame, &rcNotifier);
    std::string path = ScreenshotFolder() + "gallery.bmp";
    EXPECT_TRUE(SaveScreen(rcPicture, path));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(path.c_str()));

    // The windows go while all the local control objects are still alive. Destroying the frame
    // takes the rebar, the pane and the controls in it along.
    notifier.DestroyWindow();
    frame->DestroyWindow();
    // Frees the temporary wrappers made for handles that have no C++ object of their own; Pump()
    // does no such clean-up.
    CWnd::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}
