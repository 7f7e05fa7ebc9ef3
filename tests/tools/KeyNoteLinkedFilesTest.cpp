/*
 * Checks how the KeyNote import treats nodes whose text lies in another file, named by a VF= line.
 * A helper writes a small "notes.knt" with one node per link into a temporary folder and imports
 * it, and the bodies of the added folder are then read back. The tests cover links to things that
 * are not regular files, repeated links, the budget on all linked text of one import and the limit
 * on a single note's text. A refused import must add no folder and give one message naming the
 * cause.
 */
#include "model/XMLTree.h"
#include "support/InterchangeFixture.h"
#include "support/ScopedNoteTextLimit.h"
#include "support/TempFolder.h"
#include "tools/KeyNoteImport.h"

#include <windows.h>
#include <psapi.h>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace
{
class KeyNoteLinkedFilesTest : public InterchangeFixture
{
protected:
    // One tree note "F" whose nodes, all at level 0, link the files named.
    static std::string LinkingFile(const std::vector<std::string>& files)
    {
        // One tree note header comes first, then one node per link; no node has a "%:" body of its
        // own, so any text found later came through the link.
        std::string text = "#!GFKNT 2.0\r\n%+\r\nNN=F\r\n";
        for (const std::string& file : files)
            text += "%-\r\nLV=0\r\nND=n\r\nVF=" + file + "\r\n";
        return text + "%%";
    }

    BOOL Import(const std::vector<std::string>& files, ULONGLONG nBudget = CKeyNoteImport::kLinkedBytesBudget)
    {
        // The text is also written to disk, because relative links are looked up beside
        // "notes.knt" and one test links that very file.
        std::string text = LinkingFile(files);
        TempFolder::WriteFile(m_temp / "notes.knt", text);
        CKeyNoteImport importer(nBudget);
        return importer.Import(CString(text), (m_temp / "notes.knt").c_str(), m_folders);
    }

    // The bodies of the imported folder's notes, "|" after each.
    std::string Bodies() const
    {
        std::string result;
        // Folder 0 is the one that was there before the import, so the imported one is at index 1.
        const CXMLTree& folder = *m_folders.m_arFolders[1];
        for (int i = 0; i < folder.GetElements().GetSize(); ++i)
            result += std::string(folder.GetNoteBody(folder.GetElements()[i])->m_strText) + "|";
        return result;
    }

    TempFolder m_temp;
};
}

TEST_F(KeyNoteLinkedFilesTest, LinksToNoRegularFileGiveEmptyBodiesAndALinkToItselfItsText)
{
    CreateDirectoryA((m_temp / "dir").c_str(), NULL);
    // Apart from the first, these are a directory, missing files and names Windows reserves for
    // devices, with or without an extension or path. Opening a device such as CON or COM1 could
    // block the import.
    const std::vector<std::string> links = {"notes.knt", "dir",  "CON", "LPT1.txt", "\\\\.\\nul", "COM1",
                                            "nul.txt",   "\\\\.\\COM1", "C:\\missing\\NUL", "missing.txt"};
    ASSERT_TRUE(Import(links));
    // the file itself, read in lines, each followed by CR LF
    EXPECT_EQ(LinkingFile(links) + "\r\n|" + "|||||||||", Bodies());
    EXPECT_TRUE(s_messages.empty());
}

TEST_F(KeyNoteLinkedFilesTest, AFileNamedAThousandTimesGivesEachNoteItsText)
{
    TempFolder::WriteFile(m_temp / "same.txt", "same\n");
    std::vector<std::string> files(1000, "same.txt");
    // The same file under another case and by its full path must give the same text as the plain
    // relative name.
    files[500] = "SAME.TXT";
    files[999] = m_temp / "same.txt";
    ASSERT_TRUE(Import(files));
    std::string expected;
    for (int i = 0; i < 1000; ++i)
        expected += "same\r\n|";
    EXPECT_EQ(expected, Bodies());
}

