/*
 * Drives the document through whole save and open cycles on real files and checks both its state
 * and the bytes on disk. A typical test builds a sample document, saves it in one of four stored
 * forms, starts a new document, alters the file or its surroundings, and opens or saves again.
 * Messages and passphrase requests recorded by the fixture show what a user would have met.
 * Starting a new document in between matters, because an open document keeps hold of its file.
 * Some tests work on the contents codec or the folder container alone.
 */
#include "support/DocumentFixture.h"
#include "support/ArchiveBytes.h"
#include "support/CompoundImage.h"
#include "framework/OleAppLock.h"
#include "framework/OleStreamFile.h"
#include "framework/RichEditView.h"
#include "richtext/DocOptions.h"
#include "model/Bookmark.h"
#include "model/ContentsCodec.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/XMLTree.h"

#include <objbase.h>
#include <algorithm>
#include <cstdlib>
#include "support/WideText.h"

namespace
{
// Reading beside the document, which keeps its file open.
const DWORD kReadShared = STGM_READ | STGM_SHARE_DENY_NONE | STGM_TRANSACTED;

// The root streams of a compound file, read back by ole32's own enumeration.
std::vector<std::string> StreamNames(const std::string& path)
{
    // A file that cannot be opened gives an empty list and no failure of its own, so a caller has
    // to compare with the names it expects.
    std::vector<std::string> names;
    IStorage* pStorage = nullptr;
    if (FAILED(::StgOpenStorage(Wide(path).c_str(), nullptr, kReadShared, nullptr, 0,
                                &pStorage)))
        return names;
    IEnumSTATSTG* pEnum = nullptr;
    pStorage->EnumElements(0, nullptr, 0, &pEnum);
    STATSTG stat;
    while (pEnum->Next(1, &stat, nullptr) == S_OK)
    {
        // Sub-storages are skipped, but their names are freed below like the others, because the
        // enumerator allocates one for each element. The wide characters are cut to bytes, which
        // suits ASCII names alone.
        if (stat.type == STGTY_STREAM)
            names.push_back(std::string(stat.pwcsName, stat.pwcsName + wcslen(stat.pwcsName)));
        ::CoTaskMemFree(stat.pwcsName);
    }
    pEnum->Release();
    pStorage->Release();
    // Sorted so that the result does not depend on the order in which the storage lists its
    // elements.
    std::sort(names.begin(), names.end());
    return names;
}


// Creates the stream or replaces one of the same name. The storage stays the caller's: it has to
// commit and release it afterwards. A failed assertion leaves this helper only, not the test that
// called it.
void WriteRootStream(LPSTORAGE pStorage, const char* pszName, const std::string& bytes)
{
    IStream* pStream = nullptr;
    ASSERT_HRESULT_SUCCEEDED(pStorage->CreateStream(Wide(pszName).c_str(),
                                                    STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0,
                                                    &pStream));
    pStream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
    pStream->Release();
}

// A stream added to the file, as the attachments dialog adds one.
void AddRootStream(const std::string& path, const char* pszName, const std::string& bytes)
{
    // The file is opened for exclusive use, so a document that holds it must let it go first.
    IStorage* pStorage = nullptr;
    ASSERT_HRESULT_SUCCEEDED(::StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                              nullptr, 0, &pStorage));
    WriteRootStream(pStorage, pszName, bytes);
    pStorage->Commit(STGC_DEFAULT);
    pStorage->Release();
}


// One way of storing "Contents"; the name serves to label failures.
struct Form
{
    const char* pszName;
    BOOL bCompress;
    BOOL bEncrypt;
};
// Tests pick entries by index: 0 is plain, 1 compressed, 2 encrypted, 3 both. A new form belongs
// at the end, or those tests will run on another form than they mean.
const Form kForms[] = {
    {"plain", FALSE, FALSE},
    {"compressed", TRUE, FALSE},
    {"encrypted", FALSE, TRUE},
    {"compressed+encrypted", TRUE, TRUE},
};
}

// Adds saving a sample in a chosen form, leaving it behind, and checking that nothing of it
// remains. The usual order is SaveSample, StartOver, a change to the file, then Open.
class DocumentTest : public DocumentFixture
{
protected:
    // Rebuilds the sample document each time, so changes made by an earlier step are gone. A
    // failed save is recorded, yet the path is still returned and the test goes on. Afterwards the
    // document has this file as its own; call StartOver before changing the file's streams.
    std::string SaveSample(const Form& form, const char* pszName = "Notes.vlm")
    {
        BuildSampleDocument();
        SetForm(form.bCompress, form.bEncrypt);
        std::string path = *m_files / pszName;
        EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str())) << form.pszName;
        return path;
    }
    // Leaves the open document behind as a user would: a new one, switches off.
    void StartOver()
    {
        // The switches and the key are reset first because they live outside the document, in the
        // application and the fixture.
        SetForm(FALSE, FALSE, "");
        ASSERT_TRUE(m_doc->OnNewDocument());
    }
    // Describes the state a failed open must end in. An empty document still has one folder, and
    // its bookmark list still has ten places, so the check for leftovers is on the default folder
    // name and on the counts, not on empty lists throughout.
    void ExpectCleanNewDocument()
    {
        EXPECT_EQ(1, Folders().m_arFolders.GetSize());
        EXPECT_STREQ("Folder #1", Folders().m_arFolders[0]->m_strName);
        EXPECT_EQ(0, g_pBasedApp->m_bEncrypt);
        EXPECT_EQ(0, g_pBasedApp->m_bCompress);
        EXPECT_EQ(10, m_doc->m_aBookmarks.GetSize());
        EXPECT_EQ(0, m_doc->m_aReminders.GetSize());
        EXPECT_TRUE(m_doc->m_strAuthor.IsEmpty());
        EXPECT_TRUE(TempFolder::FilesIn(m_temp->Path()).empty()) << "temporary files left";
    }
};

TEST_F(DocumentTest, RoundTripsEveryStoredForm)
{
    for (const Form& form : kForms)
    {
        std::string path = SaveSample(form);
        std::string expected = Describe();
        StartOver();
        // Without this difference a load that did nothing at all would pass the comparison below.
        ASSERT_NE(expected, Describe());

        ASSERT_TRUE(Open(path)) << form.pszName;
        EXPECT_EQ(expected, Describe()) << form.pszName;
        EXPECT_EQ(form.bCompress, g_pBasedApp->m_bCompress) << form.pszName;
        EXPECT_EQ(form.bEncrypt, g_pBasedApp->m_bEncrypt) << form.pszName;
        // The passphrase is asked for exactly once for an encrypted file, and not at all
        // otherwise.
        EXPECT_EQ(form.bEncrypt ? 1 : 0, s_nPassphraseAsked) << form.pszName;
        EXPECT_FALSE(m_doc->IsModified());
        EXPECT_TRUE(TempFolder::FilesIn(m_temp->Path()).empty()) << form.pszName;
        EXPECT_EQ(std::vector<std::string>{"Notes.vlm"}, TempFolder::FilesIn(m_files->Path())) << form.pszName;

        // Checks the outermost layer. The cipher works in blocks of 8 bytes, so encrypted contents
        // have a length divisible by 8. With both switches on, the zip signature lies beneath the
        // encryption, so the length is what can be seen.
        std::string contents = ReadRootStream(path, "Contents");
        if (form.bEncrypt)
            EXPECT_EQ(0u, contents.size() % 8) << form.pszName;
        else if (form.bCompress)
            EXPECT_EQ(std::string("PK\x03\x04", 4), contents.substr(0, 4)) << form.pszName;
        // The counter adds up over saves and opens, so it is cleared for the next form.
        s_nPassphraseAsked = 0;
        ::DeleteFileA(path.c_str());
        // The document is left behind before the next round saves under the same name.
        StartOver();
    }
}

TEST_F(DocumentTest, CompressedContentsIsAZipOfThePlainContainer)
{
    // Both files come from the same unchanged document, so their plain containers must be equal
    // byte for byte.
    std::string plain = ReadRootStream(SaveSample(kForms[0], "plain.vlm"), "Contents");
    SetForm(TRUE, FALSE);
    std::string zipped = *m_files / "zipped.vlm";
    ASSERT_TRUE(m_doc->OnSaveDocument(zipped.c_str()));

    CByteVector bytes;
    std::string stream = ReadRootStream(zipped, "Contents");
    bytes.assign(stream.begin(), stream.end());
    // Undoes the zip in place: the vector goes in as the archive and comes out as the container.
    CContentsCodec::Unzip(bytes, m_temp->Path().c_str());
    EXPECT_EQ(plain, std::string(bytes.begin(), bytes.end()));
}

