// The main road from outside: Velmora.exe started in a program folder of its own,
// driven with window messages as a user would, and its saved file read back.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <string>
#include <vector>
#include "app/FolderHelpers.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/DocumentFixture.h"
#include "support/TabStripReader.h"

namespace {

const UINT kNewNote = 32844, kFileSave = 57603, kFileSaveAs = 57604;
const int kPaneView = 0xE900;  // the view's pane id
const int kTreeId = 1002;

bool WaitFor(const std::function<bool()>& done, int nMs = 15000)
{
    for (int i = 0; i < nMs / 50; ++i) {
        if (done())
            return true;
        ::Sleep(50);
    }
    return done();
}

std::string ClassOf(HWND h)
{
    char sz[64] = {};
    ::GetClassNameA(h, sz, sizeof sz);
    return sz;
}

std::string TextOf(HWND h)
{
    char sz[4096] = {};
    ::SendMessageA(h, WM_GETTEXT, sizeof sz, (LPARAM)sz);
    return sz;
}

// Memory inside the program, for the messages whose pointers the system does not carry across.
class RemoteBuffer
{
public:
    RemoteBuffer(HANDLE hProcess, size_t nBytes) : m_hProcess(hProcess)
    {
        m_p = ::VirtualAllocEx(hProcess, nullptr, nBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBuffer() { ::VirtualFreeEx(m_hProcess, m_p, 0, MEM_RELEASE); }
    char* At(size_t nOffset) const { return static_cast<char*>(m_p) + nOffset; }
    void Write(const void* pData, size_t n, size_t nOffset = 0) { ::WriteProcessMemory(m_hProcess, At(nOffset), pData, n, nullptr); }
    void Read(void* pData, size_t n, size_t nOffset = 0) { ::ReadProcessMemory(m_hProcess, At(nOffset), pData, n, nullptr); }

private:
    HANDLE m_hProcess;
    void* m_p;
};

// One run of the program in its folder.
class Program
{
public:
    ~Program()
    {
        if (m_pi.hProcess) {
            if (::WaitForSingleObject(m_pi.hProcess, 0) == WAIT_TIMEOUT)
                ::TerminateProcess(m_pi.hProcess, 1);
            ::CloseHandle(m_pi.hThread);
            ::CloseHandle(m_pi.hProcess);
        }
    }

    bool Start(const CString& strFolder, const CString& strArgs)
    {
        CString cmd = "\"" + strFolder + VELMORA_EXE_NAME + "\" " + strArgs;
        STARTUPINFOA si = { sizeof(si) };
        if (!::CreateProcessA(nullptr, cmd.GetBuffer(0), nullptr, nullptr, FALSE, 0, nullptr, strFolder, &si, &m_pi))
            return false;
        ::WaitForInputIdle(m_pi.hProcess, 20000);
        return WaitFor([this] {
            m_hMain = TopWindow("");
            return m_hMain && Tree() && View();
        });
    }

    // A visible window of the program without an owner (the frame) or of the class.
    HWND TopWindow(const char* pszClass) const
    {
        struct Search { DWORD pid; const char* pszClass; HWND found; } s = { m_pi.dwProcessId, pszClass, nullptr };
        ::EnumWindows([](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            DWORD pid = 0;
            ::GetWindowThreadProcessId(h, &pid);
            if (pid != s->pid || !::IsWindowVisible(h))
                return TRUE;
            if (*s->pszClass ? ClassOf(h) == s->pszClass : !::GetWindow(h, GW_OWNER)) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        }, (LPARAM)&s);
        return s.found;
    }

    HWND Child(const char* pszClass, int nId = -1) const
    {
        struct Search { const char* pszClass; int nId; HWND found; } s = { pszClass, nId, nullptr };
        ::EnumChildWindows(m_hMain, [](HWND h, LPARAM l) -> BOOL {
            auto* s = reinterpret_cast<Search*>(l);
            if (ClassOf(h) == s->pszClass && (s->nId < 0 || ::GetDlgCtrlID(h) == s->nId)) {
                s->found = h;
                return FALSE;
            }
            return TRUE;
        }, (LPARAM)&s);
        return s.found;
    }

    HWND Tree() const { return Child(WC_TREEVIEWA, kTreeId); }
    // The rich edit of the note view in the right pane.
    HWND View() const
    {
        HWND h = ::GetDlgItem(m_hMain, kPaneView);
        return h && _stricmp(ClassOf(h).c_str(), "RICHEDIT50W") == 0 ? h : nullptr;
    }

    std::string ItemText(HTREEITEM hItem) const
    {
        RemoteBuffer buffer(m_pi.hProcess, sizeof(TVITEMA) + 256);
        TVITEMA item = {};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = buffer.At(sizeof(TVITEMA));
        item.cchTextMax = 256;
        buffer.Write(&item, sizeof item);
        ::SendMessageA(Tree(), TVM_GETITEMA, 0, (LPARAM)buffer.At(0));
        char sz[256] = {};
        buffer.Read(sz, sizeof sz - 1, sizeof(TVITEMA));
        return sz;
    }
    std::vector<std::string> TopLevelNames() const
    {
        std::vector<std::string> names;
        for (HTREEITEM h = TreeView_GetRoot(Tree()); h; h = TreeView_GetNextSibling(Tree(), h))
            names.push_back(ItemText(h));
        return names;
    }
    std::string StatusPane(int nPane) const
    {
        RemoteBuffer buffer(m_pi.hProcess, 256);
        ::SendMessageA(Child(STATUSCLASSNAMEA), SB_GETTEXTA, nPane, (LPARAM)buffer.At(0));
        char sz[256] = {};
        buffer.Read(sz, sizeof sz - 1);
        return sz;
    }

    void Type(HWND h, const char* pszText) const
    {
        for (const char* p = pszText; *p; ++p)
            ::PostMessageA(h, WM_CHAR, (BYTE)*p, 1);
    }
    // Types into the view and waits until it shows the text.
    bool TypeIntoView(const char* pszText) const
    {
        HWND hView = View();
        ::SendMessageA(hView, EM_SETSEL, -1, -1);
        std::string expected = TextOf(hView) + pszText;
        Type(hView, pszText);
        return WaitFor([&] { return View() && TextOf(View()) == expected; });
    }
    void Command(UINT nId) const { ::PostMessageA(m_hMain, WM_COMMAND, nId, 0); }
    void Select(HTREEITEM hItem) const { ::SendMessageA(Tree(), TVM_SELECTITEM, TVGN_CARET, (LPARAM)hItem); }

    // Posts the close and waits for the end; the exit code, or -1 when it does not end.
    int Close()
    {
        ::PostMessageA(m_hMain, WM_CLOSE, 0, 0);
        if (::WaitForSingleObject(m_pi.hProcess, 20000) != WAIT_OBJECT_0)
            return -1;
        DWORD code = 99;
        ::GetExitCodeProcess(m_pi.hProcess, &code);
        return (int)code;
    }

    PROCESS_INFORMATION m_pi = {};
    HWND m_hMain = nullptr;
};

// The text in the box that stands in the way, or what the frame holds, for a failure message.
std::string BoxText(const Program& program)
{
    HWND hBox = program.TopWindow("#32770");
    if (!hBox) {
        std::string text = "no box; frame " + std::string(program.m_hMain ? TextOf(program.m_hMain) : "none");
        HWND hPane = program.m_hMain ? ::GetDlgItem(program.m_hMain, kPaneView) : nullptr;
        text += "; pane " + (hPane ? ClassOf(hPane) : std::string("none"));
        text += program.Tree() ? "; tree" : "; no tree";
        return text;
    }
    std::string text = TextOf(hBox);
    ::EnumChildWindows(hBox, [](HWND h, LPARAM l) -> BOOL {
        *reinterpret_cast<std::string*>(l) += " | " + TextOf(h);
        return TRUE;
    }, (LPARAM)&text);
    return text;
}

class MainRoad : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // a program folder of its own, holding nothing but the program and its presets
        m_strFolder = GetAppFolder() + "MainRoad\\";
        DeleteFolderFiles();
        ::CreateDirectoryA(m_strFolder, nullptr);
        CString strExe = GetAppFolder() + "..\\" + VELMORA_EXE_NAME;
        ASSERT_TRUE(::CopyFileA(strExe, m_strFolder + VELMORA_EXE_NAME, FALSE));
        CString ini = m_strFolder + "VlmSettings.ini";
        const char* presets[][2] = {
            { "bSetDef", "1" }, { "iDefType", "2" },         // new notes are rich text, without asking
            { "m_bMinimizeByClose", "0" },                   // closing ends the program
            { "m_bAllowOneInstance", "0" },
            { "m_bMinimizeAtStart", "0" },
            { "DelNode", "1" }, { "AllChild", "1" }, { "OnNodeSetpassword", "1" }, { "OnNotesColorReset", "1" },
        };
        for (auto& p : presets)
            ::WritePrivateProfileStringA("Settings", p[0], p[1], ini);
        ::WritePrivateProfileStringA("Tip", "StartUp", "1", ini);  // no tip of the day
        // no recent file to open at the first start
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Velmora\\Velmora\\Recent File List");
        m_strDoc = m_strFolder + "road.vlm";
    }
    void TearDown() override
    {
        DocumentFixture::TearDown();  // lets go of the opened file
        DeleteFolderFiles();
        ::RemoveDirectoryA(m_strFolder);
        ::RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Velmora\\Velmora\\Recent File List");
    }
    void DeleteFolderFiles()
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA(m_strFolder + "*", &fd);
        if (h == INVALID_HANDLE_VALUE)
            return;
        do {
            if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                ::DeleteFileA(m_strFolder + fd.cFileName);
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }

