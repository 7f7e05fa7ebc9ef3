/*
 * These tests drive a search history through its list in memory and its stored form in an ini
 * file. Histories are filled with appends, saved and loaded through the app object, and compared
 * as plain string vectors. The ini file is deleted before and after each test, so no entry passes
 * from one test to the next.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "app/BasedApp.h"
#include "app/FolderHelpers.h"
#include "app/SearchHistory.h"
#include "app/VelmoraSettings.h"

namespace {

// The app object is declared before the settings object, so it is built first and destroyed last.
class SearchHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::DeleteFileA(GetAppFolder() + kIni);
        m_settings.m_sFileName = kIni;
    }
    void TearDown() override { ::DeleteFileA(GetAppFolder() + kIni); }
    static std::vector<std::string> Entries(const CSearchHistory& history)
    {
        // Copying into std::string lets a whole history be compared in one expectation and printed
        // readably when it fails.
        std::vector<std::string> out;
        for (int i = 0; i < history.m_aEntries.GetSize(); ++i)
            out.push_back((const char*)history.m_aEntries[i]);
        return out;
    }
    static constexpr const char* kIni = "SearchHistoryTest.ini";
    CBasedApp m_app;
    CVelmoraSettings m_settings;
};

TEST_F(SearchHistoryTest, RepeatsAreKeptUnlessDistinctAndTheEleventhDropsTheOldest)
{
    CSearchHistory history("FindHistory");
    history.Append("plan");
    history.Append("plan");
    EXPECT_EQ((std::vector<std::string>{ "plan", "plan" }), Entries(history));
    EXPECT_FALSE(history.AppendDistinct("plan"));
    EXPECT_TRUE(history.AppendDistinct("Plan"));
    // Three entries are already held, so these eight make eleven: the first "plan" drops out, the
    // second moves to index 0 and "Plan" to index 1.
    for (int i = 0; i < 8; ++i)
        history.Append(std::to_string(i).c_str());
    EXPECT_EQ(10, history.m_aEntries.GetSize());
    EXPECT_EQ(CString("plan"), history.m_aEntries[0]);
    EXPECT_EQ(CString("Plan"), history.m_aEntries[1]);
    history.Append("eleventh");
    EXPECT_EQ(10, history.m_aEntries.GetSize());
    EXPECT_EQ(CString("Plan"), history.m_aEntries[0]);
    EXPECT_EQ(CString("eleventh"), history.m_aEntries[9]);
}

TEST_F(SearchHistoryTest, EachHistoryRoundTripsInItsOwnSection)
{
    CSearchHistory find("FindHistory"), advanced("AdvancedFindHistory");
    find.Append("by name");
    advanced.Append("in bodies");
    advanced.Append("second");
    find.Save(m_app);
    advanced.Save(m_app);
    CSearchHistory findAgain("FindHistory"), advancedAgain("AdvancedFindHistory");
    findAgain.Load(m_app);
    advancedAgain.Load(m_app);
    EXPECT_EQ((std::vector<std::string>{ "by name" }), Entries(findAgain));
    EXPECT_EQ((std::vector<std::string>{ "in bodies", "second" }), Entries(advancedAgain));

    // a shorter list leaves no old entries behind
    advancedAgain.m_aEntries.RemoveAll();
    // The section still holds two entries from the save above. After saving one, key "1" must no
    // longer read "second", whatever the stored count says.
    advancedAgain.Append("only");
    advancedAgain.Save(m_app);
    EXPECT_NE(CString("second"), m_app.GetSettingString("AdvancedFindHistory", "1", ""));
    CSearchHistory reread("AdvancedFindHistory");
    reread.Load(m_app);
    EXPECT_EQ((std::vector<std::string>{ "only" }), Entries(reread));
}

TEST_F(SearchHistoryTest, StoredCountsAreNotTrusted)
{
    // A negative or non-numeric count loads nothing, and a huge one stops at ten entries although
    // twelve are stored. Empty entries are skipped, so a count of 3 can give two.
    struct Case
    {
        const char* pszCount;
        int nStored;
        std::vector<std::string> expected;
    } cases[] = {
        { "-3", 3, {} },
        { "1000000000", 12, { "e0", "e1", "e2", "e3", "e4", "e5", "e6", "e7", "e8", "e9" } },
        { "abc", 2, {} },
        { "3", 3, { "e0", "e2" } },  // entry 1 is empty
    };
    for (const Case& c : cases) {
        m_app.WriteSettingString("FindHistory", "CountHistories", c.pszCount);
        // All cases write to one section, so e3 to e11 from the second case are still there in the
        // last, where the count of 3 keeps them out. Only that case expects two entries, which is
        // how the condition below picks it for the blank entry 1.
        for (int i = 0; i < c.nStored; ++i)
            m_app.WriteSettingString("FindHistory", std::to_string(i).c_str(),
                                     i == 1 && c.expected.size() == 2 ? "" : ("e" + std::to_string(i)).c_str());
        CSearchHistory history("FindHistory");
        history.Load(m_app);
        EXPECT_EQ(c.expected, Entries(history)) << c.pszCount;
    }
}

}  // namespace