TEST_F(KeyNoteLinkedFilesTest, LinksBringingInMoreThanTheBudgetRefuseTheImportNamingTheLinkThatPassesIt)
{
    // Exactly 100 KB with its line end. Ten links make 1,024,000 bytes, just below the budget of
    // 1,048,576, and an eleventh would pass it, so repeated links count each time.
    TempFolder::WriteFile(m_temp / "big.txt", std::string(100 * 1024 - 2, 'b') + "\r\n");
    TempFolder::WriteFile(m_temp / "huge.txt", std::string(2 << 20, 'h'));
    const struct
    {
        const char* pszName;
        std::vector<std::string> files;
        const char* pszPassing;  // the linked file named in the refusal; NULL: imported
    } cases[] = {
        {"one file of 100 KB named ten times", std::vector<std::string>(10, "big.txt"), NULL},
        {"the same named forty times", std::vector<std::string>(40, "big.txt"), "big.txt"},
        {"one file larger than the budget", {"huge.txt"}, "huge.txt"},
        {"the budget used up before a larger file", {"big.txt", "big.txt", "huge.txt"}, "huge.txt"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        DropAddedFolders();
        s_messages.clear();
        s_nModifiedMarks = 0;
        // The budget is lowered to 1 MB, which is also the figure the refusal quotes.
        EXPECT_EQ(c.pszPassing == NULL, Import(c.files, 1 << 20) == TRUE);
        if (!c.pszPassing)
        {
            EXPECT_EQ(2, m_folders.m_arFolders.GetSize());
            EXPECT_TRUE(s_messages.empty());
            continue;
        }
        EXPECT_EQ(1, m_folders.m_arFolders.GetSize());
        EXPECT_EQ(0, s_nModifiedMarks);
        EXPECT_EQ(std::vector<std::string>{"Warning: The links to files (VF=) bring in more than 1 MB of text; "
                                           "the link to " + (m_temp / c.pszPassing) + " passes it:\n" +
                                           (m_temp / "notes.knt")},
                  s_messages);
    }
}

namespace
{
// The most the process's private memory grew while the watch lived, sampled every millisecond.
class MemoryGrowthWatch
{
public:
    MemoryGrowthWatch() : m_nStart(PrivateBytes()), m_nPeak(m_nStart), m_thread([this] {
        while (!m_bStop)
        {
            // Only this thread writes the peak while it runs, so the separate load and store
            // cannot lose an update.
            m_nPeak = std::max(m_nPeak.load(), PrivateBytes());
            ::Sleep(1);
        }
    })
    {
    }
    ~MemoryGrowthWatch() { Stop(); }
    // Can be called again by the destructor: the thread is joined only once. The peak starts at
    // the first reading, so the difference cannot fall below zero.
    SIZE_T Stop()
    {
        m_bStop = true;
        if (m_thread.joinable())
            m_thread.join();
        return m_nPeak - m_nStart;
    }

private:
    static SIZE_T PrivateBytes()
    {
        PROCESS_MEMORY_COUNTERS counters = {sizeof counters};
        ::GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters);
        // On Windows this is the memory committed for the process alone, so pages of a mapped file
        // do not count.
        return counters.PagefileUsage;
    }
    SIZE_T m_nStart;
    std::atomic<SIZE_T> m_nPeak;
    std::atomic<bool> m_bStop{false};
    // Declared last because members are initialised in this order: the thread reads the peak and
    // the stop flag as soon as it starts.
    std::thread m_thread;
};
}

// A file of 200 MB of empty lines passes the budget by its size, but its text (each line
// ended by CR LF) is 400 MB: it is measured before it is held, and refused with the
// note-text message naming it, holding none of it.
TEST_F(KeyNoteLinkedFilesTest, ALinkedFileOfEmptyLinesIsRefusedBeforeItsTextIsHeld)
{
    const std::string path = m_temp / "empty-lines.txt";
    {
        HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
        const std::string piece(1 << 20, '\n');
        DWORD dwWritten = 0;
        for (int i = 0; i < 200; ++i)
            ASSERT_TRUE(::WriteFile(hFile, piece.data(), static_cast<DWORD>(piece.size()), &dwWritten, NULL));
        ::CloseHandle(hFile);
    }
    s_messages.clear();
    MemoryGrowthWatch watch;
    EXPECT_FALSE(Import({"empty-lines.txt"}));
    SIZE_T nGrowth = watch.Stop();
    ::DeleteFileA(path.c_str());
    EXPECT_EQ(std::vector<std::string>{"Warning: " + path +
                                       " is too large: 400 MB of text, more than the 256 MB a note holds."},
              s_messages);
    EXPECT_EQ(1, m_folders.m_arFolders.GetSize());
    // 64 MB is far below both the file's 200 MB and its 400 MB of text, so holding either in
    // private memory would fail here.
    EXPECT_LT(nGrowth, SIZE_T(64) << 20);
}

// Past the note-text limit (lowered here) a body is refused whether the file holds it or a link
// brings it in, naming the note or the linked file; nothing of the file is added.
TEST_F(KeyNoteLinkedFilesTest, BodiesLargerThanANoteHoldsRefuseTheImport)
{
    ScopedNoteTextLimit limit(1 << 20);
    // This is 1.5 MB on one line, which the message gives as 2 MB: the figure is rounded.
    TempFolder::WriteFile(m_temp / "large.txt", std::string(3 << 19, 'l'));
    std::string body;
    // 32768 lines of 64 bytes, line end included, make exactly 2 MB.
    for (int i = 0; i < 2 * 16384; ++i)
        body += std::string(62, 'x') + "\r\n";
    const std::string knt = m_temp / "notes.knt";
    const struct
    {
        const char* pszName;
        std::string text;
        std::string message;
    } cases[] = {
        {"a plain body in the file",
         "#!GFKNT 2.0\r\n%+\r\nNN=F\r\n%-\r\nLV=0\r\nND=ok\r\n%:\r\nsmall\r\n%-\r\nLV=0\r\nND=long\r\n%:\r\n" +
             body + "%%",
         "Warning: The note \"long\" in " + knt + " is too large: 2 MB of text, more than the 1 MB a note holds."},
        {"a rich-text body in the file",
         "#!GFKNT 2.0\r\n%+\r\nNN=F\r\n%-\r\nLV=0\r\nND=rich\r\n%:\r\n{\\rtf1\r\n" + body + "}\r\n%%",
         "Warning: The note \"rich\" in " + knt + " is too large: 2 MB of text, more than the 1 MB a note holds."},
        {"a linked file", LinkingFile({"large.txt"}),
         "Warning: " + (m_temp / "large.txt") + " is too large: 2 MB of text, more than the 1 MB a note holds."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pszName);
        s_messages.clear();
        s_nModifiedMarks = 0;
        // The file on disk is replaced for each case, so it matches the text handed to the
        // importer.
        TempFolder::WriteFile(knt, c.text);
        CKeyNoteImport importer;
        EXPECT_FALSE(importer.Import(CString(c.text), knt.c_str(), m_folders));
        EXPECT_EQ(std::vector<std::string>{c.message}, s_messages);
        EXPECT_EQ(1, m_folders.m_arFolders.GetSize());
        EXPECT_EQ(0, s_nModifiedMarks);
    }
}
