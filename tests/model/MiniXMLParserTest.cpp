/*
 * Runs notes through the XML writers and the parser and checks both directions. Trees built in
 * memory are written through a text-mode file, read back as bytes, and then compared with a fixed
 * text or parsed and compared as trees. WriteXml gives the plain form in the program's code page;
 * NoteXmlExport::Write adds a UTF-8 declaration, encodes the names and empties the passwords, and
 * its output also goes through the system's XML reader. The rest feeds the parser hand-written
 * text, good and malformed. The parser keeps the elements it read, so a test holds on to it while
 * looking at them.
 */
#include "model/MiniXMLParser.h"
#include "model/NoteXmlExport.h"
#include "framework/StdioFile.h"
#include "support/ModelFixture.h"
#include "support/SystemXmlReader.h"
#include "support/TempFolder.h"

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Text mode turns each "\n" a writer puts out into "\r\n" on disk, which is why the expected texts
// have "\r\n".
class XmlTest : public ModelFixture
{
protected:
    // What a writer puts on disk through a text-mode file.
    std::string Written(const std::function<void(CStdioFile&)>& pfnWrite)
    {
        std::string strPath = m_folder / "out.txt";
        CStdioFile file(strPath.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        pfnWrite(file);
        // Closing flushes what is still buffered; reading the file before that could give a cut
        // text.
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
    // Parse runs before this function returns because strText may be a temporary, made from a
    // literal at the call and gone when the caller's statement ends. The length is passed along,
    // so the parser is told where the text ends.
    std::unique_ptr<CMiniXMLParser> parser(
        new CMiniXMLParser(strText.c_str(), static_cast<int>(strText.size())));
    *pbOk = parser->Parse();
    return parser;
}

// "name=value/flag;" for each property.
std::string PropertyText(const XMLelement& element)
{
    // The properties are joined in their stored order and with their flags, so two elements with
    // the same values in another order, or with another flag, count as different.
    std::string strText;
    element.m_properties.ForEach([&](const CString& strName, const CString& strValue, int nFlag) {
        strText += std::string(strName) + "=" + (const char*)strValue + "/" + std::to_string(nFlag) + ";";
    });
    return strText;
}

// Compares name, value, properties and children in order, level by level; the element's own
// m_nFlag is left out. A different number of children ends the comparison at this level, since the
// loop would otherwise index past the shorter array.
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
    // Whatever roots a new tree brings along are deleted, so that only the two notes built below
    // are written. The array holds plain pointers, so RemoveAll alone would not free them.
    for (int i = 0; i < aRoots.GetSize(); ++i)
        delete aRoots[i];
    aRoots.RemoveAll();
    XMLelement* pFirst = Note(NULL, "Plans");
    Prop(pFirst, "type", "0");
    XMLelement* pSub = Note(pFirst, "Garden & house");
    // In the source this is a backslash followed by "t", not a tab; both characters must reach the
    // file unchanged.
    Prop(pSub, "content", "tab\\there");
    Note(pSub, "Deep");
    XMLelement* pSecond = Note(NULL, "Second");
    // The form of an empty value matters for the way back: a self-closed tag is read with flag 1,
    // a pair of tags with flag 0, and ExpectSameTree compares the flags.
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
    // The text has two elements side by side at the top, which a strict XML document may not have;
    // this parser takes them as two roots.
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
    // A property must leave no trace in the outline, which has one line for each note's name and
    // nothing else.
    Prop(note.get(), "type", "0");
    XMLelement* pChild = Note(note.get(), "Sub");
    Note(pChild, "Deeper");
    EXPECT_EQ("Top\r\n  Sub\r\n    Deeper\r\n", WrittenOutline(*note));
}

TEST_F(XmlTest, WrittenNotesParseBackToTheSameTree)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "Tom & Jerry <1>"));
    // The blank in this name, and the quotes and "=" in the next value, are the parts of a tree
    // that a tag parser could easily cut short.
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

