// Every menu and drop-down a user opens in Velmora.exe, read from the screen: each row drawn
// with its text, the menu as wide as its texts, the toolbar images beside the rows whose
// command has a button, and a row chosen by its underlined letter.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/TabStripReader.h"

namespace {

const int kRulerId = 59397;
const UINT kFormatBarColor = 57721, kFormatBarFill = 57722, kStyleButton = 35027, kHelpButton = 35047;
const UINT kShowStyleBar = 35028, kShowRuler = kRulerId;

// The pixels of a part of the screen, as the user sees them.
struct ScreenShot
{
    int cx = 0, cy = 0;
    std::vector<COLORREF> pixels;

    explicit ScreenShot(const RECT& rc) : cx(rc.right - rc.left), cy(rc.bottom - rc.top), pixels((size_t)cx * cy)
    {
        HDC hScreen = ::GetDC(nullptr);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        BITMAPINFO bmi = {};
        bmi.bmiHeader = { sizeof(BITMAPINFOHEADER), cx, -cy, 1, 32, BI_RGB };
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(hScreen, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        ::BitBlt(hMem, 0, 0, cx, cy, hScreen, rc.left, rc.top, SRCCOPY);
        ::GdiFlush();
        for (size_t i = 0; i < pixels.size(); ++i) {
            const BYTE* p = static_cast<const BYTE*>(pBits) + i * 4;
            pixels[i] = RGB(p[2], p[1], p[0]);
        }
        ::SelectObject(hMem, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMem);
        ::ReleaseDC(nullptr, hScreen);
    }
    COLORREF At(int x, int y) const { return pixels[(size_t)y * cx + x]; }
    bool operator==(const ScreenShot& other) const { return cx == other.cx && pixels == other.pixels; }
};

int Distance(COLORREF a, COLORREF b)
{
    return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) + abs(GetBValue(a) - GetBValue(b));
}

// The pixels of the image column that show the toolbar strips' key colour.
int KeyColourPixels(const ScreenShot& shot, int nTextLeft)
{
    int n = 0;
    for (int y = 0; y < shot.cy; ++y)
        for (int x = 0; x < nTextLeft && x < shot.cx; ++x)
            n += Distance(shot.At(x, y), RGB(255, 0, 255)) < 90;
    return n;
}

// One row of a menu as the program's resources give it.
struct Row
{
    std::string text;
    UINT nID;
    bool bSeparator = false;
};

std::vector<Row> TextRows(const std::vector<Row>& rows)
{
    std::vector<Row> text;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(text), [](const Row& row) { return !row.bSeparator; });
    return text;
}

// The index of the row with the text; the row count when none has it.
size_t RowIndex(const std::vector<Row>& rows, const char* pszText)
{
    return (size_t)(std::find_if(rows.begin(), rows.end(), [&](const Row& row) { return row.text == pszText; }) -
                    rows.begin());
}

size_t SeparatorCount(const std::vector<Row>& rows)
{
    return (size_t)std::count_if(rows.begin(), rows.end(), [](const Row& row) { return row.bSeparator; });
}

// What a popup menu shows: its client area on the screen and the bands of pixel rows that
// carry ink in the text column, one band per row of text, and the separators' thin lines.
struct MenuPicture
{
    RECT rc = {};
    std::vector<std::pair<int, int>> bands;  // first and last pixel row
    std::vector<bool> images;                // ink in the image column beside each band
    std::vector<bool> dark;                  // text in the menu text colour: an enabled row
    size_t nLines = 0;                       // bands too thin for text: a separator's etched line

    MenuPicture(const ScreenShot& shot, const RECT& rcClient, int nTextLeft) : rc(rcClient)
    {
        for (int y = 0; y < shot.cy; ++y) {
            // the row's background: the item's right end, where no text reaches
            const COLORREF clrBack = shot.At(shot.cx - 3, y);
            bool bInk = false;
            for (int x = nTextLeft; x < shot.cx - 3 && !bInk; ++x)
                bInk = Distance(shot.At(x, y), clrBack) > 120;
            // a mnemonic's underline, a pixel or two below its letters, belongs to the same row
            if (bInk && !bands.empty() && bands.back().second >= y - 3)
                bands.back().second = y;
            else if (bInk)
                bands.push_back({ y, y });
        }
        const auto isLine = [](const std::pair<int, int>& band) { return band.second - band.first < 3; };
        nLines = (size_t)std::count_if(bands.begin(), bands.end(), isLine);
        bands.erase(std::remove_if(bands.begin(), bands.end(), isLine), bands.end());
        for (const auto& band : bands) {
            int nInk = 0;
            for (int y = std::max(0, band.first - 2); y <= std::min(shot.cy - 1, band.second + 2); ++y)
                for (int x = 1; x < 23; ++x)
                    nInk += Distance(shot.At(x, y), shot.At(shot.cx - 3, y)) > 60;
            images.push_back(nInk >= 8);
            bool bDark = false;
            for (int y = band.first; y <= band.second && !bDark; ++y)
                for (int x = nTextLeft; x < shot.cx - 3 && !bDark; ++x)
                    bDark = Distance(shot.At(x, y), ::GetSysColor(COLOR_MENUTEXT)) < 80;
            dark.push_back(bDark);
        }
    }
    int Width() const { return rc.right - rc.left; }
    // The bands' rows, and the windows above the menu that cover it: what a failure shows.
    std::string Describe(HWND hPopup) const
    {
        std::string text = "bands at";
        for (const auto& band : bands)
            text += " " + std::to_string(band.first) + "-" + std::to_string(band.second);
        struct Over
        {
            HWND hPopup;
            RECT rc;
            std::string text;
        } over = { hPopup, rc, "" };
        ::EnumWindows([](HWND h, LPARAM l) -> BOOL {
            Over& o = *reinterpret_cast<Over*>(l);
            if (h == o.hPopup)
                return FALSE;  // the windows after it lie below it
            RECT rcWindow = {}, rcCommon = {};
            ::GetWindowRect(h, &rcWindow);
            if (::IsWindowVisible(h) && ::IntersectRect(&rcCommon, &rcWindow, &o.rc))
                o.text += ", covered by " + ClassOf(h) + " \"" + TextOf(h) + "\"";
            return TRUE;
        }, (LPARAM)&over);
        return text + over.text;
    }
};