TEST_F(DocumentTest, PayloadWrittenOrReadThroughTheTemporaryFileLeavesNothingBehind)
{
    const std::string payload = "Contents of the container\r\n" + std::string(70000, 'z');
    const CString strTemp = m_temp->Path().c_str();
    // The codec hands the callback an open file to fill, then zips what was written; UnzipTo works
    // the other way and hands over the unpacked file for reading. Both use the folder given here,
    // which has to be empty again after each call.
    CByteVector zip = CContentsCodec::ZipFrom(strTemp, [&](CFile& file) {
        file.Write(payload.data(), static_cast<UINT>(payload.size()));
    });
    EXPECT_TRUE(TempFolder::FilesIn(m_temp->Path()).empty());
    std::string read;
    CContentsCodec::UnzipTo(zip, strTemp, [&](CFile& file) {
        read.resize(static_cast<size_t>(file.GetLength()));
        EXPECT_EQ(read.size(), file.Read(&read[0], static_cast<UINT>(read.size())));
    });
    EXPECT_EQ(payload, read);
    EXPECT_TRUE(TempFolder::FilesIn(m_temp->Path()).empty());

    // a writer or reader that fails passes its failure on; the files go all the same
    EXPECT_THROW(CContentsCodec::ZipFrom(strTemp, [](CFile& file) {
                     // Some bytes are written before the throw, so that the failure finds a file
                     // that has to be cleared away.
                     file.Write("part", 4);
                     throw "writer failed";
                 }),
                 const char*);
    EXPECT_TRUE(TempFolder::FilesIn(m_temp->Path()).empty());
    EXPECT_THROW(CContentsCodec::UnzipTo(zip, strTemp, [](CFile&) { throw "reader failed"; }), const char*);
    EXPECT_TRUE(TempFolder::FilesIn(m_temp->Path()).empty());
}

TEST_F(DocumentTest, SavesTheFourStreamsInOrderWithTheClassId)
{
    // An arbitrary class identifier with no two equal tail bytes, so a swapped or lost byte would
    // show when it is read back.
    static const CLSID kClass = {0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    m_doc->SetFactoryClassID(kClass);
    std::string path = SaveSample(kForms[0]);

    std::vector<std::string> expected = {"Bookmark", "CommonInformation", "Contents", "Reminds"};
    EXPECT_EQ(expected, StreamNames(path));
    std::vector<std::string> order;
    // The names above come back sorted and say nothing about sequence. The progress texts do;
    // other steps report progress too, so just those that start with "Save " are kept.
    for (const std::string& text : s_progressTexts)
        if (text.compare(0, 5, "Save ") == 0)
            order.push_back(text);
    EXPECT_EQ((std::vector<std::string>{"Save Service Information", "Save Common Information", "Save Content",
                                         "Save Bookmarks", "Save Reminds"}),
              order);

    IStorage* pStorage = nullptr;
    ASSERT_HRESULT_SUCCEEDED(::StgOpenStorage(Wide(path).c_str(), nullptr, kReadShared, nullptr, 0,
                                              &pStorage));
    CLSID clsid = {};
    EXPECT_HRESULT_SUCCEEDED(::ReadClassStg(pStorage, &clsid));
    EXPECT_TRUE(IsEqualCLSID(kClass, clsid));
    pStorage->Release();

    std::string common = ReadRootStream(path, "CommonInformation");
    ASSERT_GE(common.size(), 6u);
    // The number 3 as four little-endian bytes, followed by one byte each for encryption and
    // compression, both off in the plain form.
    EXPECT_EQ(std::string("\x03\0\0\0\0\0", 6), common.substr(0, 6));
}

TEST_F(DocumentTest, AttachmentStreamsSurviveEverySave)
{
    std::string path = SaveSample(kForms[0]);
    // The document must let the file go, or adding a stream with exclusive access would fail.
    StartOver();
    AddRootStream(path, "att_1", "attachment bytes");
    ASSERT_TRUE(Open(path));

    // Saved twice, because the second save starts from a file the first one wrote: an attachment
    // carried over once but not recorded in the new file would be lost there.
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str())) << (s_messages.empty() ? "" : s_messages[0]);
    EXPECT_EQ("attachment bytes", ReadRootStream(path, "att_1"));
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    EXPECT_EQ("attachment bytes", ReadRootStream(path, "att_1"));

    // Saving under another name must take the attachment along as well, though the new file has no
    // earlier version to take it from.
    std::string copy = *m_files / "Copy.vlm";
    ASSERT_TRUE(m_doc->OnSaveDocument(copy.c_str()));
    EXPECT_EQ("attachment bytes", ReadRootStream(copy, "att_1"));
}

TEST_F(DocumentTest, BackupCopiesRotateOverSeveralSaves)
{
    m_settings->iNumBackCopies = 3;
    std::string path = SaveSample(kForms[0]);
    // versions[0] is the first save, and the loop adds versions[1] to versions[4].
    std::vector<std::string> versions = {TempFolder::ReadFile(path)};
    for (int i = 0; i < 4; ++i)
    {
        // A different author each time makes the bytes of every version differ, so a copy in the
        // wrong place is noticed.
        m_doc->m_strAuthor.Format("author %d", i);
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        versions.push_back(TempFolder::ReadFile(path));
    }
    // After the last save the document is versions[4] and copy 1 is the version just before it,
    // versions[3]. Copies 2 and 3 hold versions[2] and versions[1]. With a limit of three,
    // versions[0] has dropped out and there is no copy 4.
    EXPECT_EQ(versions[3], TempFolder::ReadFile(path + ".1.bak"));
    EXPECT_EQ(versions[2], TempFolder::ReadFile(path + ".2.bak"));
    EXPECT_EQ(versions[1], TempFolder::ReadFile(path + ".3.bak"));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA((path + ".4.bak").c_str()));
    EXPECT_TRUE(s_messages.empty());
}

TEST_F(DocumentTest, BackupFolderWithoutFinalSeparatorStillHoldsTheCopies)
{
    m_settings->iNumBackCopies = 2;
    TempFolder backups;
    // Cuts off the final separator. If the folder and the file name were then joined as they are,
    // the copy would land beside the folder under a run-together name.
    std::string folder = backups.Path().substr(0, backups.Path().size() - 1);
    m_settings->WriteString("Settings", "AutoBackupFolder", folder.c_str());
    std::string path = SaveSample(kForms[0]);
    // The first save finds no earlier file to copy; the second one copies this content.
    std::string first = TempFolder::ReadFile(path);
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    EXPECT_EQ(first, TempFolder::ReadFile(backups / "Notes.vlm.1.bak"));
}

TEST_F(DocumentTest, FailedBackupCopyBesideTheDocumentStopsTheSaveAndChangesNoFile)
{
    struct Case
    {
        const char* pszName;
        const char* pszBlocked; // a folder where the first copy's temporary file would go
    };
    // A directory under the name of the temporary copy keeps it from being created. After three
    // saves there are copies 1 and 2, so the fourth save has to make copy 3 from copy 2 and copy 1
    // from the document: the two cases block the two ends of that chain.
    const Case cases[] = {
        {"first copy cannot be made", "Notes.vlm.1.bak.~copy"},
        {"older copy cannot be made", "Notes.vlm.3.bak.~copy"},
    };
    for (const Case& c : cases)
    {
        TempFolder files;
        m_settings->iNumBackCopies = 3;
        m_settings->WriteString("Settings", "AutoBackupFolder", "");
        std::string path = files / "Notes.vlm";
        BuildSampleDocument();
        SetForm(FALSE, FALSE);
        // Three saves leave the document and two backup copies, one short of the limit, so the
        // next save has to shift without dropping any.
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        ASSERT_TRUE(::CreateDirectoryA((files / c.pszBlocked).c_str(), nullptr));
        // Taken after the blocking folder is in place and before the save, so the comparison
        // covers what the failing save does and nothing else.
        std::vector<std::string> before = {TempFolder::ReadFile(path), TempFolder::ReadFile(path + ".1.bak"),
                                           TempFolder::ReadFile(path + ".2.bak")};
        std::vector<std::string> listing = TempFolder::FilesIn(files.Path());
        s_messages.clear();
        m_doc->m_strAuthor = "changed";

        EXPECT_FALSE(m_doc->OnSaveDocument(path.c_str())) << c.pszName;
        ASSERT_EQ(1u, s_messages.size()) << c.pszName;
        // The message has to begin with this text, hence position 0; the next check asks that it
        // also mentions a backup file.
        EXPECT_EQ(0u, s_messages[0].find("Failed to save document")) << s_messages[0];
        EXPECT_NE(std::string::npos, s_messages[0].find(".bak")) << s_messages[0];
        // The document and both copies must be unchanged: a rotation that fails half way may not
        // leave the older copies already moved.
        EXPECT_EQ(before, (std::vector<std::string>{TempFolder::ReadFile(path), TempFolder::ReadFile(path + ".1.bak"),
                                                    TempFolder::ReadFile(path + ".2.bak")}))
            << c.pszName;
        EXPECT_EQ(listing, TempFolder::FilesIn(files.Path())) << c.pszName;
        ::RemoveDirectoryA((files / c.pszBlocked).c_str());
        // Lets the file go before the folder of this case is removed at the end of the loop body.
        m_doc->OnNewDocument();
    }
}

