/*
 * Cleans very large documents, up to 100000 elements deep or wide, and checks that their text is
 * still in the body afterwards.
 */
#include "support/HtmlEditorFixture.h"

class HtmlCleanupHostileTest : public HtmlEditorFixture
{
};

// Deep and wide documents are cleaned without a deep call chain or a walk per element.
TEST_F(HtmlCleanupHostileTest, DeepAndWideDocumentsAreCleaned)
{
    auto repeat = [](const std::string& piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += piece;
        return s;
    };
    // The tags run from x0 to x99999 with no name twice, so anything kept per tag name grows as
    // large as the document is deep.
    std::string distinct;
    for (int i = 0; i < 100000; ++i)
        distinct += "<x" + std::to_string(i) + ">";
    const struct
    {
        const char* name;
        std::string html;
    } cases[] = {
        {"nested inline", repeat("<b class=c>", 100000) + "x"},
        {"nested blocks", repeat("<div onclick=y>", 100000) + "x"},
        {"nested tables", repeat("<table><tr><td style=\"color: red\">", 30000) + "x"},
        {"nested unknown tags", repeat("<center>", 100000) + "x"},
        {"distinct unknown tags", distinct + "x"},
        {"nested headings", repeat("<h1><div>", 50000) + "x"},
        {"many paragraphs", repeat("<p>x", 100000)},
    };
    // No exact body is compared: finding the x shows that the innermost text outlived the removal
    // of the tags around it.
    for (const auto& c : cases)
    {
        Load(c.html.c_str());
        Doc().Cleanup();
        EXPECT_NE(std::string::npos, Body().find("x")) << c.name;
    }
}