// A menu resource of the program, read from its file.
class ProgramResources
{
public:
    explicit ProgramResources(const std::string& strExe)
        : m_hModule(::LoadLibraryExA(strExe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
    ~ProgramResources() { ::FreeLibrary(m_hModule); }

    // The rows of a popup of a menu resource, reached by a path of positions.
    std::vector<Row> MenuRows(UINT nMenu, std::initializer_list<int> path) const
    {
        std::vector<Row> rows;
        HMENU hMenu = ::LoadMenuA(m_hModule, MAKEINTRESOURCEA(nMenu));
        HMENU hPopup = hMenu;
        for (int nPos : path)
            hPopup = hPopup ? ::GetSubMenu(hPopup, nPos) : nullptr;
        for (int i = 0; hPopup && i < ::GetMenuItemCount(hPopup); ++i) {
            char szText[256] = {};
            ::GetMenuStringA(hPopup, (UINT)i, szText, sizeof szText, MF_BYPOSITION);
            MENUITEMINFOA mii = { sizeof mii };
            mii.fMask = MIIM_FTYPE;
            ::GetMenuItemInfoA(hPopup, (UINT)i, TRUE, &mii);
            rows.push_back({ szText, ::GetMenuItemID(hPopup, i), (mii.fType & MFT_SEPARATOR) != 0 });
        }
        if (hMenu)
            ::DestroyMenu(hMenu);
        return rows;
    }
    std::vector<Row> StringRows(UINT nFirst, UINT nLast) const
    {
        std::vector<Row> rows;
        for (UINT nID = nFirst; nID <= nLast; ++nID) {
            char szText[256] = {};
            ::LoadStringA(m_hModule, nID, szText, sizeof szText);
            rows.push_back({ szText, nID });
        }
        return rows;
    }
    // The commands of toolbar resources.
    std::set<UINT> ToolbarCommands(const std::vector<UINT>& toolbars) const
    {
        std::set<UINT> commands;
        for (UINT nBar : toolbars) {
            HRSRC hRes = ::FindResourceA(m_hModule, MAKEINTRESOURCEA(nBar), MAKEINTRESOURCEA(241));
            if (!hRes)  // the layout kept as data
                hRes = ::FindResourceA(m_hModule, MAKEINTRESOURCEA(nBar), (LPCSTR)RT_RCDATA);
            const WORD* p = hRes ? static_cast<const WORD*>(::LockResource(::LoadResource(m_hModule, hRes))) : nullptr;
            for (WORD i = 0; p && i < p[3]; ++i)
                if (p[4 + i])
                    commands.insert(p[4 + i]);
        }
        return commands;
    }

private:
    HMODULE m_hModule;
};

// The widest text of the rows before a tab, in the menu font.
int WidestText(const std::vector<Row>& rows)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    HFONT hFont = ::CreateFontIndirectA(&metrics.lfMenuFont);
    HDC hDC = ::GetDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    int nWidest = 0;
    for (const Row& row : rows) {
        std::string text = row.text.substr(0, row.text.find('\t'));
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        SIZE size = {};
        ::GetTextExtentPoint32A(hDC, text.c_str(), (int)text.size(), &size);
        nWidest = std::max(nWidest, (int)size.cx);
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hFont);
    ::ReleaseDC(nullptr, hDC);
    return nWidest;
}

class MenuPainting : public ProgramFixture
{
public:
    MenuPainting() : ProgramFixture("MenuPainting") {}
    using ProgramFixture::program;

    // Folder "Menus": a rich-text, a plain-text and an HTML note; the rich-text one shown.
    void StartWithNotes()
    {
        OneFolder("Menus", [](CXMLTree& folder) {
            folder.InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich words for menus}", FALSE, FALSE, "")->SetValue("selected", "true");
            folder.InsertNote("Plain", NULL, NULL, 0, 0, "plain words for menus", FALSE, FALSE, "");
            folder.InsertNote("Html", NULL, NULL, 1, 0, "<DIV>html words for menus</DIV>", FALSE, FALSE, "");
        });
        StartOnSaved();
    }

