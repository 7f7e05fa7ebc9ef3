// One rich-text file of the advanced export read back by a rich edit control.
#include <gtest/gtest.h>
#include <string>
#include "editors/PlainTextConversion.h"
#include "model/XMLTree.h"
#include "richtext/RichEditControl50W.h"
#include "support/InterchangeFixture.h"
#include "support/TempFolder.h"
#include "tools/AdvancedExport.h"

namespace
{
// Exports two plain-text notes of one folder into a single RTF file and loads that file into a
// rich edit control to compare the text that comes out. SetUp creates the parent frame before the
// control, which is its child, and TearDown destroys them in the opposite order before the
// inherited fixture goes.
class RtfExportLoadTest : public InterchangeFixture
{
protected:
    void SetUp() override
    {
        InterchangeFixture::SetUp();
        ASSERT_TRUE(parent.CreateEx(0, nullptr, "export", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
        ASSERT_TRUE(CreateConversionWindow(window, &parent));
    }
    void TearDown() override
    {
        window.DestroyWindow();
        parent.DestroyWindow();
        InterchangeFixture::TearDown();
    }
    CWnd parent;
    CRichEditControl50W window;
    TempFolder m_temp;
};
}

TEST_F(RtfExportLoadTest, PlainTextWithBackslashesAndBracesComesBackAsWritten)
{
    // Backslash and braces are RTF syntax: written unescaped, they would be read as control words
    // and groups and vanish from the text.
    AddNote(FirstFolder(), NULL, "First", 0, "path C:\\dir {x} }{");
    AddNote(FirstFolder(), NULL, "Second", 0, "next line\r\nand \\par not a break");
    CAdvancedExport exporter;
    exporter.m_format = CAdvancedExport::kRtf;
    std::string path = m_temp / "all.doc";
    ASSERT_TRUE(exporter.ExportToOneFile(path.c_str(), ScopeStartNotes(m_folders, EExportScope::kCurrentFolder, NULL)));
    CString strText = RtfToPlainText(window, TempFolder::ReadFile(path).c_str());
    // The match ends at \r, so it holds whether or not the control adds \n.
    EXPECT_NE(-1, strText.Find("path C:\\dir {x} }{next line\r")) << strText;
    EXPECT_NE(-1, strText.Find("and \\par not a break")) << strText;
}