// What a reader that keeps to XML takes as an element name (the ASCII part of the rule).
bool IsXmlName(const std::string& name)
{
    // A digit, "-" or "." may follow but not begin a name, and an empty name is none. The casts
    // are needed because isalpha and isalnum are undefined for negative values, which a plain char
    // above 7F has.
    if (name.empty() || !(isalpha((unsigned char)name[0]) || name[0] == '_' || name[0] == ':'))
        return false;
    for (char ch : name)
        if (!(isalnum((unsigned char)ch) || ch == '_' || ch == ':' || ch == '-' || ch == '.'))
            return false;
    return true;
}

// Every tag of the written text, "name" or "/name" (the declaration is none).
std::vector<std::string> TagsOf(const std::string& text)
{
    std::vector<std::string> tags;
    // Relies on the writer escaping "<" in texts, so that each one found opens a tag. For "<a>" at
    // 0 the ">" is at 2, and the length 2 - 0 - 1 = 1 gives "a".
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
        if (text.compare(at, 2, "<?") != 0)
            tags.push_back(text.substr(at + 1, text.find('>', at) - at - 1));
    return tags;
}

TEST_F(XmlTest, ExportWritesNoViewPasswordAndOnlyXmlNames)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "Locked"));
    Prop(note.get(), "password", "topsecret");
    Prop(note.get(), "Create time", "2024/01/02 03:04:05");
    XMLelement* pChild = Note(note.get(), "Inner");
    Prop(pChild, "password", "alsosecret");
    Prop(pChild, "Modificate time", "x");
    std::string strXml = Written([&](CStdioFile& file) { NoteXmlExport::Write(file, *note); });

    // Both passwords contain "secret", so this one search covers the note and its sub-note.
    EXPECT_EQ(std::string::npos, strXml.find("secret")) << strXml;
    EXPECT_NE(std::string::npos, strXml.find("  <password></password>\r\n")) << strXml;
    EXPECT_NE(std::string::npos, strXml.find("  <Create_x0020_time>2024/01/02 03:04:05</Create_x0020_time>\r\n"))
        << strXml;
    // A closing tag carries a "/" in front, which is no name character and is taken off before the
    // check.
    for (std::string tag : TagsOf(strXml))
        EXPECT_TRUE(IsXmlName(tag[0] == '/' ? tag.substr(1) : tag)) << tag;

    BOOL bOk = FALSE;
    auto parser = Parsed(strXml, &bOk);
    ASSERT_TRUE(bOk) << strXml;
    const XMLelement* pRead = parser->GetElements()[0];
    // The lookup uses the name with its blank, so the parser must have turned _x0020_ back while
    // reading.
    EXPECT_STREQ("2024/01/02 03:04:05", pRead->GetValue("Create time"));
    EXPECT_STREQ("", pRead->GetValue("password"));
    EXPECT_STREQ("x", pRead->m_aChildren[0]->GetValue("Modificate time"));
}

// The text in the ANSI code page, as the program holds it.
std::string Ansi(const wchar_t* pszText)
{
    // Holds 255 bytes and the terminator, enough for the short texts here. A letter that the
    // machine's code page lacks is replaced by another character, so the comparisons below need a
    // code page with the accented letters and the euro sign.
    char sz[256] = "";
    ::WideCharToMultiByte(CP_ACP, 0, pszText, -1, sz, sizeof sz, nullptr, nullptr);
    return sz;
}

