/*
 * Tests the two steps that prepare the credits text: putting the version in place of the markers,
 * and telling the kind of a line from its first character.
 */
#include <gtest/gtest.h>
#include "app/AboutText.h"

namespace {

TEST(AboutText, VersionTakesThePlaceOfEveryMarker)
{
    EXPECT_EQ(CString("A v1\nB v1"), PrepareAboutText("A ***\nB ***", "v1"));
    EXPECT_EQ(CString("no marker **"), PrepareAboutText("no marker **", "v1"));
}

TEST(AboutText, LineKindsByTheirFirstCharacter)
{
    struct Case
    {
        const char* line;
        CreditsLineKind kind;
        const char* rest;
    } cases[] = {
        { "\t\tTitle", creditsTitle, "Title" },
        { "\r\rHeading\t", creditsHeading, "Heading\t" },
        { "plain \t", creditsNormal, "plain \t" },
        { "", creditsNormal, "" },
        { " \tindented", creditsNormal, " \tindented" },
    };
    for (const Case& c : cases) {
        // The call strips the leading marks from its argument, so it gets a copy.
        CString line = c.line;
        EXPECT_EQ(c.kind, TakeCreditsLineKind(line)) << c.line;
        EXPECT_EQ(CString(c.rest), line) << c.line;
    }
}

}  // namespace
