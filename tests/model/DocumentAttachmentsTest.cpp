// Streams added beside the document's own (attachments) survive saves and reopening, and
// destroyed ones are left out, while the open file itself is only read.
#include <gtest/gtest.h>
#include <windows.h>
#include <string>
#include <thread>
#include "framework/OleStreamFile.h"
#include "support/DocumentFixture.h"

namespace {

class DocumentAttachmentsTest : public DocumentFixture
{
protected:
    BOOL Write(const char* pszName, const std::string& bytes)
    {
        return m_doc->WriteExtraStream(pszName, [&](IStream* pStream) {
            ULONG n = 0;
            return SUCCEEDED(pStream->Write(bytes.data(), (ULONG)bytes.size(), &n)) && n == bytes.size();
        });
    }
    std::string Read(const char* pszName) { return ReadExtraStream(*m_doc, pszName); }
    std::string m_one = std::string("first\0bytes", 11), m_two = std::string(70000, 'x');
};

TEST_F(DocumentAttachmentsTest, StreamsOfANewDocumentReachItsFirstSaveAndTheSavesAfterIt)
{
    ASSERT_TRUE(Write("one.bin", m_one));
    ASSERT_TRUE(Write("two.bin", m_two));
    EXPECT_EQ(m_one, Read("ONE.BIN"));
    std::string path = m_files->Path() + "doc.vlm";
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    EXPECT_EQ(m_one, ReadRootStream(path, "one.bin"));
    EXPECT_EQ(m_two, ReadRootStream(path, "two.bin"));

    // the open file is read-only: a stream added now waits for the next save
    std::string three = "third";
    ASSERT_TRUE(Write("three.bin", three));
    m_doc->DestroyExtraStream("one.bin");
    EXPECT_EQ("<no stream>", Read("one.bin"));
    EXPECT_EQ(m_two, Read("two.bin"));
    std::string copy = m_files->Path() + "copy.vlm";
    ASSERT_TRUE(m_doc->OnSaveDocument(copy.c_str()));
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    for (const std::string& file : { path, copy }) {
        EXPECT_EQ("<no stream>", ReadRootStream(file, "one.bin")) << file;
        EXPECT_EQ(m_two, ReadRootStream(file, "two.bin")) << file;
        EXPECT_EQ(three, ReadRootStream(file, "three.bin")) << file;
        EXPECT_NE("<no stream>", ReadRootStream(file, "Contents")) << file;
    }
    ASSERT_TRUE(Open(path));
    EXPECT_EQ(m_two, Read("two.bin"));
    EXPECT_EQ(three, Read("three.bin"));
}

TEST_F(DocumentAttachmentsTest, AFailedWriteKeepsTheEarlierStreamOfThatName)
{
    ASSERT_TRUE(Write("kept.bin", m_one));
    std::string path = m_files->Path() + "doc.vlm";
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    EXPECT_FALSE(m_doc->WriteExtraStream("kept.bin", [](IStream* pStream) {
        ULONG n = 0;
        pStream->Write("partial", 7, &n);
        return FALSE;
    }));
    EXPECT_EQ(m_one, Read("kept.bin"));
    ASSERT_TRUE(Write("kept.bin", m_two));
    EXPECT_EQ(m_two, Read("kept.bin"));
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    EXPECT_EQ(m_two, ReadRootStream(path, "kept.bin"));
}

TEST_F(DocumentAttachmentsTest, ADestroyedStreamCanBeAddedAgainAndANewDocumentForgetsThemAll)
{
    ASSERT_TRUE(Write("again.bin", m_one));
    m_doc->DestroyExtraStream("again.bin");
    ASSERT_TRUE(Write("Again.bin", m_two));
    EXPECT_EQ(m_two, Read("again.bin"));
    ASSERT_TRUE(m_doc->OnNewDocument());
    EXPECT_EQ("<no stream>", Read("again.bin"));
}

}  // namespace

// Another program reading the file when it is replaced (an indexer, a virus scanner) delays
// the save instead of failing it; one that never lets go fails it with the file named, and
// the document keeps its added streams for the next save.
TEST_F(DocumentAttachmentsTest, AReaderHoldingTheFileDelaysTheSaveAndLosesNothing)
{
    std::string path = m_files->Path() + "doc.vlm";
    ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    ASSERT_TRUE(Open(path));
    for (bool bLetsGo : { true, false }) {
        SCOPED_TRACE(bLetsGo ? "the reader lets go" : "the reader holds on");
        ASSERT_TRUE(Write("added.bin", m_one));
        IStorage* pReader = nullptr;  // as another program reads a compound file
        ASSERT_EQ(S_OK, ::StgOpenStorage(std::wstring(path.begin(), path.end()).c_str(), nullptr,
                                         STGM_READ | STGM_SHARE_DENY_NONE | STGM_TRANSACTED, nullptr, 0, &pReader));
        // it lets go once the new file is written beside the document
        std::string written = path + ".~save";
        std::thread reader([&] {
            for (int i = 0; bLetsGo && i < 20000 && ::GetFileAttributesA(written.c_str()) == INVALID_FILE_ATTRIBUTES; ++i)
                ::Sleep(1);
            if (bLetsGo)
                pReader->Release();
        });
        s_messages.clear();
        BOOL bSaved = m_doc->OnSaveDocument(path.c_str());
        reader.join();
        if (!bLetsGo)
            pReader->Release();
        EXPECT_EQ(bLetsGo, bSaved != FALSE);
        if (bLetsGo) {
            EXPECT_TRUE(s_messages.empty()) << s_messages[0];
            EXPECT_EQ(m_one, ReadRootStream(path, "added.bin"));
        } else {
            ASSERT_EQ(1u, s_messages.size());
            EXPECT_NE(std::string::npos, s_messages[0].find(path)) << s_messages[0];
            EXPECT_EQ(m_one, Read("added.bin"));
            ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
            EXPECT_EQ(m_one, ReadRootStream(path, "added.bin"));
        }
        m_doc->DestroyExtraStream("added.bin");
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
    }
}
