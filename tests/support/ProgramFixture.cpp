/*
 * Puts documents and shared note directories on disk and drives the running program over them.
 * SaveDocument writes the fixture's own document into the program's folder, and the path it
 * returns is what StartOn hands to the program; StartOnSaved and StartOnSharedFolder join these
 * two steps. The settings helpers work on the program once it runs, by keys and a click.
 */
#include "ProgramFixture.h"
#include "support/ProgramMenuRows.h"
#include "support/StateWait.h"

std::string ProgramFixture::SaveDocument(const char* pszFile)
{
    const std::string path = *m_folder / pszFile;
    // ASSERT_TRUE leaves its function without a value, so it sits in a lambda that returns void. A
    // failure ends only the lambda and the lines below still run; callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop there.
    [&] { ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str())) << path; }();
    m_doc->OnNewDocument();
    return path;
}

void ProgramFixture::StartOn(const std::string& path)
{
    ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << program.BoxText();
    program.Activate();
}

void ProgramFixture::OkFolderSettings() const
{
    const int nDowns = DownsToMenuRow(*m_folder / "Velmora.exe", 5, 35291);
    ASSERT_GE(nDowns, 0);
    ASSERT_TRUE(program.OpenMenu('L')) << program.Seen();
    // The count starts at the menu's first row, so the keys land right only when opening the menu
    // has selected that row.
    for (int i = 0; i < nDowns; ++i)
        UserInput::Key(VK_DOWN);
    UserInput::Key(VK_RETURN);
    HWND hBox = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        hBox = program.TopWindow("#32770");
        return hBox && TextOf(hBox) == "Settings folder" && ::IsWindowVisible(hBox);
    })) << program.Seen();
    program.ClickCenter(::GetDlgItem(hBox, IDOK));
}

void ProgramFixture::RefillThroughFolderSettings() const
{
    ASSERT_NO_FATAL_FAILURE(OkFolderSettings());
    ASSERT_TRUE(WaitFor([&] { return program.BoxText() == "no box"; })) << program.Seen();
}

void ProgramFixture::StartOnSaved(const char* pszFile)
{
    std::string path;
    ASSERT_NO_FATAL_FAILURE(path = SaveDocument(pszFile));
    StartOn(path);
}

std::string ProgramFixture::SaveSharedFolder(const std::string& strDirectory)
{
    CXMLTree* pFolder = Folders().ResetFolders(CString());
    pFolder->m_strName = "Shared";
    pFolder->m_bShared = 1;
    pFolder->m_strSharePath = strDirectory.c_str();
    return SaveDocument("shared.vlm");
}

void ProgramFixture::StartOnSharedFolder(const std::string& strDirectory)
{
    std::string path;
    ASSERT_NO_FATAL_FAILURE(path = SaveSharedFolder(strDirectory));
    StartOn(path);
}

void ProgramFixture::WriteSharedNote(const std::string& dir, const char* pszName, const char* pszAfterName)
{
    ::CreateDirectoryA(dir.c_str(), nullptr);
    // The directory must end in a backslash, as the file names are appended directly.
    TempFolder::WriteFile(dir + "Name.txt", pszName);
    TempFolder::WriteFile(dir + "Type.txt", "2");
    TempFolder::WriteFile(dir + "Content.rtf", std::string("{\\rtf1 ") + pszName + pszAfterName + "\\par}");
}

void ProgramFixture::WriteAlphaBetaShare(const TempFolder& share, const char* pszAfterName)
{
    // Parents come before children: CreateDirectoryA makes only the last level of a path.
    WriteSharedNote(share / "00000\\", "Alpha", pszAfterName);
    TempFolder::WriteFile(share / "00000\\Expand.txt", "true");
    WriteSharedNote(share / "00000\\00000\\", "A1", pszAfterName);
    WriteSharedNote(share / "00000\\00001\\", "A2", pszAfterName);
    TempFolder::WriteFile(share / "00000\\00001\\Select.txt", "true");
    WriteSharedNote(share / "00001\\", "Beta", pszAfterName);
}
