/*
 * Checks how a note's attachments move between a list in memory and the note's numbered
 * properties: "attcount", then "attachment0" with "attdatecreate0", and so on. Load fills a list
 * from the properties; Write puts the list back, numbered afresh from 0, and reports the change
 * through the modified hook, which the fixture counts. The lists hold plain pointers, so each one
 * that is filled has to end in DeleteAll; TearDown does this for m_list. The remaining tests cover
 * the names: which ones can be a stream, what a temporary file is called, and how a name is found.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "model/ModelHooks.h"
#include "model/NoteAttachments.h"
#include "model/XMLelement.h"

namespace {

// Kept outside the fixture because the hook captures nothing; SetUp sets it back to 0 for each
// test.
int g_nModified = 0;

class NoteAttachmentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_nModified = 0;
        CModelHooks::pfnSetModified = [] { ++g_nModified; };
        m_note.m_strName = "source";
        Property("name", "Note");
    }
    void TearDown() override
    {
        // Also runs when a test added nothing or has already emptied the list, so DeleteAll must
        // cope with an empty list and must leave one behind.
        NoteAttachments::DeleteAll(m_list);
        CModelHooks::ResetToDefaults();
    }
    void Property(const char* pszName, const char* pszValue)
    {
        m_note.m_properties.Append(pszName, pszValue, 1, 0);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_list.GetSize(); ++i)
            names.push_back((const char*)m_list[i]->m_strName);
        return names;
    }
    // Every property after "name", as name=value.
    std::vector<std::string> Properties() const
    {
        std::vector<std::string> out;
        m_note.m_properties.ForEach([&out](const CString& strName, const CString& strValue, int) {
            if (strName != "name")
                out.push_back(std::string(strName) + "=" + (const char*)strValue);
        });
        return out;
    }
    void Add(const char* pszName, const char* pszDate)
    {
        CAttachment* p = new CAttachment;
        p->m_strName = pszName;
        p->m_strCreateDate = pszDate;
        m_list.Add(p);
    }

    XMLelement m_note;
    CAttachmentArray m_list;
};

TEST_F(NoteAttachmentsTest, TheListStopsAtTheLastNamePresentWhateverTheCountSays)
{
    // Without "attcount" nothing is loaded, even if names are present. A usable count is an upper
    // bound: "2" with three names gives two. Where it is negative, empty, no number or far too
    // large, the names present decide. Gaps are skipped, so "4" with 0 and 3 gives a0 and a3. A
    // count of 1000000000 must not cost that many steps.
    struct Case
    {
        const char* pszCount;  // nullptr: no "attcount"
        std::vector<int> present;
        std::vector<std::string> expected;
    } cases[] = {
        { nullptr, {}, {} },
        { nullptr, { 0, 1 }, {} },
        { "2", { 0, 1, 2 }, { "a0", "a1" } },
        { "3", { 0, 1, 2 }, { "a0", "a1", "a2" } },
        { "1000000000", { 0, 1 }, { "a0", "a1" } },
        { "99999999999999999999", { 0, 1 }, { "a0", "a1" } },
        { "-5", { 0, 1 }, { "a0", "a1" } },
        { "many", { 0, 2 }, { "a0", "a2" } },
        { "", { 0 }, { "a0" } },
        { "4", { 0, 3 }, { "a0", "a3" } },
    };
    for (const Case& c : cases) {
        XMLelement note;
        auto property = [&note](const std::string& name, const std::string& value) {
            note.m_properties.Append(name.c_str(), value.c_str(), 1, 0);
        };
        if (c.pszCount)
            property("attcount", c.pszCount);
        for (int i : c.present) {
            property("attachment" + std::to_string(i), "a" + std::to_string(i));
            property("attdatecreate" + std::to_string(i), "d" + std::to_string(i));
        }
        CAttachmentArray list;
        NoteAttachments::Load(note, list);
        std::vector<std::string> names;
        for (int i = 0; i < list.GetSize(); ++i)
            names.push_back((const char*)list[i]->m_strName);
        EXPECT_EQ(c.expected, names) << (c.pszCount ? c.pszCount : "<none>");
        // Number 0 is present in each case that loads something, so the first entry must carry the
        // date of the same number.
        if (list.GetSize() > 0)
            EXPECT_EQ(CString("d0"), list[0]->m_strCreateDate);
        NoteAttachments::DeleteAll(list);
    }
}

TEST_F(NoteAttachmentsTest, WritingRenumbersInListOrderAndDropsLeftoversAndMarksModified)
{
    Add("one.txt", "d1");
    Add("two.txt", "d2");
    Add("three.txt", "d3");
    NoteAttachments::Write(m_note, m_list);
    EXPECT_EQ(1, g_nModified) << "a note's first attachment is lost at exit unless the document is modified";
    EXPECT_EQ((std::vector<std::string>{ "attcount=3", "attachment0=one.txt", "attdatecreate0=d1",
                                         "attachment1=two.txt", "attdatecreate1=d2", "attachment2=three.txt",
                                         "attdatecreate2=d3" }),
              Properties());

    // The entry is deleted before RemoveAt takes its pointer out of the array. "three.txt" then
    // moves from 2 to 1, and the next Write must remove attachment2 and attdatecreate2.
    delete m_list[1];
    m_list.RemoveAt(1);
    NoteAttachments::Write(m_note, m_list);
    EXPECT_EQ(2, g_nModified);
    EXPECT_EQ((std::vector<std::string>{ "attcount=2", "attachment0=one.txt", "attdatecreate0=d1",
                                         "attachment1=three.txt", "attdatecreate1=d3" }),
              Properties());
    NoteAttachments::DeleteAll(m_list);
    CAttachmentArray reread;
    NoteAttachments::Load(m_note, reread);
    ASSERT_EQ(2, reread.GetSize());
    EXPECT_EQ(CString("three.txt"), reread[1]->m_strName);
    NoteAttachments::DeleteAll(reread);
}

TEST_F(NoteAttachmentsTest, WritingRemovesNumbersAboveTheCountLeftByOlderFiles)
{
    Property("attcount", "1");
    Property("attachment0", "kept.txt");
    Property("attachment5", "stale.txt");
    Property("attdatecreate7", "stale");
    // Begins like a numbered property but has no number after the prefix, so it must survive. It
    // ends up before attachment0 because Write removes the old numbered entries and appends the
    // new ones, while "attcount" keeps its place.
    Property("attachmentsNote", "not numbered");
    NoteAttachments::Load(m_note, m_list);
    NoteAttachments::Write(m_note, m_list);
    EXPECT_EQ((std::vector<std::string>{ "attcount=1", "attachmentsNote=not numbered", "attachment0=kept.txt",
                                         "attdatecreate0=<Not Found>" }),
              Properties());
}

TEST_F(NoteAttachmentsTest, StreamNamesThatTheDocumentCannotTakeAreRefused)
{
    // A compound file allows stream names of up to 31 characters, without slash, backslash, colon
    // or exclamation mark. The names of the document's own streams are refused in any case, but
    // only as whole names, so "Contents.txt" passes.
    struct Case
    {
        const char* pszName;
        bool bAccepted;
    } cases[] = {
        { "report.txt", true },
        { "1234567890123456789012345678901", true },
        { "12345678901234567890123456789012", false },
        { "", false },
        { "a\\b", false },
        { "a/b", false },
        { "c:x", false },
        { "wow!.txt", false },
        { "Contents", false },
        { "contents", false },
        { "CommonInformation", false },
        { "Bookmark", false },
        { "REMINDS", false },
        { "Contents.txt", true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bAccepted, NoteAttachments::StreamNameProblem(c.pszName).IsEmpty()) << c.pszName;
}

TEST_F(NoteAttachmentsTest, TemporaryFileNamesStayPlainNamesInTheirFolder)
{
    // All up to the last slash, backslash or colon is cut off, and "attachment" stands in if
    // nothing usable is left. Forbidden characters become underscores, so "a<b>|c?.txt" gives
    // "a_b__c_.txt"; in the extension they are dropped, as are blanks, and it ends after ten
    // characters. Device names such as "con" get an underscore in front even with an extension,
    // because Windows reserves them that way too.
    struct Case
    {
        const char* pszName;
        const char* pszFile;
    } cases[] = {
        { "report.txt", "report.txt" },
        { "..\\..\\x", "x" },
        { "../../evil.bat", "evil.bat" },
        { "C:\\x", "x" },
        { "C:x.doc", "x.doc" },
        { "..", "attachment" },
        { "", "attachment" },
        { "a<b>|c?.txt", "a_b__c_.txt" },
        { "name.t x*t", "name.txt" },
        { "long.abcdefghijklmnop", "long.abcdefghij" },
        { "con.txt", "_con.txt" },
        { "NUL", "_NUL" },
        { "trailing. ", "trailing" },
        { "archive.tar.gz", "archive.tar.gz" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CString(c.pszFile), NoteAttachments::TempFileName(c.pszName)) << c.pszName;
}

TEST_F(NoteAttachmentsTest, NamesAreFoundIgnoringCaseAsTheCompoundFileCompares)
{
    Add("Report.TXT", "");
    Add("other", "");
    EXPECT_EQ(0, NoteAttachments::Find(m_list, "report.txt"));
    EXPECT_EQ(1, NoteAttachments::Find(m_list, "OTHER"));
    // The whole name has to match; the part before the extension is not enough, and -1 says there
    // is none.
    EXPECT_EQ(-1, NoteAttachments::Find(m_list, "report"));
}

}  // namespace