    // The program's popup menu window in front, null when none shows.
    HWND Popup() const
    {
        HWND hPopup = nullptr;
        for (HWND h = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); h && !hPopup;
             h = ::FindWindowExA(nullptr, h, "#32768", nullptr)) {
            DWORD dwProcess = 0;
            ::GetWindowThreadProcessId(h, &dwProcess);
            if (dwProcess == program.m_pi.dwProcessId && ::IsWindowVisible(h))
                hPopup = h;
        }
        return hPopup;
    }
    // Waits for a popup of another menu than the one shown before, and for its paint to settle.
    HWND WaitForPopup(HMENU hBefore = nullptr) const
    {
        HWND hPopup = nullptr;
        if (!WaitFor([&] {
                hPopup = Popup();
                return hPopup && (HMENU)::SendMessageA(hPopup, MN_GETHMENU, 0, 0) != hBefore;
            }))
            return nullptr;
        RECT rc = ClientOnScreen(hPopup);
        ScreenShot before(rc);
        WaitFor([&] {
            ::Sleep(100);
            ScreenShot now(ClientOnScreen(hPopup));
            const bool bSettled = now == before;
            before = now;
            return bSettled;
        });
        return hPopup;
    }
    static RECT ClientOnScreen(HWND h)
    {
        RECT rc = {};
        ::GetClientRect(h, &rc);
        ::MapWindowPoints(h, nullptr, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }
    // The popup's client area on the screen once it draws nRows rows of text: until the menu has
    // painted, the screen shows what was under it. The last shot read when it never does.
    static ScreenShot DrawnRows(HWND hPopup, int nTextLeft, size_t nRows, RECT& rc)
    {
        rc = ClientOnScreen(hPopup);
        ScreenShot shot(rc);
        WaitFor([&] {
            rc = ClientOnScreen(hPopup);  // a menu that opens upwards may be moved once shown
            shot = ScreenShot(rc);
            return MenuPicture(shot, rc, nTextLeft).bands.size() == nRows;
        });
        return shot;
    }
    // Escape closes the deepest open menu, one a key.
    void CloseMenus() const
    {
        for (int nOpen = PopupCount(); nOpen > 0; --nOpen) {
            UserInput::Key(VK_ESCAPE);
            WaitFor([&] { return PopupCount() < nOpen; });
        }
    }
    int PopupCount() const
    {
        int nCount = 0;
        for (HWND h = ::FindWindowExA(nullptr, nullptr, "#32768", nullptr); h;
             h = ::FindWindowExA(nullptr, h, "#32768", nullptr)) {
            DWORD dwProcess = 0;
            ::GetWindowThreadProcessId(h, &dwProcess);
            nCount += dwProcess == program.m_pi.dwProcessId && ::IsWindowVisible(h);
        }
        return nCount;
    }

    HTREEITEM Item(const std::string& name) const
    {
        for (HTREEITEM h = TreeView_GetRoot(program.Tree()); h; h = TreeView_GetNextSibling(program.Tree(), h))
            if (program.ItemText(h) == name)
                return h;
        return nullptr;
    }
    // The note selected and shown: the status bar names the view of its kind.
    void ShowNote(const std::string& name) const
    {
        const std::map<std::string, std::string> modes = { { "Rich", "RTF VIEW" }, { "Plain", "TEXT VIEW" },
                                                           { "Html", "WEB VIEW" } };
        if (program.ItemText(program.Selection()) != name)
            program.ClickItem(Item(name));
        WaitFor([&] {
            return program.ItemText(program.Selection()) == name && program.StatusPane(1) == modes.at(name);
        });
    }
    // The visible descendant of the frame with the id and, when given, the class.
    HWND Descendant(int nId, const char* pszClass = nullptr) const
    {
        struct Search { int nId; const char* pszClass; HWND hFound; } search = { nId, pszClass, nullptr };
        ::EnumChildWindows(program.Frame(), [](HWND h, LPARAM l) -> BOOL {
            auto* p = reinterpret_cast<Search*>(l);
            if ((p->nId < 0 || ::GetDlgCtrlID(h) == p->nId) && ::IsWindowVisible(h) &&
                (!p->pszClass || ClassOf(h) == p->pszClass))
                p->hFound = h;
            return p->hFound == nullptr;
        }, (LPARAM)&search);
        return search.hFound;
    }
    // The visible toolbar that carries the command.
    HWND ToolbarWith(UINT nCommand) const
    {
        std::pair<UINT, HWND> search(nCommand, nullptr);
        ::EnumChildWindows(program.Frame(), [](HWND h, LPARAM l) -> BOOL {
            auto* p = reinterpret_cast<std::pair<UINT, HWND>*>(l);
            if (ClassOf(h) == TOOLBARCLASSNAMEA && ::IsWindowVisible(h) &&
                ::SendMessageA(h, TB_COMMANDTOINDEX, p->first, 0) >= 0)
                p->second = h;
            return p->second == nullptr;
        }, (LPARAM)&search);
        return search.second;
    }
    // A click on the drop-down arrow of the button.
    void ClickArrow(UINT nCommand) const
    {
        HWND hBar = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hBar = ToolbarWith(nCommand)) != nullptr; })) << nCommand;
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(RECT));
        ASSERT_TRUE(::SendMessageA(hBar, TB_GETRECT, nCommand, (LPARAM)buffer.At(0)));
        RECT rc = {};
        buffer.Read(&rc, sizeof rc);
        program.ClickWindow(hBar, POINT{ rc.right - 4, (rc.top + rc.bottom) / 2 });
    }
    void RightClickIn(HWND h, POINT ptClient) const { program.ClickWindow(h, ptClient, true); }
    // The editor of the note shown: the rich edit, or the plain-text editor.
    HWND Editor() const
    {
        if (HWND hView = program.View())
            return hView;
        return Descendant(-1, "Scintilla");
    }
    // The HTML view's preview below its source.
    HWND Preview() const
    {
        HWND hSource = program.View();
        return hSource ? ::GetDlgItem(::GetParent(hSource), 1) : nullptr;
    }
    // The screen point of the caret of the editor, as the editor places it: the top of the
    // character at the caret; the control's corner for a control without a caret.
    POINT CaretPoint(HWND hEditor) const
    {
        POINT pt = {};
        if (ClassOf(hEditor) == "Scintilla") {
            const LRESULT nPos = ::SendMessageA(hEditor, 2008, 0, 0);         // SCI_GETCURRENTPOS
            pt.x = (LONG)::SendMessageA(hEditor, 2164, 0, nPos);              // SCI_POINTXFROMPOSITION
            pt.y = (LONG)::SendMessageA(hEditor, 2165, 0, nPos);              // SCI_POINTYFROMPOSITION
        } else if (ClassOf(hEditor).find("RichEdit") != std::string::npos) {
            const WORD nStart = LOWORD(::SendMessageA(hEditor, EM_GETSEL, 0, 0));  // a short note
            RemoteBuffer buffer(program.m_pi.hProcess, sizeof(POINTL));
            ::SendMessageA(hEditor, EM_POSFROMCHAR, (WPARAM)buffer.At(0), nStart);
            POINTL ptl = {};
            buffer.Read(&ptl, sizeof ptl);
            pt = { ptl.x, ptl.y };
        }
        ::ClientToScreen(hEditor, &pt);
        return pt;
    }
    std::string Clipboard() const
    {
        std::string text;
        if (::OpenClipboard(nullptr)) {
            if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
                text = static_cast<const char*>(::GlobalLock(h));
                ::GlobalUnlock(h);
            }
            ::CloseClipboard();
        }
        return text;
    }
    // The rich edit's selection covers its whole (short) text.
    static bool AllSelected(HWND hEdit)
    {
        const LRESULT nSel = ::SendMessageA(hEdit, EM_GETSEL, 0, 0);
        return LOWORD(nSel) == 0 && HIWORD(nSel) > 0 && HIWORD(nSel) >= ::GetWindowTextLengthA(hEdit);
    }
};

