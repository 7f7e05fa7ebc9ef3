// The HTML source view's context menu and the plain-text view's print preview in
// Velmora.exe, driven only by the mouse and the keyboard.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
#include "model/FolderList.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"
#include "support/ShownReminder.h"
#include "support/StandInPrinter.h"
#include "resources/resource.h"
#include "scilexer/ScintillaMessages.h"

namespace
{
// The client area of a window as the screen shows it.
class ScreenShot
{
public:
    // The pixels come from the screen, not from the window's own drawing, so whatever lies over
    // the window is in the shot too. The callers therefore take a new shot on each try of a
    // WaitFor instead of judging a single one.
    explicit ScreenShot(HWND h)
    {
        RECT rc;
        ::GetClientRect(h, &rc);
        m_cx = rc.right;
        m_cy = rc.bottom;
        POINT ptOrigin = {0, 0};
        ::ClientToScreen(h, &ptOrigin);
        // One entry per pixel. The clamp keeps a negative product from turning into a huge
        // unsigned size, and an empty client area gives an empty vector.
        m_pixels.resize((size_t)std::max(0, m_cx * m_cy));
        HDC hScreen = ::GetDC(nullptr);
        HDC hMem = ::CreateCompatibleDC(hScreen);
        BITMAPINFO bi = {};
        // The negative height makes the bitmap top-down, so its first row is the top row of the
        // window. At 32 bits a pixel the rows have no padding, and one index i runs through the
        // bitmap and m_pixels alike.
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), m_cx, -m_cy, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* pBits = nullptr;
        HBITMAP hBitmap = ::CreateDIBSection(hScreen, &bi, DIB_RGB_COLORS, &pBits, nullptr, 0);
        HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
        ::BitBlt(hMem, 0, 0, m_cx, m_cy, hScreen, ptOrigin.x, ptOrigin.y, SRCCOPY);
        ::GdiFlush();
        // GDI may batch its drawing, so the flush has to come before the bits are read directly.
        // If no bitmap was made, pBits is null and the entries keep the zero that resize gave
        // them, which reads as black.
        for (size_t i = 0; pBits && i < m_pixels.size(); ++i)
        {
            const DWORD d = static_cast<const DWORD*>(pBits)[i];
            // The bitmap holds blue in its lowest byte and a COLORREF holds red there, so the two
            // ends are swapped: 0x00FF0000 in the bitmap is red and becomes RGB(255, 0, 0).
            m_pixels[i] = RGB((d >> 16) & 0xFF, (d >> 8) & 0xFF, d & 0xFF);
        }
        ::SelectObject(hMem, hOld);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMem);
        ::ReleaseDC(nullptr, hScreen);
    }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    // There is no bounds check: x must be in [0, Width()) and y in [0, Height()). In a shot 100
    // pixels wide, At(5, 2) reads entry 205.
    COLORREF At(int x, int y) const { return m_pixels[(size_t)y * m_cx + x]; }
    // Pixels within 40 of the colour in every channel, in the rows [top, bottom).
    int Count(COLORREF cr, int nTop, int nBottom) const
    {
        int n = 0;
        // The row range is clipped to the shot, so a band that reaches past an edge is counted as
        // far as it goes and one wholly outside gives 0.
        for (int y = std::max(0, nTop); y < std::min(nBottom, m_cy); ++y)
            for (int x = 0; x < m_cx; ++x)
                n += Near(At(x, y), cr);
        return n;
    }
    static bool Near(COLORREF a, COLORREF b)
    {
        // A difference of 39 still matches and 40 does not. Red, black, green RGB(0, 128, 0) and
        // navy RGB(0, 0, 128) are at least 128 apart in some channel, so one pixel can never count
        // for two of them.
        return abs(GetRValue(a) - GetRValue(b)) < 40 && abs(GetGValue(a) - GetGValue(b)) < 40 &&
               abs(GetBValue(a) - GetBValue(b)) < 40;
    }
    // The runs of rows that hold a pixel other than the background, as [top, bottom).
    std::vector<std::pair<int, int>> TextBands(COLORREF crBack) const
    {
        // A row with ink extends the last band if that band ended just above it, and otherwise
        // starts a new one. Ink in rows 3, 4 and 7 gives [3, 5) and [7, 8).
        std::vector<std::pair<int, int>> bands;
        for (int y = 0; y < m_cy; ++y)
        {
            bool bInk = false;
            // The comparison is exact, unlike Near, so the faint edge pixels of smoothed letters
            // count as ink as well. The inner loop stops at the first such pixel of the row.
            for (int x = 4; x < m_cx - 4 && !bInk; ++x)  // the frame aside
                bInk = At(x, y) != crBack;
            if (bInk && (bands.empty() || bands.back().second != y))
                bands.push_back({y, y + 1});
            else if (bInk)
                bands.back().second = y + 1;
        }
        return bands;
    }

private:
    int m_cx = 0, m_cy = 0;
    // Row by row from the top, m_cx entries to a row.
    std::vector<COLORREF> m_pixels;
};

