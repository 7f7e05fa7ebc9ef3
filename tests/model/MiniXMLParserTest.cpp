#include "model/MiniXMLParser.h"
#include "framework/StdioFile.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"

#include <functional>
#include <memory>

namespace
{
class XmlTest : public ModelFixture
{
protected:
    // What a writer puts on disk through a text-mode file.
    std::string Written(const std::function<void(CStdioFile&)>& pfnWrite)
    {
        std::string strPath = m_folder / "out.txt";
        CStdioFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        pfnWrite(file);
        file.Close();
        return TempFolder::ReadFile(strPath);
    }
    std::string WrittenXml(const XMLelement& element)
    {
        return Written([&](CStdioFile& file) { element.WriteXml(file, ""); });
    }
    std::string WrittenOutline(const XMLelement& element)
    {
        return Written([&](CStdioFile& file) { element.WriteNameOutline(file, ""); });
    }

    TempFolder m_folder;
};

// Parses the text; the parser keeps the result for inspection.
std::unique_ptr<CMiniXMLParser> Parsed(const std::string& strText, BOOL* pbOk)
{
    std::unique_ptr<CMiniXMLParser> parser(
        new CMiniXMLParser(strText.c_str(), static_cast<int>(strText.size())));
    *pbOk = parser->Parse();
    return parser;
}

// "name=value/flag;" for each property.
std::string PropertyText(const XMLelement& element)
{
    std::string strText;
    element.m_properties.ForEach([&](const CString& strName, const CString& strValue, int nFlag) {
        strText += std::string(strName) + "=" + (const char*)strValue + "/" + std::to_string(nFlag) + ";";
    });
    return strText;
}

void ExpectSameTree(const XMLelement& expected, const XMLelement& actual)
{
    EXPECT_STREQ(expected.m_strName, actual.m_strName);
    EXPECT_STREQ(expected.m_strValue, actual.m_strValue);
    EXPECT_EQ(PropertyText(expected), PropertyText(actual)) << expected.m_strName;
    ASSERT_EQ(expected.m_aChildren.GetSize(), actual.m_aChildren.GetSize()) << expected.m_strName;
    for (int i = 0; i < expected.m_aChildren.GetSize(); ++i)
        ExpectSameTree(*expected.m_aChildren[i], *actual.m_aChildren[i]);
}
}

TEST_F(XmlTest, WriterPutsEachElementOnItsOwnIndentedLine)
{
    std::unique_ptr<XMLelement> note(new XMLelement);
    note->m_strName = "source";
    Prop(note.get(), "name", "A");
    Prop(note.get(), "type", "2");
    EXPECT_EQ("<source>\r\n  <name>A</name>\r\n  <type>2</type>\r\n</source>\r\n", WrittenXml(*note));
}

TEST_F(XmlTest, SmallFolderIsWrittenAsAFixedTextAndParsedBack)
{
    CXMLTree folder;
    CElementArray& aRoots = folder.GetElements();
    for (int i = 0; i < aRoots.GetSize(); ++i)
        delete aRoots[i];
    aRoots.RemoveAll();
    XMLelement* pFirst = Note(NULL, "Plans");
    Prop(pFirst, "type", "0");
    XMLelement* pSub = Note(pFirst, "Garden & house");
    Prop(pSub, "content", "tab\\there");
    Note(pSub, "Deep");
    XMLelement* pSecond = Note(NULL, "Second");
    Prop(pSecond, "description", "");
    aRoots.Add(pFirst);
    aRoots.Add(pSecond);

    std::string strXml = Written([&](CStdioFile& file) {
        for (int i = 0; i < aRoots.GetSize(); ++i)
            aRoots[i]->WriteXml(file, "");
    });
    EXPECT_EQ("<source>\r\n"
              "  <name>Plans</name>\r\n"
              "  <type>0</type>\r\n"
              "  <source>\r\n"
              "    <name>Garden &amp; house</name>\r\n"
              "    <content>tab\\there</content>\r\n"
              "    <source>\r\n"
              "      <name>Deep</name>\r\n"
              "    </source>\r\n"
              "  </source>\r\n"
              "</source>\r\n"
              "<source>\r\n"
              "  <name>Second</name>\r\n"
              "  <description></description>\r\n"
              "</source>\r\n",
              strXml);

    BOOL bOk = FALSE;
    auto parser = Parsed(strXml, &bOk);
    ASSERT_TRUE(bOk) << strXml;
    ASSERT_EQ(2, parser->GetElements().GetSize());
    ExpectSameTree(*pFirst, *parser->GetElements()[0]);
    ExpectSameTree(*pSecond, *parser->GetElements()[1]);
}