// One menu a user opens: how, what its rows are, and a row to choose by its letter.
struct MenuCase
{
    const char* pszName;
    std::function<void(MenuPainting&)> open;
    std::function<std::vector<Row>(const ProgramResources&)> rows;
    std::vector<UINT> toolbars;             // whose images the rows carry
    int nTextLeft;                          // where an item's text starts
    WORD wMnemonic;                         // 0: no row has one
    std::function<bool(MenuPainting&)> chosen;
};

const int kOwnerDrawnText = 26;  // after the image column
const int kColourText = 52;      // after the colour swatch

std::vector<MenuCase> Cases()
{
    auto mainMenu = [](int nPos) {
        return [nPos](const ProgramResources& res) { return res.MenuRows(105, { nPos }); };
    };
    auto byAlt = [](WORD wKey) {
        return [wKey](MenuPainting& t) {
            t.ShowNote("Rich");
            UserInput::Key(wKey, { VK_MENU });
        };
    };
    std::vector<MenuCase> cases = {
        { "rich text, no selection",
          [](MenuPainting& t) {
              t.ShowNote("Rich");
              t.program.ClickWindow(t.program.View(), POINT{ 200, 8 });
              t.RightClickIn(t.program.View(), POINT{ 200, 8 });
          },
          [](const ProgramResources& res) { return res.MenuRows(116, { 0 }); }, { 119 }, kOwnerDrawnText, 'A',
          [](MenuPainting& t) { return MenuPainting::AllSelected(t.program.View()); } },
        { "rich text, with a selection",
          [](MenuPainting& t) {
              t.ShowNote("Rich");
              t.program.ClickWindow(t.program.View(), POINT{ 20, 8 });
              UserInput::Key('A', { VK_CONTROL });
              t.RightClickIn(t.program.View(), POINT{ 20, 8 });
          },
          [](const ProgramResources& res) { return res.MenuRows(116, { 0 }); }, { 119 }, kOwnerDrawnText, 'C',
          [](MenuPainting& t) { return t.Clipboard().find("Rich words for menus") == 0; } },
        { "plain text",
          [](MenuPainting& t) {
              t.ShowNote("Plain");
              HWND hEditor = nullptr;
              WaitFor([&] { return (hEditor = t.Descendant(-1, "Scintilla")) != nullptr; });
              t.program.ClickWindow(hEditor, POINT{ 200, 8 });
              t.RightClickIn(hEditor, POINT{ 200, 8 });
          },
          [](const ProgramResources& res) { return res.MenuRows(115, { 0 }); }, { 119, 261 }, kOwnerDrawnText, 'A',
          [](MenuPainting& t) {
              HWND hEditor = t.Descendant(-1, "Scintilla");
              const LRESULT nLength = ::SendMessageA(hEditor, 2006, 0, 0);  // SCI_GETLENGTH
              return nLength > 0 && ::SendMessageA(hEditor, 2143, 0, 0) == 0 &&  // SCI_GETSELECTIONSTART
                     ::SendMessageA(hEditor, 2145, 0, 0) == nLength;             // SCI_GETSELECTIONEND
          } },
        { "HTML",
          [](MenuPainting& t) {
              t.ShowNote("Html");
              WaitFor([&] { return TextOf(t.program.View()).find("html words") != std::string::npos; });
              t.RightClickIn(t.program.View(), POINT{ 200, 8 });
          },
          [](const ProgramResources& res) { return res.MenuRows(114, { 0 }); }, { 119, 261 }, kOwnerDrawnText, 0,
          nullptr },
        { "HTML source",
          [](MenuPainting& t) {
              t.ShowNote("Html");
              HWND hHtml = t.program.View();
              t.program.ClickWindow(hHtml, POINT{ 200, 8 });
              UserInput::Key('S', { VK_CONTROL, VK_MENU });  // View > HTML > Source
              // the source view shown in the note pane, not where it is made before the layout
              RECT rcTree = {};
              ::GetWindowRect(t.program.Tree(), &rcTree);
              WaitFor([&] {
                  HWND hView = t.program.View();
                  RECT rc = {};
                  return hView && hView != hHtml && ::IsWindowVisible(hView) && ::GetWindowRect(hView, &rc) &&
                         rc.top >= rcTree.top;
              });
              t.RightClickIn(t.program.View(), POINT{ 200, 8 });
          },
          [](const ProgramResources& res) { return res.MenuRows(115, { 0 }); }, { 119 }, kOwnerDrawnText, 'A',
          [](MenuPainting& t) { return MenuPainting::AllSelected(t.program.View()); } },
        { "ruler",
          [](MenuPainting& t) {
              t.ShowNote("Rich");
              if (!t.Descendant(kRulerId))
                  ::PostMessageA(t.program.Frame(), WM_COMMAND, kShowRuler, 0);
              HWND hRuler = nullptr;
              WaitFor([&] { return (hRuler = t.Descendant(kRulerId)) != nullptr; });
              t.RightClickIn(hRuler, POINT{ 40, 6 });
          },
          [](const ProgramResources& res) { return res.MenuRows(271, { 0 }); }, {}, kOwnerDrawnText, 0, nullptr },
        { "note tree",
          [](MenuPainting& t) {
              RECT rc = {};
              t.program.ItemRect(t.Item("Plain"), rc);
              t.RightClickIn(t.program.Tree(), POINT{ rc.left + 8, (rc.top + rc.bottom) / 2 });
          },
          mainMenu(4), { 105, 119, 261 }, kOwnerDrawnText, 0, nullptr },
        { "folder tabs",
          [](MenuPainting& t) {
              HWND hTabs = FindFolderTabs(t.program.Frame());
              RemoteBuffer buffer(t.program.m_pi.hProcess, sizeof(RECT));
              ::SendMessageA(hTabs, TCM_GETITEMRECT, 0, (LPARAM)buffer.At(0));
              RECT rc = {};
              buffer.Read(&rc, sizeof rc);
              t.RightClickIn(hTabs, POINT{ (rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2 });
          },
          mainMenu(5), { 105, 119, 261 }, kOwnerDrawnText, 0, nullptr },
        { "Note Styles arrow",
          [](MenuPainting& t) {
              t.ShowNote("Rich");
              if (!t.ToolbarWith(kStyleButton))
                  ::PostMessageA(t.program.Frame(), WM_COMMAND, kShowStyleBar, 0);
              t.ClickArrow(kStyleButton);
          },
          [](const ProgramResources& res) { return res.MenuRows(202, { 0 }); }, { 213 }, kOwnerDrawnText, 0, nullptr },
        { "Text Color arrow",
          [](MenuPainting& t) {
              t.ShowNote("Rich");
              t.ClickArrow(kFormatBarColor);
          },
          [](const ProgramResources& res) { return res.StringRows(33200, 33218); }, {}, kColourText, 0, nullptr },
        { "Text Fill arrow",
          [](MenuPainting& t) {
              t.ShowNote("Rich");
              t.ClickArrow(kFormatBarFill);
          },
          [](const ProgramResources& res) { return res.StringRows(33200, 33218); }, {}, kColourText, 0, nullptr },
        { "Help arrow",
          [](MenuPainting& t) { t.ClickArrow(kHelpButton); }, mainMenu(11), { 105, 119, 261 }, kOwnerDrawnText, 0,
          nullptr },
    };
    const WORD kBarKeys[] = { 'F', 'V', 'E', 'R', 'N', 'L', 'I', 0, 'B', 'S', 'T', 'H' };
    static const char* const kBarNames[] = { "File", "View", "Edit", "Format", "Notes", "Folders", "Insert",
                                             "Get Content", "Bookmarks", "Settings", "Tools", "Help" };
    for (int i = 0; i < 12; ++i) {
        std::function<void(MenuPainting&)> open = byAlt(kBarKeys[i]);
        if (!kBarKeys[i])  // a caption without a letter: from the next menu on the bar
            open = [](MenuPainting& t) {
                t.ShowNote("Rich");
                EXPECT_TRUE(t.program.OpenMenu('I')) << t.program.Seen();
                HWND hInsert = t.WaitForPopup();
                UserInput::Key(VK_RIGHT);
                t.WaitForPopup(hInsert ? (HMENU)::SendMessageA(hInsert, MN_GETHMENU, 0, 0) : nullptr);
            };
        cases.push_back({ kBarNames[i], open, mainMenu(i), { 105, 119, 261 }, kOwnerDrawnText, 0, nullptr });
    }
    // About from the Help menu by its letter
    cases.back().wMnemonic = 'A';
    cases.back().chosen = [](MenuPainting& t) { return t.program.TopWindow("#32770") != nullptr; };
    return cases;
}

// Text Fill's drop-down closed with Esc, then Red from Text Color's drop-down: the selected
// words are drawn in red on the note's white, not on a red fill.
TEST_F(MenuPainting, AColourMenuClosedWithoutAChoiceLeavesTheNextColourToTheText)
{
    StartWithNotes();
    ASSERT_FALSE(HasFailure());
    ShowNote("Rich");
    HWND hEditor = Editor();
    ASSERT_NE(nullptr, hEditor);
    program.ClickCenter(hEditor);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hEditor; })) << program.Seen();
    UserInput::Key('A', { VK_CONTROL });

    ClickArrow(kFormatBarFill);
    ASSERT_NE(nullptr, WaitForPopup()) << "the fill arrow opened no menu";
    CloseMenus();
    ASSERT_EQ(0, PopupCount());
    ClickArrow(kFormatBarColor);
    ASSERT_NE(nullptr, WaitForPopup()) << "the colour arrow opened no menu";
    for (int i = 0; i <= 9; ++i)  // Black ... Red
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RETURN);
    ASSERT_TRUE(WaitFor([&] { return PopupCount() == 0; }));
    UserInput::Key(VK_END, { VK_CONTROL });  // the selection off the words

    // the first line of the note, as drawn: red glyphs, and white between them
    auto counts = [&](int& nRed, int& nWhite) {
        RECT rc = ClientOnScreen(hEditor);
        rc.bottom = rc.top + 30;
        rc.right = rc.left + 200;
        const ScreenShot shot(rc);
        nRed = nWhite = 0;
        for (int y = 0; y < shot.cy; ++y)
            for (int x = 0; x < shot.cx; ++x) {
                const COLORREF c = shot.At(x, y);
                nRed += GetRValue(c) > 180 && GetGValue(c) < 90 && GetBValue(c) < 90;
                nWhite += c == RGB(255, 255, 255);
            }
    };
    int nRed = 0, nWhite = 0;
    EXPECT_TRUE(WaitFor([&] {
        counts(nRed, nWhite);
        return nRed > 20;
    })) << "no red words: " << nRed;
    counts(nRed, nWhite);
    EXPECT_GT(nWhite, 4 * nRed) << "the words stand on a fill: red " << nRed << ", white " << nWhite;
}

}  // namespace

