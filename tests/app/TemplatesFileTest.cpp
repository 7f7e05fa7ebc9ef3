/*
 * Checks the conversion between an array of key and text templates and its text form, in which
 * each key and each text is followed by a line of ten hyphens. The fixture holds two arrays: a
 * test fills templates through Add, RoundTrip formats them and parses the result into back, and
 * the test compares the two. Other tests parse hand-written text straight into back, or ask
 * CheckTemplatesWritable whether an array would survive being written.
 */
#include <gtest/gtest.h>
#include "app/TemplatesFile.h"

namespace {

class TemplatesFileTest : public ::testing::Test
{
protected:
    // Add allocates with new and the arrays hold bare pointers, so both are freed here, also when
    // a test stopped at an ASSERT.
    ~TemplatesFileTest() override
    {
        DeleteTemplates(templates);
        DeleteTemplates(back);
    }
    void Add(const char* key, const char* text)
    {
        CVelmoraTemplate* p = new CVelmoraTemplate;
        p->m_strKey = key;
        p->m_strText = text;
        templates.Add(p);
    }
    // What reading the written text in text mode gives back.
    void RoundTrip()
    {
        CString written = FormatTemplatesText(templates);
        // Formatted lines end in a bare LF while the parser is given CR LF, so this replacement
        // stands between the two.
        written.Replace("\n", "\r\n");
        ParseTemplatesText(written, back);
    }
    CVelmoraTemplateArray templates, back;
};

TEST_F(TemplatesFileTest, TheDocumentedLayout)
{
    Add("k1", "a");
    Add("k2", "b");
    EXPECT_EQ(CString("k1\n----------\na\n----------\nk2\n----------\nb\n----------\n"), FormatTemplatesText(templates));
    ParseTemplatesText("k1\r\n----------\r\na\r\n----------\r\nk2\r\n----------\r\nb\r\n----------\r\n", back);
    ASSERT_EQ(2, back.GetSize());
    EXPECT_EQ(CString("k2"), back[1]->m_strKey);
    EXPECT_EQ(CString("b"), back[1]->m_strText);
}

TEST_F(TemplatesFileTest, KeysAndTextsSurviveARoundTrip)
{
    Add("to-do", "- first\r\n- second");
    // The hard case: the text begins and ends with a line break and holds a line of two hyphens
    // and a blank. The parser must trim nothing and must not take a short hyphen line for a
    // separator.
    Add("sign", "\r\nBest regards,\r\n-- \r\nMe\r\n");
    Add("empty", "");
    RoundTrip();
    ASSERT_EQ(3, back.GetSize());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(templates[i]->m_strKey, back[i]->m_strKey);
        EXPECT_EQ(templates[i]->m_strText, back[i]->m_strText) << (const char*)templates[i]->m_strKey;
    }
    // The lookup returns the stored pointer itself and heeds case.
    EXPECT_EQ(back[0], FindTemplateByKey(back, "to-do"));
    EXPECT_EQ(nullptr, FindTemplateByKey(back, "TO-DO"));
}

TEST_F(TemplatesFileTest, IncompleteFilesGiveWhatIsComplete)
{
    ParseTemplatesText("", back);
    EXPECT_EQ(0, back.GetSize());
    // A template counts only once the separator after its text has been read. Here the text is
    // never closed, so nothing is added.
    ParseTemplatesText("k1\r\n----------\r\nno closing separator\r\n", back);
    EXPECT_EQ(0, back.GetSize());
    // k1 is closed and kept; k2 breaks off inside its text and is dropped without harm to the one
    // before it.
    ParseTemplatesText("k1\r\n----------\r\na\r\n----------\r\nk2\r\n----------\r\ncut", back);
    ASSERT_EQ(1, back.GetSize());
    EXPECT_EQ(CString("k1"), back[0]->m_strKey);
}

}  // namespace

namespace {

TEST_F(TemplatesFileTest, OnlyAWholeLineOfTenHyphensSeparates)
{
    Add("to-do--list", "a ---------- inline\r\n-----------\r\n---------- b");  // eleven, and not alone
    Add("", "the empty key");
    RoundTrip();
    ASSERT_EQ(2, back.GetSize());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(templates[i]->m_strKey, back[i]->m_strKey);
        EXPECT_EQ(templates[i]->m_strText, back[i]->m_strText);
    }
    CString strError;
    EXPECT_TRUE(CheckTemplatesWritable(templates, strError));
}

TEST_F(TemplatesFileTest, TemplatesThatWouldNotReadBackAreRefusedByName)
{
    // Each row would upset the layout in its own way: a separator line inside a text, a key of two
    // lines, a key that is itself the separator, and a text that is nothing else.
    struct
    {
        const char* pszKey;
        const char* pszText;
    } rows[] = { { "sig", "Best\r\n----------\r\nMe" }, { "two\r\nlines", "text" }, { "----------", "text" },
                 { "last", "----------" } };
    for (const auto& r : rows) {
        // Each round starts from an empty array, with the harmless template first, so the refusal
        // has to name the second one and not just the first it meets.
        DeleteTemplates(templates);
        Add("fine", "text");
        Add(r.pszKey, r.pszText);
        CString strError;
        EXPECT_FALSE(CheckTemplatesWritable(templates, strError)) << r.pszKey;
        EXPECT_NE(-1, strError.Find(CString("\"") + r.pszKey + "\"")) << (const char*)strError;
    }
}

}  // namespace
