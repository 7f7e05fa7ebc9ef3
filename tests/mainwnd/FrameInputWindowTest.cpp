// The main window's status pane and find results as a user meets them in Velmora.exe:
// the Insert key in a plain-text note, and a double click on a result of the advanced find.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <memory>
#include <string>
#include <vector>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"

namespace {

const int kInsertPane = 6;
const int kBottomPane = 59424;
const int kResultGrid = 1012;

HWND DescendantWithId(HWND hParent, int nId)
{
    std::pair<int, HWND> search(nId, nullptr);
    ::EnumChildWindows(hParent, [](HWND h, LPARAM l) -> BOOL {
        auto* p = reinterpret_cast<std::pair<int, HWND>*>(l);
        if (::GetDlgCtrlID(h) != p->first)
            return TRUE;
        p->second = h;
        return FALSE;
    }, (LPARAM)&search);
    return search.second;
}

class FrameInput : public ProgramFixture
{
protected:
    FrameInput() : ProgramFixture("FrameInput") {}

    // Folder "Work": the rich-text notes Rich and Found, the plain-text note Plain "abc"; Rich shown.
    void StartWithDocument()
    {
        CXMLTree* pWork = Folders().ResetFolders(CString());
        pWork->m_strName = "Work";
        XMLelement* pFirst = pWork->GetElements()[0];
        XMLelement* pRich = pWork->InsertNote("Rich", NULL, NULL, 2, 0, "{\\rtf1 Rich text}", FALSE, FALSE, "");
        pWork->InsertNote("Plain", NULL, NULL, 0, 0, "abc", FALSE, FALSE, "");
        pWork->InsertNote("Found", NULL, NULL, 2, 0, "{\\rtf1 Some words and the needle in them}", FALSE, FALSE, "");
        pWork->DeleteNote(pFirst, nullptr);
        pRich->SetValue("selected", "true");
        std::string path = m_folder->Path() + "notes.vlm";
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        m_doc->OnNewDocument();
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << program.BoxText();
        program.Activate();
        ASSERT_TRUE(WaitFor([&] { return Selected() == "Rich"; }, 5000)) << Selected();
    }
    std::string Selected() const { return program.ItemText(program.Selection()); }
    HTREEITEM Item(const std::string& name) const
    {
        for (HTREEITEM h = TreeView_GetRoot(program.Tree()); h; h = TreeView_GetNextSibling(program.Tree(), h))
            if (program.ItemText(h) == name)
                return h;
        return nullptr;
    }
    // The plain-text editor while it is shown.
    HWND TextEditor() const
    {
        HWND hFound = nullptr;
        ::EnumChildWindows(program.Frame(), [](HWND h, LPARAM l) -> BOOL {
            if (ClassOf(h) != "Scintilla" || !::IsWindowVisible(h))
                return TRUE;
            *reinterpret_cast<HWND*>(l) = h;
            return FALSE;
        }, (LPARAM)&hFound);
        return hFound;
    }
    // The text the plain-text editor shows.
    std::string EditorText(HWND hEditor) const
    {
        const int kGetText = 2182;  // SCI_GETTEXT
        RemoteBuffer buffer(program.m_pi.hProcess, 256);
        ::SendMessageA(hEditor, kGetText, 256, (LPARAM)buffer.At(0));
        char sz[257] = {};
        buffer.Read(sz, 256);
        return sz;
    }
    bool PaneShows(const std::string& text)
    {
        return WaitFor([&] { return program.StatusPane(kInsertPane) == text; }, 5000);
    }
    // The part of the view's text (one line) that its selection covers.
    std::string ViewSelection() const
    {
        RemoteBuffer buffer(program.m_pi.hProcess, sizeof(CHARRANGE));
        ::SendMessageA(program.View(), EM_EXGETSEL, 0, (LPARAM)buffer.At(0));
        CHARRANGE range = {};
        buffer.Read(&range, sizeof range);
        std::string text = program.ViewText();
        if (range.cpMin < 0 || range.cpMax < range.cpMin || (size_t)range.cpMax > text.size())
            return "<no selection>";
        return text.substr(range.cpMin, range.cpMax - range.cpMin);
    }

};

// The pane shows what the Insert key made of the plain-text editor, whatever the rich-text
// note before it left the pane showing.
TEST_F(FrameInput, TheInsertPaneFollowsThePlainTextEditorsOvertype)
{
    StartWithDocument();
    program.ClickCenter(program.View());
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); }, 3000)) << ClassOf(program.Focus());
    UserInput::Key(VK_INSERT);
    EXPECT_TRUE(PaneShows("OVR")) << program.StatusPane(kInsertPane);

    program.ClickItem(Item("Plain"));
    HWND hEditor = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hEditor = TextEditor()) != nullptr && EditorText(hEditor) == "abc"; }))
        << Selected();
    program.ClickCenter(hEditor);
    ASSERT_TRUE(WaitFor([&] { return program.Focus() == hEditor; }, 3000)) << ClassOf(program.Focus());
    UserInput::Key(VK_HOME, { VK_CONTROL });

    // the editor starts in insert mode: this key turns overwrite on, and X replaces a
    UserInput::Key(VK_INSERT);
    UserInput::Type("X");
    EXPECT_TRUE(WaitFor([&] { return EditorText(hEditor) == "Xbc"; }, 5000)) << EditorText(hEditor);
    EXPECT_TRUE(PaneShows("OVR")) << program.StatusPane(kInsertPane);

    UserInput::Key(VK_INSERT);
    UserInput::Type("Y");
    EXPECT_TRUE(WaitFor([&] { return EditorText(hEditor) == "XYbc"; }, 5000)) << EditorText(hEditor);
    EXPECT_TRUE(PaneShows("INS")) << program.StatusPane(kInsertPane);
    // the key's toggle is the session's: an even count of presses leaves it as the next program expects
    UserInput::Key(VK_INSERT);
    EXPECT_TRUE(PaneShows("OVR")) << program.StatusPane(kInsertPane);
}

