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

class LockedNoteExportTest : public InterchangeFixture
{
protected:
    void SetUp() override
    {
        InterchangeFixture::SetUp();
        CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) -> BOOL {
            ++g_nAsked;
            std::string answer = g_answers.empty() ? "<cancel>" : g_answers.front();
            if (!g_answers.empty())
                g_answers.pop_front();
            strText = answer == "<cancel>" ? "" : answer.c_str();
            return answer != "<cancel>";
        };
        CNoteToolHooks::pfnAskQuestion = [](const CString&) { return IDYES; };
        FirstFolder().m_strName = "Home";
        AddNote(FirstFolder(), NULL, "Open", 0, "open text");
        XMLelement* pSecret = AddNote(FirstFolder(), NULL, "Secret", 0, "secret text");
        AddNote(FirstFolder(), pSecret, "Inner", 0, "inner text");
        XMLelement* pTwin = AddNote(FirstFolder(), NULL, "Twin", 2, "{\\rtf1 twin secret}");
        AddNote(FirstFolder(), NULL, "Empty", 0, "")->SetValue("password", "pw");
        pSecret->SetValue("password", "pw");
        pTwin->SetValue("password", "pw");
        AddNote(AddFolder("Away"), NULL, "Far", 1, "<b>far secret</b>")->SetValue("password", "pw2");
    }
    void TearDown() override
    {
        CNoteTreeHooks::ResetToDefaults();
        CNoteToolHooks::ResetToDefaults();
        InterchangeFixture::TearDown();
    }

    TempFolder m_temp;
};
}

TEST_F(LockedNoteExportTest, EveryExportOfManyNotesWritesALockedBodyOnlyWithItsPassword)
{
    const char* const kLocked = CNoteToolHooks::LockedNoteText();
    const struct
    {
        const char* pszRoad;
        std::function<std::string(CFolderList& folders, const std::string& out)> run;
        int nLockedNotes;  // locked notes with a body that the road writes
    } roads[] = {
        { "TreePad", [](CFolderList& folders, const std::string& out) {
              CTreePadExport exporter;
              exporter.ExportToFile((out + "x.hjt").c_str(), *folders.m_arFolders[0]);
              return ReadAllFiles(out);
          }, 2 },
        { "KeyNote", [](CFolderList& folders, const std::string& out) {
              CKeyNoteExport exporter;
              exporter.ExportToFile((out + "x.knt").c_str(), folders);
              return ReadAllFiles(out);
          }, 3 },
        { "advanced, one text file", [](CFolderList& folders, const std::string& out) {
              CAdvancedExport exporter;
              exporter.m_format = CAdvancedExport::kText;
              exporter.m_toPlainText = [](int, const CString& strBody) { return "as-text:" + strBody; };
              exporter.ExportToOneFile((out + "x.txt").c_str(), ScopeStartNotes(folders, EExportScope::kAllFolders, NULL));
              return ReadAllFiles(out);
          }, 3 },
        { "advanced, rich-text files in a tree", [](CFolderList& folders, const std::string& out) {
              CAdvancedExport exporter;
              exporter.m_format = CAdvancedExport::kRtf;
              exporter.m_toPlainText = [](int, const CString& strBody) { return "as-text:" + strBody; };
              exporter.ExportToFolder(out.c_str(), ScopeStartNotes(folders, EExportScope::kAllFolders, NULL), TRUE);
              return ReadAllFiles(out);
          }, 3 },
        { "publish", [](CFolderList& folders, const std::string& out) {
              CWebPublisher publisher;
              publisher.m_strTemplate = "[{VELMORA_HEADER}]{VELMORA_BODY}";
              publisher.m_strExtension = "html";
              publisher.m_rtfToPlainText = [](const CString& strRtf) { return "as-text:" + strRtf; };
              publisher.Publish(out.c_str(), ScopeStartNotes(folders, EExportScope::kAllFolders, NULL));
              return ReadAllFiles(out);
          }, 3 },
    };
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
    for (const auto& road : roads) {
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
