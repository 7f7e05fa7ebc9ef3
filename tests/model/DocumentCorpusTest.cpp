// Opens every document of tests/data/documents/: NAME.pass holds its
// passphrase, NAME.xml the notes it must hold, and a name beginning with
// "damaged-" must be refused with a message naming the file. No load writes
// anything beside the document or leaves temporary files, and none hangs.
// DISABLED_WriteCorpus and DISABLED_WriteDamagedCorpus make the files there now.
#include "support/ArchiveBytes.h"
#include "support/CompoundImage.h"
#include "support/DocumentFixture.h"
#include "support/HangWatch.h"
#include "framework/CompoundFileCheck.h"
#include "model/DocumentFolderReader.h"
#include "model/FolderList.h"
#include "model/ZipArchive.h"
#include "model/ZipBytes.h"

#include <objbase.h>
#include <psapi.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include "support/WideText.h"

namespace
{
// Builds the Windows form of the corpus path, so the source directory must be an absolute path
// that can be reached under drive Z:. With /src as that directory the result is
// Z:\src\tests\data\documents\. The backslash at the end matters, because callers append a file
// name or a pattern directly.
std::string CorpusFolder()
{
    std::string folder = std::string("Z:") + VELMORA_SOURCE_DIR + "/tests/data/documents/";
    for (char& ch : folder)
        if (ch == '/')
            ch = '\\';
    return folder;
}

// Gives bare file names, without the folder, in the order the file system lists them; nothing is
// sorted. The mutation test picks documents by their index here, so adding or removing a document
// changes which file a case number mutates. A folder that is missing or has no match gives an
// empty list.
std::vector<std::string> CorpusDocuments()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((CorpusFolder() + "*.vlm").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return names;
    // The first match is already in data when FindFirstFileA returns, so its name is taken before
    // the search moves on.
    do
        names.push_back(data.cFileName);
    while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    return names;
}

// True for a folder as well as for a file; the callers ask about .pass and .xml files.
bool Exists(const std::string& path)
{
    return ::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Every name in the folder with its size: what a load must leave as it was.
std::string FolderListing(const std::string& folder)
{
    // An empty folder gives "", since "." and ".." are left out, and callers compare with that to
    // show that no temporary file remains. A folder that cannot be listed gives "" too. A change
    // that keeps a file's size does not show here, so CheckDocument compares the document's bytes
    // as well.
    std::string listing;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((folder + "*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return listing;
    do
        if (strcmp(data.cFileName, ".") != 0 && strcmp(data.cFileName, "..") != 0)
            listing += std::string(data.cFileName) + " " + std::to_string(data.nFileSizeLow) + "\n";
    while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    return listing;
}

// Takes off one line end at most: "secret\r\n" and "secret\n" both give "secret", while
// "secret\n\n" keeps one "\n". The "\n" must go first, as the "\r" stands before it. Spaces stay,
// because they may belong to the passphrase.
std::string WithoutFinalLineEnd(std::string text)
{
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return text;
}


// A ZIP file whose one entry is nBytes zero bytes.
std::string ZipOfZeros(size_t nBytes)
{
    TempFolder folder;
    std::string payload = folder / "payload.bin", zip = folder / "bomb.zip";
    {
        // The file is opened without sharing, so the handle is closed in this block, before the
        // archive opens the same file to read it.
        HANDLE hFile = ::CreateFileA(payload.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        // Whole chunks of 1 MiB are written, so the size is rounded up to the next MiB; 80 << 20
        // makes exactly 80 writes.
        std::string chunk(1 << 20, '\0');
        DWORD nWritten = 0;
        for (size_t n = 0; n < nBytes; n += chunk.size())
            ::WriteFile(hFile, chunk.data(), static_cast<DWORD>(chunk.size()), &nWritten, nullptr);
        ::CloseHandle(hFile);
    }
    CZipArchive archive;
    archive.Open(zip.c_str(), CZipArchive::zipCreate, 9);
    archive.AddFile(payload.c_str(), 9, 65535);
    // A ZIP's directory stands at its end, so the archive is closed before its bytes are read
    // back.
    archive.Close();
    return TempFolder::ReadFile(zip);
}
}

// Holds both the check of one document and the helpers that generate the corpus. A load leaves
// state behind in m_doc, s_passphrase and s_messages, so a new test has to set the passphrase
// before an open, and start a new document and empty the messages after it.
class DocumentCorpusTest : public DocumentFixture
{
protected:
    // Loads one document and compares before and after: the bytes of the file, the listing of the
    // corpus folder and the temporary folder. A failed ASSERT ends only this method, so the
    // caller's loop goes on with the next document.
    void CheckDocument(const std::string& name)
    {
        std::string path = CorpusFolder() + name;
        // Cuts the four characters of ".vlm", so the name must end with that extension: "a.vlm"
        // has the companions "a.pass" and "a.xml".
        std::string stem = path.substr(0, path.size() - 4);
        // Without a .pass file the passphrase must be emptied, or the one of the document before
        // would still be set.
        if (Exists(stem + ".pass"))
            s_passphrase = WithoutFinalLineEnd(TempFolder::ReadFile(stem + ".pass"));
        else
            s_passphrase.clear();
        // Both pictures are taken before the open, since the checks at the end compare with them.
        std::string before = TempFolder::ReadFile(path);
        std::string listing = FolderListing(CorpusFolder());
        bool bDamaged = name.compare(0, 8, "damaged-") == 0;

        HangWatch watch(kStateLimitMs);
        watch.Step("opening " + name);
        BOOL bOpened = Open(path);
        // The two flags must differ: a damaged document that opens gives true and true, a sound
        // one that is refused gives false and false, and both fail.
        EXPECT_NE(bDamaged, bOpened != FALSE) << name;
        if (bDamaged && !s_messages.empty())
            EXPECT_NE(std::string::npos, s_messages[0].find(path)) << s_messages[0];
        if (bOpened && Exists(stem + ".xml"))
            EXPECT_EQ(TempFolder::ReadFile(stem + ".xml"), NotesAsXml(Folders())) << name;
        // A refusal must leave exactly one folder in the document, whatever number the file
        // declares.
        if (bDamaged)
            EXPECT_EQ(1, Folders().m_arFolders.GetSize()) << name;

        // The document is put back to the plain form and emptied before the comparisons, so they
        // cover what happens after the load too, and the next document starts from the same state.
        SetForm(FALSE, FALSE, "");
        ASSERT_TRUE(m_doc->OnNewDocument());
        EXPECT_EQ(before, TempFolder::ReadFile(path)) << name << " was changed";
        EXPECT_EQ(listing, FolderListing(CorpusFolder())) << name << " wrote beside itself";
        EXPECT_EQ("", FolderListing(m_temp->Path())) << name << " left temporary files";
        // At most one message is allowed for a document, opened or refused. The list is emptied
        // because the next call counts from zero.
        EXPECT_LE(s_messages.size(), 1u) << name;
        s_messages.clear();
    }

    // ---- the generator ----
    void Save(const char* pszName, BOOL bCompress, BOOL bEncrypt, const char* pszPass = "corpus passphrase")
    {
        std::string path = CorpusFolder() + pszName;
        SetForm(bCompress, bEncrypt, pszPass);
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        std::string stem = path.substr(0, path.size() - 4);
        // The notes are written from memory, not from a file read back, so the corpus test
        // compares a later load with what was saved rather than with another load.
        TempFolder::WriteFile(stem + ".xml", NotesAsXml(Folders()));
        // WithoutFinalLineEnd takes this line end off again when the passphrase is read.
        if (bEncrypt)
            TempFolder::WriteFile(stem + ".pass", std::string(pszPass) + "\r\n");
        // The document is emptied here, so a caller must build its sample again before each Save.
        SetForm(FALSE, FALSE, "");
        ASSERT_TRUE(m_doc->OnNewDocument());
    }
    // Writes the streams byte for byte through the platform's storage functions, without the
    // document's own saving, so callers can supply contents of older versions or contents cut
    // short. An existing file is replaced. A failed ASSERT ends only this function; the caller
    // carries on unless it checks for itself.
    static void WriteStorage(const std::string& path, const std::vector<std::pair<const char*, ByteImage>>& streams)
    {
        IStorage* pStorage = nullptr;
        ASSERT_HRESULT_SUCCEEDED(::StgCreateDocfile(Wide(path).c_str(),
                                                    STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0,
                                                    &pStorage));
        for (const auto& stream : streams)
        {
            IStream* pStream = nullptr;
            ASSERT_HRESULT_SUCCEEDED(pStorage->CreateStream(Wide(stream.first).c_str(),
                                                            STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE,
                                                            0, 0, &pStream));
            pStream->Write(stream.second.data(), static_cast<ULONG>(stream.second.size()), nullptr);
            pStream->Release();
        }
        // The storage is open for exclusive use, so it must be released before the caller opens
        // the file.
        pStorage->Commit(STGC_DEFAULT);
        pStorage->Release();
    }
    // A folder record of an older version with one body and one note; the
    // element record is version 1 or 2, the body record version 1.
    static CByteImageBuilder& OldFolder(CByteImageBuilder& image, int nVersion, BOOL bWithVersion, BYTE nElement,
                                        const char* pszNote = "Old note")
    {
        // The version number leads the record when it is asked for; the calls in the generator all
        // pass TRUE.
        if (bWithVersion)
            image.Int(nVersion);
        image.Int(1);
        if (nVersion > 1)
            image.Int(0);
        // The "555" written here is repeated as the value of the note's "content" element below,
        // so the two must be changed together.
        image.Byte(1).Str("555").Int(0).Byte(1).Str("old plain text\r\nsecond line");
        image.Int(1);
        image.Byte(nElement).Str("source").Str("").Int(0).Int(0).Int(3);
        image.Byte(nElement).Str("name").Str(pszNote).Int(1).Int(0).Int(0);
        image.Byte(nElement).Str("type").Str("0").Int(1).Int(0).Int(0);
        image.Byte(nElement).Str("content").Str("555").Int(1).Int(0).Int(0);
        // From here on the version alone decides where the record ends: version 3 stops after the
        // folder name, version 5 after Int(12), version 7 after the empty string and version 12
        // after its single Byte(0). A field written for the wrong version would shift those behind
        // it.
        if (nVersion > 2)
            image.Str("Old folder");
        if (nVersion > 3)
            image.Int(12);
        if (nVersion > 6)
            image.Byte(0).Str("");
        if (nVersion > 7)
            image.Int(3).Int(4);
        if (nVersion > 8)
            image.Byte(1);
        if (nVersion > 9)
            image.Str("old description");
        if (nVersion > 10)
            image.Byte(0).Dword(0x00C0FFEE);
        if (nVersion > 11)
            image.Byte(0);
        if (nVersion > 12)
            image.Int(7);
        return image;
    }
};

TEST_F(DocumentCorpusTest, OpensEveryDocumentOfTheCorpus)
{
    std::vector<std::string> names = CorpusDocuments();
    // With an empty list the loop would pass without checking anything, so a wrong folder fails
    // here and its path is printed.
    ASSERT_FALSE(names.empty()) << CorpusFolder();
    for (const std::string& name : names)
        CheckDocument(name);
}

// Documents whose notes cannot be read whole are refused with what is wrong, before any
// passphrase is asked: a directory that cuts "Contents" off its tree (the document would
// open empty), notes nested deeper than a document holds, and a stream whose size field
// runs past the file, whose chain is the mini stream's: no reader can take that stream.
TEST_F(DocumentCorpusTest, DocumentsWhoseNotesCannotBeReadWholeAreRefusedNamingWhatIsWrong)
{
    struct Case
    {
        const char* pszName;
        const char* pszCause;
    };
    // Each cause is compared as literal text, so a reworded message has to be changed here too. In
    // the last case 2147483647 is the largest signed 32-bit value, declared in a file of just ten
    // 512-byte sectors.
    static const Case cases[] = {
        {"damaged-contents-cut-off-by-sibling-self-link.vlm",
         "its directory links leave \"Contents\", \"Bookmark\", \"Reminds\" out of its tree."},
        {"damaged-contents-cut-off-by-sibling-loop-encrypted.vlm",
         "its directory links leave \"CommonInformation\", \"Contents\" out of its tree."},
        {"damaged-notes-1001-levels-deep.vlm",
         "its notes are nested more than 1000 levels deep, deeper than a document holds."},
        {"damaged-stream-size-2gib-past-its-chain.vlm",
         "stream \"CommonInformation\" declares 2147483647 bytes in a file of 5120."},
    };
    for (const Case& c : cases)
    {
        std::string path = CorpusFolder() + c.pszName;
        // A passphrase stands ready although none may be asked for; what counts is that
        // s_nPassphraseAsked is still 0 after the refusal.
        s_passphrase = "correct horse";
        s_nPassphraseAsked = 0;
        s_messages.clear();
        EXPECT_FALSE(Open(path)) << c.pszName;
        ASSERT_EQ(1u, s_messages.size()) << c.pszName;
        // Path, " is damaged: " and cause are searched as one string, so they must follow each
        // other without a gap.
        EXPECT_NE(std::string::npos, s_messages[0].find(path + " is damaged: " + c.pszCause)) << s_messages[0];
        EXPECT_EQ(0, s_nPassphraseAsked) << c.pszName;
        // The refused path must not become the document's own path, or a later save could go over
        // the damaged file.
        EXPECT_TRUE(m_doc->GetPathName().IsEmpty()) << c.pszName;
    }
    s_messages.clear();
}

// Documents found with a damaged "Bookmark" or "Reminds" stream open with every note they
// hold (those of the same file without that stream) and one message naming the list; saved
// over itself, a copy opens without a word.
TEST_F(DocumentCorpusTest, DocumentsWithADamagedListOpenWithEveryNoteAndOneMessage)
{
    // pszStream is wide because DestroyElement takes it as it is. pszList is the line of the
    // message that names the lost list, with the line break before it.
    const struct
    {
        const char* pszName;
        const wchar_t* pszStream;
        const char* pszList;
    } cases[] = {
        {"lists-damaged-bookmark-stream-cut-at-128.vlm", L"Bookmark", "\n- the bookmarks (its \"Bookmark\" stream is damaged)"},
        {"lists-damaged-reminds-stream-cut-at-73.vlm", L"Reminds", "\n- the reminders (its \"Reminds\" stream is damaged)"},
    };
    for (const auto& c : cases)
    {
        const std::string bytes = TempFolder::ReadFile(CorpusFolder() + c.pszName);
        // Two files are made from the same bytes: one loses the damaged stream and gives the notes
        // to expect, the other keeps it and is the one under test.
        const std::string without = *m_files / "without the list.vlm", copy = *m_files / c.pszName;
        TempFolder::WriteFile(without, bytes);
        IStorage* pStorage = nullptr;
        ASSERT_HRESULT_SUCCEEDED(::StgOpenStorage(Wide(without).c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                                  nullptr, 0, &pStorage));
        ASSERT_HRESULT_SUCCEEDED(pStorage->DestroyElement(c.pszStream));
        pStorage->Commit(STGC_DEFAULT);
        // The exclusive storage has to be released before the document opens the same file.
        pStorage->Release();
        s_messages.clear();
        ASSERT_TRUE(Open(without)) << c.pszName;
        const std::string notes = NotesAsXml(Folders());
        // Guards the comparison below: if the reference opened without notes, an equally empty
        // copy would pass.
        EXPECT_NE(std::string::npos, notes.find("content")) << c.pszName;
        ASSERT_TRUE(m_doc->OnNewDocument());

        TempFolder::WriteFile(copy, bytes);
        ASSERT_TRUE(Open(copy)) << c.pszName << ": " << (s_messages.empty() ? "" : s_messages[0]);
        EXPECT_EQ(notes, NotesAsXml(Folders())) << c.pszName;
        ASSERT_EQ(1u, s_messages.size()) << c.pszName;
        // The position must be 0, so the message begins with the quoted path; the list's own line
        // may come anywhere after it.
        EXPECT_EQ(0u, s_messages[0].find("\"" + copy + "\" is open with all its notes")) << s_messages[0];
        EXPECT_NE(std::string::npos, s_messages[0].find(c.pszList)) << s_messages[0];
        // The bookmark array keeps its ten places in both cases, also where the bookmark stream is
        // the damaged one.
        EXPECT_EQ(10, m_doc->m_aBookmarks.GetSize()) << c.pszName;

        s_messages.clear();
        // The copy is saved over its damaged self, so the next open must give the same notes with
        // an empty message list, where the first open gave one message.
        ASSERT_TRUE(m_doc->OnSaveDocument(copy.c_str())) << c.pszName;
        ASSERT_TRUE(m_doc->OnNewDocument());
        ASSERT_TRUE(Open(copy)) << c.pszName;
        EXPECT_EQ(notes, NotesAsXml(Folders())) << c.pszName;
        EXPECT_EQ(std::vector<std::string>(), s_messages) << c.pszName;
        ASSERT_TRUE(m_doc->OnNewDocument());
    }
    s_messages.clear();
}

// Documents whose compound file is damaged in ways a careful reader mends (a
// last sector cut short where nothing is read, a huge mini-FAT or FAT count, a
// sibling link back to an entry met before, to the root or past the directory)
// open with every note of their mended copies, and stay as they were.
TEST_F(DocumentCorpusTest, WholeButDamagedDocumentsOpenWithEveryNote)
{
    // Each pfnMend undoes by hand the one damage of its file, which gives a sound twin to compare
    // with. The lambdas capture nothing, and only so can they convert to this plain function
    // pointer.
    struct Case
    {
        const char* pszName;
        void (*pfnMend)(CompoundImage& image);
    };
    // In a directory entry a left or right link of 0xFFFFFFFF means that there is no sibling, so
    // writing it removes the bad link. The terminator of "Contents" follows eight characters of
    // two bytes each, hence the byte 2 * 8 = 16 from the start of the entry.
    static const Case cases[] = {
        {"whole-but-damaged-last-sector-8-bytes-short.vlm", [](CompoundImage& i) { i.Bytes().append(8, '\0'); }},
        {"whole-but-damaged-minifat-count-huge.vlm",
         [](CompoundImage& i) { i.SetDword(CompoundImage::kMiniFatSectors, 1); }},
        {"whole-but-damaged-directory-link-loop.vlm",
         [](CompoundImage& i) { i.SetDword(i.EntryOffset("Bookmark") + CompoundImage::kRight, 0xFFFFFFFF); }},
        {"whole-but-damaged-fat-count-2-31.vlm", [](CompoundImage& i) { i.SetDword(CompoundImage::kFatSectors, 1); }},
        {"whole-but-damaged-fat-count-2-31-minus-1.vlm",
         [](CompoundImage& i) { i.SetDword(CompoundImage::kFatSectors, 1); }},
        {"whole-but-damaged-sibling-link-to-root.vlm",
         [](CompoundImage& i) { i.SetDword(i.EntryOffset("CommonInformation") + CompoundImage::kRight, 0xFFFFFFFF); }},
        {"whole-but-damaged-sibling-link-to-root-encrypted.vlm",
         [](CompoundImage& i) { i.SetDword(i.EntryOffset("Reminds") + CompoundImage::kLeft, 0xFFFFFFFF); }},
        {"whole-but-damaged-sibling-link-out-of-range.vlm",
         [](CompoundImage& i) { i.SetDword(i.EntryOffset("Contents") + CompoundImage::kLeft, 0xFFFFFFFF); }},
        {"whole-but-damaged-name-terminator-not-zero.vlm",
         [](CompoundImage& i) { i.Bytes()[i.EntryOffset("Contents") + 2 * 8] = '\0'; }},
    };
    HangWatch watch(kStateLimitMs);
    for (const Case& c : cases)
    {
        watch.Step(c.pszName);
        std::string path = CorpusFolder() + c.pszName;
        std::string stem = path.substr(0, path.size() - 4);
        s_passphrase = Exists(stem + ".pass") ? WithoutFinalLineEnd(TempFolder::ReadFile(stem + ".pass")) : "";
        std::string bytes = TempFolder::ReadFile(path);
        CompoundImage mended(bytes);
        c.pfnMend(mended);
        std::string mendedPath = *m_files / "mended.vlm";
        TempFolder::WriteFile(mendedPath, mended.Bytes());
        {
            // The reference must need no repairs itself, or the test would only compare one
            // repaired load with another.
            CCompoundFileCheck check(mendedPath.c_str());
            ASSERT_STREQ("", check.GetDamage()) << c.pszName;
            ASSERT_STREQ("", check.GetRepairs()) << c.pszName;
        }
        ASSERT_TRUE(Open(mendedPath)) << c.pszName;
        std::string expected = NotesAsXml(Folders());
        // Two empty documents would also compare equal, so the reference has to hold some content.
        EXPECT_NE(std::string::npos, expected.find("content")) << c.pszName;
        SetForm(FALSE, FALSE, "");
        ASSERT_TRUE(m_doc->OnNewDocument());

        // Now the damaged file itself is opened, in its place in the corpus. The byte comparison
        // below makes sure that the mending did not reach the disk.
        EXPECT_TRUE(Open(path)) << c.pszName << ": " << (s_messages.empty() ? "" : s_messages[0]);
        EXPECT_EQ(expected, NotesAsXml(Folders())) << c.pszName;
        SetForm(FALSE, FALSE, "");
        ASSERT_TRUE(m_doc->OnNewDocument());
        EXPECT_EQ(bytes, TempFolder::ReadFile(path)) << c.pszName << " was changed";

        // Saved over itself, a copy becomes a sound file with the same notes.
        std::string copy = *m_files / c.pszName;
        // The save goes to a copy, so the corpus file stays damaged for the next run.
        TempFolder::WriteFile(copy, bytes);
        ASSERT_TRUE(Open(copy)) << c.pszName;
        ASSERT_TRUE(m_doc->OnSaveDocument(copy.c_str())) << c.pszName;
        {
            CCompoundFileCheck check(copy.c_str());
            EXPECT_STREQ("", check.GetDamage()) << c.pszName;
            EXPECT_STREQ("", check.GetRepairs()) << c.pszName;
        }
        SetForm(FALSE, FALSE, "");
        ASSERT_TRUE(m_doc->OnNewDocument());
        ASSERT_TRUE(Open(copy)) << c.pszName;
        EXPECT_EQ(expected, NotesAsXml(Folders())) << c.pszName << " saved";
        SetForm(FALSE, FALSE, "");
        ASSERT_TRUE(m_doc->OnNewDocument());
        // The four opens and the save of this round must all be silent: a document that could be
        // read whole is opened without a message.
        EXPECT_EQ(std::vector<std::string>(), s_messages) << c.pszName;
        s_messages.clear();
    }
}

// Run by OtherReadersTest.sh: every whole-but-damaged document opens with the notes of a
// sound file that holds its streams as another compound-file reader (olefile) reads them,
// one folder of stream files per document in VELMORA_OTHER_READER_FOLDER.
TEST_F(DocumentCorpusTest, DISABLED_WholeButDamagedDocumentsOpenAsAnotherReaderReadsThem)
{
    // The stream files must have been extracted before this test runs; without the variable it
    // fails at once.
    const char* pszFolder = getenv("VELMORA_OTHER_READER_FOLDER");
    ASSERT_NE(nullptr, pszFolder);
    std::string folder = std::string("Z:") + pszFolder + "/";
    std::replace(folder.begin(), folder.end(), '/', '\\');
    int nDocuments = 0;
    for (const std::string& name : CorpusDocuments())
    {
        // 18 is the length of the prefix; a shorter name simply compares unequal and is skipped.
        if (name.compare(0, 18, "whole-but-damaged-") != 0)
            continue;
        ++nDocuments;
        std::string stem = name.substr(0, name.size() - 4);
        std::string path = CorpusFolder() + name;
        s_passphrase = Exists(CorpusFolder() + stem + ".pass")
                           ? WithoutFinalLineEnd(TempFolder::ReadFile(CorpusFolder() + stem + ".pass"))
                           : "";
        std::string streamFolder = folder + stem + "\\";
        std::vector<std::string> names = TempFolder::FilesIn(streamFolder);
        ASSERT_FALSE(names.empty()) << name;
        std::vector<std::pair<std::string, ByteImage>> streams;
        for (const std::string& stream : names)
        {
            std::string bytes = TempFolder::ReadFile(streamFolder + stream);
            streams.push_back({stream, ByteImage(bytes.begin(), bytes.end())});
        }
        // This list holds bare pointers into the strings of streams, so it is filled in a second
        // loop, once streams has stopped growing. Growth could move the strings and leave the
        // pointers dangling.
        std::vector<std::pair<const char*, ByteImage>> named;
        for (const auto& stream : streams)
            named.push_back({stream.first.c_str(), stream.second});
        std::string sound = *m_files / "as-read-by-another.vlm";
        // The platform lays these streams out in a new file, so none of the damage to the
        // original's tables or links is carried over.
        WriteStorage(sound, named);
        ASSERT_TRUE(Open(sound)) << name;
        std::string expected = NotesAsXml(Folders());
        SetForm(FALSE, FALSE, "");
        ASSERT_TRUE(m_doc->OnNewDocument());

        EXPECT_TRUE(Open(path)) << name << ": " << (s_messages.empty() ? "" : s_messages[0]);
        EXPECT_EQ(expected, NotesAsXml(Folders())) << name;
        SetForm(FALSE, FALSE, "");
        ASSERT_TRUE(m_doc->OnNewDocument());
        EXPECT_EQ(std::vector<std::string>(), s_messages) << name;
        s_messages.clear();
    }
    // A lower bound, so that documents missing from the corpus or a changed prefix cannot let the
    // test pass with little or nothing compared.
    EXPECT_LE(8, nDocuments);
}

// Reading the folders of another document (File > Merge) takes the open's road
// into the file: a damaged one is refused by name before the platform reads
// it; a whole-but-damaged one gives the folders the open gives.
TEST_F(DocumentCorpusTest, FoldersOfAnotherDocumentAreReadAsTheOpenReadsThem)
{
    struct Case
    {
        const char* pszName;
        CDocumentFolderReader::EResult result;
        const char* pszError;  // what follows the path at the start of the error
    };
    // An empty pszError means that the error text must be empty. The last case stops after " is
    // damaged: ", so it leaves the cause open.
    static const Case cases[] = {
        {"whole-but-damaged-directory-link-loop.vlm", CDocumentFolderReader::kRead, ""},
        {"whole-but-damaged-minifat-count-huge.vlm", CDocumentFolderReader::kRead, ""},
        {"whole-but-damaged-sibling-link-to-root.vlm", CDocumentFolderReader::kRead, ""},
        {"damaged-fat-cycle.vlm", CDocumentFolderReader::kFailed, " is damaged: the chain of "},
        {"damaged-contents-cut-off-by-sibling-self-link.vlm", CDocumentFolderReader::kFailed,
         " is damaged: its directory links leave \"Contents\""},
        {"damaged-notes-1001-levels-deep.vlm", CDocumentFolderReader::kFailed,
         " is damaged: its notes are nested more than 1000 levels deep"},
        {"damaged-truncated-save.vlm", CDocumentFolderReader::kFailed, " is damaged: "},
    };
    HangWatch watch(kStateLimitMs);
    for (const Case& c : cases)
    {
        watch.Step(c.pszName);
        std::string path = CorpusFolder() + c.pszName;
        std::string bytes = TempFolder::ReadFile(path);
        CFolderList folders;
        CString strError;
        // Read is given a list of its own and no document, so m_doc can open the same file
        // afterwards and the two results can be compared.
        EXPECT_EQ(c.result, CDocumentFolderReader::Read(path.c_str(), folders, strError)) << c.pszName;
        std::string error = static_cast<const char*>(strError);
        if (*c.pszError)
            EXPECT_EQ(0u, error.find(path + c.pszError)) << error;
        else
            EXPECT_EQ("", error);
        if (c.result == CDocumentFolderReader::kRead)
        {
            ASSERT_TRUE(Open(path)) << c.pszName;
            EXPECT_EQ(NotesAsXml(Folders()), NotesAsXml(folders)) << c.pszName;
            ASSERT_TRUE(m_doc->OnNewDocument());
        }
        EXPECT_EQ(bytes, TempFolder::ReadFile(path)) << c.pszName << " was changed";
    }
}

// Bit flips, truncations and zeroed sectors of the sound documents, opened
// one after another in this process. A case that hangs is written out, to be
// kept in the corpus. VELMORA_FUZZ_FIRST starts at a later case.
TEST_F(DocumentCorpusTest, MutatedDocumentsNeverHangCrashOrGrowWithoutBound)
{
    std::vector<std::string> sound;
    // Documents named as damaged or as attachment carriers are left out. The prefix is compared at
    // the start of the name, so the "whole-but-damaged-" and "lists-damaged-" ones do take part.
    for (const std::string& name : CorpusDocuments())
        if (name.compare(0, 8, "damaged-") != 0 && name.compare(0, 11, "attachment-") != 0)
            sound.push_back(name);
    ASSERT_FALSE(sound.empty());
    const char* pszFirst = getenv("VELMORA_FUZZ_FIRST");
    // The seed is fixed: with the same corpus each run makes the same files, so a case number is
    // enough to make one again.
    unsigned seed = 12345;
    // A linear congruential generator in unsigned arithmetic, which wraps modulo 2 to the 32nd.
    // The low bits of such a generator repeat after short periods, so eight are dropped. next(10)
    // gives 0 to 9; next(0) gives 0 instead of dividing by zero, and still moves the seed on.
    auto next = [&seed](unsigned n) {
        seed = seed * 1664525u + 1013904223u;
        return n ? (seed >> 8) % n : 0;
    };
    HangWatch watch(kStateLimitMs);
    for (int nCase = 0; nCase < 2000; ++nCase)
    {
        const std::string& name = sound[nCase % sound.size()];
        std::string bytes = TempFolder::ReadFile(CorpusFolder() + name);
        const unsigned nSize = static_cast<unsigned>(bytes.size());
        switch (nCase % 3)
        {
        case 0:  // a few bits, mostly in the header, tables and directory at the front
            // Makes one to four flips of a single bit. An odd n picks a byte among the first 2048,
            // an even n one of the whole file: starting at 3, rounds 3 and 1 hit the front and
            // round 2 hits anywhere.
            for (unsigned n = 1 + next(4); n > 0; --n)
                bytes[next(n % 2 ? std::min(nSize, 2048u) : nSize)] ^= static_cast<char>(1 << next(8));
            break;
        case 1:
            // The new length lies between 0 and nSize - 1, so the file loses at least one byte and
            // may end up empty.
            bytes.resize(next(nSize));
            break;
        default:
            // Zeroes one 512-byte block but never the first, which holds the header. With 5120
            // bytes there are ten blocks, next(9) gives 0 to 8, and block 1 to 9 is cleared. Below
            // 1024 bytes there is no second whole block, and the file stays as it is.
            if (nSize >= 1024)
                bytes.replace(512 * (1 + next(nSize / 512 - 1)), 512, 512, '\0');
        }
        // The skip comes after the mutation because the generator must advance as in a full run;
        // otherwise a later start would give the same case number other bytes.
        if (pszFirst && nCase < atoi(pszFirst))
            continue;
        // Two names in turn: the document holds the file it opened last.
        std::string path = *m_files / (nCase % 2 ? "mutated-a.vlm" : "mutated-b.vlm");
        TempFolder::WriteFile(path, bytes);
        std::string stem = CorpusFolder() + name.substr(0, name.size() - 4);
        s_passphrase = Exists(stem + ".pass") ? WithoutFinalLineEnd(TempFolder::ReadFile(stem + ".pass")) : "";
        // Passes the file under test and the name under which a hanging case is to be kept. With
        // its "damaged-" prefix the corpus test will expect that document to be refused.
        watch.Step("case " + std::to_string(nCase), path,
                   CorpusFolder() + "damaged-fuzz-" + std::to_string(nCase) + ".vlm");
        // The result is not looked at, because a mutation may hit a place that matters or one that
        // is never read.
        Open(path);
        ASSERT_EQ("", FolderListing(m_temp->Path())) << "case " << nCase << " left temporary files";
        s_messages.clear();
    }
    // The peak is a high-water mark of the whole process, so memory that was taken and freed again
    // counts, as does that of tests run earlier in it. The limit is 512 MiB.
    PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
    ASSERT_TRUE(::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters));
    EXPECT_LT(counters.PeakPagefileUsage, SIZE_T(512) << 20);
}

// Writes into the source tree and replaces corpus files of the same names. For the old forms the
// .xml comes from opening the file just written, so it records what the present reader gives,
// mistakes included; compare it with the former .xml before keeping it.
TEST_F(DocumentCorpusTest, DISABLED_WriteCorpus)
{
    BuildSampleDocument();
    Save("current-plain.vlm", FALSE, FALSE);
    BuildSampleDocument();
    Save("current-compressed.vlm", TRUE, FALSE);
    BuildSampleDocument();
    Save("current-encrypted.vlm", FALSE, TRUE);
    BuildSampleDocument();
    // This passphrase has 65 characters, so its last nine lie beyond the 56 bytes it speaks of.
    Save("current-compressed-encrypted.vlm", TRUE, TRUE, "a passphrase longer than the fifty-six bytes the cipher keys with");

    // Older streams: "CommonInformation" 2, three bookmarks, "Reminds" 1 and a
    // version-4 container around a version-5 folder record.
    CByteImageBuilder common2, bookmarks, reminds1, container4;
    common2.Int(2).Byte(0).Byte(0);
    bookmarks.Int(1).Int(3);
    for (int i = 0; i < 3; ++i)
        bookmarks.Byte(1).Int(0).Int(0).Int(0).Str("Old folder").Str("Old note");
    reminds1.Int(1).Int(1).Int(2).Int(0).Dword(0).Dword(0x40E5F000).Int(0).Dword(0).Dword(0x40E5F000)
        .Str("old reminder").Byte(1).Int(0).Int(0).Int(0).Str("Old folder").Str("Old note");
    // The folder record is appended to the same builder, directly behind the container's two
    // numbers.
    container4.Int(4).Int(1);
    OldFolder(container4, 5, TRUE, 1);
    std::string path = CorpusFolder() + "old-streams.vlm";
    WriteStorage(path, {{"CommonInformation", common2.Image()}, {"Contents", container4.Image()},
                        {"Bookmark", bookmarks.Image()}, {"Reminds", reminds1.Image()}});
    ASSERT_TRUE(Open(path));
    TempFolder::WriteFile(CorpusFolder() + "old-streams.xml", NotesAsXml(Folders()));
    ASSERT_TRUE(m_doc->OnNewDocument());

    // The oldest form: "CommonInformation" 1 and a bare version-3 folder record.
    CByteImageBuilder common1, bare3;
    common1.Int(1).Byte(0);
    // Here the record is the whole stream: no container numbers come before it.
    OldFolder(bare3, 3, TRUE, 1);
    path = CorpusFolder() + "old-folder-record-3.vlm";
    WriteStorage(path, {{"CommonInformation", common1.Image()}, {"Contents", bare3.Image()}});
    ASSERT_TRUE(Open(path));
    TempFolder::WriteFile(CorpusFolder() + "old-folder-record-3.xml", NotesAsXml(Folders()));
    ASSERT_TRUE(m_doc->OnNewDocument());

    // A version-5 container around one folder record of every version below
    // the current one, and the bare records of versions 1 and 2.
    CByteImageBuilder everyRecord;
    everyRecord.Int(5).Int(0).Int(12);
    // Odd records get version 1 elements and even ones version 2, so both are read within one
    // file. The note names differ, which lets the .xml show which record a note came from.
    for (int nVersion = 1; nVersion <= 12; ++nVersion)
        OldFolder(everyRecord, nVersion, TRUE, nVersion % 2 ? 1 : 2,
                  ("Note of record " + std::to_string(nVersion)).c_str());
    path = CorpusFolder() + "old-folder-records.vlm";
    WriteStorage(path, {{"CommonInformation", common2.Image()}, {"Contents", everyRecord.Image()}});
    ASSERT_TRUE(Open(path));
    // Checked before the .xml is written, so a load that dropped a record cannot become the
    // expectation.
    ASSERT_EQ(12, Folders().m_arFolders.GetSize());
    TempFolder::WriteFile(CorpusFolder() + "old-folder-records.xml", NotesAsXml(Folders()));
    ASSERT_TRUE(m_doc->OnNewDocument());
    for (int nVersion = 1; nVersion <= 2; ++nVersion)
    {
        CByteImageBuilder bare;
        OldFolder(bare, nVersion, TRUE, 1);
        path = CorpusFolder() + "old-folder-record-" + std::to_string(nVersion) + ".vlm";
        WriteStorage(path, {{"CommonInformation", common1.Image()}, {"Contents", bare.Image()}});
        ASSERT_TRUE(Open(path));
        TempFolder::WriteFile(path.substr(0, path.size() - 4) + ".xml", NotesAsXml(Folders()));
        ASSERT_TRUE(m_doc->OnNewDocument());
    }

    // Damaged documents.
    CByteImageBuilder truncated;
    truncated.Int(5).Int(0).Int(1);
    OldFolder(truncated, 5, TRUE, 2);
    // The container promises one folder, but its record lacks its last ten bytes, so the stream
    // ends before the record does.
    ByteImage cut(truncated.Image().begin(), truncated.Image().end() - 10);
    WriteStorage(CorpusFolder() + "damaged-truncated-contents.vlm",
                 {{"CommonInformation", common2.Image()}, {"Contents", cut}});
    CByteImageBuilder huge;
    // Declares 2147483647 folders and holds none, so a reader must not reserve room on the
    // strength of the count alone.
    huge.Int(5).Int(0).Int(0x7FFFFFFF);
    WriteStorage(CorpusFolder() + "damaged-folder-count.vlm",
                 {{"CommonInformation", common2.Image()}, {"Contents", huge.Image()}});
    CByteImageBuilder zipped, notZip;
    // Differs from common2 only in the second byte, which is 1 here and goes with a "Contents"
    // that should be a ZIP.
    zipped.Int(2).Byte(0).Byte(1);
    notZip.Str("PK this is not a zip file at all");
    WriteStorage(CorpusFolder() + "damaged-bad-zip.vlm", {{"CommonInformation", zipped.Image()}, {"Contents", notZip.Image()}});
    // Twelve bytes of text, far less than the 512-byte header of a compound file.
    TempFolder::WriteFile(CorpusFolder() + "damaged-not-a-compound-file.vlm", "Velmora? no.");
    BuildSampleDocument();
    Save("damaged-wrong-passphrase.vlm", TRUE, TRUE, "the right one");
    // Must come after Save, which has just written the right passphrase to this file and the notes
    // to the .xml. The .xml is deleted because a refused document has no notes to compare.
    TempFolder::WriteFile(CorpusFolder() + "damaged-wrong-passphrase.pass", "the wrong one\r\n");
    ::DeleteFileA((CorpusFolder() + "damaged-wrong-passphrase.xml").c_str());
}

// Damaged forms of the compound file and of the compressed contents, made
// from the corpus's own documents.
TEST_F(DocumentCorpusTest, DISABLED_WriteDamagedCorpus)
{
    // DISABLED_WriteCorpus has to run first, since the sources read here are its plain and
    // compressed documents and the .xml of the plain one.
    const std::string folder = CorpusFolder();
    const std::string plain = TempFolder::ReadFile(folder + "current-plain.vlm");
    // Starts from a fresh copy of the plain document each time, so every file written through it
    // carries one damage only.
    auto write = [&](const char* pszName, void (*pfnDamage)(CompoundImage&)) {
        CompoundImage image(plain);
        pfnDamage(image);
        TempFolder::WriteFile(folder + pszName, image.Bytes());
    };
    write("damaged-truncated-save.vlm", [](CompoundImage& i) { i.Bytes().resize(i.Bytes().size() * 2 / 3); });
    write("damaged-fat-cycle.vlm", [](CompoundImage& i) {
        // Entry 0 is the root, whose start sector begins the chain of the mini stream. Linking the
        // last sector to the first makes a chain without an end.
        std::vector<DWORD> chain = i.Chain(i.Dword(i.EntryOffset(0) + CompoundImage::kStart));
        i.SetFat(chain.back(), chain.front());
    });
    write("damaged-directory-cycle.vlm", [](CompoundImage& i) {
        // The right link of the root's child is set to entry 0, the root itself, so a walk through
        // the siblings comes back to where it began.
        DWORD nFirst = i.Dword(i.EntryOffset(0) + CompoundImage::kChild);
        i.SetDword(i.EntryOffset(nFirst) + CompoundImage::kRight, 0);
    });
    write("damaged-zeroed-fat-sector.vlm", [](CompoundImage& i) {
        // Offset 76 of the header holds the number of the first FAT sector; that sector is cleared
        // whole.
        i.Bytes().replace(i.SectorOffset(i.Dword(76)), i.SectorBytes(), i.SectorBytes(), '\0');
    });
    write("damaged-4gib-stream.vlm",
          [](CompoundImage& i) { i.SetDword(i.EntryOffset("Contents") + CompoundImage::kSize, 0xFFFFFFFF); });
    write("damaged-huge-fat-count.vlm", [](CompoundImage& i) { i.SetDword(CompoundImage::kFatSectors, 0x80000000); });

    // Compressed contents: a ratio bomb, and a ZIP whose directory and local header disagree.
    std::string compressed = folder + "current-compressed.vlm";
    // The "CommonInformation" of the compressed document is reused, so that the new "Contents" is
    // taken as compressed.
    std::string common = ReadRootStream(compressed, "CommonInformation");
    // 80 MiB of zeros, which deflate shrinks to around a thousandth.
    std::string bomb = ZipOfZeros(80 << 20);
    CompoundImage bombed = CompoundImage::Create({{"CommonInformation", common}, {"Contents", bomb}});
    TempFolder::WriteFile(folder + "damaged-ratio-bomb.vlm", bombed.Bytes());
    std::string zip = ReadRootStream(compressed, "Contents");
    ByteImage bytes(zip.begin(), zip.end());
    // A ZIP without a comment ends with a 22-byte record that holds the directory's offset at byte
    // 16, six bytes before the end of the file.
    size_t nDirectory = ZipGetDword(&bytes[bytes.size() - 6]);
    // Byte 20 of a directory entry holds the compressed size. One more there contradicts the local
    // header, which stays as it was.
    ZipPutDword(&bytes[nDirectory + 20], ZipGetDword(&bytes[nDirectory + 20]) + 1);
    CompoundImage disagreeing =
        CompoundImage::Create({{"CommonInformation", common}, {"Contents", std::string(bytes.begin(), bytes.end())}});
    TempFolder::WriteFile(folder + "damaged-zip-sizes-disagree.vlm", disagreeing.Bytes());

    // A sound document that carries a zip bomb as an attachment: it opens, nothing inflates it.
    std::vector<std::pair<std::string, std::string>> streams;
    // The four streams are copied unchanged, so the notes are those of the plain document, and its
    // .xml serves for this one too.
    for (const char* pszName : {"CommonInformation", "Contents", "Bookmark", "Reminds"})
        streams.push_back({pszName, ReadRootStream(folder + "current-plain.vlm", pszName)});
    streams.push_back({"att_1", bomb});
    TempFolder::WriteFile(folder + "attachment-zip-bomb.vlm", CompoundImage::Create(streams).Bytes());
    TempFolder::WriteFile(folder + "attachment-zip-bomb.xml", TempFolder::ReadFile(folder + "current-plain.xml"));
}
