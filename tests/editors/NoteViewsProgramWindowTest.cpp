// The HTML source view's context menu and the plain-text view's print preview in
// Velmora.exe, driven only by the mouse and the keyboard.
#include <gtest/gtest.h>
#include <windows.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/DocumentFixture.h"
#include "support/ProgramDriver.h"
#include "support/StandInPrinter.h"
#include "resources/resource.h"
#include "scilexer/ScintillaMessages.h"

namespace
{
class NoteViewsProgramTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_folder = std::make_unique<ProgramFolder>("NoteViews");
    }
    void TearDown() override
    {
        program.Kill();
        DocumentFixture::TearDown();
        m_folder.reset();
    }
    // A document of a rich-text note and a note of the type and body, opened in the program on
    // the second note.
    void OpenNote(int nType, const char* pszBody)
    {
        CXMLTree* pFolder = Folders().ResetFolders(CString());
        pFolder->m_strName = "Notes";
        pFolder->InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich text}", FALSE, FALSE, "");
        pFolder->InsertNote("Shown", NULL, NULL, nType, 0, pszBody, FALSE, FALSE, "");
        pFolder->DeleteNote(pFolder->GetElements()[0], nullptr);
        Folders().m_iCurFolder = 0;
        SetForm(FALSE, FALSE, "");
        const std::string path = m_folder->Path() + "notes.vlm";
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        m_doc->OnNewDocument();
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << program.BoxText();
        program.Activate();
        program.ClickItem(program.TopLevelItem(1));
    }
    // The popup menu window shown now, null when there is none.
    static HWND Popup() { return ::FindWindowA("#32768", nullptr); }
    // A window of the program whose title ends with the text.
    HWND WindowEndingWith(const std::string& strEnd) const
    {
        struct Search { std::string strEnd; HWND hFound; } search = {strEnd, nullptr};
        ::EnumThreadWindows(program.m_pi.dwThreadId, [](HWND h, LPARAM l) -> BOOL {
            auto* pSearch = reinterpret_cast<Search*>(l);
            const std::string title = TextOf(h);
            if (::IsWindowVisible(h) && title.size() >= pSearch->strEnd.size() &&
                title.compare(title.size() - pSearch->strEnd.size(), std::string::npos, pSearch->strEnd) == 0)
                pSearch->hFound = h;
            return pSearch->hFound == nullptr;
        }, (LPARAM)&search);
        return search.hFound;
    }

    std::unique_ptr<ProgramFolder> m_folder;
    ProgramDriver program;
};
}

TEST_F(NoteViewsProgramTest, ARightClickInTheSourceViewOpensItsMenuAndItsCommandsAct)
{
    OpenNote(1, "<DIV>first</DIV>\r\n<DIV>second</DIV>");
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("<DIV>first</DIV>") != std::string::npos; }, 5000))
        << program.ViewText();
    HWND hHtmlView = program.View();
    UserInput::Key('S', {VK_CONTROL, VK_MENU});  // View > HTML > Source
    HWND hSource = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hSource = program.View();
        return hSource && hSource != hHtmlView && TextOf(hSource).find("first") != std::string::npos;
    }, 5000)) << "no source view";
    program.ClickWindow(hSource, POINT{40, 10}, true);
    ASSERT_TRUE(WaitFor([] { return Popup() != nullptr; }, 3000)) << "no menu";
    DWORD dwMenuProcess = 0;
    ::GetWindowThreadProcessId(Popup(), &dwMenuProcess);
    EXPECT_EQ(program.m_pi.dwProcessId, dwMenuProcess);
    UserInput::Key('A');  // Select All
    ASSERT_TRUE(WaitFor([] { return Popup() == nullptr; }, 3000));
    DWORD nStart = 1, nEnd = 0;
    ASSERT_TRUE(WaitFor([&] {
        const LRESULT nSel = ::SendMessageA(hSource, EM_GETSEL, 0, 0);
        nStart = LOWORD(nSel);
        nEnd = HIWORD(nSel);
        return nStart == 0 && nEnd > 30;
    }, 3000)) << nStart << "-" << nEnd;
}

TEST_F(NoteViewsProgramTest, ThePrintPreviewOfAPlainTextNoteShowsItsTextOnThePage)
{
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
        nShown = hEditor ? ::SendMessageA(hEditor, SCI_GETLENGTH, 0, 0) : -1;
        return nShown >= 12 * 35;
    }, 5000)) << "the plain-text note is not shown: " << nShown;
    // File > Print Preview from the keyboard: the File menu's rows as the program has them.
    HMODULE hProgram = ::LoadLibraryExA((m_folder->Path() + "Velmora.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HMENU hBar = hProgram ? ::LoadMenuA(hProgram, MAKEINTRESOURCEA(IDR_MAINFRAME)) : nullptr;
    ASSERT_NE(nullptr, hBar);
    HMENU hFile = ::GetSubMenu(hBar, 0);
    int nDown = 0;  // the rows a Down key passes over: all but the separators
    for (int i = 0; i < ::GetMenuItemCount(hFile) && ::GetMenuItemID(hFile, i) != 57609; ++i)
        nDown += !(::GetMenuState(hFile, i, MF_BYPOSITION) & MF_SEPARATOR);
    ::DestroyMenu(hBar);
    ::FreeLibrary(hProgram);
    program.Activate();
    UserInput::Key('F', {VK_MENU});
    ASSERT_TRUE(WaitFor([] { return Popup() != nullptr; }, 3000)) << "no File menu";
    for (int i = 0; i < nDown; ++i)
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RETURN);
    HWND hPreview = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hPreview = WindowEndingWith(" - Print Preview")) != nullptr; }, 10000))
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
        RECT rcSheet = {rcClient.right, rcClient.bottom, 0, 0};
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
        for (int y = rcSheet.top + 2; y < rcSheet.top + (rcSheet.bottom - rcSheet.top) / 3; ++y)
            for (int x = rcSheet.left + 2; x < rcSheet.right - 2; ++x)
                nDark += GetRValue(::GetPixel(hScreen, ptOrigin.x + x, ptOrigin.y + y)) < 128;
        ::ReleaseDC(nullptr, hScreen);
        return nDark > 100;
    }, 5000)) << nDark << " dark pixels on the sheet";
    UserInput::Key(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !::IsWindow(hPreview); }, 5000));
}