// A backup folder of its own that is missing is made, with the folders above it. One that cannot be
// made costs the backup copies, not the save: the document is written, and one warning names the folder.
TEST_F(DocumentTest, AMissingBackupFolderIsMadeAndOneThatCannotBeCostsOnlyTheCopies)
{
    struct Case
    {
        const char* pszName;
        std::string folder;  // "AutoBackupFolder"
        bool bMade;
    };
    TempFolder files;
    // An ordinary file in the place of a parent folder: no directory can be made below it,
    // whatever rights the test runs with.
    TempFolder::WriteFile(files / "plain.txt", "a file, not a folder");
    const Case cases[] = {
        {"missing folder", files / "missing\\backups\\", true},
        {"missing, without a final separator", files / "missing too", true},
        {"below a file", files / "plain.txt\\backups\\", false},
        {"on a drive that is not there", "Q:\\no such drive\\backups\\", false},
    };
    m_settings->iNumBackCopies = 2;
    for (const Case& c : cases)
    {
        std::string path = files / "Notes.vlm";
        // The first save of each case runs without the folder under test, so the folder is met for
        // the first time by the save that is checked.
        m_settings->WriteString("Settings", "AutoBackupFolder", "");
        BuildSampleDocument();
        SetForm(FALSE, FALSE);
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str())) << c.pszName;
        const std::string before = TempFolder::ReadFile(path);
        m_settings->WriteString("Settings", "AutoBackupFolder", c.folder.c_str());
        m_doc->m_strAuthor = "changed";
        m_doc->SetModifiedFlag(TRUE);
        s_messages.clear();

        EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str())) << c.pszName;
        EXPECT_FALSE(m_doc->IsModified()) << c.pszName;
        EXPECT_NE(before, TempFolder::ReadFile(path)) << c.pszName << ": the document was not written";
        // The warning and the listing below use the folder with its final separator, so one is
        // added for the case that is given without it.
        std::string backupFolder = c.folder.back() == '\\' ? c.folder : c.folder + "\\";
        if (c.bMade)
        {
            EXPECT_EQ(std::vector<std::string>(), s_messages) << c.pszName;
            EXPECT_EQ(before, TempFolder::ReadFile(backupFolder + "Notes.vlm.1.bak")) << c.pszName;
        }
        else
        {
            // The save succeeded and the document counts as unmodified, so this one warning is the
            // user's sole sign that no copy was made.
            ASSERT_EQ(1u, s_messages.size()) << c.pszName;
            EXPECT_EQ(0u, s_messages[0].find("No backup copy of \"" + path + "\" was made this time: the backup folder \"" +
                                             backupFolder + "\" cannot be made or written.\n"))
                << s_messages[0];
        }
        // only the copies were made, in the backup folder alone
        EXPECT_EQ((std::vector<std::string>{"Notes.vlm", "plain.txt"}), TempFolder::FilesIn(files.Path()))
            << c.pszName;
        // Where the folder could not be made, listing it has to give nothing.
        EXPECT_EQ(c.bMade ? std::vector<std::string>{"Notes.vlm.1.bak"} : std::vector<std::string>(),
                  TempFolder::FilesIn(backupFolder))
            << c.pszName;
        m_doc->OnNewDocument();  // lets the file go
        ::DeleteFileA(path.c_str());
    }
}

TEST_F(DocumentTest, FailedSaveKeepsTheFileAndReportsFailure)
{
    std::string path = SaveSample(kForms[0]);
    ASSERT_TRUE(Open(path));
    std::string before = TempFolder::ReadFile(path);
    m_doc->SetModifiedFlag(TRUE);
    SetForm(TRUE, TRUE, "");  // the cipher refuses an empty key

    // The failure comes from the cipher, while the new content is being prepared. The old file
    // must still be whole, with no temporary file beside it or in the temporary folder.
    EXPECT_FALSE(m_doc->OnSaveDocument(path.c_str()));
    EXPECT_EQ(before, TempFolder::ReadFile(path));
    EXPECT_EQ(std::vector<std::string>{"Notes.vlm"}, TempFolder::FilesIn(m_files->Path()));
    EXPECT_TRUE(TempFolder::FilesIn(m_temp->Path()).empty());
    EXPECT_EQ(1u, s_messages.size());
    // The modified flag must survive a failed save, or closing the document would lose the changes
    // without a question.
    EXPECT_TRUE(m_doc->IsModified());

    // the document still holds its file
    SetForm(FALSE, FALSE);
    EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str()));
}

TEST_F(DocumentTest, SaveOverALockedFileFailsAndKeepsIt)
{
    m_settings->iNumBackCopies = 1;
    std::string locked = SaveSample(kForms[0], "Locked.vlm");
    std::string before = TempFolder::ReadFile(locked);
    // Saving the second file makes it the document's own, so the lock taken next is the only thing
    // that holds the first one.
    std::string other = SaveSample(kForms[1], "Other.vlm");
    // Share mode 0 refuses every other opening of the file, for reading too, so the file cannot
    // even be copied to its backup.
    HANDLE hFile = ::CreateFileA(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    s_messages.clear();

    EXPECT_FALSE(m_doc->OnSaveDocument(locked.c_str()));
    ::CloseHandle(hFile);
    EXPECT_EQ(before, TempFolder::ReadFile(locked));
    // the backup copy of the locked file fails first and stops the save
    ASSERT_EQ(1u, s_messages.size());
    EXPECT_EQ(0u, s_messages[0].find("Failed to save document")) << s_messages[0];
    EXPECT_TRUE(TempFolder::FilesIn(m_temp->Path()).empty());
    std::vector<std::string> files = TempFolder::FilesIn(m_files->Path());
    // The backup copy's name is taken out of the listing before the comparison, so the check is
    // about temporary files and does not depend on whether that copy exists.
    files.erase(std::remove(files.begin(), files.end(), "Locked.vlm.1.bak"), files.end());
    EXPECT_EQ((std::vector<std::string>{"Locked.vlm", "Other.vlm"}), files) << "temporary file left beside";
    // the document still saves where it was
    EXPECT_TRUE(m_doc->OnSaveDocument(other.c_str()));
}

TEST_F(DocumentTest, FailedOpensChangeNothingOnDiskAndLeaveANewDocument)
{
    // pfnDamage is a plain function pointer, so the lambdas used for it cannot capture anything.
    // pszMessage is the start of the expected message and is run through Format with the path.
    struct Case
    {
        const char* pszName;
        Form form;
        void (*pfnDamage)(const std::string& path);
        const char* pszPassphrase;
        const char* pszMessage;
    };
    auto damageContents = [](const std::string& path) {
        IStorage* pStorage = nullptr;
        ::StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                         &pStorage);
        std::string bytes = ReadRootStream(path, "Contents");
        // Keeps the first half of the stream and ends it with four bytes that read as 0x7FFFFFFF
        // when taken as a little-endian number, so the reader meets both a cut and an absurd
        // value.
        WriteRootStream(pStorage, "Contents", bytes.substr(0, bytes.size() / 2) + "\xff\xff\xff\x7f");
        pStorage->Commit(STGC_DEFAULT);
        pStorage->Release();
    };
    auto noDamage = [](const std::string&) {};
    auto notAStorage = [](const std::string& path) { TempFolder::WriteFile(path, "not a compound file"); };
    // A damaged encrypted file gives the passphrase warning even though the right passphrase is
    // entered, while a damaged zip and damaged plain contents have messages of their own.
    const Case cases[] = {
        {"wrong passphrase", kForms[2], noDamage, "wrong", CVelmoraDoc::kPassphraseWarning},
        {"wrong passphrase, zipped", kForms[3], noDamage, "wrong", CVelmoraDoc::kPassphraseWarning},
        {"damaged zip", kForms[1], damageContents, "", CVelmoraDoc::kOpenErrorWarning},
        {"damaged plain contents", kForms[0], damageContents, "", "Failed to open document"},
        {"damaged encrypted", kForms[2], damageContents, "secret phrase", CVelmoraDoc::kPassphraseWarning},
        {"not a compound file", kForms[0], notAStorage, "", "Failed to open document"},
    };
    for (const Case& c : cases)
    {
        std::string path = SaveSample(c.form);
        StartOver();
        c.pfnDamage(path);
        // Read after the damage: the open must leave even a broken file exactly as it found it.
        std::string before = TempFolder::ReadFile(path);
        s_messages.clear();
        s_passphrase = c.pszPassphrase;

        EXPECT_FALSE(Open(path)) << c.pszName;
        EXPECT_EQ(before, TempFolder::ReadFile(path)) << c.pszName;
        ASSERT_EQ(1u, s_messages.size()) << c.pszName;
        CString strExpected;
        // The texts that have no place for a path come out of Format unchanged.
        strExpected.Format(c.pszMessage, path.c_str());  // the warnings name the file
        EXPECT_EQ(0u, s_messages[0].find((const char*)strExpected)) << c.pszName << ": " << s_messages[0];
        ExpectCleanNewDocument();
        // A failed open must not leave its path behind, or the next save would put the empty
        // document in place of the file.
        EXPECT_TRUE(m_doc->GetPathName().IsEmpty()) << c.pszName;
        ::DeleteFileA(path.c_str());
    }
}

TEST_F(DocumentTest, CancelledOrEmptyPassphraseFailsTheOpenQuietly)
{
    for (int i = 0; i < 2; ++i)
    {
        std::string path = SaveSample(kForms[3]);
        StartOver();
        // The first round cancels although the right passphrase is ready, the second confirms an
        // empty one. Neither counts as an error, so no message may appear.
        s_bCancelPassphrase = i == 0;
        s_passphrase = i == 0 ? "secret phrase" : "";
        EXPECT_FALSE(Open(path));
        EXPECT_TRUE(s_messages.empty());
        ExpectCleanNewDocument();
    }
}

