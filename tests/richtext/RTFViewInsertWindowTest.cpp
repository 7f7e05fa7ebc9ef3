// Tables, pictures and icons inserted into a rich-text note, stored and shown again.
#include "support/NoteWindowFixture.h"
#include "mainwnd/NoteImages.h"
#include "mainwnd/NoteViews.h"
#include "richtext/RTFView.h"

#include <richole.h>
#include "richtext/TableRtf.h"
#include "support/TempFolder.h"
#include "tooltip/CeXDib.h"

#include <string>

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

    // A 16 x 16 picture of four colours as a BMP file.
    std::string WritePicture(const char* pszName)
    {
        CCeXDib dib;
        dib.Create(16, 16, 8);
        dib.SetPaletteIndex(1, 255, 0, 0);
        dib.SetPaletteIndex(2, 0, 0, 255);
        dib.Clear(1);
        for (DWORD x = 0; x < 16; ++x)
            dib.SetPixelIndex(x, x, 2);
        const std::string path = m_folder / pszName;
        EXPECT_TRUE(dib.WriteBMP(path.c_str()));
        return path;
    }
    // The pictures in the editor: Wine's rich edit does not write them into the stored rich
    // text (on Windows they are stored as pictures), so the control is asked.
    LONG Pictures() const
    {
        IRichEditOle* pOle = nullptr;
        m_pView->SendMessage(EM_GETOLEINTERFACE, 0, (LPARAM)&pOle);
        if (!pOle)
            return -1;
        const LONG n = pOle->GetObjectCount();
        pOle->Release();
        return n;
    }

    XMLelement* m_pNote = nullptr;
    CRTFView* m_pView = nullptr;
    TempFolder m_folder;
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

TEST_F(RTFViewInsertTest, APictureFileBecomesAPictureInTheNote)
{
    m_pView->SetSel(6, 6);
    EXPECT_TRUE(m_pView->InsertPictureFile(WritePicture("square.bmp").c_str()));
    EXPECT_TRUE(s_messages.empty());
    EXPECT_EQ(1, Pictures());
    EXPECT_NE(-1, m_pView->GetText().Find("before")) << "the text stays";
}

TEST_F(RTFViewInsertTest, AFileThatIsNoPictureIsNamedAndNothingGoesIn)
{
    const std::string good = WritePicture("good.bmp");
    const std::string bytes = TempFolder::ReadFile(good);
    TempFolder::WriteFile(m_folder / "short.bmp", bytes.substr(0, 40));
    TempFolder::WriteFile(m_folder / "words.bmp", "just some words, no picture");
    TempFolder::WriteFile(m_folder / "empty.jpg", "");
    for (const char* pszName : { "missing.bmp", "short.bmp", "words.bmp", "empty.jpg" }) {
        s_messages.clear();
        m_pView->SetSel(6, 6);
        const std::string path = m_folder / pszName;
        EXPECT_FALSE(m_pView->InsertPictureFile(path.c_str())) << pszName;
        ASSERT_EQ(1u, s_messages.size()) << pszName;
        EXPECT_EQ(0u, s_messages[0].find("Could not load image.")) << s_messages[0];
        EXPECT_NE(std::string::npos, s_messages[0].find(path)) << s_messages[0];
        EXPECT_EQ(0, Pictures()) << pszName;
    }
}

TEST_F(RTFViewInsertTest, AnIconGoesInAsAPictureWithoutWritingAFile)
{
    if (!g_imgNoteIcons.GetSafeHandle())
        CNoteImages::BuildNoteIcons();
    const std::vector<std::string> before = TempFolder::FilesIn(g_pBasedApp ? (const char*)g_pBasedApp->GetProgramFolder() : ".");
    EXPECT_FALSE(m_pView->InsertIcon(-5)) << "no such icon";
    m_pView->SetSel(6, 6);
    EXPECT_TRUE(m_pView->InsertIcon(3));
    EXPECT_EQ(1, Pictures());
    EXPECT_EQ(before, TempFolder::FilesIn(g_pBasedApp ? (const char*)g_pBasedApp->GetProgramFolder() : "."));
}

