// "Autosave by Minimize" in Velmora.exe: a changed document with a file is saved when the
// window is minimised; an untitled one has no file to go to and is left as it is, with no
// box at any minimise.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include "model/FolderList.h"
#include "model/XMLTree.h"
#include "support/ProgramFixture.h"

namespace {

class MinimizeAutosave : public ProgramFixture
{
protected:
    MinimizeAutosave() : ProgramFixture("MinimizeAutosave") {}

    void Start(const std::string& strArgs)
    {
        ::WritePrivateProfileStringA("Settings", "m_bAutoSaveByMinimize", "1",
                                     (m_folder->Path() + "VlmSettings.ini").c_str());
        ASSERT_TRUE(program.Start(m_folder->Path(), strArgs)) << program.BoxText();
        program.Activate();
    }
    // Types into the shown note, so that the document is changed.
    void TypeIntoNote()
    {
        ASSERT_TRUE(WaitFor([&] { return program.View() != nullptr; })) << "no note view";
        program.ClickCenter(program.View());
        ASSERT_TRUE(WaitFor([&] { return program.Focus() == program.View(); })) << ClassOf(program.Focus());
        UserInput::Type("changed");
        ASSERT_TRUE(WaitFor([&] { return program.ViewText().find("changed") != std::string::npos; }));
    }
    // The minimise button's command; true when the frame then answers with no box in front.
    bool MinimizeWithoutBox()
    {
        ::PostMessageA(program.Frame(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
        if (!WaitFor([&] { return ::IsIconic(program.Frame()) != FALSE; }))
            return false;
        DWORD_PTR result = 0;
        ::SendMessageTimeoutA(program.Frame(), WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
        return program.TopWindow("#32770") == nullptr;
    }
    void Restore()
    {
        ::PostMessageA(program.Frame(), WM_SYSCOMMAND, SC_RESTORE, 0);
        ASSERT_TRUE(WaitFor([&] { return !::IsIconic(program.Frame()); }));
    }
};

TEST_F(MinimizeAutosave, UntitledDocumentIsNotSavedAndNothingIsAsked)
{
    Start("");
    TypeIntoNote();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(MinimizeWithoutBox()) << program.BoxText();
        Restore();
    }
    EXPECT_TRUE(program.Running());
}

TEST_F(MinimizeAutosave, DocumentWithAFileIsSavedThere)
{
    Folders().ResetFolders(CString())->InsertNote("Plan", NULL, NULL, 2, 0, "{\\rtf1 Plan text}", FALSE, FALSE, "");
    std::string path;
    ASSERT_NO_FATAL_FAILURE(path = SaveDocument());
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    FILETIME old = { 1, 0 };  // an old time, so that a save shows
    ::SetFileTime(h, nullptr, nullptr, &old);
    ::CloseHandle(h);
    Start("\"" + path + "\"");
    TypeIntoNote();
    EXPECT_TRUE(MinimizeWithoutBox()) << program.BoxText();
    EXPECT_TRUE(WaitFor([&] {
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        ::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
        return data.ftLastWriteTime.dwHighDateTime != 0;
    })) << "saved on minimise";
}

}  // namespace