TEST_F(DocumentTest, MissingStreamsLeaveNothingOfThePreviousDocument)
{
    // A file with "Contents" alone: no bookmarks, reminders or properties of the document before.
    std::string contents = ReadRootStream(SaveSample(kForms[0], "sample.vlm"), "Contents");
    // The new file is built from scratch, so it has neither common information nor bookmark or
    // reminder streams. The contents are taken from the plain form, as nothing in such a file
    // tells the reader to decrypt or unzip.
    std::string path = *m_files / "bare.vlm";
    IStorage* pStorage = nullptr;
    ASSERT_HRESULT_SUCCEEDED(::StgCreateDocfile(Wide(path).c_str(),
                                                STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, &pStorage));
    WriteRootStream(pStorage, "Contents", contents);
    pStorage->Commit(STGC_DEFAULT);
    pStorage->Release();

    // Fills the open document with everything that could leak into the next one: a set bookmark,
    // reminders, an author and both switches turned on. If the switches stayed on, the plain
    // contents would also be decrypted and unzipped.
    BuildSampleDocument();
    m_doc->m_strAuthor = "previous author";
    SetForm(TRUE, TRUE);
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(0, g_pBasedApp->m_bEncrypt);
    EXPECT_EQ(0, g_pBasedApp->m_bCompress);
    EXPECT_EQ(10, m_doc->m_aBookmarks.GetSize());
    EXPECT_FALSE(m_doc->m_aBookmarks[2]->m_bSet);
    EXPECT_EQ(0, m_doc->m_aReminders.GetSize());
    EXPECT_TRUE(m_doc->m_strAuthor.IsEmpty());
    // More than one folder shows that the contents were really loaded and that this is not just a
    // fresh document.
    EXPECT_LT(1, Folders().m_arFolders.GetSize());
}

namespace
{
// Opens the file's root storage for changing it in place.
IStorage* OpenForChange(const std::string& path)
{
    // A failed opening is recorded and null is returned, so callers have to check. The caller also
    // commits and releases the storage; until then nobody else can use the file.
    IStorage* pStorage = nullptr;
    EXPECT_HRESULT_SUCCEEDED(::StgOpenStorage(Wide(path).c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                              nullptr, 0, &pStorage));
    return pStorage;
}

// Wraps one change in opening, committing and releasing. The change comes as a function pointer,
// so it cannot capture; a failure inside it does not keep the commit and release from running.
void ChangeStorage(const std::string& path, void (*pfnChange)(IStorage* pStorage))
{
    IStorage* pStorage = OpenForChange(path);
    if (!pStorage)
        return;
    pfnChange(pStorage);
    pStorage->Commit(STGC_DEFAULT);
    pStorage->Release();
}

void RenameContents(const std::string& path, const wchar_t* pszName)
{
    IStorage* pStorage = OpenForChange(path);
    if (!pStorage)
        return;
    EXPECT_HRESULT_SUCCEEDED(pStorage->RenameElement(L"Contents", pszName));
    pStorage->Commit(STGC_DEFAULT);
    pStorage->Release();
    // This platform keeps the old name's length in the entry: the length is set as a writer sets it.
    CompoundImage image(TempFolder::ReadFile(path));
    // A directory entry starts with a 64-byte field for the UTF-16 name, followed by the name's
    // length in bytes, terminating zero included. For "Contents1" that is (9 + 1) * 2 = 20. The
    // names used here are short, so setting the low byte at offset 64 is enough.
    const std::wstring name = pszName;
    const std::string named(reinterpret_cast<const char*>(name.c_str()), (name.size() + 1) * 2);
    size_t nEntry = image.Bytes().find(named);
    ASSERT_NE(std::string::npos, nEntry);
    image.Bytes()[nEntry + 64] = static_cast<char>(named.size());
    TempFolder::WriteFile(path, image.Bytes());
}

// A change of the directory entry's bytes, as damage on the disk makes it.
void ChangeContentsEntry(const std::string& path, void (*pfnChange)(CompoundImage& image, size_t nEntry))
{
    // Works on the bytes of the file without ole32, so it can produce states that the storage
    // functions would not write. The file must be closed by then, as it is read and written back
    // whole.
    CompoundImage image(TempFolder::ReadFile(path));
    size_t nEntry = image.EntryOffset("Contents");
    ASSERT_NE(std::string::npos, nEntry);
    pfnChange(image, nEntry);
    TempFolder::WriteFile(path, image.Bytes());
}
}

// A document whose "Contents" is not there under its name, or holds nothing, would open as an
// empty document, and its next save would put that in place of the user's file: it is refused
// by name, before any passphrase is asked, and nothing is written.
TEST_F(DocumentTest, DocumentWithoutItsContentsIsRefusedAndNothingIsWritten)
{
    // One way to lose the contents, and the cause the message must give. An empty cause leaves
    // just the path and the words "is damaged" to be checked.
    struct Mutation
    {
        const char* pszName;
        void (*pfnMutate)(const std::string& path);
        const char* pszCause;
    };
    const char* const kNoContents = "it holds no \"Contents\" stream";
    const char* const kEmptyContents = "its \"Contents\" stream, where its notes are kept, is empty";
    static const Mutation mutations[] = {
        {"dropped", [](const std::string& p) { ChangeStorage(p, [](IStorage* s) { s->DestroyElement(L"Contents"); }); },
         kNoContents},
        {"emptied",
         [](const std::string& p) {
             ChangeStorage(p, [](IStorage* s) {
                 IStream* pStream = nullptr;
                 ASSERT_HRESULT_SUCCEEDED(s->OpenStream(L"Contents", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                                        0, &pStream));
                 // Setting the size to zero keeps the entry under its name, so this is the case of
                 // an empty stream and not of a missing one.
                 ULARGE_INTEGER zero = {};
                 pStream->SetSize(zero);
                 pStream->Release();
             });
         },
         kEmptyContents},
        {"size field zeroed",
         [](const std::string& p) {
             ChangeContentsEntry(p, [](CompoundImage& i, size_t n) { i.SetDword(n + CompoundImage::kSize, 0); });
         },
         kEmptyContents},
        {"a letter of its name damaged",
         [](const std::string& p) {
             // Names are stored with two bytes a character, so offset 2 is the second letter: the
             // entry now reads "C0ntents".
             ChangeContentsEntry(p, [](CompoundImage& i, size_t n) { i.Bytes()[n + 2] = '0'; });
         },
         kNoContents},
        {"a storage in its place",
         [](const std::string& p) {
             ChangeStorage(p, [](IStorage* s) {
                 // The stream has to go first, because a storage cannot hold two elements of the
                 // same name.
                 s->DestroyElement(L"Contents");
                 IStorage* pSub = nullptr;
                 ASSERT_HRESULT_SUCCEEDED(s->CreateStorage(L"Contents", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                                           &pSub));
                 pSub->Release();
             });
         },
         ""},
        {"named Content", [](const std::string& p) { RenameContents(p, L"Content"); }, kNoContents},
        {"named Contents1", [](const std::string& p) { RenameContents(p, L"Contents1"); }, kNoContents},
        {"named with a blank after", [](const std::string& p) { RenameContents(p, L"Contents "); }, kNoContents},
        {"named with a blank before", [](const std::string& p) { RenameContents(p, L" Contents"); }, kNoContents},
        {"named Contents.old", [](const std::string& p) { RenameContents(p, L"Contents.old"); }, kNoContents},
    };
    // The ten changes run in each of the four forms, because the refusal must come before the
    // stored form matters.
    for (const Form& form : kForms)
        for (const Mutation& m : mutations)
        {
            std::string name = std::string(form.pszName) + ", " + m.pszName;
            std::string path = SaveSample(form);
            StartOver();
            m.pfnMutate(path);
            std::string before = TempFolder::ReadFile(path);
            std::vector<std::string> files = TempFolder::FilesIn(m_files->Path());
            s_messages.clear();
            s_nPassphraseAsked = 0;
            // The right passphrase is at hand, so a refusal cannot be due to a wrong one; the
            // count below shows that it was not even asked for.
            s_passphrase = "secret phrase";

            EXPECT_FALSE(Open(path)) << name;
            ASSERT_EQ(1u, s_messages.size()) << name;
            EXPECT_NE(std::string::npos, s_messages[0].find(path + " is damaged: " + m.pszCause))
                << name << ": " << s_messages[0];
            EXPECT_EQ(0, s_nPassphraseAsked) << name;
            ExpectCleanNewDocument();
            EXPECT_TRUE(m_doc->GetPathName().IsEmpty()) << name;
            EXPECT_EQ(before, TempFolder::ReadFile(path)) << name;
            // No backup or temporary file may appear either: a refused open writes nothing in the
            // folder.
            EXPECT_EQ(files, TempFolder::FilesIn(m_files->Path())) << name;
            ::DeleteFileA(path.c_str());
        }
}

