/*
 * Checks that note text over the size limit is refused when a document is opened, when a text file
 * is read and when a document is saved. The fixture's helpers fill the current folder, write
 * Notes.vlm, empty the folders and then open the file while memory is measured. Refusals are read
 * back from s_messages for opens and saves, and from s_limitWarnings for text files. The last test
 * stands outside the fixture and checks the limit's environment variable alone.
 */
#include "support/AllocationCounter.h"
#include "support/ArchiveBytes.h"
#include "support/DocumentFixture.h"
#include "support/ScopedNoteTextLimit.h"
#include "framework/OleStreamFile.h"
#include "model/ContentsCodec.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/NoteTextLimit.h"
#include "model/XMLTree.h"

#include <functional>
#include <string>

namespace
{
// The lambda put on the warning hook captures nothing, so the list it fills has to live at file
// scope. It outlasts each test, hence the clear in SetUp.
std::vector<std::string> s_limitWarnings;

// A text of nBytes, in lines of words unless bOneLine; made in place, the large one is held once.
CString MakeText(size_t nBytes, bool bOneLine)
{
    static const char kWords[] = "plan the garden and the trip ";
    CString strText;
    char* p = strText.GetBufferSetLength(static_cast<int>(nBytes));
    // Each full stretch of 1000 bytes is 998 bytes of words and then a CR and an LF. The words
    // repeat modulo the array size less its terminator, so no zero byte gets into the text.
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
        s_limitWarnings.clear();
        CModelHooks::pfnShowWarning = [](const CString& strText) { s_limitWarnings.push_back((const char*)strText); };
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
    // The document file written stream by stream, past the save and its checks: what
    // it holds is judged by the open alone.
    std::string WriteStreams(BOOL bCompress)
    {
        std::string path = *m_files / "Notes.vlm";
        std::wstring widePath(path.begin(), path.end());
        IStorage* pStorage = nullptr;
        EXPECT_EQ(S_OK, ::StgCreateDocfile(widePath.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0,
                                           &pStorage));
        const UINT nMode = CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate;
        COleStreamFile file;
        EXPECT_TRUE(file.CreateStream(pStorage, "CommonInformation", nMode));
        // The second byte field says whether Contents is compressed, so it has to agree with the
        // branch taken below.
        ByteImage info = CByteImageBuilder().Int(3).Byte(0).Byte(bCompress ? 1 : 0).Str("").Str("").Str("").Byte(0).Image();
        file.Write(info.data(), static_cast<UINT>(info.size()));
        file.Close();
        EXPECT_TRUE(file.CreateStream(pStorage, "Contents", nMode));
        // One writer serves both forms: it fills the stream directly, or the target that ZipFrom
        // hands it. Closing the archive flushes its buffer, so the bytes are in the target before
        // that is closed.
        auto writeFolders = [](CFile& target) {
            CArchive ar(&target, CArchive::store);
            Folders().SerializeFolders(ar, 1, "Contents");
            ar.Close();
        };
        if (bCompress)
        {
            CByteVector zip = CContentsCodec::ZipFrom(m_temp->Path().c_str(), writeFolders);
            file.Write(zip.data(), static_cast<UINT>(zip.size()));
        }
        else
            writeFolders(file);
        file.Close();
        EXPECT_EQ(S_OK, pStorage->Commit(STGC_DEFAULT));
        // The storage was created for exclusive use, so it has to be released before the document
        // can open the file.
        pStorage->Release();
        Folders().ResetFolders(CString());
        return path;
    }
    // The most the open held on top of what was live before it.
    long long OpenPeak(const std::string& path, BOOL* pbOpened)
    {
        // The baseline is taken just before the open, so what was already live drops out: 10 MB
        // live before and a peak of 15 MB give 5 MB.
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
    for (BOOL bCompress : {TRUE, FALSE})
    {
        SCOPED_TRACE(bCompress);
        // One byte past the limit is enough. The message rounds up to whole megabytes, so 256 MB
        // and one byte reads as 257 MB.
        AddNote(MakeText(kMaxNoteTextBytes + 1, false), 0);
        std::string path = WriteStreams(bCompress);
        s_messages.clear();
        BOOL bOpened = TRUE;
        long long nPeak = OpenPeak(path, &bOpened);
        EXPECT_FALSE(bOpened);
        // 64 MB is a quarter of the limit, so an open that made room for the whole text before
        // refusing it would fail here.
        EXPECT_LT(nPeak, 64 << 20);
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
        // The added letter, a to x, makes the 24 texts differ, and i % 3 gives each kind eight of
        // them.
        for (int i = 0; i < nNotes; ++i)
            AddNote(MakeText(1 << 20, true) + CString('a' + i, 1), i % 3);
        std::string expected = Describe();
        std::string path = Save(bCompress, FALSE);
        BOOL bOpened = FALSE;
        long long nPeak = OpenPeak(path, &bOpened);
        ASSERT_TRUE(bOpened);
        EXPECT_EQ(expected, Describe());
        // The product is taken before the shift: 3 times 24 is 72, so the open must stay below 72
        // MB for 24 MB of text.
        EXPECT_LT(nPeak, 3LL * nNotes << 20);
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        ::DeleteFileA(path.c_str());
        Folders().ResetFolders(CString());
    }
}

// The file has to be refused by its length: the caller gets an empty string and one warning, and
// hardly any memory is used. A small file at the same path then reads as usual and adds no
// warning.
TEST_F(NoteTextLimitTest, AFileTooLargeIsNotReadAndTheWarningNamesIt)
{
    std::string path = *m_files / "huge.txt";
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    LARGE_INTEGER size;
    size.QuadPart = kMaxNoteTextBytes + 1;
    // Moving the end of the file sets its length without writing 256 MB of content.
    ASSERT_TRUE(::SetFilePointerEx(hFile, size, NULL, FILE_BEGIN) && ::SetEndOfFile(hFile));
    ::CloseHandle(hFile);

    long long nBefore = AllocationCounter::LiveBytes();
    AllocationCounter::ResetPeak();
    EXPECT_TRUE(CModelHooks::ReadTextFile(path.c_str()).IsEmpty());
    EXPECT_LT(AllocationCounter::PeakBytes() - nBefore, 1 << 20);
    ASSERT_EQ(1u, s_limitWarnings.size());
    EXPECT_EQ(path + " is too large: 257 MB of text, more than the 256 MB a note holds.", s_limitWarnings[0]);

    TempFolder::WriteFile(path, "small note");
    EXPECT_STREQ("small note", CModelHooks::ReadTextFile(path.c_str()));
    EXPECT_EQ(1u, s_limitWarnings.size());
}

// Every save road meets a note that the open would refuse before it touches a file: the
// document's file and its backup copy stay byte for byte, no other file appears, and the
// document keeps its changes.
TEST_F(NoteTextLimitTest, EverySaveRoadRefusesANoteTooLargeBeforeAnyFileIsTouched)
{
    const ULONGLONG kLimit = 1 << 20;
    ScopedNoteTextLimit limit(kLimit);
    m_settings->iNumBackCopies = 2;
    CXMLTree* pWork = Folders().ResetFolders(CString());
    pWork->m_strName = "Work";
    XMLelement* pPlans = pWork->InsertNote("Plans", NULL, NULL, 2, 0, "{\\rtf1 plans}", FALSE, FALSE, "");
    // Made as a sub-note of Plans, which is why the refusal names it Plans/Big. Its text starts
    // small so that the two saves below succeed.
    XMLelement* pBig = pWork->InsertNote("Big", pPlans, NULL, 2, 0, "{\\rtf1 small}", FALSE, FALSE, "");
    CXMLTree* pHome = new CXMLTree;
    pHome->m_strName = "Home";
    Folders().m_arFolders.Add(pHome);
    const std::string path = *m_files / "Notes.vlm", other = *m_files / "Other.vlm";
    // Two saves are needed: only the second finds a file to back up, which leaves Notes.vlm beside
    // Notes.vlm.1.bak.
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    const std::string file = TempFolder::ReadFile(path), backup = TempFolder::ReadFile(path + ".1.bak");
    const std::vector<std::string> files = TempFolder::FilesIn(m_files->Path());
    ASSERT_EQ(2u, files.size());

    pWork->GetNoteBody(pBig)->SetText(MakeText(kLimit + 1, false));
    m_doc->SetModifiedFlag(TRUE);
    const struct
    {
        const char* pszRoad;
        BOOL bCompress, bEncrypt;
        std::string target;
        std::function<BOOL()> save;
    } roads[] = {
        {"save", FALSE, FALSE, path, [&] { return m_doc->OnSaveDocument(path.c_str()); }},
        {"compressed save", TRUE, FALSE, path, [&] { return m_doc->OnSaveDocument(path.c_str()); }},
        {"encrypted save", FALSE, TRUE, path, [&] { return m_doc->OnSaveDocument(path.c_str()); }},
        {"compressed, encrypted save", TRUE, TRUE, path, [&] { return m_doc->OnSaveDocument(path.c_str()); }},
        {"save as", FALSE, FALSE, other, [&] { return m_doc->OnSaveDocument(other.c_str()); }},
        {"copy of the folder", TRUE, FALSE, other, [&] { return m_doc->SaveCopyAs(other.c_str(), TRUE); }},
    };
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.pszRoad);
        SetForm(road.bCompress, road.bEncrypt);
        s_messages.clear();
        EXPECT_FALSE(road.save());
        ASSERT_EQ(1u, s_messages.size());
        EXPECT_EQ("Failed to save document \"" + road.target + "\".\nThe note \"Plans/Big\" in the folder \"Work\" is too "
                  "large: 2 MB of text, more than the 1 MB a note holds.",
                  s_messages[0]);
        EXPECT_EQ(file, TempFolder::ReadFile(path));
        EXPECT_EQ(backup, TempFolder::ReadFile(path + ".1.bak"));
        EXPECT_EQ(files, TempFolder::FilesIn(m_files->Path()));
        EXPECT_TRUE(TempFolder::FilesIn(m_temp->Path()).empty());
        // The flag has to survive each refusal, or the document could be closed without an offer
        // to save its changes.
        EXPECT_TRUE(m_doc->IsModified());
    }