// The tests build a document in memory, save it, start the program on the file and then act by
// mouse and keys. What the program did is read back from its windows, from the screen or from the
// saved file, nearly always inside WaitFor because the program runs in a process of its own.
class NoteViewsProgramTest : public ProgramFixture
{
protected:
    NoteViewsProgramTest() : ProgramFixture("NoteViews") {}

    // A document of a rich-text note and a note of the type and body, opened in the program on
    // the second note; with a reminder to the first note, due at once, when asked.
    void OpenNote(int nType, const char* pszBody, bool bDueReminder = false)
    {
        // The order matters: the tests click TopLevelItem(1) for the note under test and
        // TopLevelItem(0) for the rich-text one. The types used here are 0 for plain text, 1 for
        // HTML and 2 for rich text.
        OneFolder("Notes", [&](CXMLTree& folder) {
            folder.InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich text}", FALSE, FALSE, "");
            folder.InsertNote("Shown", NULL, NULL, nType, 0, pszBody, FALSE, FALSE, "");
        });
        Folders().m_iCurFolder = 0;
        // The time lies one minute in the past, so the reminder is already due when the program
        // loads the document. It belongs to the first note while the second is shown, which lets a
        // test see the selection move when the popup is clicked.
        if (bDueReminder)
            AddReminder("Notes", "Rich", "Water the plants", COleDateTime::GetCurrentTime() - COleDateTimeSpan(0, 0, 1, 0));
        SetForm(FALSE, FALSE, "");
        // A fatal failure here returns from OpenNote but not from the test that called it, so
        // callers check HasFailure() before they go on.
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
        program.ClickItem(program.TopLevelItem(1));
    }
    // The popup menu window shown now, null when there is none.
    static HWND Popup() { return ::FindWindowA("#32768", nullptr); }
    // The program's main menu, read from its file.
    HMENU LoadMainMenu() const
    {
        // Loaded as a data file, the program's resources can be read without running its code.
        HMODULE hProgram = ::LoadLibraryExA((m_folder->Path() + "Velmora.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        HMENU hBar = hProgram ? ::LoadMenuA(hProgram, MAKEINTRESOURCEA(IDR_MAINFRAME)) : nullptr;
        // The menu made by LoadMenu does not need the module any more, so the module can be
        // released first. The caller owns the returned bar and has to destroy it; null means that
        // the file or the menu could not be loaded.
        if (hProgram)
            ::FreeLibrary(hProgram);
        return hBar;
    }
    // The Down keys from a menu's first row to the row of the command, or of the submenu with
    // that title: every row but the separators counts.
    static int DownsTo(HMENU hMenu, UINT nID, const char* pszSubMenu = nullptr)
    {
        // For the rows New, Open, a separator and Print, the answer for Print is 2: New and Open
        // add one each and the separator adds nothing, because the Down key skips it.
        int nDown = 0;
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i)
        {
            char szText[128] = "";
            ::GetMenuStringA(hMenu, i, szText, sizeof szText, MF_BYPOSITION);
            // With a title given, nID is ignored and the row must match the whole text and have a
            // submenu. Without one the command decides; a row that opens a submenu has no command
            // of its own and reports -1.
            if (pszSubMenu ? std::string(szText) == pszSubMenu && ::GetSubMenu(hMenu, i) : ::GetMenuItemID(hMenu, i) == nID)
                return nDown;
            nDown += !(::GetMenuState(hMenu, i, MF_BYPOSITION) & MF_SEPARATOR);
        }
        // Not 0, which is the answer for the first row.
        return -1;
    }
    // An HTML note of the body opened, its source clicked into and holding the focus; null when not.
    HWND ClickIntoHtmlSource(const char* pszBody)
    {
        // The body must contain the word "start", since that is what the wait below takes as the
        // sign that the note is shown.
        OpenNote(1, pszBody);
        // HasFailure() is asked first, so a program that did not start is not waited for.
        if (HasFailure() || !WaitFor([&] { return program.ViewText().find("start") != std::string::npos; }))
            return nullptr;
        HWND hSource = program.View();
        program.ClickCenter(hSource);
        return WaitFor([&] { return program.Focus() == hSource; }) ? hSource : nullptr;
    }
    static void Downs(int n)
    {
        for (int i = 0; i < n; ++i)
            UserInput::Key(VK_DOWN);
    }
    // A window of the program whose title ends with the text.
    HWND WindowEndingWith(const std::string& strEnd) const
    {
        // EnumThreadWindows takes a plain function, so the lambda can capture nothing; the text
        // and the result travel through this struct by way of the LPARAM. The search covers the
        // windows of the program's first thread.
        struct Search { std::string strEnd; HWND hFound; } search = {strEnd, nullptr};
        ::EnumThreadWindows(program.m_pi.dwThreadId, [](HWND h, LPARAM l) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(l);
            const std::string title = TextOf(h);
            // The length is compared before the subtraction, as a title shorter than the text
            // would make the unsigned start position wrap around.
            if (::IsWindowVisible(h) && title.size() >= pSearch->strEnd.size() &&
                title.compare(title.size() - pSearch->strEnd.size(), std::string::npos, pSearch->strEnd) == 0)
                pSearch->hFound = h;
            // Returning FALSE ends the enumeration at the first match.
            return pSearch->hFound == nullptr;
        }, (LPARAM)&search);
        return search.hFound;
    }
};
}