    CString m_strFolder, m_strDoc;
};

TEST_F(MainRoad, NotesTypedNamedSavedAndOpenedAgain)
{
    {
        Program program;
        ASSERT_TRUE(program.Start(m_strFolder, "")) << BoxText(program);
        EXPECT_EQ(std::vector<std::string>{ "Note #1" }, program.TopLevelNames());
        EXPECT_EQ(1u, TreeView_GetCount(program.Tree()));
        EXPECT_TRUE(::IsWindowVisible(program.Tree()));
        EXPECT_TRUE(WaitFor([&] { return program.StatusPane(1) == "RTF VIEW"; })) << program.StatusPane(1);
        ASSERT_TRUE(program.TypeIntoView("First text")) << TextOf(program.View());

        program.Command(kNewNote);
        HWND hEdit = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hEdit = TreeView_GetEditControl(program.Tree())) != nullptr; }))
            << BoxText(program);
        ::SendMessageA(hEdit, EM_SETSEL, 0, -1);
        program.Type(hEdit, "Second");
        ::PostMessageA(hEdit, WM_KEYDOWN, VK_RETURN, 1);
        ASSERT_TRUE(WaitFor([&] { return !TreeView_GetEditControl(program.Tree()); }));
        EXPECT_EQ((std::vector<std::string>{ "Note #1", "Second" }), program.TopLevelNames());
        ASSERT_TRUE(WaitFor([&] { return program.View() && TextOf(program.View()).empty(); }))
            << TextOf(program.View());
        ASSERT_TRUE(program.TypeIntoView("Other text"));

        program.Select(TreeView_GetRoot(program.Tree()));
        EXPECT_TRUE(WaitFor([&] { return program.View() && TextOf(program.View()) == "First text"; }))
            << TextOf(program.View());

        program.Command(kFileSaveAs);
        HWND hDlg = nullptr;
        ASSERT_TRUE(WaitFor([&] { return (hDlg = program.TopWindow("#32770")) != nullptr; }));
        for (int nId : { 1148, 1152 })  // the name box of the dialog, whichever it has
            if (HWND hName = ::GetDlgItem(hDlg, nId))
                ::SendMessageA(hName, WM_SETTEXT, 0, (LPARAM)(const char*)m_strDoc);
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitFor([&] { return FileExists(m_strDoc) && TextOf(program.m_hMain).find("road") != std::string::npos; }))
            << TextOf(program.m_hMain) << " / " << BoxText(program);
        EXPECT_EQ(0, program.Close()) << BoxText(program);
    }
    {
        Program program;
        ASSERT_TRUE(program.Start(m_strFolder, "\"" + m_strDoc + "\"")) << BoxText(program);
        EXPECT_NE(std::string::npos, TextOf(program.m_hMain).find("road"));
        EXPECT_EQ((std::vector<std::string>{ "Note #1", "Second" }), program.TopLevelNames());
        HTREEITEM hFirst = TreeView_GetRoot(program.Tree());
        EXPECT_EQ(hFirst, TreeView_GetSelection(program.Tree()));
        EXPECT_TRUE(WaitFor([&] { return program.View() && TextOf(program.View()) == "First text"; }))
            << TextOf(program.View());
        program.Select(TreeView_GetNextSibling(program.Tree(), hFirst));
        EXPECT_TRUE(WaitFor([&] { return program.View() && TextOf(program.View()) == "Other text"; }))
            << TextOf(program.View());

        program.Command(kFileSave);
        EXPECT_TRUE(WaitFor([&] { return FileExists(m_strDoc + ".1.bak"); })) << BoxText(program);
        EXPECT_EQ(0, program.Close()) << BoxText(program);
    }

    // the model's own loader reads what the program wrote
    ASSERT_TRUE(Open((const char*)m_strDoc));
    CFolderList& folders = Folders();
    ASSERT_EQ(1, folders.m_arFolders.GetSize());
    CXMLTree& folder = *folders.m_arFolders[0];
    EXPECT_STREQ("Folder #1", folder.m_strName);
    CElementArray& notes = folder.GetElements();
    ASSERT_EQ(2, notes.GetSize());
    const char* expected[][2] = { { "Note #1", "First text" }, { "Second", "Other text" } };
    for (int i = 0; i < 2; ++i) {
        EXPECT_STREQ(expected[i][0], notes[i]->GetValue("name"));
        EXPECT_STREQ("2", notes[i]->GetValue("type"));
        CBaseContentNode* pBody = folder.GetNoteBody(notes[i]);
        ASSERT_NE(nullptr, pBody) << i;
        EXPECT_NE(-1, pBody->m_strText.Find(expected[i][1])) << (const char*)pBody->m_strText;
    }
}