// A stream read to its last record must end there. Bytes left behind the last record (a
// zeroed sector reads as an empty container, or as counts that stop the records early)
// would open a part of the document, which its next save would put in place of the file:
// the open is refused by name, whatever form "Contents" is stored in, and for
// "CommonInformation" too. Behind encrypted contents lie only the cipher's zero fill and block.
TEST_F(DocumentTest, StreamReadOnlyInPartRefusesTheOpenByName)
{
    struct Case
    {
        const char* pszName;
        const char* pszStream;
        size_t nExtra;  // zero bytes behind the stream's records
        const char* pszCause;
    };
    static const Case cases[] = {
        {"contents, one byte more", "Contents", 1, "its \"Contents\" stream goes on for "},
        {"contents, a sector more", "Contents", 512, "its \"Contents\" stream goes on for "},
        {"common information", "CommonInformation", 4, "its \"CommonInformation\" stream goes on for 4 bytes"},
    };
    for (const Form& form : kForms)
        for (const Case& c : cases)
        {
            // behind encrypted records a few bytes more cannot be told from the cipher's fill
            if (form.bEncrypt && std::string(c.pszStream) == "Contents" && c.nExtra <= 16)
                continue;
            std::string name = std::string(form.pszName) + ", " + c.pszName;
            // The sample is saved plain whatever the form, since the extra bytes have to go behind
            // the records of the container itself. Zipping and encrypting are then done here, in
            // the same order as in a save. Bytes added to a finished zip would test something
            // else.
            std::string path = SaveSample(kForms[0]);
            StartOver();
            std::string stream = ReadRootStream(path, c.pszStream) + std::string(c.nExtra, '\0');
            CByteVector bytes(stream.begin(), stream.end());
            // The order matters: the reader decrypts first and unzips second, so the writer has to
            // zip before it encrypts.
            if (std::string(c.pszStream) == "Contents" && form.bCompress)
                CContentsCodec::Zip(bytes, m_temp->Path().c_str());
            if (std::string(c.pszStream) == "Contents" && form.bEncrypt)
                CContentsCodec::Encrypt(bytes, "secret phrase");
            IStorage* pStorage = OpenForChange(path);
            ASSERT_NE(nullptr, pStorage);
            WriteRootStream(pStorage, c.pszStream, std::string(bytes.begin(), bytes.end()));
            if (form.bCompress || form.bEncrypt)
            {
                // The file was saved as plain, so its common information is rewritten with the
                // switches that match the new contents: version 3, encryption, compression, three
                // empty strings and a closing byte.
                CByteImageBuilder common;
                common.Int(3).Byte(form.bEncrypt ? 1 : 0).Byte(form.bCompress ? 1 : 0).Str("").Str("").Str("").Byte(0);
                // This write replaces the stream altered above, so the four surplus bytes have to
                // be put on again, or the case would open without complaint.
                if (std::string(c.pszStream) == "CommonInformation")
                    common.Dword(0);
                WriteRootStream(pStorage, "CommonInformation",
                                std::string(common.Image().begin(), common.Image().end()));
            }
            pStorage->Commit(STGC_DEFAULT);
            pStorage->Release();
            std::string before = TempFolder::ReadFile(path);
            s_messages.clear();
            s_passphrase = "secret phrase";

            // Every record could be read, yet the open must fail because of what follows them.
            EXPECT_FALSE(Open(path)) << name;
            ASSERT_EQ(1u, s_messages.size()) << name;
            EXPECT_NE(std::string::npos, s_messages[0].find(path + " is damaged: " + c.pszCause))
                << name << ": " << s_messages[0];
            ExpectCleanNewDocument();
            EXPECT_TRUE(m_doc->GetPathName().IsEmpty()) << name;
            EXPECT_EQ(before, TempFolder::ReadFile(path)) << name;
            ::DeleteFileA(path.c_str());
        }
}

// A damaged "Bookmark" or "Reminds" stream costs what could not be read of it, never the notes:
// the document opens whole, the records read before the damage are kept, and one message names
// the lists that were damaged. The next save writes the lists as they are, without a word.
TEST_F(DocumentTest, DamagedBookmarksOrRemindersOpenTheNotesWithOneMessageNamingTheLists)
{
    struct Case
    {
        const char* pszName;
        std::string (*pfnBookmarks)(const std::string& stream);  // null: the stream as saved
        std::string (*pfnReminders)(const std::string& stream);
        int nSetBookmarks;  // of the sample's one
        int nReminders;     // of the sample's two
    };
    // The counts follow from where the damage lies. The cut at 8 + 2 * 15 + 9 = 47 bytes leaves
    // the header, two whole bookmarks and part of the third; the sample's set bookmark is the
    // third, at index 2, so none is left. Dropping the last 10 bytes of the reminders costs the
    // second of two. Surplus bytes behind the records cost nothing, and an unknown version costs
    // the whole list.
    static const Case cases[] = {
        {"bookmarks go on past their records", [](const std::string& b) { return b + std::string(64, '\0'); },
         nullptr, 1, 2},
        {"bookmarks cut within the third record", [](const std::string& b) { return b.substr(0, 8 + 2 * 15 + 9); },
         nullptr, 0, 2},
        {"reminders cut within the second record", nullptr,
         [](const std::string& r) { return r.substr(0, r.size() - 10); }, 1, 1},
        {"reminders of a version to come", nullptr, [](const std::string& r) { return "\x03" + r.substr(1); }, 1, 0},
        {"both", [](const std::string& b) { return b.substr(0, 5); },
         [](const std::string& r) { return r + "\x01"; }, 0, 2},
    };
    for (const Case& c : cases)
    {
        std::string path = SaveSample(kForms[1]);
        // Taken before StartOver, while the sample is still open, as the measure for what must be
        // loaded.
        const std::string notes = NotesAsXml(Folders());
        StartOver();
        const std::string bookmarks = ReadRootStream(path, "Bookmark"), reminders = ReadRootStream(path, "Reminds");
        IStorage* pStorage = OpenForChange(path);
        ASSERT_NE(nullptr, pStorage);
        // A null function leaves the stream as it was saved, so that the other list can be seen to
        // be untouched and unmentioned.
        if (c.pfnBookmarks)
            WriteRootStream(pStorage, "Bookmark", c.pfnBookmarks(bookmarks));
        if (c.pfnReminders)
            WriteRootStream(pStorage, "Reminds", c.pfnReminders(reminders));
        pStorage->Commit(STGC_DEFAULT);
        pStorage->Release();
        const std::string before = TempFolder::ReadFile(path);
        s_messages.clear();

        ASSERT_TRUE(Open(path)) << c.pszName << ": " << (s_messages.empty() ? "" : s_messages[0]);
        EXPECT_EQ(notes, NotesAsXml(Folders())) << c.pszName;
        EXPECT_EQ(before, TempFolder::ReadFile(path)) << c.pszName;
        ASSERT_EQ(1u, s_messages.size()) << c.pszName;
        EXPECT_EQ(0u, s_messages[0].find("\"" + path + "\" is open with all its notes, but a part of it could not be read:"))
            << s_messages[0];
        // Compares two truth values, so the test fails both when a damaged list is left out of the
        // message and when a sound one is named in it.
        EXPECT_EQ(c.pfnBookmarks != nullptr,
                  s_messages[0].find("\n- the bookmarks (its \"Bookmark\" stream is damaged)") != std::string::npos)
            << c.pszName << ": " << s_messages[0];
        EXPECT_EQ(c.pfnReminders != nullptr,
                  s_messages[0].find("\n- the reminders (its \"Reminds\" stream is damaged)") != std::string::npos)
            << c.pszName << ": " << s_messages[0];
        // The bookmark list keeps its ten places even when its stream breaks off early, so code
        // that uses an index from 0 to 9 still works.
        ASSERT_EQ(10, m_doc->m_aBookmarks.GetSize()) << c.pszName;
        EXPECT_EQ(c.nSetBookmarks, (int)m_doc->m_aBookmarks[2]->m_bSet) << c.pszName;
        EXPECT_EQ(c.nReminders, m_doc->m_aReminders.GetSize()) << c.pszName;
        // Losing part of a list does not mark the document as changed, so closing it does not ask
        // to save over the damaged file.
        EXPECT_FALSE(m_doc->IsModified()) << c.pszName;

        // saved over itself at once, the lists are sound again and nothing more is said
        s_messages.clear();
        EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str())) << c.pszName;
        // Starting over first makes the next open read the file again instead of finding the lists
        // still in memory.
        StartOver();
        ASSERT_TRUE(Open(path)) << c.pszName;
        EXPECT_EQ(std::vector<std::string>(), s_messages) << c.pszName;
        EXPECT_EQ(notes, NotesAsXml(Folders())) << c.pszName;
        EXPECT_EQ(c.nReminders, m_doc->m_aReminders.GetSize()) << c.pszName;
        StartOver();
        ::DeleteFileA(path.c_str());
    }
}

// Encrypted contents end with the zero fill of 1 to 8 bytes and the decryption of the
// cipher's last block: a container of every length modulo 8 is read whole.
TEST_F(DocumentTest, EncryptedContentsOfEveryLengthModuloEightOpen)
{
    for (const Form& form : {kForms[2], kForms[3]})
        for (int nMore = 0; nMore < 8; ++nMore)
        {
            BuildSampleDocument();
            // Lengthens the folder's name by 0 to 7 letters, which moves the length of the
            // container from one remainder to the next.
            Folders().m_arFolders[0]->m_strName += CString(std::string(nMore, 'x').c_str());
            SetForm(form.bCompress, form.bEncrypt);
            std::string path = *m_files / "Notes.vlm";
            ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
            std::string expected = Describe();
            StartOver();
            s_passphrase = "secret phrase";
            EXPECT_TRUE(Open(path)) << form.pszName << " " << nMore << ": "
                                    << (s_messages.empty() ? "" : s_messages[0]);
            // Compares the whole document, so a fill byte taken for data, or a last byte taken for
            // fill, would be noticed.
            EXPECT_EQ(expected, Describe()) << form.pszName << " " << nMore;
            EXPECT_TRUE(s_messages.empty());
            s_messages.clear();
            StartOver();
            ::DeleteFileA(path.c_str());
        }
}

