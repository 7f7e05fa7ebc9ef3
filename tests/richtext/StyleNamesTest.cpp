/*
 * Checks which style names are accepted and how free ones are made up. Both tests work against
 * Heading, style1 and Style#2, which the fixture creates anew for each test and deletes
 * afterwards, since the array holds plain pointers.
 */
#include <gtest/gtest.h>
#include "richtext/StyleNames.h"

namespace
{
class StyleNamesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* pszName : { "Heading", "style1", "Style#2" }) {
            CStyles* pStyle = new CStyles;
            pStyle->m_strName = pszName;
            m_aStyles.Add(pStyle);
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < m_aStyles.GetSize(); ++i)
            delete m_aStyles[i];
    }
    CStylesArray m_aStyles;
};

TEST_F(StyleNamesTest, TypedNamesThatNoSectionCouldHoldAreRefused)
{
    struct { const char* pszName; bool bTaken; } cases[] = {
        { "Body", true }, { "", false }, { "a[b", false }, { "a]", false }, { " lead", false }, { "trail ", false },
        { "heading", false }, { "HEADING", false }, { "inner blank", true },
    };
    // Problem returns a message, and an empty one means the name can be used; bTaken is therefore
    // true for accepted names.
    for (auto& c : cases)
        EXPECT_EQ(c.bTaken, CStyleNames::Problem(c.pszName, m_aStyles).IsEmpty()) << "'" << c.pszName << "'";
    EXPECT_TRUE(CStyleNames::Problem("HEADING", m_aStyles, m_aStyles[0]).IsEmpty()) << "a style may keep its own name";
}

TEST_F(StyleNamesTest, GeneratedNamesTakeTheNextFreeNumber)
{
    EXPECT_STREQ("style2", CStyleNames::NextFree("style", 1, m_aStyles));
    // The search starts at the number given, so starting at 1 finds the gap below Style#2.
    EXPECT_STREQ("Style#3", CStyleNames::NextFree("Style#", 2, m_aStyles));
    EXPECT_STREQ("Style#1", CStyleNames::NextFree("Style#", 1, m_aStyles));
    // A taken name without a number continues at 2, a free one is returned unchanged.
    EXPECT_STREQ("Heading2", CStyleNames::Generated("Heading", m_aStyles));
    EXPECT_STREQ("Body", CStyleNames::Generated("Body", m_aStyles));
    EXPECT_STREQ("Style#3", CStyleNames::Generated("Style#2", m_aStyles)) << "a copy counts on";
}
}
