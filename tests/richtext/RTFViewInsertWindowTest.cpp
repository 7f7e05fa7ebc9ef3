// Tables, pictures and icons inserted into a rich-text note, stored and shown again.
#include "support/NoteWindowFixture.h"
#include "mainwnd/NoteViews.h"
#include "richtext/RTFView.h"
#include "richtext/TableRtf.h"

namespace
{
class RTFViewInsertTest : public NoteWindowFixture
{
protected:
    void SetUp() override
    {
        NoteWindowFixture::SetUp();
        Folder().DeleteAllNotes();
        m_pNote = AddNote("R", 2, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 before\\par}");
        m_pTree->FillTree(FALSE);
        Select(m_pNote);
        ASSERT_TRUE(g_pActiveView && g_pActiveView->IsKindOf(RUNTIME_CLASS(CRTFView)));
        m_pView = static_cast<CRTFView*>(g_pActiveView);
    }
    // Stores the note and shows it again; the stored rich text.
    CString StoreAndReload()
    {
        m_pView->SetModify(TRUE);
        m_pView->SaveToNode(&Folder());
        m_pView->LoadFromNode(BodyOf(m_pNote), m_pNote);
        return BodyOf(m_pNote)->GetText();
    }
    static int Count(const CString& strText, const char* pszWord)
    {
        int n = 0;
        for (int pos = strText.Find(pszWord); pos >= 0; pos = strText.Find(pszWord, pos + 1))
            ++n;
        return n;
    }

    XMLelement* m_pNote = nullptr;
    CRTFView* m_pView = nullptr;
};

TEST_F(RTFViewInsertTest, ATableGoesInAsRowsOfCellsAndStaysThere)
{
    m_pView->SetSel(6, 6);
    m_pView->InsertRtf(TableRtf(2, 2));
    CString strStored = StoreAndReload();
    EXPECT_EQ(2, Count(strStored, "\\trowd")) << strStored;
    EXPECT_EQ(4, Count(strStored, "\\cell ") + Count(strStored, "\\cell\\")) << strStored;
    EXPECT_NE(-1, strStored.Find("\\cellx4374")) << strStored;
    EXPECT_NE(-1, m_pView->GetText().Find("before")) << "the text before the table stays";
}
}