TEST_F(MenuPainting, EveryMenuShowsItsRowsTheirImagesAndAnswersItsLetters)
{
    StartWithNotes();
    ASSERT_FALSE(HasFailure());
    const ProgramResources resources(m_folder->Path() + "Velmora.exe");
    for (const MenuCase& menu : Cases()) {
        SCOPED_TRACE(menu.pszName);
        CloseMenus();
        program.Activate();
        HMENU hBefore = nullptr;
        if (HWND hOld = Popup())
            hBefore = (HMENU)::SendMessageA(hOld, MN_GETHMENU, 0, 0);
        menu.open(*this);
        HWND hPopup = WaitForPopup(hBefore);
        ASSERT_NE(nullptr, hPopup) << "no menu opened";
        const std::vector<Row> allRows = menu.rows(resources), rows = TextRows(allRows);
        ASSERT_FALSE(rows.empty());
        RECT rc = {};
        const ScreenShot shot = DrawnRows(hPopup, menu.nTextLeft, rows.size(), rc);
        const MenuPicture picture(shot, rc, menu.nTextLeft);
        // as wide as its widest text, one band of drawn text for each row, a line for each separator
        EXPECT_GE(picture.Width(), WidestText(rows)) << "a blank strip";
        EXPECT_EQ(rows.size(), picture.bands.size());
        EXPECT_EQ(SeparatorCount(allRows), picture.nLines) << "separators drawn as lines";
        // the rows whose command has a toolbar button show its image beside the text
        const std::set<UINT> commands = resources.ToolbarCommands(menu.toolbars);
        for (size_t i = 0; i < rows.size() && rows.size() == picture.bands.size(); ++i) {
            if (commands.count(rows[i].nID)) {
                EXPECT_TRUE(picture.images[i]) << "no image beside \"" << rows[i].text << "\"";
            }
        }
        if (std::any_of(rows.begin(), rows.end(), [&](const Row& row) { return commands.count(row.nID) > 0; })) {
            EXPECT_GT(std::count(picture.images.begin(), picture.images.end(), true), 0) << "no images";
        }
        if (!menu.toolbars.empty()) {
            EXPECT_EQ(0, KeyColourPixels(shot, menu.nTextLeft)) << "the images stand on the strips' key colour";
        }
        if (menu.wMnemonic) {
            UserInput::Key(menu.wMnemonic);
            EXPECT_TRUE(WaitFor([&] { return !Popup(); })) << "the letter chose nothing";
            EXPECT_TRUE(WaitFor([&] { return menu.chosen(*this); })) << "the row's command did not run";
            if (HWND hBox = program.TopWindow("#32770"))
                ::PostMessageA(hBox, WM_COMMAND, IDCANCEL, 0);
            WaitFor([&] { return !program.TopWindow("#32770"); });
        }
    }
    CloseMenus();
}

