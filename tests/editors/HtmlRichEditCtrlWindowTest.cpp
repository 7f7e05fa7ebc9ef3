#include <gtest/gtest.h>
#include <string>
#include "editors/HtmlRichEditCtrl.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include <cstdio>

namespace
{
class HtmlRichEditTest : public ::testing::Test
{
protected:
    CWnd parent;
    CHtmlRichEditCtrl edit;
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "source", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 300, nullptr,
                                    nullptr));
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_WANTRETURN, CRect(0, 0, 480, 260), &parent,
                                1259));
    }
    void TearDown() override { parent.DestroyWindow(); }
    // The colour of the character at the position.
    COLORREF ColourAt(long nChar)
    {
        edit.SetSel(nChar, nChar + 1);
        CHARFORMAT2A cf = {};
        cf.cbSize = sizeof cf;
        edit.SendMessage(EM_GETCHARFORMAT, SCF_SELECTION, (LPARAM)&cf);
        return cf.crTextColor;
    }
    // One letter per character: t text, g tag, q quote, c comment, ? other.
    std::string Painted()
    {
        const CString text = edit.GetPlainText();
        std::string out;
        for (int i = 0; i < text.GetLength(); i++)
        {
            const COLORREF cr = ColourAt(i);
            char c = '?';
            for (int f = 0; f < 4; f++)
                if (cr == edit.GetFormat(f).crTextColor)
                    c = "tgqc"[f];
            out += text[i] == '\r' ? '|' : c;
        }
        return out;
    }
};
}

TEST_F(HtmlRichEditTest, ColourAllPaintsEachCharacterInItsFormat)
{
    ASSERT_TRUE(edit.IsColouring());
    edit.StreamInString("<B>Bold</B> x\r\n<font\r\ncolor=\"red\">y<!-- c -->", FALSE);
    edit.ColourAll();
    EXPECT_EQ("gggttttggggtt|ggggg|ggggggggggggtcccccccccc", Painted());  // the tag's rest takes its line up to ">"
    // Only the colours changed: the text is the same.
    EXPECT_STREQ("<B>Bold</B> x\r<font\rcolor=\"red\">y<!-- c -->", edit.GetPlainText());
}

TEST_F(HtmlRichEditTest, ALongTextIsColouredOnlyAtItsStart)
{
    CString strText = "<B>start</B>\r\n";
    while (strText.GetLength() < 2 * CHtmlRichEditCtrl::kColouredLength)
        strText += "<I>line</I>\r\n";
    edit.SendMessage(EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    edit.StreamInString(strText, FALSE);
    const long nLastTag = edit.GetPlainText().ReverseFind('<');
    ASSERT_GT(nLastTag, (long)CHtmlRichEditCtrl::kColouredLength);
    // A colour left past the coloured part goes back to the text's.
    edit.SetSel(nLastTag, nLastTag + 1);
    CHARFORMAT2A cfTag = edit.GetFormat(CHtmlRichEditCtrl::formatTag);
    edit.SetSelectionCharFormat(cfTag);
    edit.ColourAll();
    EXPECT_EQ(edit.GetFormat(CHtmlRichEditCtrl::formatTag).crTextColor, ColourAt(0));
    EXPECT_EQ(edit.GetFormat(CHtmlRichEditCtrl::formatText).crTextColor, ColourAt(3));
    EXPECT_EQ(edit.GetFormat(CHtmlRichEditCtrl::formatText).crTextColor, ColourAt(nLastTag));
}

TEST_F(HtmlRichEditTest, ALongLineStaysInTheTextFormatWhenColouredOrTypedIn)
{
    // The control lays a line out again for each run painted in it: a line of a megabyte would not come back.
    const CString strLong = "<I>" + CString('a', CHtmlRichEditCtrl::kColouredLineLength) + "</I>";
    edit.SendMessage(EM_EXLIMITTEXT, 0, 0x7FFFFFFE);
    edit.StreamInString("<B>x</B>\r\n" + strLong, FALSE);
    edit.ColourAll();
    const COLORREF crTag = edit.GetFormat(CHtmlRichEditCtrl::formatTag).crTextColor;
    const COLORREF crText = edit.GetFormat(CHtmlRichEditCtrl::formatText).crTextColor;
    EXPECT_EQ(crTag, ColourAt(0));
    EXPECT_EQ(crText, ColourAt(9));
    EXPECT_EQ(crText, ColourAt(9 + strLong.GetLength() - 1));
    edit.SetFocus();
    edit.SetSel(10, 10);
    TypeText("<", true);
    EXPECT_EQ(crText, ColourAt(10));
    // A short line is recoloured as it is typed in.
    edit.SetSel(5, 5);
    TypeText("\"", true);
    EXPECT_EQ(edit.GetFormat(CHtmlRichEditCtrl::formatQuote).crTextColor, ColourAt(5));
}

TEST_F(HtmlRichEditTest, TypingATagAtTheEndColoursItAndTabInsertsAtTheCaret)
{
    edit.SetFocus();
    TypeText("<b>x", true);
    EXPECT_EQ("gggt", Painted());
    edit.SetSel(1, 1);
    edit.InsertTab();
    EXPECT_STREQ("<\tb>x", edit.GetPlainText());
    CHtmlRichEditCtrl::UndoTextChange(edit.GetSafeHwnd(), FALSE);
    EXPECT_STREQ("<b>x", edit.GetPlainText());
    // Typing in the middle recolours the caret's line.
    edit.SetSel(3, 3);
    TypeText("\"", true);
    EXPECT_EQ("gggqq", Painted());
}

TEST_F(HtmlRichEditTest, LoadFileShowsTheFilesTextColouredAndKeepsTheTextWhenThereIsNoFile)
{
    TempFolder temp;
    const std::string path = temp / "page.htm";
    FILE* pFile = fopen(path.c_str(), "wb");
    ASSERT_TRUE(pFile);
    fputs("<B>x</B>\r\n<!-- c -->", pFile);
    fclose(pFile);
    edit.LoadFile(path.c_str());
    EXPECT_STREQ("<B>x</B>\r<!-- c -->", edit.GetPlainText());
    EXPECT_EQ("gggtgggg|cccccccccc", Painted());
    // No path, or a file that is not there: the text stays.
    edit.LoadFile("");
    edit.LoadFile((temp / "missing.htm").c_str());
    EXPECT_STREQ("<B>x</B>\r<!-- c -->", edit.GetPlainText());
}

TEST_F(HtmlRichEditTest, ColouringStaysOutOfTheUndoHistory)
{
    edit.SetFocus();
    TypeText("<b>x", true);
    edit.SendMessage(EM_EMPTYUNDOBUFFER);
    edit.ColourAll();
    EXPECT_FALSE(edit.SendMessage(EM_CANUNDO)) << "a colour change is a step of its own";
    // typed in the middle: the line is recoloured, and one undo takes the quote back
    edit.SetSel(1, 1);
    TypeText("\"", true);
    ASSERT_STREQ("<\"b>x", edit.GetPlainText());
    edit.SendMessage(EM_UNDO);
    EXPECT_STREQ("<b>x", edit.GetPlainText());
    edit.SendMessage(EM_REDO);
    EXPECT_STREQ("<\"b>x", edit.GetPlainText());
}