    // a copy of another folder does not hold the note; at the limit itself the note is saved and opens
    SetForm(FALSE, FALSE);
    // Home was added after the folder that ResetFolders made, so it is folder 1 and Work is folder
    // 0.
    Folders().m_iCurFolder = 1;
    EXPECT_TRUE(m_doc->SaveCopyAs(other.c_str(), TRUE));
    Folders().m_iCurFolder = 0;
    // Exactly the limit is still allowed, by the save and by the open after it.
    pWork->GetNoteBody(pBig)->SetText(MakeText(kLimit, false));
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    EXPECT_FALSE(m_doc->IsModified());
    std::string expected = Describe();
    Folders().ResetFolders(CString());
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(expected, Describe());
}

// A value counts only when it lowers the limit: 1048576 does, while 300000000 lies above the
// default of 268435456 bytes. Zero, a word or no variable at all leave the default.
TEST(NoteTextLimit, ATestLowersTheLimitThroughItsVariableAndNothingElseChangesIt)
{
    const struct
    {
        const char* pszValue;
        ULONGLONG nLimit;
    } cases[] = {
        {nullptr, kMaxNoteTextBytes}, {"1048576", 1 << 20}, {"0", kMaxNoteTextBytes},
        {"300000000", kMaxNoteTextBytes}, {"many", kMaxNoteTextBytes},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszValue ? c.pszValue : "none");
        ::SetEnvironmentVariableA("VELMORA_TEST_NOTE_TEXT_LIMIT", c.pszValue);
        EXPECT_EQ(c.nLimit, MaxNoteTextBytes());
    }
    ::SetEnvironmentVariableA("VELMORA_TEST_NOTE_TEXT_LIMIT", nullptr);
}
