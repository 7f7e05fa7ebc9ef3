// A save killed at random moments: a child process saves a document in a
// loop and is killed; every time the document and every backup open with one
// whole generation, and after the next save no other file is left.
#include "helpers/SaveLoopContent.h"
#include "support/DocumentFixture.h"
#include "support/HangWatch.h"
#include "app/FolderHelpers.h"
#include "model/FolderList.h"
#include "model/XMLTree.h"

namespace
{
class SaveKillTest : public DocumentFixture
{
protected:
    // The generation the file holds whole, or -1.
    int GenerationOf(const std::string& path)
    {
        if (!Open(path))
            return -1;
        std::string author = static_cast<const char*>(m_doc->m_strAuthor);
        int nGeneration = atoi(author.substr(author.find(' ') + 1).c_str());
        // the folder's default note first, then the helper's notes
        const CBodyArray& bodies = Folders().m_arFolders[0]->m_aBodies;
        bool bWhole = author == SaveLoop::Author(nGeneration) && bodies.GetSize() == SaveLoop::kNotes + 1;
        for (int i = 0; bWhole && i < SaveLoop::kNotes; ++i)
            bWhole = std::string(bodies[i + 1]->m_strText) == SaveLoop::Body(nGeneration, i);
        return bWhole ? nGeneration : -1;
    }

    // Every file beside the document and in the temporary folder.
    std::vector<std::string> AllFiles() const
    {
        std::vector<std::string> names;
        for (const std::string& folder : {m_files->Path(), s_tempPath})
            for (const std::string& name : TempFolder::FilesIn(folder))
                names.push_back(folder + name);
        return names;
    }
};
}

TEST_F(SaveKillTest, KilledSavesLeaveWholeDocumentsAndBackups)
{
    m_settings->iNumBackCopies = 3;
    std::string path = *m_files / "Large.vlm";
    std::string eventName = "VelmoraSaveLoop" + std::to_string(::GetCurrentProcessId());
    HANDLE hSaved = ::CreateEventA(nullptr, FALSE, FALSE, eventName.c_str());
    HangWatch watch(kStateLimitMs);
    unsigned seed = 2718;
    int nCaughtMidSave = 0;
    const std::vector<std::string> wholeFiles = {path, path + ".1.bak", path + ".2.bak", path + ".3.bak"};
    for (int nRound = 0; nRound < 50; ++nRound)
    {
        watch.Step("kill round " + std::to_string(nRound));
        std::string command = "\"" + std::string(GetAppFolder()) + "save_loop_helper.exe\" \"" + path + "\" \"" +
                              s_tempPath + "\\\" " + eventName + " " + std::to_string(nRound * 1000);
        ::ResetEvent(hSaved);  // the last helper may have set it after the wait
        STARTUPINFOA si = {sizeof si};
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(::CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            << "round " << nRound << ": the helper did not start, error " << ::GetLastError() << ": " << command;
        HANDLE handles[] = {hSaved, pi.hProcess};
        ASSERT_EQ(WAIT_OBJECT_0, ::WaitForMultipleObjects(2, handles, FALSE, kStateLimitMs)) << "the helper saved nothing";
        seed = seed * 1664525u + 1013904223u;
        ::Sleep((seed >> 8) % 300);
        ::TerminateProcess(pi.hProcess, 9);
        ::WaitForSingleObject(pi.hProcess, INFINITE);
        ::CloseHandle(pi.hThread);
        ::CloseHandle(pi.hProcess);

        nCaughtMidSave += AllFiles() == wholeFiles ? 0 : 1;
        EXPECT_GE(GenerationOf(path), nRound * 1000) << "round " << nRound << ": the document";
        for (int k = 1; k <= 3; ++k)
        {
            std::string backup = path + "." + std::to_string(k) + ".bak";
            if (::GetFileAttributesA(backup.c_str()) != INVALID_FILE_ATTRIBUTES)
                EXPECT_GE(GenerationOf(backup), 0) << "round " << nRound << ": " << backup;
        }
        ASSERT_TRUE(m_doc->OnNewDocument());
    }
    ::CloseHandle(hSaved);
    EXPECT_GT(nCaughtMidSave, 0) << "no kill fell inside a save";

    ASSERT_GE(GenerationOf(path), 0);
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    EXPECT_EQ(wholeFiles, AllFiles());
}