namespace
{
// A 16 x 16 icon of 32-bit colour in the .ico file format, all one colour.
std::string IconFile(DWORD dwColour)
{
    // Builds the file by hand, so that the test knows every byte. The image data is 40 bytes of
    // header, 16 * 16 * 4 = 1024 of colour and 16 * 4 = 64 of mask, 1128 in all. It starts at 22,
    // behind the 6-byte file header and one 16-byte entry.
    CByteImageBuilder ico;
    ico.Byte(0).Byte(0).Byte(1).Byte(0).Byte(1).Byte(0);                  // header, one image
    ico.Byte(16).Byte(16).Byte(0).Byte(0).Byte(1).Byte(0).Byte(32).Byte(0)  // its entry
        .Dword(40 + 16 * 16 * 4 + 16 * 4).Dword(22);
    // The height is given as 32, twice the icon's 16, because the colour rows and the mask rows
    // are counted together.
    ico.Dword(40).Dword(16).Dword(32).Byte(1).Byte(0).Byte(32).Byte(0)     // bitmap header
        .Dword(0).Dword(0).Dword(0).Dword(0).Dword(0).Dword(0);
    for (int i = 0; i < 16 * 16; ++i)
        ico.Dword(dwColour);
    // The mask has one bit a pixel in rows padded to 4 bytes. Zero bits mean that every pixel is
    // drawn.
    for (int i = 0; i < 16; ++i)
        ico.Dword(0);
    return std::string(ico.Image().begin(), ico.Image().end());
}

// The colour of the icon's middle pixel, drawn on white.
COLORREF MiddlePixel(HICON hIcon)
{
    HDC hScreen = ::GetDC(nullptr);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made to match the screen and not the new memory context, which starts with a one-colour-bit
    // bitmap and would give a black and white one.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 16, 16);
    // The earlier bitmap is kept so that it can be selected back; a bitmap cannot be deleted
    // properly while a context still holds it.
    HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
    RECT rc = {0, 0, 16, 16};
    ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::DrawIconEx(hDC, 0, 0, hIcon, 16, 16, 0, nullptr, DI_NORMAL);
    COLORREF clr = ::GetPixel(hDC, 8, 8);
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hDC);
    ::ReleaseDC(nullptr, hScreen);
    return clr;
}
}

TEST_F(DocumentTest, CustomTrayIconIsStoredAndShownAgain)
{
    // Static, because the hook is a plain function pointer and its lambda cannot capture a local
    // variable.
    static HICON s_hShown;
    CDocumentHooks::pfnShowTrayIcon = [](HICON hIcon) { s_hShown = hIcon; };
    // Read from the top byte down: opaque, red 0x20, green 0xA0, blue 0x40. COLORREF keeps red in
    // the low byte instead, so the check below goes through RGB.
    std::string icon = IconFile(0xFF20A040);
    BuildSampleDocument();
    m_doc->m_bCustomIcon = 1;
    m_doc->m_aCustomIcon.assign(icon.begin(), icon.end());
    std::string path = *m_files / "Icon.vlm";
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    StartOver();
    EXPECT_EQ(0, m_doc->m_bCustomIcon);
    // Cleared after the new document, which may show an icon of its own, so that the value seen
    // later comes from the open.
    s_hShown = nullptr;

    ASSERT_TRUE(Open(path));
    EXPECT_EQ(1, m_doc->m_bCustomIcon);
    EXPECT_EQ(icon, std::string(m_doc->m_aCustomIcon.begin(), m_doc->m_aCustomIcon.end()));
    ASSERT_NE(nullptr, m_doc->m_hTrayIcon);
    // The icon's bytes alone could be right while the handle was made from something else, so the
    // drawn colour is checked too.
    EXPECT_EQ(RGB(0x20, 0xA0, 0x40), MiddlePixel(m_doc->m_hTrayIcon));
    EXPECT_EQ(m_doc->m_hTrayIcon, s_hShown);

    // a new document goes back to the default icon
    StartOver();
    EXPECT_EQ(0, m_doc->m_bCustomIcon);
    EXPECT_TRUE(m_doc->m_aCustomIcon.empty());
}

// The document keeps the application running while it lives: one OLE lock of its own.
TEST_F(DocumentTest, TheDocumentHoldsOneLockOnTheApplicationWhileItLives)
{
    // Counts are compared with the value at the start, as the fixture's own document already holds
    // a lock.
    const LONG nBefore = AfxOleGetLockCount();
    EXPECT_LE(1, nBefore) << "the fixture's document";
    CVelmoraDoc* pOther = new CVelmoraDoc;
    EXPECT_EQ(nBefore + 1, AfxOleGetLockCount());
    delete pOther;
    // Points the global back to the fixture's document, because the second one, now deleted, may
    // have put itself there.
    g_pDoc = m_doc.get();
    EXPECT_EQ(nBefore, AfxOleGetLockCount());
}

TEST_F(DocumentTest, OpenWritesTheRecentFileEntryFirst)
{
    // The file does not exist and the open fails, yet the entry is there afterwards. That can be
    // so only if it is written before the file is opened, or in spite of the failure.
    std::string path = *m_files / "does not exist.vlm";
    EXPECT_FALSE(Open(path));
    char entry[MAX_PATH] = {};
    ::GetProfileStringA("Recent File List", "File1", "", entry, sizeof entry);
    EXPECT_EQ(path, entry);
}