// The export says it is UTF-8 and is: the system's XML reader takes the letters back, and so
// does the program's own, which still reads an older export (ANSI, without a declaration).
TEST_F(XmlTest, ExportDeclaresItsEncodingAndEveryReaderTakesItBack)
{
    const wchar_t* const pszName = L"\u00C9t\u00E9 caf\u00E9";
    const wchar_t* const pszDescription = L"na\u00EFve \u20AC 5 & <more>";
    std::unique_ptr<XMLelement> note(Note(NULL, Ansi(pszName).c_str()));
    Prop(note.get(), "description", Ansi(pszDescription).c_str());
    Note(note.get(), Ansi(L"Sub \u00FC").c_str());
    const std::string strXml = Written([&](CStdioFile& file) { NoteXmlExport::Write(file, *note); });

    // Position 0 means that nothing, not even a byte order mark, comes before the declaration.
    EXPECT_EQ(0u, strXml.find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<source>\r\n")) << strXml;
    // U+00C9 becomes the bytes C3 89 and U+00E9 becomes C3 A9, so the letters are converted and
    // not copied from the code page, where each is a single byte.
    EXPECT_NE(std::string::npos, strXml.find("  <name>\xC3\x89t\xC3\xA9 caf\xC3\xA9</name>\r\n")) << strXml;
    const std::string strPath = m_folder / "export.xml";
    TempFolder::WriteFile(strPath, strXml);
    const struct { const wchar_t* pszXPath; const wchar_t* pszText; } elements[] = {
        { L"/source/name", pszName }, { L"/source/description", pszDescription }, { L"/source/source/name", L"Sub \u00FC" } };
    for (const auto& element : elements) {
        std::wstring strRead;
        EXPECT_TRUE(ReadWithSystemXmlReader(strPath, element.pszXPath, strRead)) << Ansi(strRead.c_str());
        EXPECT_TRUE(strRead == element.pszText) << Ansi(strRead.c_str());
    }

    // WriteXml gives the older form, without a declaration. Both texts must lead to the same tree
    // in the program's code page, so the parser has to convert the one and leave the other as it
    // is.
    const std::string strOlder = WrittenXml(*note);
    for (const std::string& text : { strXml, strOlder }) {
        BOOL bOk = FALSE;
        auto parser = Parsed(text, &bOk);
        ASSERT_TRUE(bOk) << text;
        ASSERT_EQ(1, parser->GetElements().GetSize()) << text;
        ExpectSameTree(*note, *parser->GetElements()[0]);
    }
}

// Control characters, which XML cannot hold even as references, go out as the replacement
// character, so the system's reader takes the file; tabs and line ends stay themselves.
TEST_F(XmlTest, ExportWritesNoControlCharacterThatXmlForbids)
{
    std::unique_ptr<XMLelement> note(Note(NULL, "Tab\there"));
    // Three control characters go in and three replacement characters are expected, two of them
    // side by side: each is replaced on its own, and a run is not merged.
    Prop(note.get(), "description", "bell\x07 and \x01\x1F end");
    const std::string strXml = Written([&](CStdioFile& file) { NoteXmlExport::Write(file, *note); });
    const std::string strPath = m_folder / "export.xml";
    TempFolder::WriteFile(strPath, strXml);
    const struct { const wchar_t* pszXPath; const wchar_t* pszText; } elements[] = {
        { L"/source/name", L"Tab\there" },
        { L"/source/description", L"bell\uFFFD and \uFFFD\uFFFD end" },
    };
    for (const auto& element : elements) {
        std::wstring strRead;
        // Stops at a failed read, since strRead then has nothing worth comparing.
        ASSERT_TRUE(ReadWithSystemXmlReader(strPath, element.pszXPath, strRead)) << Ansi(strRead.c_str());
        EXPECT_TRUE(strRead == element.pszText) << Ansi(strRead.c_str());
    }
}

// A character is written as _xHHHH_, with its byte value in four hex digits. Decoding accepts only
// that exact form for the values 0001 to 00FF; two digits, a letter that is no hex digit, the
// values 0000 and 0100, or a missing last underscore leave the text as it stands.
TEST_F(XmlTest, NamesAreEncodedAsXmlNamesAndReadBack)
{
    // A digit is encoded only at the start, so "1st" gives "_x0031_st". "-", "." and ":" are
    // encoded although XML allows them. An underscore is encoded only where an "x" follows it:
    // "_x0041_" would otherwise be read back as "A", while "share_path" and "_" stay readable.
    const struct { const char* pszName; const char* pszEncoded; } cases[] = {
        {"share_path", "share_path"},
        {"Create time", "Create_x0020_time"},
        {"1st", "_x0031_st"},
        {"a-b.c:d", "a_x002D_b_x002E_c_x003A_d"},
        {"R&D <x>", "R_x0026_D_x0020__x003C_x_x003E_"},
        {"caf\xE9", "caf_x00E9_"},
        {"_x0041_", "_x005F_x0041_"},  // a name that looks encoded stays itself
        {"box_x", "box_x005F_x"},
        {"_", "_"},
    };
    for (const auto& c : cases) {
        CString strEncoded = CMiniXMLParser::EncodeName(c.pszName);
        EXPECT_STREQ(c.pszEncoded, strEncoded) << c.pszName;
        EXPECT_TRUE(IsXmlName((const char*)strEncoded)) << c.pszName;
        EXPECT_STREQ(c.pszName, CMiniXMLParser::DecodeName(strEncoded)) << c.pszName;
    }
    // what is no code of one character is read as it stands
    for (const char* pszName : {"_x20_", "_x002G_", "_x0000_", "_x0100_", "_x0041", "a_x"})
        EXPECT_STREQ(pszName, CMiniXMLParser::DecodeName(pszName));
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
    // Runs of blanks and line ends shrink to one blank, those at both ends go, the comment leaves
    // nothing behind, and &#65; and &#x42; give "A" and "B".
    EXPECT_STREQ("some text here & <there> AB", pRoot->m_strValue);
    EXPECT_EQ(0, pRoot->m_nFlag);
    // childless elements are the element's properties; the self-closed one has the flag
    EXPECT_EQ(0, pRoot->m_aChildren.GetSize());
    // The attributes a and b are accepted but do not turn up among the properties.
    EXPECT_EQ("leaf=/1;child=v/0;", PropertyText(*pRoot));
    EXPECT_STREQ("second", parser->GetElements()[1]->m_strName);
}

TEST_F(XmlTest, MalformedTextFailsWithoutCrashing)
{
    // Each entry breaks one rule: no element at all, a tag cut off or closed in the wrong order,
    // an attribute without quotes, a misplaced declaration, text outside an element, or a bad
    // entity. Character codes must lie between 1 and 255, so 0 and 256 both fail.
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
        "<?xml version=\"1.0\" <a/>",  // a declaration never closed
        "<a/><?xml version=\"1.0\"?>",  // or not at the start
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
        // Starts as TRUE, so the FALSE expected below can come only from Parse.
        BOOL bOk = TRUE;
        Parsed(pszText, &bOk);
        EXPECT_FALSE(bOk) << pszText;
    }
    // A length of 5 with no text behind it must be refused before a character is read.
    CMiniXMLParser none(NULL, 5);
    EXPECT_FALSE(none.Parse());
}

