// Pages written out and read again keep their text: the document as the engine writes
// it, and the inner and outer HTML that scripts and the element workers read and write.
#include <gtest/gtest.h>
#include <string>
#include "framework/DomDocument.h"
#include "framework/DomParser.h"
#include "framework/DomSerializer.h"
#include "framework/DomSourceText.h"
#include "framework/HtmlRef.h"
#include "support/RoundTripPages.h"
#include "support/WideText.h"

namespace
{
// Nodes taken from the document are raw pointers, so a caller has to hold this reference for as
// long as it uses them.
CHtmlRef<CDomDocument> Loaded(const RoundTripPage& page)
{
    CHtmlRef<CDomDocument> document(new CDomDocument);
    const std::string bytes = RoundTripBytes(page);
    document->LoadText(bytes.data(), bytes.size());
    return document;
}

// The document's HEAD or BODY.
CDomNode* Part(CDomDocument* pDocument, const wchar_t* pszTag)
{
    // Searches the children of HTML, so the document must already have its first node. The result
    // is null when no child has the tag.
    for (CDomNode* p = pDocument->First()->First(); p; p = p->Next())
        if (p->Is(pszTag))
            return p;
    return nullptr;
}

}

TEST(DomRoundTripTest, ADocumentWrittenAndParsedAgainKeepsEveryText)
{
    for (const RoundTripPage& page : RoundTripPages())
    {
        CHtmlRef<CDomDocument> document = Loaded(page);
        // Checks the first parse on its own before anything is written, so that a mismatch further
        // down points to the writing or the second parse.
        ASSERT_EQ(page.pszTree, DescribeChildren(document.Get())) << page.pszName << ": the page as read";
        std::wstring written;
        CDomSerializer::Write(document.Get(), false, written);
        CHtmlRef<CDomDocument> again(new CDomDocument);
        // The source is text that is already decoded, so no code page takes part in the second
        // parse.
        CDomSourceText source(written);
        CDomParser::ParseDocument(source, again.Get());
        EXPECT_EQ(page.pszTree, DescribeChildren(again.Get())) << page.pszName;
    }
}

TEST(DomRoundTripTest, InnerAndOuterHtmlPutBackGiveTheSameNodes)
{
    for (const RoundTripPage& page : RoundTripPages())
    {
        CHtmlRef<CDomDocument> document = Loaded(page);
        for (const wchar_t* pszPart : {L"HEAD", L"BODY"})
        {
            CDomNode* pFrom = Part(document.Get(), pszPart);
            ASSERT_TRUE(pFrom) << page.pszName;
            // Relies on a new document having HTML with a HEAD and a BODY before anything is
            // parsed into it, as the node Part finds is used straight away.
            CHtmlRef<CDomDocument> inner(new CDomDocument);
            ASSERT_TRUE(Part(inner.Get(), pszPart)->SetInnerHTML(Taken(pFrom->GetInnerHTML()).c_str()));
            EXPECT_EQ(DescribeChildren(pFrom), DescribeChildren(Part(inner.Get(), pszPart))) << page.pszName;
        }
        CHtmlRef<CDomDocument> outer(new CDomDocument);
        // The outer HTML of the HTML node covers the whole tree, so the result is held against the
        // same description as the full page.
        CDomSourceText source(Taken(document->First()->GetOuterHTML()));
        CDomParser::ParseDocument(source, outer.Get());
        EXPECT_EQ(page.pszTree, DescribeChildren(outer.Get())) << page.pszName;
    }
}