TEST_F(NoteViewsProgramTest, ARightClickInTheSourceViewOpensItsMenuAndItsCommandsAct)
{
    OpenNote(1, "<DIV>first</DIV>\r\n<DIV>second</DIV>");
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("<DIV>first</DIV>") != std::string::npos; }))
        << program.ViewText();
    // Kept so that the wait after the key can tell the new source view from this one, which View()
    // may still return for a moment.
    HWND hHtmlView = program.View();
    UserInput::Key('S', {VK_CONTROL, VK_MENU});  // View > HTML > Source
    HWND hSource = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hSource = program.View();
        return hSource && hSource != hHtmlView && TextOf(hSource).find("first") != std::string::npos;
    })) << "no source view";
    program.ClickWindow(hSource, POINT{40, 10}, true);
    ASSERT_TRUE(WaitFor([] { return Popup() != nullptr; })) << "no menu";
    // FindWindow looks across the whole desktop, so the process is compared to make sure that the
    // menu belongs to this program.
    DWORD dwMenuProcess = 0;
    ::GetWindowThreadProcessId(Popup(), &dwMenuProcess);
    EXPECT_EQ(program.m_pi.dwProcessId, dwMenuProcess);
    UserInput::Key('A');  // Select All
    ASSERT_TRUE(WaitFor([] { return Popup() == nullptr; }));
    // Starting values that cannot satisfy the wait.
    DWORD nStart = 1, nEnd = 0;
    ASSERT_TRUE(WaitFor([&] {
        // With no pointers passed, EM_GETSEL returns the start in the low word and the end in the
        // high word, so no memory has to be shared with the other process. The two lines are 16
        // and 17 characters long, so selecting the whole text ends beyond 30.
        const LRESULT nSel = ::SendMessageA(hSource, EM_GETSEL, 0, 0);
        nStart = LOWORD(nSel);
        nEnd = HIWORD(nSel);
        return nStart == 0 && nEnd > 30;
    })) << nStart << "-" << nEnd;
}

TEST_F(NoteViewsProgramTest, ThePrintPreviewOfAPlainTextNoteShowsItsTextOnThePage)
{
    // Set up before OpenNote starts the program and kept until the test ends, because a print
    // preview is laid out for a printer.
    StandInPrinter printer;
    ASSERT_TRUE(printer.Ready()) << "no printer could be set up";
    std::string strBody;
    for (int i = 0; i < 12; ++i)
        strBody += "WWWWWWWW MMMMMMMM WWWWWWWW MMMMMMMM\r\n";
    OpenNote(0, strBody.c_str());
    ASSERT_FALSE(HasFailure());
    LRESULT nShown = -1;
    ASSERT_TRUE(WaitFor([&] {
        HWND hEditor = program.Child("Scintilla");
        // Each line has 35 characters before its line break: four words of 8 and three spaces.
        // Twelve of them make at least 420, so the wait ends when the whole body has arrived, not
        // at its first piece.
        nShown = hEditor ? ::SendMessageA(hEditor, SCI_GETLENGTH, 0, 0) : -1;
        return nShown >= 12 * 35;
    })) << "the plain-text note is not shown: " << nShown;
    // File > Print Preview from the keyboard: the File menu's rows as the program has them.
    HMENU hBar = LoadMainMenu();
    ASSERT_NE(nullptr, hBar);
    // The rows are counted before the bar is destroyed, because destroying it takes its submenus
    // along.
    const int nDown = DownsTo(::GetSubMenu(hBar, 0), 57609);
    ::DestroyMenu(hBar);
    program.Activate();
    EXPECT_TRUE(program.OpenMenu('F')) << program.Seen();
    ASSERT_TRUE(WaitFor([] { return Popup() != nullptr; })) << "no File menu";
    Downs(nDown);
    UserInput::Key(VK_RETURN);
    HWND hPreview = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hPreview = WindowEndingWith(" - Print Preview")) != nullptr; }))
        << program.BoxText();
    // The sheet is the white of the client area; the note's text is drawn dark on its upper part.
    RECT rcClient;
    ::GetClientRect(hPreview, &rcClient);
    int nDark = 0;
    ASSERT_TRUE(WaitFor([&] {
        ::RedrawWindow(hPreview, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC hScreen = ::GetDC(nullptr);
        POINT ptOrigin = {0, 0};
        ::ClientToScreen(hPreview, &ptOrigin);
        // The rectangle starts inside out, so the first white pixel sets all four sides. If none
        // is found it stays that way, the counting loops below do not run and nDark remains 0.
        RECT rcSheet = {rcClient.right, rcClient.bottom, 0, 0};
        // Testing every second pixel both ways keeps the slow GetPixel calls to a quarter: a
        // client area of 800 by 600 takes 280 rows of 400 instead of 560 rows of 800. White in the
        // top 40 rows is not taken for the sheet.
        for (int y = 40; y < rcClient.bottom; y += 2)
            for (int x = 0; x < rcClient.right; x += 2)
                if (::GetPixel(hScreen, ptOrigin.x + x, ptOrigin.y + y) == RGB(255, 255, 255))
                {
                    rcSheet.left = std::min<LONG>(rcSheet.left, x);
                    rcSheet.top = std::min<LONG>(rcSheet.top, y);
                    rcSheet.right = std::max<LONG>(rcSheet.right, x);
                    rcSheet.bottom = std::max<LONG>(rcSheet.bottom, y);
                }
        nDark = 0;
        // The upper third, two pixels in from the edge so that the sheet's border is not taken for
        // text. A sheet from 50 to 650 is read in rows 52 to 249. Here each pixel counts, since
        // the strokes of small letters are thin.
        for (int y = rcSheet.top + 2; y < rcSheet.top + (rcSheet.bottom - rcSheet.top) / 3; ++y)
            for (int x = rcSheet.left + 2; x < rcSheet.right - 2; ++x)
                nDark += GetRValue(::GetPixel(hScreen, ptOrigin.x + x, ptOrigin.y + y)) < 128;
        ::ReleaseDC(nullptr, hScreen);
        return nDark > 100;
    })) << nDark << " dark pixels on the sheet";
    UserInput::Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hPreview); }));
}

