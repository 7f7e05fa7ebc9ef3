/*
 * Checks the TreePad and KeyNote importers and exporters against stored sample files. On the way
 * in, each outline file is imported and the resulting folders, described as one string by the
 * fixture, are compared with the string a small recursive-descent reader builds from the JSON file
 * of the same base name. Names beginning with "damaged-" must instead be refused with one message
 * and an untouched document. On the way out, a document built in code is exported and compared
 * byte for byte with files in the same folder.
 */
#include <windows.h>
#include <algorithm>
#include <stdexcept>

#include "model/XMLTree.h"
#include "support/InterchangeFixture.h"
#include "support/TempFolder.h"
#include "tools/KeyNoteExport.h"
#include "tools/KeyNoteImport.h"
#include "tools/TreePadExport.h"
#include "tools/TreePadImport.h"

namespace
{
const std::string kOutlineFolder = std::string(VELMORA_SOURCE_DIR) + "/tests/data/outline/";

// The expected folders of an X.json, read into the fixture's description form.
class OutlineJson
{
public:
    explicit OutlineJson(const std::string& text) : m_text(text) {}

    // Keys are read in one fixed order, so a missing, extra or reordered key throws.
    // {"folders":[{"name":"A","notes":[]}]} gives "[A]".
    std::string Folders()
    {
        std::string result;
        Expect('{');
        Key("folders");
        ForEach('[', ']', [&] {
            Expect('{');
            Key("name");
            std::string name = String();
            Expect(',');
            Key("notes");
            result += "[" + name + "]" + Notes();
            Expect('}');
        });
        Expect('}');
        return result;
    }

private:
    // Calls itself for the notes below each note. A note A of type 0 with text "x" and one child B
    // of type 2 without text gives "A:0:x(B:2:)"; a note without children gets no parentheses.
    std::string Notes()
    {
        std::string result;
        ForEach('[', ']', [&] {
            if (!result.empty())
                result += ",";
            Expect('{');
            Key("name");
            result += String() + ":";
            Expect(',');
            Key("type");
            SkipBlanks();
            // The type is taken as a single character; a second digit would fail the Expect of the
            // comma that follows.
            result += std::string(1, m_text.at(m_pos++)) + ":";
            Expect(',');
            Key("text");
            for (char ch : String())
                result += ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
            Expect(',');
            Key("notes");
            std::string sub = Notes();
            if (!sub.empty())
                result += "(" + sub + ")";
            Expect('}');
        });
        return result;
    }
    // The callback must consume exactly one element, because the next non-blank character is taken
    // as either the closing bracket or the separator. An empty list is handled first, as the
    // callback would throw on the bracket.
    template <class F> void ForEach(char open, char close, F each)
    {
        Expect(open);
        SkipBlanks();
        if (m_text.at(m_pos) == close)
        {
            ++m_pos;
            return;
        }
        for (;;)
        {
            each();
            SkipBlanks();
            if (m_text.at(m_pos++) == close)
                return;
        }
    }
    void Key(const char* pszKey)
    {
        if (String() != pszKey)
            throw std::runtime_error(std::string("expected key ") + pszKey);
        Expect(':');
    }
    // A JSON string; each character stands for its byte in code page 1252.
    std::string String()
    {
        Expect('"');
        std::wstring wide;
        // at() throws at the end of the text, so an unterminated string ends in an exception that
        // the test reports.
        while (m_text.at(m_pos) != '"')
        {
            unsigned char ch = m_text[m_pos++];
            if (ch == '\\')
            {
                char esc = m_text.at(m_pos++);
                // The two strings run in parallel: 'n' is at index 5 of pszFrom, and index 5 of
                // pszTo is the line feed.
                const char* pszFrom = "\"\\/bfnrt";
                const char* pszTo = "\"\\/\b\f\n\r\t";
                if (esc == 'u')
                {
                    wide += static_cast<wchar_t>(std::stoi(m_text.substr(m_pos, 4), nullptr, 16));
                    m_pos += 4;
                }
                else
                {
                    wide += static_cast<wchar_t>(pszTo[strchr(pszFrom, esc) - pszFrom]);
                }
                continue;
            }
            // Decodes UTF-8: the lead byte tells how many bytes follow and the mask strips its
            // length bits. C3 A9 has one extra byte, C3 & 1F is 3, and 3 << 6 | 29 gives E9.
            int nExtra = ch >= 0xF0 ? 3 : ch >= 0xE0 ? 2 : ch >= 0xC0 ? 1 : 0;
            unsigned code = nExtra ? ch & (0x3F >> nExtra) : ch;
            for (int i = 0; i < nExtra; ++i)
                code = (code << 6) | (m_text.at(m_pos++) & 0x3F);
            wide += static_cast<wchar_t>(code);
        }
        ++m_pos;
        // The extra byte keeps &bytes[0] valid for an empty string; the conversion then returns 0
        // and the resize leaves an empty result.
        std::string bytes(wide.size() * 2 + 1, '\0');
        int n = WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), &bytes[0],
                                    static_cast<int>(bytes.size()), NULL, NULL);
        bytes.resize(n);
        return bytes;
    }
    void Expect(char ch)
    {
        SkipBlanks();
        if (m_text.at(m_pos++) != ch)
            throw std::runtime_error(std::string("expected ") + ch + " at " + std::to_string(m_pos - 1));
    }
    void SkipBlanks()
    {
        while (m_pos < m_text.size() && isspace(static_cast<unsigned char>(m_text[m_pos])))
            ++m_pos;
    }

    std::string m_text;
    // The next unread byte, shared by all the readers. Nothing rewinds it, so an object serves one
    // call of Folders().
    size_t m_pos = 0;
};

