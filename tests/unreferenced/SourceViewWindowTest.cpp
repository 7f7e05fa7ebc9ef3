// The first HTML source view taking the page of an HTML view on the design road (an
// engine stand-in), whose document HTML breaks its lines with CR LF.
#include <gtest/gtest.h>
#include "editors/HTMLEdView.h"
#include "support/FakeEngineDocument.h"
#include "support/FrameDocumentFixture.h"
#include "support/RealInput.h"
#include "unreferenced/SourceView.h"

namespace
{
CHtmlEngineDocument* DesignDocument(CHTMLEdView&)
{
    return FakeEngineDocument::Create();
}

class SourceViewWindowTest : public FrameDocumentFixture
{
protected:
    SourceViewWindowTest() : FrameDocumentFixture("SourceViewTest.ini") {}
    void SetUp() override
    {
        savedDocument = CHTMLEdView::pfnDesignDocument;
        // The hook is set before the base class sets up the frame, so a view made from then on
        // finds it in place.
        CHTMLEdView::pfnDesignDocument = DesignDocument;
        FrameDocumentFixture::SetUp();
        ASSERT_TRUE(doc->OnNewDocument());
        frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The frame goes first and the hook is put back last, so no view of this test outlives the
        // replaced function.
        FrameDocumentFixture::TearDown();
        CHTMLEdView::pfnDesignDocument = savedDocument;
    }
    CHtmlEngineDocument* (*savedDocument)(CHTMLEdView&) = nullptr;
};
}

TEST_F(SourceViewWindowTest, OnlyALoneCarriageReturnBecomesALineBreak)
{
    XMLelement* pNote = Folder().InsertNote("page", nullptr, nullptr, 1, 0, CString(), FALSE, FALSE, CString());
    // The body holds both cases: a lone CR between a and b, and a CR LF between the two blocks.
    Folder().GetNoteBody(pNote)->SetText("<DIV>a\rb</DIV>\r\n<DIV>c</DIV>");
    Tree().FillTree(FALSE);
    HTREEITEM hItem = Tree().GetNextSiblingItem(Tree().GetRootItem());
    ASSERT_TRUE(hItem);
    PumpFor();
    frame->RecalcLayout();
    RECT rc;
    Tree().GetItemRect(hItem, &rc, TRUE);
    // A real click on the note's label in the tree opens the note in a view, which is then the
    // active one.
    ClickAt(Tree().GetSafeHwnd(), POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    auto* pHtml = dynamic_cast<CHTMLEdView*>(g_pActiveView);
    ASSERT_TRUE(pHtml && pHtml->IsDesignRoad());
    const CString strHtml = pHtml->GetDocumentHTML();
    // If the view had already changed either line break, the comparison below would prove nothing.
    ASSERT_GE(strHtml.Find("a\rb"), 0) << strHtml.GetString();
    ASSERT_GE(strHtml.Find("</DIV>\r\n<DIV>"), 0) << strHtml.GetString();
    CString strExpected = strHtml;
    // Only the lone CR gains an LF. Turning each CR into CR LF would double the LF of the pair.
    strExpected.Replace("a\rb", "a\r\nb");

    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CSourceView);
    context.m_pCurrentDoc = doc;
    // The source view gets the next pane id, so its id differs from that of the first pane.
    auto* pSource = static_cast<CSourceView*>(frame->CreateView(&context, AFX_IDW_PANE_FIRST + 1));
    ASSERT_TRUE(pSource);
    // The previous view is set just for the activation, in which the source view takes over the
    // page's HTML, and is cleared right after it.
    g_pPreviousView = pHtml;
    pSource->OnActivateView(TRUE, pSource, pHtml);
    g_pPreviousView = nullptr;
    CString strShown;
    pSource->GetWindowText(strShown);
    EXPECT_STREQ(strExpected, strShown);
    // Saving must write the text as shown, with the added LF, back to the note.
    pSource->SaveToNode(&Folder());
    EXPECT_STREQ(strExpected, Folder().GetNoteBody(pNote)->GetText());
    pSource->DestroyWindow();
}