TEST_F(NoteViewsProgramTest, TypedHtmlSourceTakesTheSettingsColoursAndTheStatusBarFollowsTheCaret)
{
    HWND hSource = ClickIntoHtmlSource("<P>start</P>");
    ASSERT_TRUE(hSource) << program.ViewText() << " " << ClassOf(program.Focus());
    // With everything selected, the first typed character replaces the note's body, so the source
    // ends up holding just the four lines below.
    UserInput::Key('A', {VK_CONTROL});
    const char* const lines[] = {"<table border=1>", "plain words here", "<!-- a comment -->", "\"quoted text\""};
    for (const char* pszLine : lines)
    {
        // The break goes before each line but the first. A break after the last line would add a
        // fifth line and the status text expected below would not fit.
        if (pszLine != lines[0])
            UserInput::Key(VK_RETURN);
        UserInput::Type(pszLine);
    }
    // The last line is 11 characters and two quotes, 13 in all, and this view counts columns from
    // zero. Waiting for this position also makes sure that the typing has been handled before the
    // screen is read.
    ASSERT_TRUE(WaitFor([&] { return program.StatusPane(2) == "Ln 4/4,    Col 13"; })) << program.StatusPane(2);

    // the settings' colours: tags red, text black, comments green, quotes navy
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 128, 0), RGB(0, 0, 128)};
    std::vector<std::pair<int, int>> bands;
    std::string strSeen;
    ASSERT_TRUE(WaitFor([&] {
        ::RedrawWindow(hSource, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        ScreenShot shot(hSource);
        bands = shot.TextBands(RGB(255, 255, 255));
        strSeen.clear();
        bool bAll = bands.size() == 4;
        for (size_t i = 0; i < bands.size(); ++i)
        {
            // The colour with the most matching pixels wins, and -1 stands for a band that matches
            // none. More than 20 pixels are required, so a few stray ones do not decide. On
            // success strSeen reads "0 1 2 3 ".
            int nBest = -1, nBestCount = 0;
            for (int c = 0; c < 4; ++c)
            {
                const int n = shot.Count(colours[c], bands[i].first, bands[i].second);
                if (n > nBestCount)
                    nBest = c, nBestCount = n;
            }
            strSeen += std::to_string(nBest) + " ";
            bAll = bAll && nBest == (int)i && nBestCount > 20;
        }
        return bAll;
    })) << bands.size() << " lines, colours " << strSeen;

    // a click at the start of the second line
    program.ClickWindow(hSource, POINT{1, (bands[1].first + bands[1].second) / 2});
    // The click lands one pixel from the left edge, at the middle height of the second band found
    // above, and so before the line's first character.
    EXPECT_TRUE(WaitFor([&] { return program.StatusPane(2) == "Ln 2/4,    Col 0"; })) << program.StatusPane(2);
    UserInput::Key(VK_RIGHT);
    UserInput::Key(VK_RIGHT);
    EXPECT_TRUE(WaitFor([&] { return program.StatusPane(2) == "Ln 2/4,    Col 2"; })) << program.StatusPane(2);
}