class OutlineCorpusTest : public InterchangeFixture
{
protected:
    // Imports the file into fresh folders: FALSE when refused.
    BOOL ImportFile(const std::string& name)
    {
        CString strText = CString(TempFolder::ReadFile(kOutlineFolder + name));
        CString strPath = (kOutlineFolder + name).c_str();
        strPath.Replace('/', '\\');
        if (name.substr(name.size() - 4) == ".hjt")
            return CTreePadImport().Import(strText, strPath, m_folders, NULL);
        return CKeyNoteImport().Import(strText, strPath, m_folders);
    }
};

std::vector<std::string> CorpusFiles()
{
    std::vector<std::string> names;
    for (const std::string& name : TempFolder::FilesIn(kOutlineFolder))
        if (name.size() > 4 && (name.substr(name.size() - 4) == ".hjt" || name.substr(name.size() - 4) == ".knt"))
            names.push_back(name);
    return names;
}
}

TEST_F(OutlineCorpusTest, EveryFileImportsAsItsJsonSaysOrIsRefused)
{
    std::vector<std::string> names = CorpusFiles();
    // Without this, an empty folder would let the loop below pass with nothing checked.
    EXPECT_GE(names.size(), 10u);
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        // The messages and the modified count are static and would carry over from the file
        // before.
        DropAddedFolders();
        s_messages.clear();
        s_nModifiedMarks = 0;
        BOOL bImported = ImportFile(name);
        if (name.rfind("damaged-", 0) == 0)
        {
            EXPECT_FALSE(bImported);
            EXPECT_EQ(1u, s_messages.size());
            EXPECT_EQ(1, m_folders.m_arFolders.GetSize());
            EXPECT_EQ(0, s_nModifiedMarks);
            continue;
        }
        EXPECT_TRUE(bImported);
        EXPECT_TRUE(s_messages.empty());
        std::string json = TempFolder::ReadFile(kOutlineFolder + name.substr(0, name.size() - 4) + ".json");
        // Caught inside the loop, so a malformed JSON file fails under its own name and the
        // remaining files are still checked.
        try
        {
            EXPECT_EQ(OutlineJson(json).Folders(), Describe(1));
        }
        catch (const std::exception& e)
        {
            ADD_FAILURE() << "bad JSON: " << e.what();
        }
    }
}

TEST_F(OutlineCorpusTest, ExportsOfTheSampleDocumentMatchTheCorpusByteForByte)
{
    FirstFolder().m_strName = "Sample";
    // The text mixes CRLF with a bare LF and holds the line that ends a TreePad node and the "%-"
    // that starts a KeyNote node, so the comparison pins how content resembling markers is
    // written.
    XMLelement* pA = AddNote(FirstFolder(), NULL, "Plain", 0, "one\r\ntwo\n<end node> 5P9i0s8y19Z\n%-");
    XMLelement* pA1 = AddNote(FirstFolder(), pA, "Rich", 2, "{\\rtf1\\ansi caf\\'e9\\par\r\n}\r\n");
    AddNote(FirstFolder(), pA1, "Html", 1, "<p>&amp; \xe9</p>");
    AddNote(FirstFolder(), pA, "Empty", 0, "");
    AddNote(FirstFolder(), NULL, "Last", 2, "{\\rtf1 x\r\n}");
    AddFolder("Nothing");

    TempFolder temp;
    CTreePadExport treePad;
    ASSERT_TRUE(treePad.ExportToFile((temp / "export-treepad.hjt").c_str(), FirstFolder()));
    CKeyNoteExport keyNote;
    // KeyNote gets the whole folder list and so has the empty folder "Nothing" to write too;
    // TreePad got the first folder alone.
    ASSERT_TRUE(keyNote.ExportToFile((temp / "export-keynote.knt").c_str(), m_folders));
    for (const char* pszName : {"export-treepad.hjt", "export-keynote.knt"})
    {
        std::string actual = TempFolder::ReadFile(temp / pszName);
        EXPECT_TRUE(actual == TempFolder::ReadFile(kOutlineFolder + pszName)) << pszName << " now reads:\n" << actual;
    }
}