TEST_F(XmlTest, NestingTooDeepIsRefused)
{
    std::string strText;
    // A parser that calls itself for each level could run out of stack at this depth; it has to
    // give up earlier and return.
    for (int i = 0; i < 20000; ++i)
        strText += "<a>";
    BOOL bOk = TRUE;
    Parsed(strText, &bOk);
    EXPECT_FALSE(bOk);

    std::string strFine;
    // Fifty levels, all closed, must still pass, so the limit on depth may not be set below that.
    for (int i = 0; i < 50; ++i)
        strFine += "<a>";
    for (int i = 0; i < 50; ++i)
        strFine += "</a>";
    Parsed(strFine, &bOk);
    EXPECT_TRUE(bOk);
}

TEST_F(XmlTest, EntitiesRoundTrip)
{
    // The text already contains "&amp;". Escaping makes "&amp;amp;" of it, and decoding must go
    // over the text once only, giving "&amp;" again and not "&".
    const char* pszText = "a & b < c > d \" e ' f &amp; g";
    EXPECT_STREQ(pszText, CMiniXMLParser::DecodeEntities(CMiniXMLParser::EscapeText(pszText)));
    // Unlike Parse, which fails on them, DecodeEntities leaves entities it cannot resolve in the
    // text as they are.
    EXPECT_STREQ("\" ' &#0; &#256; &#x;",
                 CMiniXMLParser::DecodeEntities("&quot; &apos; &#0; &#256; &#x;"));
    EXPECT_STREQ("trailing &", CMiniXMLParser::DecodeEntities("trailing &"));
}