TEST_F(XmlTest, WriterEscapesMarkupCharacters)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "R&D <draft> > 1"));
    EXPECT_EQ("<source>\r\n  <name>R&amp;D &lt;draft&gt; &gt; 1</name>\r\n</source>\r\n",
              WrittenXml(*note));
}

TEST_F(XmlTest, OutlineIndentsSubNotesByTwoBlanks)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "Top"));
    Prop(note.get(), "type", "0");
    XMLelement* pChild = Note(note.get(), "Sub");
    Note(pChild, "Deeper");
    EXPECT_EQ("Top\r\n  Sub\r\n    Deeper\r\n", WrittenOutline(*note));
}

TEST_F(XmlTest, WrittenNotesParseBackToTheSameTree)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "Tom & Jerry <1>"));
    Prop(note.get(), "Create time", "2024/01/02 03:04:05");
    Prop(note.get(), "description", "a=b \"quoted\" 'single'");
    Prop(note.get(), "password", "");
    XMLelement* pChild = Note(note.get(), "child");
    Prop(pChild, "Modificate time", "x");
    std::string strXml = WrittenXml(*note);

    BOOL bOk = FALSE;
    auto parser = Parsed(strXml, &bOk);
    ASSERT_TRUE(bOk) << strXml;
    ASSERT_EQ(1, parser->GetElements().GetSize());
    ExpectSameTree(*note, *parser->GetElements()[0]);
}

TEST_F(XmlTest, ParserReadsTextEntitiesCommentsAndSelfClosedTags)
{
    const char* pszText =
        "<!-- head -->\n<root a=\"1\" b = \" two \">  some   text\n here &amp; &lt;there&gt;"
        " &#65;&#x42; <!-- inner --> <leaf/><child>v</child></root>\n<second></second>";
    BOOL bOk = FALSE;
    auto parser = Parsed(pszText, &bOk);
    ASSERT_TRUE(bOk);
    ASSERT_EQ(2, parser->GetElements().GetSize());
    const XMLelement* pRoot = parser->GetElements()[0];
    EXPECT_STREQ("root", pRoot->m_strName);
    EXPECT_STREQ("some text here & <there> AB", pRoot->m_strValue);
    EXPECT_EQ(0, pRoot->m_nFlag);
    // childless elements are the element's properties; the self-closed one has the flag
    EXPECT_EQ(0, pRoot->m_aChildren.GetSize());
    EXPECT_EQ("leaf=/1;child=v/0;", PropertyText(*pRoot));
    EXPECT_STREQ("second", parser->GetElements()[1]->m_strName);
}

TEST_F(XmlTest, MalformedTextFailsWithoutCrashing)
{
    const char* cases[] = {
        "",
        "   \r\n",
        "just text",
        "<",
        "<a",
        "<a>",
        "<a>text",
        "<a></b>",
        "<a><b></a></b>",
        "<a x=1></a>",
        "<a x=\"1></a>",
        "<?xml version=\"1.0\"?><a/>",
        "<a><!-- never closed </a>",
        "<1a></1a>",
        "</a>",
        "<a></a> trailing",
        "<a/><",
        // entities that are not
        "<a>&unknown;</a>",
        "<a>AT&T</a>",
        "<a>&amp</a>",
        "<a>&#0;</a>",
        "<a>&#256;</a>",
        "<a>&#x;</a>",
        "<a>trailing &</a>",
    };
    for (const char* pszText : cases)
    {
        BOOL bOk = TRUE;
        Parsed(pszText, &bOk);
        EXPECT_FALSE(bOk) << pszText;
    }
    CMiniXMLParser none(NULL, 5);
    EXPECT_FALSE(none.Parse());
}

TEST_F(XmlTest, NestingTooDeepIsRefused)
{
    std::string strText;
    for (int i = 0; i < 20000; ++i)
        strText += "<a>";
    BOOL bOk = TRUE;
    Parsed(strText, &bOk);
    EXPECT_FALSE(bOk);

    std::string strFine;
    for (int i = 0; i < 50; ++i)
        strFine += "<a>";
    for (int i = 0; i < 50; ++i)
        strFine += "</a>";
    Parsed(strFine, &bOk);
    EXPECT_TRUE(bOk);
}

TEST_F(XmlTest, EntitiesRoundTrip)
{
    const char* pszText = "a & b < c > d \" e ' f &amp; g";
    EXPECT_STREQ(pszText, CMiniXMLParser::DecodeEntities(CMiniXMLParser::EscapeText(pszText)));
    EXPECT_STREQ("\" ' &#0; &#256; &#x;",
                 CMiniXMLParser::DecodeEntities("&quot; &apos; &#0; &#256; &#x;"));
    EXPECT_STREQ("trailing &", CMiniXMLParser::DecodeEntities("trailing &"));
}
