#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>
#include <cstring>
#include <string>
#include <vector>
#include "app/FileDialogHelpers.h"
#include "app/RegistryProfileStore.h"
#include "framework/Wnd.h"
#include "support/DialogDriver.h"
#include "support/TempFolder.h"
#include "support/ToolkitFixture.h"
#include "toolkit/FileDialogST.h"

namespace {

class Pickers : public ToolkitFixture
{
};

CString WithoutSlash(std::string path)
{
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path.c_str();
}

std::string ItemName(HWND hTree, HTREEITEM hItem)
{
    char text[MAX_PATH] = {};
    TVITEMA item = { TVIF_TEXT, hItem };
    item.pszText = text;
    item.cchTextMax = sizeof text;
    if (hItem)
        ::SendMessageA(hTree, TVM_GETITEMA, 0, (LPARAM)&item);
    return text;
}

// The branches the folder tree has opened, as "Desktop > My Computer > (C:) > ...".
std::string OpenedPath(HWND hTree)
{
    std::string path;
    for (HTREEITEM h = TreeView_GetRoot(hTree); h;) {
        if (!(TreeView_GetItemState(hTree, h, TVIS_EXPANDED) & TVIS_EXPANDED)) {
            h = TreeView_GetNextSibling(hTree, h);
            continue;
        }
        path += (path.empty() ? "" : " > ") + ItemName(hTree, h);
        h = TreeView_GetChild(hTree, h);
    }
    return path;
}

// Whether the tree shows its selected item whole within its window.
bool SelectionInView(HWND hTree)
{
    RECT rcItem = {}, rcTree = {};
    HTREEITEM hItem = TreeView_GetSelection(hTree);
    if (!hItem || !TreeView_GetItemRect(hTree, hItem, &rcItem, TRUE))
        return false;
    ::GetClientRect(hTree, &rcTree);
    return rcItem.top >= rcTree.top && rcItem.bottom <= rcTree.bottom;
}

// Presses OK once the folder tree has selected the folder of that name and shows it: the
// tree can still be opening its way down to the start folder when the box first shows, and
// on a loaded machine that takes long. A box that never gets there is cancelled, and the
// test fails on it rather than on what the box would have answered.
void OkOnceSelected(HWND hDlg, std::string name)
{
    HWND hTree = ::FindWindowExA(hDlg, nullptr, WC_TREEVIEWA, nullptr);
    auto selectedName = [&] { return hTree ? ItemName(hTree, TreeView_GetSelection(hTree)) : std::string("no tree"); };
    auto shown = [&] { return selectedName() == name && SelectionInView(hTree); };
    DWORD dwStart = ::GetTickCount();
    while (!shown() && ::GetTickCount() - dwStart < 180000) {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::Sleep(10);
    }
    const bool bSelected = selectedName() == name;
    EXPECT_TRUE(bSelected) << "the folder tree never selected " << name << ", it shows " << selectedName()
                           << " (opened: " << (hTree ? OpenedPath(hTree) : "") << ")";
    EXPECT_TRUE(!bSelected || SelectionInView(hTree)) << name << " is selected out of the tree's view";
    ::PostMessageA(hDlg, WM_COMMAND, bSelected ? IDOK : IDCANCEL, 0);
}

std::string LastName(const std::string& path)
{
    std::string trimmed = (const char*)WithoutSlash(path);
    return trimmed.substr(trimmed.find_last_of('\\') + 1);
}

// Puts a folder's last access two days before its last change, as for a folder written to
// and not read since: the next read of the folder moves its last access to now.
void SetUnreadSinceChanged(const std::string& path)
{
    HANDLE hFolder = ::CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES | FILE_WRITE_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                   FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFolder) << path;
    FILETIME written = {}, accessed = {};
    ASSERT_TRUE(::GetFileTime(hFolder, nullptr, nullptr, &written));
    ULARGE_INTEGER t = { { written.dwLowDateTime, written.dwHighDateTime } };
    t.QuadPart -= 2ull * 24 * 3600 * 10000000;
    FILETIME old = { t.LowPart, t.HighPart };
    EXPECT_TRUE(::SetFileTime(hFolder, nullptr, &old, nullptr));
    EXPECT_TRUE(::GetFileTime(hFolder, nullptr, &accessed, nullptr));
    EXPECT_EQ(0, ::CompareFileTime(&old, &accessed)) << path;
    ::CloseHandle(hFolder);
}