// The rows of text a grid shows, top to bottom: the vertical middle of each band of lines
// whose pixels in the first column differ from the line's own background, read from the screen.
std::vector<int> TextRowsOnScreen(HWND hGrid)
{
    RECT rc;
    ::GetClientRect(hGrid, &rc);
    POINT origin = { 0, 0 };
    ::ClientToScreen(hGrid, &origin);
    const int cx = rc.right < 90 ? rc.right : 90, cy = rc.bottom;
    HDC hScreen = ::GetDC(nullptr);
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    ::BitBlt(hMem, 0, 0, cx, cy, hScreen, origin.x, origin.y, SRCCOPY);
    auto Distance = [](COLORREF a, COLORREF b) {
        return abs(GetRValue(a) - GetRValue(b)) + abs(GetGValue(a) - GetGValue(b)) + abs(GetBValue(a) - GetBValue(b));
    };
    std::vector<int> rows;
    int nBandTop = -1;
    for (int y = 0; y <= cy; ++y) {
        int nInk = 0;
        COLORREF clrBack = y < cy ? ::GetPixel(hMem, 2, y) : 0;
        for (int x = 3; y < cy && x < cx; ++x)
            if (Distance(::GetPixel(hMem, x, y), clrBack) > 150)
                ++nInk;
        if (nInk >= 2 && nBandTop < 0)
            nBandTop = y;
        else if (nInk < 2 && nBandTop >= 0) {
            if (y - nBandTop >= 4)  // text, not a line
                rows.push_back((nBandTop + y) / 2);
            nBandTop = -1;
        }
    }
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
    ::ReleaseDC(nullptr, hScreen);
    return rows;
}

// Advanced Find lists the note in the bottom pane; a double click there shows the note with
// the found text selected.
TEST_F(FrameInput, ADoubleClickOnAFindResultShowsTheNoteWithTheTextSelected)
{
    StartWithDocument();
    HWND hPane = DescendantWithId(program.Frame(), kBottomPane);
    ASSERT_NE(nullptr, hPane);
    if (!::IsWindowVisible(hPane)) {  // View > Panes > Bottom Pane
        UserInput::Key('V', { VK_MENU });
        UserInput::Key('P');
        UserInput::Key('B');
        ASSERT_TRUE(WaitFor([&] { return ::IsWindowVisible(hPane) != FALSE; }, 5000)) << program.BoxText();
    }

    UserInput::Key('F', { VK_CONTROL, VK_SHIFT, VK_MENU });
    HWND hFind = program.WaitForWindow("Advanced search ");
    ASSERT_NE(nullptr, hFind) << program.BoxText();
    ASSERT_TRUE(WaitFor([&] { return ClassOf(program.Focus()) == "Edit"; }, 3000)) << ClassOf(program.Focus());
    UserInput::Type("needle");
    UserInput::Key(VK_RETURN);
    HWND hPaneGrid = DescendantWithId(hPane, kResultGrid);
    ASSERT_NE(nullptr, hPaneGrid);
    UserInput::Key(VK_ESCAPE);
    ASSERT_TRUE(WaitFor([&] { return !::IsWindow(hFind) || !::IsWindowVisible(hFind); })) << program.BoxText();

    std::vector<int> rows;
    ASSERT_TRUE(WaitFor([&] { return (rows = TextRowsOnScreen(hPaneGrid)).size() == 2; }, 5000))
        << rows.size() << " rows of text: the titles and one result ";
    POINT pt = { 20, rows[1] };
    ::ClientToScreen(hPaneGrid, &pt);
    UserInput::DoubleClick(pt);

    EXPECT_TRUE(WaitFor([&] { return Selected() == "Found"; }, 5000)) << Selected();
    EXPECT_TRUE(WaitFor([&] { return ViewSelection() == "needle"; }, 5000)) << "[" << ViewSelection() << "]";
    EXPECT_EQ("no box", program.BoxText());
}

}  // namespace