// A menu opened from the keyboard (Shift+F10, the menu key) opens at the caret of the editor
// that has the focus, inside the focused control where it has none, wherever the mouse
// pointer is, and draws its rows as a click's menu does.
TEST_F(MenuPainting, AMenuOpenedFromTheKeyboardOpensAtTheCaretOfTheFocusedControl)
{
    StartWithNotes();
    ASSERT_FALSE(HasFailure());
    const ProgramResources resources(m_folder->Path() + "Velmora.exe");
    struct KeyCase
    {
        const char* pszName;
        std::function<HWND(MenuPainting&)> focus;  // gives the focus, returns the focused control
        WORD wKey;
        std::vector<Row> rows;
    };
    // The caret goes to a line of its own below the text, away from the editor's corner.
    auto inEditor = [](const char* pszNote) {
        return [pszNote](MenuPainting& t) {
            t.ShowNote(pszNote);
            HWND hEditor = nullptr;
            WaitFor([&] { return (hEditor = t.Editor()) != nullptr && ::IsWindowVisible(hEditor); });
            t.program.ClickWindow(hEditor, POINT{ 200, 8 });
            WaitFor([&] { return t.program.Focus() == hEditor; });
            UserInput::Key(VK_END, { VK_CONTROL });
            UserInput::Key(VK_RETURN);
            UserInput::Type("caret");
            WaitFor([&] { return t.CaretPoint(hEditor).y > 8; });
            return hEditor;
        };
    };
    auto inPreview = [](MenuPainting& t) {
        t.ShowNote("Html");
        HWND hPreview = nullptr;
        WaitFor([&] { return (hPreview = t.Preview()) != nullptr && ::IsWindowVisible(hPreview); });
        t.program.ClickWindow(hPreview, POINT{ 200, 8 });
        WaitFor([&] { return t.program.Focus() == hPreview; });
        return hPreview;
    };
    auto inTree = [](MenuPainting& t) {
        t.ShowNote("Plain");  // a click on the selected item would edit its name
        UserInput::Key(VK_F5);  // Focus To Tree
        WaitFor([&] { return t.program.Focus() == t.program.Tree(); });
        return t.program.Tree();
    };
    const std::vector<Row> richRows = resources.MenuRows(116, { 0 }), plainRows = resources.MenuRows(115, { 0 }),
                           htmlRows = resources.MenuRows(114, { 0 }), treeRows = resources.MenuRows(105, { 4 });
    const KeyCase cases[] = {
        { "rich text, Shift+F10", inEditor("Rich"), VK_F10, richRows },
        { "rich text, menu key", inEditor("Rich"), VK_APPS, richRows },
        { "plain text, Shift+F10", inEditor("Plain"), VK_F10, plainRows },
        { "plain text, menu key", inEditor("Plain"), VK_APPS, plainRows },
        { "HTML source, Shift+F10", inEditor("Html"), VK_F10, htmlRows },
        { "HTML source, menu key", inEditor("Html"), VK_APPS, htmlRows },
        { "HTML preview, Shift+F10", inPreview, VK_F10, htmlRows },
        { "note tree, Shift+F10", inTree, VK_F10, treeRows },
        { "note tree, menu key", inTree, VK_APPS, treeRows },
    };
    for (const KeyCase& keyCase : cases) {
        SCOPED_TRACE(keyCase.pszName);
        CloseMenus();
        program.Activate();
        HWND hFocus = keyCase.focus(*this);
        ASSERT_NE(nullptr, hFocus);
        // the pointer rests over the tree, far from the focused control
        RECT rcTree = {};
        ::GetWindowRect(program.Tree(), &rcTree);
        const POINT ptMouse = { (rcTree.left + rcTree.right) / 2, rcTree.bottom - 20 };
        ::SetCursorPos(ptMouse.x, ptMouse.y);
        const POINT ptCaret = CaretPoint(hFocus);
        if (keyCase.wKey == VK_F10)
            UserInput::Key(VK_F10, { VK_SHIFT });
        else
            UserInput::Key(VK_APPS);
        HWND hPopup = WaitForPopup();
        EXPECT_NE(nullptr, hPopup) << "no menu opened";
        if (!hPopup)
            continue;
        RECT rcControl = {}, rcPopup = {};
        ::GetWindowRect(hFocus, &rcControl);
        ::GetWindowRect(hPopup, &rcPopup);
        EXPECT_TRUE(rcPopup.left >= rcControl.left && rcPopup.left < rcControl.right && rcPopup.top >= rcControl.top &&
                    rcPopup.top < rcControl.bottom)
            << "the menu opens at " << rcPopup.left << "," << rcPopup.top << ", the control is at " << rcControl.left
            << "," << rcControl.top << " - " << rcControl.right << "," << rcControl.bottom;
        if (hFocus != program.Tree() && hFocus != Preview()) {
            EXPECT_LE(abs(rcPopup.left - ptCaret.x), 4) << "the caret is at " << ptCaret.x << "," << ptCaret.y;
            EXPECT_LE(abs(rcPopup.top - ptCaret.y), 24) << "the caret is at " << ptCaret.x << "," << ptCaret.y;
        }
        RECT rc = {};
        const MenuPicture picture(DrawnRows(hPopup, kOwnerDrawnText, TextRows(keyCase.rows).size(), rc), rc,
                                  kOwnerDrawnText);
        EXPECT_GE(picture.Width(), WidestText(keyCase.rows)) << "a blank strip";
        EXPECT_EQ(TextRows(keyCase.rows).size(), picture.bands.size()) << "rows drawn with their text";
        EXPECT_EQ(SeparatorCount(keyCase.rows), picture.nLines) << "separators drawn as lines";
    }
    CloseMenus();
}