// The folder tabs bar shows the new document's one folder.
TEST_F(MainRoad, StartShowsOneTabFolder1)
{
    Program program;
    ASSERT_TRUE(program.Start(m_strFolder, "")) << BoxText(program);
    HWND hTabs = FindFolderTabs(program.m_hMain);
    ASSERT_NE(nullptr, hTabs);
    EXPECT_EQ(std::vector<std::string>{"Folder #1"}, ReadTabTexts(hTabs));
    EXPECT_EQ(0, program.Close()) << BoxText(program);
}

// Started on its most recent document, the program first removes what an interrupted
// save of it left; the automatic save at exit reports a read-only document and keeps it.
TEST_F(MainRoad, ReadOnlyDocumentSurvivesTheAutomaticSaveAtExit)
{
    BuildSampleDocument();
    ASSERT_TRUE(m_doc->OnSaveDocument(m_strDoc));
    ASSERT_TRUE(m_doc->OnNewDocument());
    ASSERT_TRUE(::SetFileAttributesA(m_strDoc, FILE_ATTRIBUTE_READONLY));
    std::string before = TempFolder::ReadFile((const char*)m_strDoc);
    ::WritePrivateProfileStringA("Settings", "m_bAutoSaveByExit", "1", m_strFolder + "VlmSettings.ini");
    HKEY hKey = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, ::RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Velmora\\Velmora\\Recent File List", &hKey));
    ::RegSetValueExA(hKey, "File1", 0, REG_SZ, (const BYTE*)(const char*)m_strDoc, m_strDoc.GetLength() + 1);
    ::RegCloseKey(hKey);
    ::CreateDirectoryA(m_strFolder + "Temp", nullptr);
    const std::vector<std::pair<CString, bool>> files = {  // and whether it stays
        { m_strDoc + ".~save", false }, { m_strDoc + ".2.bak.~copy", false },
        { m_strFolder + "Temp\\Content.all.zip", false }, { m_strFolder + "other.vlm.~save", true },
    };
    for (const auto& file : files)
        TempFolder::WriteFile((const char*)file.first, "stale");

    Program program;
    ASSERT_TRUE(program.Start(m_strFolder, "")) << BoxText(program);
    EXPECT_NE(std::string::npos, TextOf(program.m_hMain).find("road"));
    for (const auto& file : files)
        EXPECT_EQ(file.second, FileExists(file.first) != FALSE) << (const char*)file.first;
    ASSERT_TRUE(program.TypeIntoView("changed"));

    ::PostMessageA(program.m_hMain, WM_CLOSE, 0, 0);
    HWND hBox = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (hBox = program.TopWindow("#32770")) != nullptr; }));
    std::string report = BoxText(program);
    EXPECT_NE(std::string::npos, report.find("Access to " + std::string(m_strDoc) + " was denied.")) << report;
    ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    // then the question about the unsaved changes: not now
    ASSERT_TRUE(WaitFor([&] {
        HWND h = program.TopWindow("#32770");
        return h && h != hBox && BoxText(program).find("Save changes") != std::string::npos;
    })) << BoxText(program);
    ::PostMessageA(program.TopWindow("#32770"), WM_COMMAND, IDNO, 0);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(program.m_pi.hProcess, 20000)) << BoxText(program);

    EXPECT_EQ(before, TempFolder::ReadFile((const char*)m_strDoc));
    EXPECT_FALSE(FileExists(m_strDoc + ".~save"));
    EXPECT_FALSE(FileExists(m_strDoc + ".1.bak"));
    ::SetFileAttributesA(m_strDoc, FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