TEST_F(DocumentTest, ModelMarksTheDocumentModified)
{
    ASSERT_FALSE(m_doc->IsModified());
    // The model knows no document; it reports a change through its hooks, and the fixture's
    // document has to receive it.
    CModelHooks::SetModified();
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(DocumentTest, StoreActiveViewContentOnlyForTheEditingViews)
{
    static int s_nStored;
    // A static keeps its value when the test is run again in the same process, so it is set back
    // here.
    s_nStored = 0;
    CDocumentHooks::pfnStoreViewNote = [](CXMLTree*) -> BOOL { return ++s_nStored, TRUE; };
    // Six view numbers, from "none" at -1 upwards, of which three must lead to a stored note.
    for (int nView : {-1, 0, 1, 2, 5, 6})
    {
        m_settings->m_iCurrentView = nView;
        m_doc->StoreActiveViewContent();
    }
    EXPECT_EQ(3, s_nStored);
    EXPECT_TRUE(m_doc->IsModified());
}

// Run by OtherReadersTest.sh, which names the folder in VELMORA_SAMPLE_FOLDER
// and reads the files with unzip and another compound-file reader.
TEST_F(DocumentTest, DISABLED_WriteSamplesForOtherReaders)
{
    const char* pszFolder = getenv("VELMORA_SAMPLE_FOLDER");
    ASSERT_NE(nullptr, pszFolder);
    // The folder arrives as a Unix path. Wine shows the Unix root as drive Z:, so "/tmp/x" becomes
    // "Z:\\tmp\\x\\" once the slashes are turned.
    std::string folder = std::string("Z:") + pszFolder + "/";
    std::replace(folder.begin(), folder.end(), '/', '\\');

    // saved twice, the second time over itself with an attachment stream added
    std::string plain = folder + "plain.vlm";
    BuildSampleDocument();
    SetForm(FALSE, FALSE);
    ASSERT_TRUE(m_doc->OnSaveDocument(plain.c_str()));
    // Lets go of the file, so that the attachment can be added with exclusive access before the
    // document opens it again.
    ASSERT_TRUE(m_doc->OnNewDocument());
    AddRootStream(plain, "att_1", "attachment bytes");
    ASSERT_TRUE(Open(plain));
    ASSERT_TRUE(m_doc->OnSaveDocument(plain.c_str()));

    std::string compressed = folder + "compressed.vlm";
    SetForm(TRUE, FALSE);
    ASSERT_TRUE(m_doc->OnSaveDocument(compressed.c_str()));
    // The stream is written out unchanged: compressed contents must be usable as a zip file by
    // other programs.
    TempFolder::WriteFile(folder + "contents.zip", ReadRootStream(compressed, "Contents"));
}

TEST_F(DocumentTest, WordWrapModeMovesBetweenTheRichTextViewAndItsOptionSet)
{
    // The hooks are plain function pointers, so what they need is static. They are set to known
    // values below, since statics outlive a single run.
    static CRichEditView* s_pView;
    static CDocOptions s_options(1);
    static int s_nSet, s_nRewrapped;
    CRichEditView view;
    s_pView = nullptr;
    s_nSet = -1;
    s_nRewrapped = 0;
    CDocumentHooks::pfnGetRichTextView = [] { return s_pView; };
    // Remembers which option set was asked for and hands out the same one for any number, so the
    // number can be checked apart from the value.
    CDocumentHooks::pfnGetDocOptions = [](int nSet) { return s_nSet = nSet, &s_options; };
    // Counts a re-wrap only when it is asked for the view that is current.
    CDocumentHooks::pfnWrapChanged = [](CRichEditView* pView) { s_nRewrapped += pView == s_pView; };

    // without the rich-text view nothing moves
    view.m_nWordWrap = 0;
    m_doc->SaveWordWrapOption(4);
    EXPECT_EQ(1, s_options.m_nWordWrap);
    EXPECT_EQ(nullptr, m_doc->GetView());

    s_pView = &view;
    EXPECT_EQ(&view, m_doc->GetView());
    // Type -1 stands for no type, so the view's mode 0 must not reach the options, which keep
    // their 1.
    m_doc->SaveWordWrapOption(-1);
    EXPECT_EQ(1, s_options.m_nWordWrap);
    m_doc->SaveWordWrapOption(7);  // the type only decides whether; the set is always 4
    EXPECT_EQ(0, s_options.m_nWordWrap);
    EXPECT_EQ(4, s_nSet);

    // The options now hold 2 and the view 0. Applying for type -1 leaves the view alone; applying
    // for 4 copies the 2 and wraps once.
    s_options.m_nWordWrap = 2;
    m_doc->ApplyWordWrapOption(-1);
    EXPECT_EQ(0, view.m_nWordWrap);
    m_doc->ApplyWordWrapOption(4);
    EXPECT_EQ(2, view.m_nWordWrap);
    EXPECT_EQ(1, s_nRewrapped);
    m_doc->ApplyWordWrapOption(4);  // the same mode: no re-wrap
    EXPECT_EQ(1, s_nRewrapped);

    // a type change keeps the old type's mode and applies the new one's
    view.m_nWordWrap = 1;
    // The mode of the old type is saved before that of the new one is applied: the view's 1
    // replaces the 2 in the options and is then read back. In the opposite order the view would be
    // set to 2 and its own mode lost.
    m_doc->SetDocType(5, FALSE);
    EXPECT_EQ(5, m_doc->m_nDocType);
    EXPECT_FALSE(m_doc->m_bRTF);
    EXPECT_EQ(1, s_options.m_nWordWrap);
    m_doc->SetDocType(4, TRUE);
    EXPECT_TRUE(m_doc->m_bRTF);
    view.m_nWordWrap = 0;
    // Leaving type 4 saves the view's 0; entering type -1 applies nothing.
    m_doc->SetDocType(-1, FALSE);
    EXPECT_EQ(0, s_options.m_nWordWrap);
    view.m_nWordWrap = 2;
    m_doc->SetDocType(4, FALSE);  // -1 keeps nothing; 4 applies
    EXPECT_EQ(0, view.m_nWordWrap);
    EXPECT_EQ(0, s_options.m_nWordWrap);

    // closing keeps the view's mode
    view.m_nWordWrap = 2;
    // With automatic deletion on, closing would destroy the document that the fixture owns and
    // deletes itself.
    m_doc->m_bAutoDelete = FALSE;
    m_doc->OnCloseDocument();
    EXPECT_EQ(2, s_options.m_nWordWrap);
    // The view is a local variable, so the pointer that the hook returns must not outlive it.
    s_pView = nullptr;
}

// The fill runs up to the next multiple of 8, and a full block is added when the length already is
// one: 7 becomes 8, 8 becomes 16, 17 and 23 become 24, and an empty payload becomes 8.
TEST(ContentsCodecTest, ZeroFillAlwaysAddsAtLeastOneByte)
{
    for (size_t n : {0u, 1u, 7u, 8u, 16u, 17u, 23u})
    {
        CByteVector payload(n, 'x');
        CContentsCodec::Encrypt(payload, "key");
        EXPECT_EQ(n - n % 8 + 8, payload.size()) << n;
        // Decrypting lengthens the vector once more, so the stored length is kept to tell the
        // meaningful bytes from the rest.
        size_t nStored = payload.size();
        CContentsCodec::Decrypt(payload, "key");
        // the reader zero-fills once more; what lies behind the stored bytes has no meaning
        EXPECT_EQ(nStored + 8, payload.size()) << n;
        // The stored part must be the payload followed by its zero fill. The zeros are not cut
        // off, so whoever reads the container has to accept them behind its last record.
        EXPECT_EQ(std::string(n, 'x') + std::string(nStored - n, '\0'),
                  std::string(payload.begin(), payload.begin() + nStored));
    }
}

// ---- the folder container ----

class FolderListTest : public ::testing::Test
{
protected:
    // Builds a container whose stated count and real number of records are given separately, so a
    // header can promise more folders than follow. The records are empty folders in the current
    // version, whatever version the header claims.
    static ByteImage Container(int nVersion, int nCurrent, int nCount, int nRecords)
    {
        CByteImageBuilder image;
        image.Int(nVersion).Int(nCurrent).Int(nCount);
        for (int i = 0; i < nRecords; ++i)
        {
            CXMLTree folder;
            image.Bytes(StoreToBytes([&](CArchive& ar) { folder.Serialize(ar, 5); }));
        }
        return image.Image();
    }
    // Three integers, 12 bytes: version, current folder and number of folders.
    static ByteImage Header(int nVersion, int nCurrent, int nCount)
    {
        return CByteImageBuilder().Int(nVersion).Int(nCurrent).Int(nCount).Image();
    }
    CFolderList m_folders;
};

TEST_F(FolderListTest, StoresVersionIndexCountAndRecords)
{
    // The list already starts with one folder, so two more make three.
    m_folders.m_arFolders.Add(new CXMLTree);
    m_folders.m_arFolders.Add(new CXMLTree);
    m_folders.m_iCurFolder = 1;
    ByteImage image = StoreToBytes([&](CArchive& ar) { m_folders.SerializeFolders(ar, 1, "Contents"); });
    ByteImage record = StoreToBytes([&](CArchive& ar) { m_folders.m_arFolders[1]->Serialize(ar, 5); });
    EXPECT_EQ(Header(5, 1, 3), ByteImage(image.begin(), image.begin() + 12));
    // All three folders are empty and take the same space, so the size of one record accounts for
    // the whole image.
    EXPECT_EQ(12 + 3 * record.size(), image.size());

    // With the last argument set, the current folder alone is written: the count is 1 and the
    // index 0, although the folder stood at index 1 in the list.
    ByteImage exported =
        StoreToBytes([&](CArchive& ar) { m_folders.SerializeFolders(ar, 1, "Contents", TRUE); });
    EXPECT_EQ(Header(5, 0, 1), ByteImage(exported.begin(), exported.begin() + 12));
    EXPECT_EQ(12 + record.size(), exported.size());
}

TEST_F(FolderListTest, CountsAndIndexesFromTheFileAreChecked)
{
    struct Case
    {
        ByteImage image;
        const char* pszOutcome;
        int nFolders;
        int nCurrent;
    };
    // An index outside the list is moved to its nearest end: 7 of two folders becomes 1, and -3
    // becomes 0. A count of 0 still gives one folder. A negative count or one of 0x10000000 is
    // refused before any folder is made, while a count of 3 with two records fails at the third
    // and keeps the first two.
    const Case cases[] = {
        {Container(5, 1, 2, 2), "none", 2, 1},
        {Container(5, 7, 2, 2), "none", 2, 1},
        {Container(5, -3, 2, 2), "none", 2, 0},
        {Container(5, 0, 0, 0), "none", 1, 0},
        {Container(5, 0, -1, 0), "archive", 0, 0},
        {Container(5, 0, 0x10000000, 1), "archive", 0, 0},
        {Container(5, 0, 3, 2), "archive", 2, 0},
        {Container(6, 0, 1, 1), "archive", 1, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    {
        CFolderList folders;
        EXPECT_EQ(cases[i].pszOutcome, LoadOutcome(cases[i].image, [&](CArchive& ar) {
                      folders.SerializeFolders(ar, 1, "Contents");
                  })) << i;
        // only folders read whole are kept
        EXPECT_EQ(cases[i].nFolders, folders.m_arFolders.GetSize()) << i;
        // The current index is compared for successful loads alone; after a failure it has no
        // agreed value.
        if (std::string("none") == cases[i].pszOutcome)
            EXPECT_EQ(cases[i].nCurrent, folders.m_iCurFolder) << i;
    }
}

TEST_F(FolderListTest, MergeAppendsAndOldStreamsReplace)
{
    // With 0 as the second argument a current container is merged: its two folders join the one
    // already there, giving 3.
    ByteImage two = Container(5, 1, 2, 2);
    LoadFromBytes(two, [&](CArchive& ar) { m_folders.SerializeFolders(ar, 0, "Contents"); });
    EXPECT_EQ(3, m_folders.m_arFolders.GetSize());

    CByteImageBuilder v3;
    // An old container has a different layout and replaces the list even with the same argument,
    // so the three folders from above shrink to one.
    v3.Int(3).Int(0).Int(0).Str("Old folder");  // a version-3 folder record with no bodies and no notes
    LoadFromBytes(v3.Image(), [&](CArchive& ar) { m_folders.SerializeFolders(ar, 0, "Contents"); });
    ASSERT_EQ(1, m_folders.m_arFolders.GetSize());
    EXPECT_STREQ("Old folder", m_folders.m_arFolders[0]->m_strName);
}

TEST_F(DocumentTest, ReadOnlyDocumentIsReportedAndNeverReplaced)
{
    m_settings->iNumBackCopies = 2;
    std::string path = SaveSample(kForms[1]);
    ASSERT_TRUE(Open(path));
    // Set after the open, so the document was loaded normally and the refusal has to come from the
    // save itself.
    ASSERT_TRUE(::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    std::string before = TempFolder::ReadFile(path);
    std::vector<std::string> listing = TempFolder::FilesIn(m_files->Path());
    m_doc->m_strAuthor = "changed";
    m_doc->SetModifiedFlag(TRUE);
    s_messages.clear();

    // Two backup copies are allowed, yet the listing below must not change: the refusal has to
    // come before any copy is made.
    EXPECT_FALSE(m_doc->OnSaveDocument(path.c_str()));
    ASSERT_EQ(1u, s_messages.size());
    EXPECT_EQ("Failed to save document \"" + path + "\".\nAccess to " + path + " was denied.", s_messages[0]);
    EXPECT_EQ(before, TempFolder::ReadFile(path));
    EXPECT_EQ(listing, TempFolder::FilesIn(m_files->Path()));
    EXPECT_TRUE(m_doc->IsModified());
    ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(DocumentTest, NextSaveRemovesTheStaleTemporaryFilesOfThatDocumentOnly)
{
    m_settings->iNumBackCopies = 2;
    TempFolder backups;
    m_settings->WriteString("Settings", "AutoBackupFolder", backups.Path().c_str());
    std::string path = SaveSample(kForms[1]);
    // The flag tells whether the file must still exist after the save. Leftovers of this document
    // go, even copy 17, which lies beyond the limit of 2. Files of another document stay, and so
    // do names that only resemble leftovers, such as a copy with a letter for its number.
    const std::vector<std::pair<std::string, bool>> files = {
        {*m_files / "Notes.vlm.~save", false},      {backups / "Notes.vlm.1.bak.~copy", false},
        {backups / "Notes.vlm.17.bak.~copy", false}, {*m_temp / "Content.all", false},
        {*m_temp / "Content.all.zip", false},        {*m_temp / "Content.all.part", false},
        {*m_files / "Other.vlm.~save", true},        {backups / "Other.vlm.1.bak.~copy", true},
        {backups / "Notes.vlm.x.bak.~copy", true},   {backups / "Notes.vlm.1.bak", true},
        {*m_files / "vlm12.tmp", true},              {*m_temp / "Content.all.txt", true},
    };
    for (const auto& file : files)
        TempFolder::WriteFile(file.first, "stale");

    // The save has to clean three places: beside the document, the backup folder and the temporary
    // folder.
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    for (const auto& file : files)
        EXPECT_EQ(file.second, ::GetFileAttributesA(file.first.c_str()) != INVALID_FILE_ATTRIBUTES) << file.first;
}

// Stale files that an earlier run left read-only go; the save leaves the
// document and its copies writable, so the next save works too.
// Stale files go and no backup stays read-only, whichever slashes the path has: a
// read-only newest backup does not pass its mode on at rotation.
TEST_F(DocumentTest, ReadOnlyStaleFilesGoAndTheDocumentStaysWritable)
{
    m_settings->iNumBackCopies = 2;
    // The stale names are derived from the path, so both ways of writing it are tried.
    for (bool bForwardSlashes : {false, true})
    {
        std::string path = SaveSample(kForms[1], bForwardSlashes ? "Forward.vlm" : "Back.vlm");
        if (bForwardSlashes)
            std::replace(path.begin(), path.end(), '\\', '/');
        ASSERT_TRUE(Open(path));
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        // The save turns this file into copy 2. If the file were moved or copied with its
        // attributes, copy 2 would be read-only and the save after that could not replace it.
        ASSERT_TRUE(::SetFileAttributesA((path + ".1.bak").c_str(), FILE_ATTRIBUTE_READONLY)) << path;
        const std::vector<std::string> stale = {path + ".~save", path + ".1.bak.~copy", path + ".2.bak.~copy"};
        for (const std::string& file : stale)
        {
            TempFolder::WriteFile(file, "stale");
            ASSERT_TRUE(::SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY)) << file;
        }
        s_messages.clear();

        // The second save is the real proof: it has to replace the files that the first one wrote.
        for (const char* pszAuthor : {"first", "second"})
        {
            m_doc->m_strAuthor = pszAuthor;
            m_doc->SetModifiedFlag(TRUE);
            ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str())) << path << " " << pszAuthor;
            EXPECT_EQ(std::vector<std::string>(), s_messages) << path << " " << pszAuthor;
            EXPECT_FALSE(m_doc->IsModified()) << pszAuthor;
            for (const std::string& file : {path, path + ".1.bak", path + ".2.bak"})
                EXPECT_FALSE(::GetFileAttributesA(file.c_str()) & FILE_ATTRIBUTE_READONLY)
                    << file << " after " << pszAuthor;
        }
        for (const std::string& file : stale)
            EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(file.c_str())) << file;
        // Opening again shows that the last save reached the disk, not just that it reported
        // success.
        ASSERT_TRUE(Open(path));
        EXPECT_STREQ("second", m_doc->m_strAuthor);
        StartOver();
    }
}

// A folder where a stale file of the save would be refuses the save, named,
// and every file stays as it was.
TEST_F(DocumentTest, AFolderNamedAsAStaleFileRefusesTheSaveAndNamesIt)
{
    m_settings->iNumBackCopies = 2;
    std::string path = SaveSample(kForms[1]);
    // The second save makes the first backup copy, so there is one to compare.
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    // The two places where a save leaves temporary files beside the document: its own new file and
    // a backup copy in the making.
    for (const char* pszSuffix : {".~save", ".1.bak.~copy"})
    {
        std::string folder = path + pszSuffix;
        ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr)) << folder;
        std::vector<std::string> before = {TempFolder::ReadFile(path), TempFolder::ReadFile(path + ".1.bak")};
        std::vector<std::string> listing = TempFolder::FilesIn(m_files->Path());
        m_doc->m_strAuthor = "changed";
        m_doc->SetModifiedFlag(TRUE);
        s_messages.clear();

        EXPECT_FALSE(m_doc->OnSaveDocument(path.c_str())) << folder;
        ASSERT_EQ(1u, s_messages.size()) << folder;
        EXPECT_EQ("Failed to save document \"" + path + "\".\n" + folder +
                      " was left by an earlier save and cannot be removed: it is a folder.",
                  s_messages[0]);
        EXPECT_EQ(before, (std::vector<std::string>{TempFolder::ReadFile(path), TempFolder::ReadFile(path + ".1.bak")}))
            << folder;
        EXPECT_TRUE(m_doc->IsModified()) << folder;
        EXPECT_EQ(listing, TempFolder::FilesIn(m_files->Path())) << folder;
        // Removed before the next round, so that each folder is met alone and the save at the end
        // finds nothing in its way.
        ASSERT_TRUE(::RemoveDirectoryA(folder.c_str())) << folder;
    }
    EXPECT_TRUE(m_doc->OnSaveDocument(path.c_str()));
}