// The View menu that a right-click on the empty end of the toolbar row, of the folder tab
// strip or of the status bar opens shows its rows as they stand for the note shown now, not
// as the menu bar's View last showed them for another note.
TEST_F(MenuPainting, TheViewMenuOfTheBarsShowsTheStatesOfTheNoteShownNow)
{
    StartWithNotes();
    ASSERT_FALSE(HasFailure());
    const ProgramResources resources(m_folder->Path() + "Velmora.exe");
    const std::vector<Row> rows = TextRows(resources.MenuRows(105, { 1 }));
    const size_t nHtml = RowIndex(rows, "&HTML"), nRtf = RowIndex(rows, "R&TF"),
                 nTree = RowIndex(rows, "Focus To T&ree\tF5"), nEditor = RowIndex(rows, "Focus To &Editor\tF6");
    ASSERT_LT(std::max({ nHtml, nRtf, nTree, nEditor }), rows.size());
    // A point of the window itself, not of a window on it, scanned from its right end.
    const auto emptyEnd = [](HWND h) {
        RECT rc = {};
        ::GetWindowRect(h, &rc);
        POINT pt = { rc.right - 6, rc.top + 8 };
        while (pt.x > rc.left && ::WindowFromPoint(pt) != h)
            pt.x -= 8;
        return pt;
    };
    struct BarCase
    {
        const char* pszName;
        const char* pszBefore;  // the note shown while the menu bar's View opens
        const char* pszNow;     // the note shown at the right-click
        std::function<HWND(MenuPainting&)> bar;
    };
    const BarCase cases[] = {
        { "toolbar row", "Rich", "Html", [](MenuPainting& t) { return t.Descendant(59419); } },  // the top dock bar
        { "folder tabs", "Html", "Rich", [](MenuPainting& t) { return FindFolderTabs(t.program.Frame()); } },
        { "status bar", "Rich", "Plain", [](MenuPainting& t) { return t.Descendant(59393); } },
    };
    for (const BarCase& barCase : cases) {
        SCOPED_TRACE(barCase.pszName);
        CloseMenus();
        program.Activate();
        ShowNote(barCase.pszBefore);
        HWND hEditor = nullptr;
        WaitFor([&] { return (hEditor = Editor()) != nullptr && ::IsWindowVisible(hEditor); });
        program.ClickWindow(hEditor, POINT{ 200, 8 });
        WaitFor([&] { return program.Focus() == hEditor; });
        UserInput::Key('V', { VK_MENU });
        ASSERT_NE(nullptr, WaitForPopup()) << "the menu bar's View did not open";
        CloseMenus();
        ShowNote(barCase.pszNow);
        const bool bTreeFocus = WaitFor([&] { return program.Focus() == program.Tree(); });
        HWND hBar = barCase.bar(*this);
        ASSERT_NE(nullptr, hBar);
        const POINT pt = emptyEnd(hBar);
        ASSERT_EQ(hBar, ::WindowFromPoint(pt)) << "no empty end";
        UserInput::Click(pt, true);
        HWND hPopup = WaitForPopup();
        ASSERT_NE(nullptr, hPopup) << "the right-click opened no menu";
        RECT rc = ClientOnScreen(hPopup);
        // the pointer leaves the menu, so that no row under it is lit
        ::SetCursorPos(rc.left > 40 ? rc.left - 30 : rc.right + 30, rc.top + 10);
        const MenuPicture picture(DrawnRows(hPopup, kOwnerDrawnText, rows.size(), rc), rc, kOwnerDrawnText);
        ASSERT_EQ(rows.size(), picture.bands.size()) << "rows drawn with their text: " << picture.Describe(hPopup);
        const std::string now = barCase.pszNow;
        EXPECT_EQ(now == "Html", picture.dark[nHtml]) << "HTML enabled only in an HTML note";
        EXPECT_EQ(now == "Rich", picture.dark[nRtf]) << "RTF enabled only in a rich-text note";
        EXPECT_EQ(bTreeFocus, picture.images[nTree]) << "Focus To Tree marked while the tree has the keys";
        EXPECT_FALSE(picture.images[nEditor]) << "Focus To Editor marked, the editor has no keys";
    }
    CloseMenus();
}