TEST_F(Pickers, CancelledOpenDialogKeepsTheInitialName)
{
    CFileDialogST dlg(TRUE, "txt", "start.txt", OFN_HIDEREADONLY, "Text files\0*.txt\0All files\0*.*\0\0");
    EXPECT_TRUE(dlg.m_ofn.Flags & OFN_EXPLORER);
    DialogDriver driver([](HWND hDlg) { ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(DialogDriver::Acted());
    EXPECT_STREQ("start.txt", dlg.GetPathName());
}

TEST_F(Pickers, FileBoxesOpenCentredOnTheirOwner)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 80, 900, 700, nullptr, nullptr));
    CRect rcOwner;
    owner.GetWindowRect(rcOwner);
    for (BOOL bOpen : { TRUE, FALSE }) {
        CRect rcBox;
        DialogDriver driver([&](HWND hDlg) {
            ::GetWindowRect(hDlg, rcBox);
            ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
        CFileDialogST dlg(bOpen, "*.doc", nullptr, OFN_OVERWRITEPROMPT, "All files\0*.*\0\0", &owner);
        EXPECT_EQ(IDCANCEL, dlg.DoModal());
        EXPECT_NEAR(rcOwner.CenterPoint().x, rcBox.CenterPoint().x, 20) << rcBox;
        EXPECT_NEAR(rcOwner.CenterPoint().y, rcBox.CenterPoint().y, 20) << rcBox;
    }
    owner.DestroyWindow();
}

TEST_F(Pickers, ChosenFolderIsRememberedAndOfferedNextTime)
{
    TempFolder first, second;
    CRegistryProfileStore store;
    store.WriteProfileString("SettingsPath", "TestFolder", "");

    CString folder = first.Path().c_str();
    {
        DialogDriver driver([&](HWND hDlg) { OkOnceSelected(hDlg, LastName(first.Path())); });
        ASSERT_TRUE(BrowseForFolder(folder, "Pick", "TestFolder", &store));
    }
    EXPECT_STREQ(WithoutSlash(first.Path()), folder);
    EXPECT_STREQ(folder, store.GetProfileString("SettingsPath", "TestFolder", "none"));

    // an empty folder starts where the last choice was
    CString again;
    {
        DialogDriver driver([&](HWND hDlg) { OkOnceSelected(hDlg, LastName(first.Path())); });
        ASSERT_TRUE(BrowseForFolder(again, "Pick", "TestFolder", &store));
    }
    EXPECT_STREQ(folder, again);

    // another purpose remembers its own
    CString other = second.Path().c_str();
    {
        DialogDriver driver([&](HWND hDlg) { OkOnceSelected(hDlg, LastName(second.Path())); });
        ASSERT_TRUE(BrowseForFolder(other, "Pick", "OtherFolder", &store));
    }
    EXPECT_STREQ(folder, store.GetProfileString("SettingsPath", "TestFolder", "none"));
    EXPECT_STREQ(WithoutSlash(second.Path()), store.GetProfileString("SettingsPath", "OtherFolder", "none"));

    // cancelling changes nothing
    CString cancelled;
    {
        DialogDriver driver([](HWND hDlg) { ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_FALSE(BrowseForFolder(cancelled, "Pick", "TestFolder", &store));
    }
    EXPECT_TRUE(cancelled.IsEmpty());
    EXPECT_STREQ(folder, store.GetProfileString("SettingsPath", "TestFolder", "none"));
}

// Reading a folder moves its last access when it was changed since it was last read, as
// here on the way to the folder: the box opens at the folder all the same.
TEST_F(Pickers, FolderBoxOpensAtAFolderWhoseWayWasChangedSinceRead)
{
    TempFolder base;
    const std::string path = base / "outer\\middle\\inner";
    ASSERT_TRUE(::CreateDirectoryA((base / "outer").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA((base / "outer\\middle").c_str(), nullptr));
    ASSERT_TRUE(::CreateDirectoryA(path.c_str(), nullptr));
    for (const std::string& folder : { path, base / "outer\\middle", base / "outer", std::string(WithoutSlash(base.Path())) })
        SetUnreadSinceChanged(folder);

    CString folder = path.c_str();
    {
        DialogDriver driver([&](HWND hDlg) { OkOnceSelected(hDlg, "inner"); });
        ASSERT_TRUE(BrowseForFolder(folder, "Pick", nullptr, nullptr));
    }
    EXPECT_STREQ(path.c_str(), folder);
}

TEST_F(Pickers, MultipleSelectionJoinsTheFolderWithEachName)
{
    const struct { DWORD flags; const char* buffer; size_t length; std::vector<std::string> expected; } cases[] = {
        { OFN_EXPLORER, "C:\\dir\0a.txt\0b.txt\0", 20, { "C:\\dir\\a.txt", "C:\\dir\\b.txt" } },
        { OFN_EXPLORER, "C:\\\0a.txt\0", 10, { "C:\\a.txt" } },
        { OFN_EXPLORER, "C:\\dir\\one.txt\0", 15, { "C:\\dir\\one.txt" } },
        { 0, "C:\\dir a.txt b.txt", 18, { "C:\\dir\\a.txt", "C:\\dir\\b.txt" } },
    };
    for (const auto& c : cases) {
        CFileDialogST filled(TRUE, nullptr, nullptr);
        filled.m_ofn.Flags = c.flags;
        memcpy(filled.m_ofn.lpstrFile, c.buffer, c.length);
        std::vector<std::string> got;
        for (POSITION pos = filled.GetStartPosition(); pos;)
            got.push_back((const char*)filled.GetNextPathName(pos));
        EXPECT_EQ(c.expected, got) << c.buffer;
    }
}

}  // namespace