// Text typed into the coloured HTML source is taken back by Ctrl+Z and given again by Ctrl+Y;
// the program answers all the while.
TEST_F(NoteViewsProgramTest, TypingInTheHtmlSourceIsUndoneAndRedone)
{
    HWND hSource = ClickIntoHtmlSource("<P>start</P>");
    ASSERT_TRUE(hSource) << program.ViewText() << " " << ClassOf(program.Focus());
    // Taken from the view and not from the literal above, so the undo is measured against what the
    // control itself showed before the typing.
    const std::string strOriginal = program.ViewText();
    UserInput::Key(VK_END, {VK_CONTROL});
    UserInput::Type("<b>x</b>");
    ASSERT_TRUE(WaitFor([&] { return program.ViewText() == strOriginal + "<b>x</b>"; })) << program.ViewText();
    // the text as the program answers it, "no answer" while it does not
    const auto answered = [&] {
        // A plain SendMessage would block the test for as long as the program is busy. This one
        // gives up after two seconds at the latest, and the text is fetched only after the program
        // has answered.
        DWORD_PTR nLength = 0;
        if (!::SendMessageTimeoutA(hSource, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &nLength))
            return std::string("no answer");
        return program.ViewText();
    };
    std::string strSeen;
    // How much one undo takes back is left open, so the key is pressed until the original text is
    // there. Eight characters were typed, so 20 rounds are enough even at one character a step.
    // strSeen starts empty, so at least one undo is sent.
    for (int i = 0; i < 20 && strSeen != strOriginal; ++i)
    {
        const std::string strBefore = answered();
        UserInput::Key('Z', {VK_CONTROL});
        // Each undo must change the text before the next one is sent. A step that undoes nothing
        // but colouring would therefore fail here.
        ASSERT_TRUE(WaitFor([&] { return (strSeen = answered()) != strBefore && strSeen != "no answer"; }))
            << "undo " << i << ": " << strSeen;
    }
    ASSERT_EQ(strOriginal, strSeen);
    UserInput::Key('Y', {VK_CONTROL});
    // One redo may bring back just a part of the typing, so a beginning of the full text is
    // accepted as long as it is not the original: the original followed by "<b>" passes.
    EXPECT_TRUE(WaitFor([&] {
        strSeen = answered();
        return strSeen != strOriginal && strSeen != "no answer" && (strOriginal + "<b>x</b>").find(strSeen) == 0;
    })) << strSeen;
}

TEST_F(NoteViewsProgramTest, TheStatusBarCountsColumnsFromZeroInRichTextAndFromOneInPlainText)
{
    // Both bodies end in "second", six letters long, so Home and End differ by six columns in each
    // view: 0 and 6 in rich text, 1 and 7 in plain text.
    const struct { int nType; const char* pszBody; const char* pszHome; const char* pszEnd; } cases[] = {
        {2, "{\\rtf1 first\\par second}", "Ln 2/2,    Col 0", "Ln 2/2,    Col 6"},
        {0, "first\r\nsecond", "Ln 2/2,    Col 1", "Ln 2/2,    Col 7"},
    };
    for (const auto& c : cases)
    {
        OpenNote(c.nType, c.pszBody);
        ASSERT_FALSE(HasFailure());
        HWND hEditor = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            hEditor = c.nType == 0 ? program.Child("Scintilla") : program.View();
            // The plain body has 13 characters, 5 and 6 letters and a two-character line break, so
            // a length above 10 means that the second line has arrived.
            return hEditor && (c.nType == 0 ? ::SendMessageA(hEditor, SCI_GETLENGTH, 0, 0) > 10
                                            : TextOf(hEditor).find("second") != std::string::npos);
        })) << c.nType;
        program.ClickCenter(hEditor);
        UserInput::Key(VK_END, {VK_CONTROL});
        EXPECT_TRUE(WaitFor([&] { return program.StatusPane(2) == c.pszEnd; })) << program.StatusPane(2);
        UserInput::Key(VK_HOME);
        EXPECT_TRUE(WaitFor([&] { return program.StatusPane(2) == c.pszHome; })) << program.StatusPane(2);
        program.Kill();
    }
}

TEST_F(NoteViewsProgramTest, TheFormatMenuOfAPlainTextNoteOffersItsTextRowsOnly)
{
    OpenNote(0, "plain text");
    ASSERT_FALSE(HasFailure());
    HWND hEditor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hEditor = program.Child("Scintilla")) != nullptr; }));
    program.ClickCenter(hEditor);
    EXPECT_TRUE(program.OpenMenu('R')) << program.Seen();  // Format: RTF, HTML, Text
    HWND hMenu = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hMenu = Popup()) != nullptr && ::IsWindowVisible(hMenu); })) << "no Format menu";
    // rows written in black can run; greyed rows are written in grey. The first row opens highlighted.
    const auto blackInRow = [](const ScreenShot& shot, int nRow) {
        // The menu has three rows of equal height, so a third of its client area is one row.
        const int nHeight = shot.Height() / 3;
        return shot.Count(RGB(0, 0, 0), nRow * nHeight, (nRow + 1) * nHeight);
    };
    std::string strSeen;
    EXPECT_TRUE(WaitFor([&] {
        const ScreenShot shot(hMenu);
        strSeen = std::to_string(blackInRow(shot, 1)) + " " + std::to_string(blackInRow(shot, 2));
        // Row 0 is left out while it is highlighted, because its colours then say nothing about
        // whether it can run. It is judged below, once the highlight has moved on.
        return blackInRow(shot, 1) < 3 && blackInRow(shot, 2) > 10;
    })) << "black pixels of HTML and Text: " << strSeen;
    UserInput::Key(VK_DOWN);  // the highlight leaves the first row
    EXPECT_TRUE(WaitFor([&] {
        const ScreenShot shot(hMenu);
        strSeen = std::to_string(blackInRow(shot, 0));
        return blackInRow(shot, 0) < 3;
    })) << "black pixels of RTF: " << strSeen;
    // The first Escape closes the popup and the second leaves the menu bar.
    UserInput::Key(VK_ESCAPE);
    UserInput::Key(VK_ESCAPE);
}

