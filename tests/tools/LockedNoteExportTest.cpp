// Exports that write many notes meet notes under a view password: each such note's body is
// written only once its password is given (asked as selecting the note asks); otherwise the
// text the program shows for a locked note stands in its place and nothing else is lost.
#include <gtest/gtest.h>
#include <windows.h>
#include <deque>
#include <functional>
#include <string>

#include "mainwnd/NoteTreeHooks.h"
#include "model/XMLTree.h"
#include "support/InterchangeFixture.h"
#include "support/TempFolder.h"
#include "tools/AdvancedExport.h"
#include "tools/KeyNoteExport.h"
#include "tools/NoteToolHooks.h"
#include "tools/TreePadExport.h"
#include "tools/WebPublisher.h"

namespace
{
std::deque<std::string> g_answers;  // "<cancel>" cancels the password dialog
int g_nAsked;
std::function<void(int nAsked)> g_underBox;  // what happens while a password box is up

// Every file below the folder, one after the other in name order (directories after files
// of the same level do not matter here: the test looks for pieces).
std::string ReadAllFiles(const std::string& folder)
{
    std::string all;
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((folder + "*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE)
        return all;
    do {
        std::string name = data.cFileName;
        if (name == "." || name == "..")
            continue;
        all += (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? ReadAllFiles(folder + name + "\\")
                                                                  : TempFolder::ReadFile(folder + name);
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    return all;
}

size_t Count(const std::string& text, const std::string& piece)
{
    size_t n = 0;
    for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

struct Road
{
    const char* pszRoad;
    std::function<std::string(CFolderList& folders, const std::string& out)> run;
    int nLockedNotes;  // locked notes with a body that the road writes
    bool bOneFile;     // the road writes all its notes into one file at the end
};

// Each export that writes many notes, run into the folder out; what it wrote.
const std::vector<Road>& Roads()
{
    static const std::vector<Road> roads = {
        { "TreePad", [](CFolderList& folders, const std::string& out) {
              CTreePadExport exporter;
              exporter.ExportToFile((out + "x.hjt").c_str(), *folders.m_arFolders[0]);
              return ReadAllFiles(out);
          }, 2, true },
        { "KeyNote", [](CFolderList& folders, const std::string& out) {
              CKeyNoteExport exporter;
              exporter.ExportToFile((out + "x.knt").c_str(), folders);
              return ReadAllFiles(out);
          }, 3, true },
        { "advanced, one text file", [](CFolderList& folders, const std::string& out) {
              CAdvancedExport exporter;
              exporter.m_format = CAdvancedExport::kText;
              exporter.m_toPlainText = [](int, const CString& strBody) { return "as-text:" + strBody; };
              exporter.ExportToOneFile((out + "x.txt").c_str(), ScopeStartNotes(folders, EExportScope::kAllFolders, NULL));
              return ReadAllFiles(out);
          }, 3, true },
        { "advanced, rich-text files in a tree", [](CFolderList& folders, const std::string& out) {
              CAdvancedExport exporter;
              exporter.m_format = CAdvancedExport::kRtf;
              exporter.m_toPlainText = [](int, const CString& strBody) { return "as-text:" + strBody; };
              exporter.ExportToFolder(out.c_str(), ScopeStartNotes(folders, EExportScope::kAllFolders, NULL), TRUE);
              return ReadAllFiles(out);
          }, 3, false },
        { "publish", [](CFolderList& folders, const std::string& out) {
              CWebPublisher publisher;
              publisher.m_strTemplate = "[{VELMORA_HEADER}]{VELMORA_BODY}";
              publisher.m_strExtension = "html";
              publisher.m_rtfToPlainText = [](const CString& strRtf) { return "as-text:" + strRtf; };
              publisher.Publish(out.c_str(), ScopeStartNotes(folders, EExportScope::kAllFolders, NULL));
              return ReadAllFiles(out);
          }, 3, false },
    };
    return roads;
}

class LockedNoteExportTest : public InterchangeFixture
{
protected:
    void SetUp() override
    {
        InterchangeFixture::SetUp();
        CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) -> BOOL {
            ++g_nAsked;
            if (g_underBox)
                g_underBox(g_nAsked);
            std::string answer = g_answers.empty() ? "<cancel>" : g_answers.front();
            if (!g_answers.empty())
                g_answers.pop_front();
            strText = answer == "<cancel>" ? "" : answer.c_str();
            return answer != "<cancel>";
        };
        CNoteToolHooks::pfnAskQuestion = [](const CString&) { return IDYES; };
        Fill();
    }
    void TearDown() override
    {
        g_underBox = nullptr;
        CNoteTreeHooks::ResetToDefaults();
        CNoteToolHooks::ResetToDefaults();
        InterchangeFixture::TearDown();
    }
    void Fill()
    {
        FirstFolder().DeleteAllNotes();
        DropAddedFolders();
        FirstFolder().m_strName = "Home";
        FirstFolder().m_strViewPassword.Empty();
        AddNote(FirstFolder(), NULL, "Open", 0, "open text");
        XMLelement* pSecret = AddNote(FirstFolder(), NULL, "Secret", 0, "secret text");
        AddNote(FirstFolder(), pSecret, "Inner", 0, "inner text");
        XMLelement* pTwin = AddNote(FirstFolder(), NULL, "Twin", 2, "{\\rtf1 twin secret}");
        AddNote(FirstFolder(), NULL, "Empty", 0, "")->SetValue("password", "pw");
        pSecret->SetValue("password", "pw");
        pTwin->SetValue("password", "pw");
        AddNote(AddFolder("Away"), NULL, "Far", 1, "<b>far secret</b>")->SetValue("password", "pw2");
    }
    XMLelement* TopNote(const char* pszName)
    {
        for (int i = 0; i < FirstFolder().GetElements().GetSize(); ++i)
            if (FirstFolder().GetElements()[i]->GetValue("name") == pszName)
                return FirstFolder().GetElements()[i];
        return NULL;
    }

    TempFolder m_temp;
};
}

TEST_F(LockedNoteExportTest, EveryExportOfManyNotesWritesALockedBodyOnlyWithItsPassword)
{
    const char* const kLocked = CNoteToolHooks::LockedNoteText();
    const struct
    {
        const char* pszAnswers;
        std::deque<std::string> answers;
        bool bGiven;
    } answers[] = {
        { "cancelled", { "<cancel>", "<cancel>", "<cancel>" }, false },
        { "wrong", { "bad", "bad", "bad" }, false },
        { "given", { "pw", "pw2" }, true },
    };
    int nCase = 0;
    for (const Road& road : Roads()) {
        for (const auto& answer : answers) {
            SCOPED_TRACE(std::string(road.pszRoad) + ", " + answer.pszAnswers);
            for (int f = 0; f < m_folders.m_arFolders.GetSize(); ++f)
                m_folders.m_arFolders[f]->m_strViewPassword.Empty();
            g_answers = answer.answers;
            g_nAsked = 0;
            std::string out = m_temp / (std::to_string(++nCase) + "\\");
            ::CreateDirectoryA(out.c_str(), NULL);

            std::string written = road.run(m_folders, out);

            EXPECT_NE(std::string::npos, written.find("open text")) << written;
            EXPECT_NE(std::string::npos, written.find("inner text")) << written;
            if (answer.bGiven) {
                // one question per folder: the second note of the same password opens with it
                EXPECT_EQ(road.nLockedNotes == 2 ? 1 : 2, g_nAsked);
                EXPECT_NE(std::string::npos, written.find("secret text")) << written;
                EXPECT_NE(std::string::npos, written.find("twin secret")) << written;
                EXPECT_EQ(0u, Count(written, kLocked)) << written;
            } else {
                // each locked note with a body asks once; an empty one has nothing to hide
                EXPECT_EQ(road.nLockedNotes, g_nAsked);
                EXPECT_EQ(std::string::npos, written.find("secret")) << written;
                EXPECT_EQ(size_t(road.nLockedNotes), Count(written, kLocked)) << written;
                EXPECT_EQ(std::string::npos, written.find(std::string("as-text:") + kLocked)) << written;
            }
        }
    }
}

TEST_F(LockedNoteExportTest, APublishingTemplateTellsWhenItStaysLocked)
{
    XMLelement* pTemplate = NULL;
    for (int i = 0; i < FirstFolder().GetElements().GetSize(); ++i)
        if (FirstFolder().GetElements()[i]->GetValue("name") == "Secret")
            pTemplate = FirstFolder().GetElements()[i];
    ASSERT_TRUE(pTemplate);
    CWebPublisher publisher;
    for (const char* pszAnswer : { "<cancel>", "pw" }) {
        FirstFolder().m_strViewPassword.Empty();
        g_answers = { pszAnswer };
        BOOL bLocked = -1;
        CString strText = publisher.PublishText(FirstFolder(), pTemplate, &bLocked);
        EXPECT_EQ(std::string(pszAnswer) != "pw", bLocked != FALSE) << pszAnswer;
        EXPECT_STREQ(bLocked ? CNoteToolHooks::LockedNoteText() : "secret text", strText) << pszAnswer;
    }
}

// A password box lets the program run on: what happens under it may take away the note
// asked about, or a folder the export has still to walk. The export stops at that note and
// says so; it writes nothing from there on, and a road that writes one file writes none.
TEST_F(LockedNoteExportTest, WhenANoteGoesAwayUnderItsPasswordBoxTheExportStopsThereAndSaysSo)
{
    const struct
    {
        const char* pszChange;
        std::deque<std::string> answers;
        int nAsk;  // the password box under which it happens
        const char* pszGone;
        std::vector<std::string> unwritten;
        std::function<void()> change;
    } changes[] = {
        { "the note deleted", { "pw" }, 1, "Secret", { "secret text", "inner text", "twin secret", "far secret" },
          [this] { ASSERT_TRUE(FirstFolder().DeleteNote(TopNote("Secret"), NULL)); } },
        { "the folder closed", { "pw", "pw2" }, 2, "Far", { "far secret" }, [this] { DropAddedFolders(); } },
    };
    int nCase = 0;
    for (const Road& road : Roads()) {
        for (const auto& change : changes) {
            if (change.nAsk == 2 && road.nLockedNotes == 2)
                continue;  // the road walks one folder and asks once
            SCOPED_TRACE(std::string(road.pszRoad) + ", " + change.pszChange);
            Fill();
            s_messages.clear();
            g_answers = change.answers;
            g_nAsked = 0;
            g_underBox = [&](int nAsked) {
                if (nAsked == change.nAsk)
                    change.change();
            };
            std::string out = m_temp / ("gone" + std::to_string(++nCase) + "\\");
            ::CreateDirectoryA(out.c_str(), NULL);

            std::string written = road.run(m_folders, out);
            g_underBox = nullptr;

            EXPECT_EQ(change.nAsk, g_nAsked);
            ASSERT_EQ(1u, s_messages.size());
            EXPECT_EQ("Error: Note with name '" + std::string(change.pszGone) + "' not found.", s_messages[0]);
            if (road.bOneFile)
                EXPECT_EQ("", written);
            else
                EXPECT_NE(std::string::npos, written.find("open text")) << written;
            for (const std::string& text : change.unwritten)
                EXPECT_EQ(std::string::npos, written.find(text)) << written;
            EXPECT_EQ(std::string::npos, written.find(CNoteToolHooks::LockedNoteText())) << written;
        }
    }
}

// The exports that write a file per note ask before replacing files: a note they start from
// that goes away under that question stops them before anything is written.
TEST_F(LockedNoteExportTest, AStartNoteGoneUnderTheReplaceQuestionLeavesTheFilesAsTheyWere)
{
    static std::function<void()> s_underQuestion;
    CNoteToolHooks::pfnAskQuestion = [](const CString&) {
        if (s_underQuestion)
            s_underQuestion();
        return IDYES;
    };
    int nCase = 0;
    for (const Road& road : Roads()) {
        if (road.bOneFile)
            continue;
        SCOPED_TRACE(road.pszRoad);
        Fill();
        std::string out = m_temp / ("question" + std::to_string(++nCase) + "\\");
        ::CreateDirectoryA(out.c_str(), NULL);
        g_answers = { "pw", "pw2" };
        const std::string before = road.run(m_folders, out);
        ASSERT_NE(std::string::npos, before.find("twin secret")) << before;

        s_messages.clear();
        ASSERT_TRUE(FirstFolder().GetNoteBody(TopNote("Open"))->SetText("open changed"));
        s_underQuestion = [this] { ASSERT_TRUE(FirstFolder().DeleteNote(TopNote("Twin"), NULL)); };
        const std::string after = road.run(m_folders, out);
        s_underQuestion = nullptr;

        EXPECT_EQ(before, after);
        ASSERT_EQ(1u, s_messages.size());
        EXPECT_EQ("Error: Note with name 'Twin' not found.", s_messages[0]);
    }
}
