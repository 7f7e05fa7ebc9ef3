// The KeyNote export read by the format's reading rule alone, as another program reads it:
// every body comes back as its note held it, line by line.
#include "tools/KeyNoteExport.h"
#include "tools/KeyNoteImport.h"
#include "model/ElementArray.h"
#include "model/XMLTree.h"
#include "support/InterchangeFixture.h"
#include "support/TempFolder.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// The format's reader and nothing of the program: lines end at CR LF or LF; a tree note's own
// lines are skipped up to its first node; a node's property lines run up to "%:"; of the body
// lines an empty one is dropped and the line after it read in its place, a line starting with
// "{" opens a group that "}" or the next marker closes, and every other line is taken with a
// line feed after it. Empty when the file does not read to its end.
class CRuleReader
{
public:
    explicit CRuleReader(const std::string& text)
    {
        for (size_t nStart = 0; nStart < text.size();) {
            size_t nEnd = text.find('\n', nStart);
            std::string line = text.substr(nStart, nEnd == std::string::npos ? std::string::npos : nEnd - nStart);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            m_lines.push_back(line);
            nStart = nEnd == std::string::npos ? text.size() : nEnd + 1;
        }
    }

    std::vector<std::string> Bodies()
    {
        std::string line;
        while (Next(line) && line[0] == '#') {
        }
        while (line == "%+") {
            do {
                if (!Next(line))
                    return {};
            } while (line != "%-");
            while (line == "%-") {
                std::string body;
                if (!Next(line) || !Next(line))  // the level and the name
                    return {};
                do {
                    if (!Next(line))
                        return {};
                } while (line != "%:");
                if (!ReadBody(body, line))
                    return {};
                m_bodies.push_back(body);
            }
        }
        return line == "%%" ? m_bodies : std::vector<std::string>();
    }

private:
    bool Next(std::string& line)
    {
        if (m_nNext >= m_lines.size())
            return false;
        line = m_lines[m_nNext++];
        return true;
    }
    static bool IsMarker(const std::string& line) { return line == "%-" || line == "%" || line == "%+" || line == "%%"; }

    // The body up to the marker that ends it (in line).
    bool ReadBody(std::string& body, std::string& line)
    {
        bool bOpenGroup = false;
        for (;;) {
            if (!Next(line) || (line.empty() && !Next(line)))
                return false;
            if (!line.empty() && line[0] == '{')
                bOpenGroup = true;
            if (IsMarker(line)) {
                if (bOpenGroup && line != "%%")
                    body += "}\n";
                return true;
            }
            if (line == "}") {
                if (bOpenGroup)
                    body += "}\n";
                while (Next(line) && line.empty()) {
                }
                return IsMarker(line);
            }
            body += line + "\n";
        }
    }

    std::vector<std::string> m_lines;
    size_t m_nNext = 0;
    std::vector<std::string> m_bodies;
};

class KeyNoteReadingRuleTest : public InterchangeFixture
{
protected:
    TempFolder m_temp;
};
}

// Plain text, HTML source and rich text as the rich edit writes it, each with and without a
// final line break and with empty lines inside, in two folders. The rule gives each body back
// with line feeds for its line breaks and its last line ended; the program's own import gives
// each note its text exactly.
TEST_F(KeyNoteReadingRuleTest, EveryBodyComesBackAsItsNoteHeldIt)
{
    const struct
    {
        int nType;
        const char* pszText;
    } notes[] = {
        {0, "one line"},
        {0, "one line\n"},
        {0, "a\n\nb\n\n\nc"},
        {0, "a\n\nb\n\n"},
        {0, "\n\ntwo empty lines first"},
        {0, "\n"},
        {0, ""},
        {1, "<p>a</p>\r\n\r\n<p>b</p>"},
        {1, "<p>a</p>\r\n"},
        {2, "{\\rtf1\\ansi a\\par\r\n\r\n\\par b\\par\r\n}\r\n"},
        {2, "{\\rtf1\\ansi a\\par\r\n\\par b\\par\r\n}"},
    };
    FirstFolder().m_strName = "First";
    CXMLTree* pFolder = &FirstFolder();
    XMLelement* pLast = nullptr;
    std::vector<std::string> expected;
    for (size_t i = 0; i < sizeof notes / sizeof notes[0]; ++i) {
        if (i == 6)
            pFolder = &AddFolder("Second");
        // every third note below the one before it: the tree order stays the order of the table
        XMLelement* pParent = i % 3 == 2 ? pLast : nullptr;
        pLast = AddNote(*pFolder, pParent, ("n" + std::to_string(i)).c_str(), notes[i].nType, notes[i].pszText);
        std::string text = notes[i].pszText;
        for (size_t nCr; (nCr = text.find('\r')) != std::string::npos;)
            text.erase(nCr, 1);
        expected.push_back(text.empty() || text.back() == '\n' ? text : text + "\n");
    }
    CKeyNoteExport exporter;
    ASSERT_TRUE(exporter.ExportToFile((m_temp / "out.knt").c_str(), m_folders));
    const std::string file = TempFolder::ReadFile(m_temp / "out.knt");

    std::vector<std::string> bodies = CRuleReader(file).Bodies();
    ASSERT_EQ(expected.size(), bodies.size()) << file;
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_EQ(expected[i], bodies[i]) << "note " << i << ": " << notes[i].pszText;

    CKeyNoteImport importer;
    ASSERT_TRUE(importer.Import(CString(file.c_str()), (m_temp / "out.knt").c_str(), m_folders));
    ASSERT_EQ(4, m_folders.m_arFolders.GetSize());
    size_t nNote = 0;
    for (int nFolder = 2; nFolder < 4; ++nFolder) {
        CXMLTree& imported = *m_folders.m_arFolders[nFolder];
        std::function<void(const CElementArray&)> walk = [&](const CElementArray& aList) {
            for (int i = 0; i < aList.GetSize(); ++i) {
                if (!aList[i]->IsNote())
                    continue;
                ASSERT_LT(nNote, expected.size());
                std::string text = notes[nNote].pszText;
                for (size_t nCr; (nCr = text.find('\r')) != std::string::npos;)
                    text.erase(nCr, 1);
                EXPECT_EQ(text, std::string(imported.GetNoteBody(aList[i])->GetText())) << "note " << nNote;
                ++nNote;
                walk(aList[i]->m_aChildren);
            }
        };
        walk(imported.GetElements());
    }
    EXPECT_EQ(expected.size(), nNote);
}