TEST_F(NoteViewsProgramTest, AReminderPopupStaysAboveTheMainWindowWhenTheTreeIsClicked)
{
    OpenNote(2, "{\\rtf1 shown}", true);
    ASSERT_FALSE(HasFailure());
    ShownReminder reminder;
    ASSERT_TRUE(reminder.WaitFor(program, m_folder->Path() + "Velmora.exe")) << "no reminder shown";
    const HWND hPopup = reminder.hPopup;
    const RECT rcPopup = reminder.rcPopup;
    // Windows keeps an owned window above its owner, which is what holds the popup in front when
    // the main window is activated.
    EXPECT_EQ(program.Frame(), ::GetWindow(hPopup, GW_OWNER));
    const POINT ptMiddle = {(rcPopup.left + rcPopup.right) / 2, (rcPopup.top + rcPopup.bottom) / 2};
    EXPECT_EQ(program.Frame(), ::GetForegroundWindow()) << "the popup took the activation";

    // a click on the note tree brings the main window forward; the popup stays above it
    program.ClickWindow(program.Tree(), POINT{10, 300});
    // The focus on the tree shows that the click has been handled, so the window order read
    // afterwards is the one that it left.
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.Tree(); })) << ClassOf(program.Focus());
    EXPECT_EQ(hPopup, ::WindowFromPoint(ptMiddle));
    bool bAbove = false;
    // The walk goes from the topmost window downwards and stops at the main window, so the popup
    // is met only if it stands higher.
    for (HWND h = ::GetTopWindow(nullptr); h && h != program.Frame(); h = ::GetWindow(h, GW_HWNDNEXT))
        bAbove = bAbove || h == hPopup;
    EXPECT_TRUE(bAbove) << "the main window is above the popup";
}

// The popup draws its caption over its skin where the user sees it, and the first click on it
// opens the reminder's note.
TEST_F(NoteViewsProgramTest, AReminderPopupShowsItsTextAndItsFirstClickOpensTheNote)
{
    OpenNote(2, "{\\rtf1 shown}", true);
    ASSERT_FALSE(HasFailure());
    // The second note has to be on view first; otherwise the change to the first one at the end
    // would not prove that the click caused it.
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("shown") != std::string::npos; }));
    ShownReminder reminder;
    ASSERT_TRUE(reminder.WaitFor(program, m_folder->Path() + "Velmora.exe")) << "no reminder shown";
    // the main window comes forward: the popup stays above it
    program.Activate();
    ASSERT_TRUE(WaitFor([&] { return reminder.InFront(); }))
        << "at the popup's middle: \"" << TextOf(::GetAncestor(::WindowFromPoint(reminder.Middle()), GA_ROOT)) << "\"";
    // the text rectangle's pixels that differ from the skin are the caption's, black
    const RECT rcText = {10, 40, reminder.bm.bmWidth - 10, reminder.bm.bmHeight - 25};
    // The skin is selected into a memory DC so that its pixels can be compared with the shot at
    // the same coordinates.
    HDC hSkinDC = ::CreateCompatibleDC(nullptr);
    HGDIOBJ hOld = ::SelectObject(hSkinDC, reminder.hSkin);
    int nInk = 0;
    // EXPECT and not ASSERT, because a fatal failure would leave the test before the DC below is
    // restored and deleted.
    EXPECT_TRUE(WaitFor([&] {
        const ScreenShot shot(reminder.hPopup);
        nInk = 0;
        // Clipped to the shot as well, since At does not check its arguments. A pixel counts when
        // it is nearly black and also differs from the skin, so dark parts of the skin itself are
        // not taken for writing.
        for (int y = rcText.top; y < std::min<int>(rcText.bottom, shot.Height()); ++y)
            for (int x = rcText.left; x < std::min<int>(rcText.right, shot.Width()); ++x)
                nInk += shot.At(x, y) != ::GetPixel(hSkinDC, x, y) && ScreenShot::Near(shot.At(x, y), RGB(0, 0, 0));
        return nInk > 40;
    })) << nInk << " pixels of the caption drawn";
    ::SelectObject(hSkinDC, hOld);
    ::DeleteDC(hSkinDC);

    program.ClickWindow(reminder.hPopup, POINT{reminder.bm.bmWidth / 2, (rcText.top + rcText.bottom) / 2});
    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(reminder.hPopup); })) << "the popup stays";
    // The program was on the second note, so a selection on the first item is the reminder's
    // doing.
    EXPECT_TRUE(WaitFor([&] { return program.Selection() == program.TopLevelItem(0); }))
        << program.ItemText(program.Selection());
    EXPECT_TRUE(WaitFor([&] { return program.ViewText().find("Rich text") != std::string::npos; }))
        << program.ViewText();
}