// scripts/test.sh mounts a 4 MB disk at build/small-disk where it runs as root.
TEST_F(DocumentTest, FullDiskDuringTheFirstBackupCopyFailsTheSaveAndChangesNoFile)
{
    std::string disk = std::string("Z:") + VELMORA_BINARY_DIR + "/small-disk/";
    std::replace(disk.begin(), disk.end(), '/', '\\');
    ULARGE_INTEGER free = {}, total = {};
    // A volume of more than 64 MB means that the small disk is not mounted and the path leads to
    // an ordinary one, which the filler file below would fill up.
    if (!::GetDiskFreeSpaceExA(disk.c_str(), &free, &total, nullptr) || total.QuadPart > (64u << 20))
        GTEST_SKIP() << "no small disk at " << disk << " (scripts/test.sh mounts one when it runs as root)";
    // The process number keeps runs at the same time, or the remains of a broken one, from sharing
    // a folder.
    std::string folder = disk + "full-" + std::to_string(::GetCurrentProcessId()) + "\\";
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    m_settings->iNumBackCopies = 2;
    std::string path = folder + "Notes.vlm", filler = folder + "filler.bin";
    BuildSampleDocument();
    // The large note makes the document's size outweigh rounding to disk clusters, so the free
    // space can be set with some precision.
    Folders().m_arFolders[0]->InsertNote("Big", NULL, NULL, 0, 9, CString(std::string(300000, 'q').c_str()), FALSE,
                                         FALSE, "");
    SetForm(FALSE, FALSE);
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    std::vector<std::string> before = {TempFolder::ReadFile(path), TempFolder::ReadFile(path + ".1.bak")};
    // Room for the new file, not for a copy of the old one besides.
    ::GetDiskFreeSpaceExA(folder.c_str(), &free, nullptr, nullptr);
    // One and a half times the file's size: enough for the new file alone, too little for the new
    // file and a backup copy, which together need about twice the size.
    ULONGLONG nKeep = before[0].size() * 3 / 2;
    TempFolder::WriteFile(filler, std::string(static_cast<size_t>(free.QuadPart - nKeep), 'f'));
    m_doc->m_strAuthor = "changed";
    s_messages.clear();

    EXPECT_FALSE(m_doc->OnSaveDocument(path.c_str()));
    ASSERT_EQ(1u, s_messages.size());
    // The message has to give the real reason and not a general failure.
    EXPECT_NE(std::string::npos, s_messages[0].find("Disk full")) << s_messages[0];
    EXPECT_EQ(before[0], TempFolder::ReadFile(path));
    EXPECT_EQ(before[1], TempFolder::ReadFile(path + ".1.bak"));
    // No half-written copy or new file may stay behind, as it would keep the full disk full.
    EXPECT_EQ((std::vector<std::string>{"Notes.vlm", "Notes.vlm.1.bak", "filler.bin"}), TempFolder::FilesIn(folder));

    // The document has to let the file go before the files are deleted and the folder is removed.
    ASSERT_TRUE(m_doc->OnNewDocument());
    for (const std::string& name : TempFolder::FilesIn(folder))
        ::DeleteFileA((folder + name).c_str());
    ::RemoveDirectoryA(folder.c_str());
}