// The colour menus of the Text Color and Text Fill arrows outline every swatch: the White
// swatch shows as a white rectangle within its outline.
TEST_F(MenuPainting, TheColourMenusOutlineEverySwatch)
{
    StartWithNotes();
    ASSERT_FALSE(HasFailure());
    const int kWhite = 15;  // the rows from Black, in the order of their commands
    for (UINT nArrow : { kFormatBarColor, kFormatBarFill }) {
        SCOPED_TRACE(nArrow);
        CloseMenus();
        program.Activate();
        ShowNote("Rich");
        ClickArrow(nArrow);
        HWND hPopup = WaitForPopup();
        ASSERT_NE(nullptr, hPopup) << "the arrow opened no menu";
        RECT rc = {};
        const ScreenShot shot = DrawnRows(hPopup, kColourText, 19, rc);
        const MenuPicture picture(shot, rc, kColourText);
        ASSERT_EQ(19u, picture.bands.size()) << "rows drawn with their text";
        // the swatch stands left of the text, over the row's middle
        const int yMiddle = (picture.bands[kWhite].first + picture.bands[kWhite].second) / 2;
        int nLeft = -1, nRight = -1;
        for (int x = 0; x < kColourText - 4; ++x)
            if (Distance(shot.At(x, yMiddle), RGB(0, 0, 0)) < 120) {
                nLeft = nLeft < 0 ? x : nLeft;
                nRight = x;
            }
        ASSERT_GE(nLeft, 0) << "no outline beside White";
        EXPECT_GE(nRight - nLeft, 30) << "the outline's two sides";
        EXPECT_EQ(RGB(255, 255, 255), shot.At((nLeft + nRight) / 2, yMiddle)) << "the swatch's white inside";
        int nTop = yMiddle, nBottom = yMiddle;
        const int x = (nLeft + nRight) / 2;
        while (nTop > 0 && Distance(shot.At(x, nTop), RGB(0, 0, 0)) >= 120)
            --nTop;
        while (nBottom < shot.cy - 1 && Distance(shot.At(x, nBottom), RGB(0, 0, 0)) >= 120)
            ++nBottom;
        EXPECT_TRUE(nTop > picture.bands[kWhite].first - 6 && nBottom < picture.bands[kWhite].second + 6)
            << "the outline's top and bottom within the row: " << nTop << " - " << nBottom;
    }
    CloseMenus();
}

// In a plain-text note the menu bar's Format offers Text, also after a rich-text note greyed
// its Word Wrap, and Format > Text > Word Wrap chosen by keys switches the editor's wrapping.
TEST_F(MenuPainting, FormatTextWordWrapIsReachableInAPlainTextNote)
{
    StartWithNotes();
    ASSERT_FALSE(HasFailure());
    const ProgramResources resources(m_folder->Path() + "Velmora.exe");
    const std::vector<Row> rows = TextRows(resources.MenuRows(105, { 3 }));
    ASSERT_EQ(3u, rows.size());
    ShowNote("Rich");
    UserInput::Key('R', { VK_MENU });
    ASSERT_NE(nullptr, WaitForPopup()) << "Format did not open";
    CloseMenus();
    ShowNote("Plain");
    HWND hEditor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hEditor = Descendant(-1, "Scintilla")) != nullptr; })) << program.Seen();
    program.ClickWindow(hEditor, POINT{ 200, 8 });
    const LRESULT nWrap = ::SendMessageA(hEditor, 2269, 0, 0);  // SCI_GETWRAPMODE
    UserInput::Key('R', { VK_MENU });
    HWND hFormat = WaitForPopup();
    ASSERT_NE(nullptr, hFormat) << "Format did not open";
    RECT rc = {};
    const MenuPicture picture(DrawnRows(hFormat, kOwnerDrawnText, rows.size(), rc), rc, kOwnerDrawnText);
    ASSERT_EQ(rows.size(), picture.bands.size()) << "rows drawn with their text";
    EXPECT_FALSE(picture.dark[1]) << rows[1].text;  // the first row shows highlighted
    EXPECT_TRUE(picture.dark[2]) << rows[2].text << " greyed in a plain-text note";
    UserInput::Key(VK_END);
    UserInput::Key(VK_RIGHT);
    EXPECT_NE(nullptr, WaitForPopup((HMENU)::SendMessageA(hFormat, MN_GETHMENU, 0, 0))) << "Text did not open";
    UserInput::Key(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return !Popup(); })) << "the menus stay open";
    EXPECT_TRUE(WaitFor([&] { return ::SendMessageA(hEditor, 2269, 0, 0) != nWrap; }))
        << "Word Wrap did not switch the wrapping";
    CloseMenus();
}

// View > Full Screen and View > Always on Top chosen by keys show their check marks the next
// time the menu opens, and lose them when chosen again.
TEST_F(MenuPainting, FullScreenAndAlwaysOnTopShowTheirChecks)
{
    StartWithNotes();
    ASSERT_FALSE(HasFailure());
    const ProgramResources resources(m_folder->Path() + "Velmora.exe");
    const std::vector<Row> rows = TextRows(resources.MenuRows(105, { 1 }));
    const struct { const char* pszText; int nUps; } cases[] = {
        { "Always on &Top", 1 },  // the rows above the menu's last one
        { "&Full Screen", 2 },
    };
    // Opens View by its letter, chooses the row so many rows above the last one, reopens View
    // and tells whether the row shows its check mark.
    const auto chooseAndRead = [&](int nUps, size_t nRow) {
        program.Activate();
        UserInput::Key('V', { VK_MENU });
        EXPECT_NE(nullptr, WaitForPopup()) << "View did not open";
        UserInput::Key(VK_END);
        for (int i = 0; i < nUps; ++i)
            UserInput::Key(VK_UP);
        UserInput::Key(VK_RETURN);
        EXPECT_TRUE(WaitFor([&] { return !Popup(); })) << "the menu stays open";
        program.Activate();
        UserInput::Key('V', { VK_MENU });
        HWND hPopup = WaitForPopup();
        EXPECT_NE(nullptr, hPopup) << "View did not open again";
        if (!hPopup)
            return false;
        RECT rc = {};
        const MenuPicture picture(DrawnRows(hPopup, kOwnerDrawnText, rows.size(), rc), rc, kOwnerDrawnText);
        CloseMenus();
        EXPECT_EQ(rows.size(), picture.bands.size()) << "rows drawn with their text";
        return nRow < picture.images.size() && picture.images[nRow];
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.pszText);
        const size_t nRow = RowIndex(rows, row.pszText);
        ASSERT_LT(nRow, rows.size());
        EXPECT_TRUE(chooseAndRead(row.nUps, nRow)) << "no check mark once chosen";
        EXPECT_FALSE(chooseAndRead(row.nUps, nRow)) << "the check mark stays once chosen again";
    }
}