TEST_F(NoteViewsProgramTest, TheFontDialogOpensOnTheSelectionsFontAndSize)
{
    // RTF gives font sizes in half points, so \fs24 is the 12 that the dialog must show.
    OpenNote(2, "{\\rtf1{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\\f0\\fs24 mono text}");
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("mono") != std::string::npos; }));
    program.ClickCenter(program.View());
    UserInput::Key(VK_HOME, {VK_CONTROL});
    UserInput::Key(VK_RIGHT, {VK_SHIFT});
    UserInput::Key('F', {VK_CONTROL, VK_MENU});
    HWND hDialog = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hDialog = program.TopWindow("#32770");
        // Both boxes are asked for as well, so a different dialog in front does not end the wait.
        return hDialog && ::GetDlgItem(hDialog, 0x470) && ::GetDlgItem(hDialog, 0x472);
    })) << program.BoxText();
    HWND hFaces = ::GetDlgItem(hDialog, 0x470), hSizes = ::GetDlgItem(hDialog, 0x472);
    std::string strFirstFace;
    ASSERT_TRUE(WaitFor([&] {
        char sz[256] = "";  // the system carries the list's texts across
        // The message copies the text without knowing the buffer's size, so the length is asked
        // first; strictly less than the size leaves room for the closing zero.
        if (::SendMessageA(hFaces, CB_GETLBTEXTLEN, 0, 0) < (LRESULT)sizeof sz)
            ::SendMessageA(hFaces, CB_GETLBTEXT, 0, (LPARAM)sz);
        strFirstFace = sz;
        return TextOf(hSizes) == "12" && !TextOf(hFaces).empty();
    })) << TextOf(hFaces) << " " << TextOf(hSizes);
    // A dialog that ignored the selection could simply start on the first entry of its list, so
    // the face shown must be another one.
    EXPECT_NE(strFirstFace, TextOf(hFaces)) << "the dialog starts on the list's first face";
    UserInput::Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hDialog); }));
}

// Opening a document from the running program (File > a recent file) changes no setting: over
// two opens of documents that show a plain-text note, Word Wrap stays as it was, in the
// settings file and in the editor.
TEST_F(NoteViewsProgramTest, OpeningRecentDocumentsOfPlainTextNotesLeavesWordWrapAsItWas)
{
    const char* const names[] = {"first", "second"};
    std::string paths[2];
    for (int i = 0; i < 2; ++i)
    {
        OneFolder("Notes", [&](CXMLTree& folder) {
            // The bodies are "first text" and "second text", 10 and 11 characters. The waits below
            // tell the two documents apart by these lengths.
            XMLelement* pNote = folder.InsertNote(names[i], NULL, NULL, 0, 0, std::string(names[i]).append(" text").c_str(),
                                                  FALSE, FALSE, "");
            // No tree item is clicked in this test: the waits expect this note's text to be on
            // view as soon as its document is open.
            pNote->SetValue("selected", "true");
        });
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        ASSERT_NO_FATAL_FAILURE(paths[i] = SaveDocument((std::string(names[i]) + ".vlm").c_str()));
    }
    const std::string ini = *m_folder / "VlmSettings.ini";
    for (const char* pszWrap : {"0", "1"})
    {
        SCOPED_TRACE(std::string("WordWrap ") + pszWrap);
        ::WritePrivateProfileStringA("Settings", "WordWrap", pszWrap, ini.c_str());
        HKEY hKey = nullptr;
        // Written before the program starts. Starting on the first document puts it above this
        // entry, so the second becomes number 2; each later open swaps them, and the key 2 reaches
        // the other document again. The stored length includes the closing zero, as REG_SZ needs.
        ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Velmora\\Velmora\\Recent File List", &hKey));
        ::RegSetValueExA(hKey, "File1", 0, REG_SZ, (const BYTE*)paths[1].c_str(), (DWORD)paths[1].size() + 1);
        ::RegCloseKey(hKey);
        // the recent files: first, then second
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + paths[0] + "\"", false));
        ASSERT_TRUE(WaitFor([&] {
            HWND hEditor = program.Child("Scintilla");
            return program.Frame() && hEditor && ::SendMessageA(hEditor, SCI_GETLENGTH, 0, 0) == 10;
        })) << program.Seen();
        const LRESULT nWrap = atoi(pszWrap);  // wrapped by words, or not
        for (int nOpen : {1, 0})  // File > 2, the other document each time
        {
            program.Activate();
            EXPECT_TRUE(program.OpenMenu('F')) << program.Seen();
            ASSERT_TRUE(WaitFor([] { return Popup() != nullptr; })) << "no File menu";
            UserInput::Key('2');
            // the shown note was stored as it was shown: its changes are not kept
            ASSERT_TRUE(WaitFor([&] {
                HWND hBox = program.TopWindow("#32770");
                // The question may come up at any moment of the wait, so it is looked for on each
                // try. Posting the No answer does not make the test wait while the program handles
                // it.
                if (hBox && program.BoxText().find("Save changes") != std::string::npos)
                    ::PostMessageA(hBox, WM_COMMAND, IDNO, 0);
                HWND hEditor = program.Child("Scintilla");
                // The name's length plus 5 for " text", so 11 for the second document and 10 for
                // the first. The title alone could change before the editor is filled.
                return TextOf(program.Frame()).find(names[nOpen]) != std::string::npos && hEditor &&
                       ::SendMessageA(hEditor, SCI_GETLENGTH, 0, 0) == (LRESULT)strlen(names[nOpen]) + 5;
            })) << TextOf(program.Frame()) << " / " << program.Seen();
            // The default of -1 makes a missing setting fail for either value.
            EXPECT_EQ(atoi(pszWrap), (int)::GetPrivateProfileIntA("Settings", "WordWrap", -1, ini.c_str()))
                << "after opening " << names[nOpen];
            EXPECT_EQ(nWrap, ::SendMessageA(program.Child("Scintilla"), SCI_GETWRAPMODE, 0, 0))
                << "after opening " << names[nOpen];
        }
        program.Kill();
    }
}

