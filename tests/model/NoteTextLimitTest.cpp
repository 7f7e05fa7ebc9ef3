#include "support/AllocationCounter.h"
#include "support/DocumentFixture.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/NoteTextLimit.h"
#include "model/XMLTree.h"

#include <string>

namespace
{
std::vector<std::string> s_warnings;

// A text of nBytes, in lines of words unless bOneLine; made in place, the large one is held once.
CString MakeText(size_t nBytes, bool bOneLine)
{
    static const char kWords[] = "plan the garden and the trip ";
    CString strText;
    char* p = strText.GetBufferSetLength(static_cast<int>(nBytes));
    for (size_t i = 0; i < nBytes; ++i)
        p[i] = !bOneLine && i % 1000 >= 998 ? (i % 1000 == 998 ? '\r' : '\n') : kWords[i % (sizeof kWords - 1)];
    return strText;
}
}

class NoteTextLimitTest : public DocumentFixture
{
protected:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        s_warnings.clear();
        CModelHooks::pfnShowWarning = [](const CString& strText) { s_warnings.push_back((const char*)strText); };
    }
    // A note of the kind (0 to 2) in the current folder.
    static void AddNote(const CString& strText, int nKind)
    {
        Folders().GetCurrentFolder()->InsertNote("Note", NULL, NULL, nKind, 0, strText, FALSE, FALSE, "");
    }
    std::string Save(BOOL bCompress, BOOL bEncrypt)
    {
        SetForm(bCompress, bEncrypt);
        std::string path = *m_files / "Notes.vlm";
        EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        Folders().ResetFolders(CString());
        return path;
    }
    // The most the open held on top of what was live before it.
    long long OpenPeak(const std::string& path, BOOL* pbOpened)
    {
        long long nBefore = AllocationCounter::LiveBytes();
        AllocationCounter::ResetPeak();
        *pbOpened = Open(path);
        return AllocationCounter::PeakBytes() - nBefore;
    }
};

// A note larger than the program holds is refused where its length is read: a small
// document that inflates to it costs neither the memory nor the time of its text.
TEST_F(NoteTextLimitTest, ADocumentWithANoteTooLargeIsRefusedAtTheNotesLength)
{
    struct Case
    {
        BOOL bCompress, bEncrypt;
    } cases[] = {{TRUE, FALSE}, {FALSE, FALSE}};
    for (const Case& c : cases)
    {
        AddNote(MakeText(kMaxNoteTextBytes + 1, false), 0);
        std::string path = Save(c.bCompress, c.bEncrypt);
        s_messages.clear();
        BOOL bOpened = TRUE;
        long long nPeak = OpenPeak(path, &bOpened);
        EXPECT_FALSE(bOpened) << c.bCompress << c.bEncrypt;
        EXPECT_LT(nPeak, 64 << 20) << c.bCompress << c.bEncrypt;
        ASSERT_EQ(1u, s_messages.size());
        EXPECT_NE(std::string::npos,
                  s_messages[0].find(path + " is too large: 257 MB of text, more than the 256 MB a note holds."))
            << s_messages[0];
        EXPECT_TRUE(TempFolder::FilesIn(m_temp->Path()).empty());
        ::DeleteFileA(path.c_str());
    }
}

// Notes of one long line each open and save as any others do, holding about their text.
TEST_F(NoteTextLimitTest, NotesOfOneMegabyteLineEachRoundTrip)
{
    const int nNotes = 24;
    for (BOOL bCompress : {FALSE, TRUE})
    {
        for (int i = 0; i < nNotes; ++i)
            AddNote(MakeText(1 << 20, true) + CString('a' + i, 1), i % 3);
        std::string expected = Describe();
        std::string path = Save(bCompress, FALSE);
        BOOL bOpened = FALSE;
        long long nPeak = OpenPeak(path, &bOpened);
        ASSERT_TRUE(bOpened);
        EXPECT_EQ(expected, Describe());
        EXPECT_LT(nPeak, 3LL * nNotes << 20);
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        ::DeleteFileA(path.c_str());
        Folders().ResetFolders(CString());
    }
}

TEST_F(NoteTextLimitTest, AFileTooLargeIsNotReadAndTheWarningNamesIt)
{
    std::string path = *m_files / "huge.txt";
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    LARGE_INTEGER size;
    size.QuadPart = kMaxNoteTextBytes + 1;
    ASSERT_TRUE(::SetFilePointerEx(hFile, size, NULL, FILE_BEGIN) && ::SetEndOfFile(hFile));
    ::CloseHandle(hFile);

    long long nBefore = AllocationCounter::LiveBytes();
    AllocationCounter::ResetPeak();
    EXPECT_TRUE(CModelHooks::ReadTextFile(path.c_str()).IsEmpty());
    EXPECT_LT(AllocationCounter::PeakBytes() - nBefore, 1 << 20);
    ASSERT_EQ(1u, s_warnings.size());
    EXPECT_EQ(path + " is too large: 257 MB of text, more than the 256 MB a note holds.", s_warnings[0]);

    TempFolder::WriteFile(path, "small note");
    EXPECT_STREQ("small note", CModelHooks::ReadTextFile(path.c_str()));
    EXPECT_EQ(1u, s_warnings.size());
}