// Showing a note and leaving it stores it, and every store of every view stamps its
// "Modificate time", whether or not its text changed. (The plain-text view stores at each
// change, not on leaving.)
TEST_F(NoteViewsProgramTest, EveryViewStampsTheNoteItStoresWhenTheUserLeavesIt)
{
    // A fixed time long past, so a stamp made while the test runs cannot equal it.
    const char* const kOld = "2001/01/01 00:00:00";
    struct Case
    {
        const char* pszView;
        int nType;
        const char* pszBody;
        const char* pszShown;  // in the view once the note is shown
        bool bSource;          // View > HTML > Source (Ctrl+Alt+S) before leaving it
    } cases[] = {
        {"rich text", 2, "{\\rtf1 shown}", "shown", false},
        {"HTML", 1, "<DIV>shown</DIV>", "<DIV>shown</DIV>", false},
        {"HTML source", 1, "<DIV>shown</DIV>", "<DIV>shown</DIV>", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszView);
        OneFolder("Notes", [&](CXMLTree& folder) {
            folder.InsertNote("Other", NULL, NULL, 2, 0, "{\\rtf1 other}", FALSE, FALSE, "")
                ->SetValue("Modificate time", kOld);
            // InsertNote returns the new element, and the old time is set on it afterwards so that
            // it replaces whatever the insert put there.
            folder.InsertNote("Shown", NULL, NULL, c.nType, 0, c.pszBody, FALSE, FALSE, "")
                ->SetValue("Modificate time", kOld);
        });
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        ASSERT_NO_FATAL_FAILURE(StartOnSaved());
        program.ClickItem(program.TopLevelItem(1));
        HWND hShown = nullptr;
        ASSERT_TRUE(WaitFor([&] {
            hShown = program.View();
            return hShown && TextOf(hShown).find(c.pszShown) != std::string::npos;
        })) << program.Seen();
        if (c.bSource)
        {
            // The click gives the view the focus, so that the shortcut is pressed from inside the
            // note.
            program.ClickWindow(hShown, POINT{20, 8});
            UserInput::Key('S', {VK_CONTROL, VK_MENU});
            ASSERT_TRUE(WaitFor([&] { return program.View() != hShown && program.ViewText().find(c.pszShown) != std::string::npos; }))
                << program.Seen();
        }
        // Going to the other note is what stores the shown one; nothing has been typed into it.
        program.ClickItem(program.TopLevelItem(0));
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("other") != std::string::npos; })) << program.ViewText();
        const std::string path = m_folder->Path() + "notes.vlm";
        // Joins the two 32-bit halves of the last write time into one number that can be compared.
        // The data starts zeroed, so a file that cannot be read gives 0.
        const auto written = [&] {
            WIN32_FILE_ATTRIBUTE_DATA data = {};
            ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
            return ((ULONGLONG)data.ftLastWriteTime.dwHighDateTime << 32) | data.ftLastWriteTime.dwLowDateTime;
        };
        // Read before Ctrl+S is sent, or a quick save could already be in the value and the wait
        // would never see a change.
        const ULONGLONG nBefore = written();
        UserInput::Key('S', {VK_CONTROL});
        ASSERT_TRUE(WaitFor([&] { return written() != nBefore && TextOf(program.Frame()).find('*') == std::string::npos; }))
            << TextOf(program.Frame());
        program.Kill();
        ASSERT_TRUE(Open(path));
        XMLelement* pShown = Folders().GetCurrentFolder()->GetElements()[1];
        // Makes sure that element 1 is the note that was left, before its time is judged.
        EXPECT_STREQ("Shown", pShown->GetValue("name"));
        EXPECT_STRNE(kOld, pShown->GetValue("Modificate time"));
    }
}
