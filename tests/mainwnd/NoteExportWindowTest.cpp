// The frame's exports, mails and templates over a document: what lands in the files and in
// the mail, and what stays as it was in the open document.
#include <gtest/gtest.h>
#include <deque>
#include <string>
#include <vector>
#include "app/NoteMail.h"
#include "app/TemplatesFile.h"
#include "framework/FileException.h"
#include "model/DocumentHooks.h"
#include "model/VelmoraTemplate.h"
#include "model/ZipArchive.h"
#include "richtext/NoteEditView.h"
#include "richtext/RTFView.h"
#include "support/DialogDriver.h"
#include "support/FrameDocumentFixture.h"
#include "support/RealInput.h"
#include "support/TempFolder.h"
#include "tools/InterchangeFiles.h"

namespace {

std::string FakeMailMessage()
{
    typedef const char*(__cdecl * LastFn)();
    auto fn = reinterpret_cast<LastFn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("fakemapi.dll"), "FakeMapiLastMessage")));
    return fn ? fn() : "";
}

class NoteExportTest : public FrameDocumentFixture
{
protected:
    NoteExportTest() : FrameDocumentFixture("NoteExportTest.ini") {}
    void SetUp() override
    {
        m_hScintilla = ::LoadLibraryA("scilexer.dll");  // the plain-text view's editor
        FrameDocumentFixture::SetUp();
        s_paths.clear();
        s_boxes.clear();
        s_asked.clear();
        m_hFakeMapi = ::LoadLibraryA("fakemapi.dll");  // keeps the recorded mail between sends
        CNoteMail::s_strLibrary = "fakemapi.dll";
        CNoteTreeHooks::pfnAskFile = [](BOOL, CString& strPath, const char*, const char*, const char* pszInitial) -> BOOL {
            s_asked.push_back(pszInitial ? pszInitial : "");
            if (s_paths.empty())
                return FALSE;
            strPath = s_paths.front().c_str();
            s_paths.pop_front();
            return !strPath.IsEmpty();
        };
        CNoteTreeHooks::pfnShowInformation = [](const CString& s) { s_boxes.push_back("info: " + std::string(s)); };
        CNoteTreeHooks::pfnShowWarning = [](const CString& s, const CString& c) {
            s_boxes.push_back(std::string(c) + ": " + std::string(s));
        };
        CDocumentHooks::pfnShowMessage = [](const CString& s, const CString& c) {
            s_boxes.push_back(std::string(c) + ": " + std::string(s));
        };
        CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDNO; };
        ASSERT_TRUE(doc->OnNewDocument());
    }
    void TearDown() override
    {
        FrameDocumentFixture::TearDown();
        CNoteMail::s_strLibrary = "mapi32.dll";
        ::FreeLibrary(m_hFakeMapi);
        ::FreeLibrary(m_hScintilla);
    }

    // A new top-level note, selected and shown in its view.
    XMLelement* ShowNewNote(const char* pszName, int nType, const std::string& text)
    {
        doc->StoreActiveViewContent();
        XMLelement* pNote =
            Folder().InsertNote(pszName, nullptr, nullptr, nType, 0, CString(text), FALSE, FALSE, CString());
        Tree().RevealNote(pNote);
        Tree().FillTree(FALSE);
        return pNote;
    }
    std::string Body(XMLelement* pNote)
    {
        CString s = Folder().GetNoteBody(pNote)->GetText();
        return std::string(s.GetString(), s.GetLength());
    }
    // The note's stored text as an export writes it.
    std::string StoredWithCrLf(XMLelement* pNote)
    {
        CString s = NormalizeLineEnds(Folder().GetNoteBody(pNote)->GetText());
        return std::string(s.GetString(), s.GetLength());
    }
    void Run(UINT nId, std::initializer_list<std::string> paths = {})
    {
        s_paths.assign(paths.begin(), paths.end());
        frame->SendMessage(WM_COMMAND, nId);
    }
    std::string Boxes() const
    {
        std::string all;
        for (const auto& s : s_boxes)
            all += s + "\n";
        return all;
    }
    // The stored name and the bytes of an archive's one entry.
    static void ReadArchive(const std::string& zip, std::string& name, std::string& bytes)
    {
        CZipArchive archive;
        archive.Open(zip.c_str(), CZipArchive::zipOpenReadOnly, 0);
        ASSERT_EQ(1, archive.GetNoEntries());
        CFileHeader header;
        ASSERT_TRUE(archive.GetFileInfo(header, 0));
        name = header.m_szFileName;
        TempFolder out;
        ASSERT_TRUE(archive.ExtractFile(0, (out / "entry").c_str(), 65535));
        archive.Close();
        bytes = TempFolder::ReadFile(out / "entry");
    }
    // A path as the archive stores it: without its drive and leading backslashes.
    static std::string StoredName(std::string path)
    {
        path = path.substr(2);
        while (!path.empty() && path[0] == '\\')
            path.erase(0, 1);
        return path;
    }
    static CString TempFolderPath()
    {
        char szFull[MAX_PATH * 2] = "";
        ::GetFullPathNameA(CDocumentHooks::pfnGetTempFolder(), sizeof szFull, szFull, nullptr);
        return szFull;
    }

    TempFolder temp;
    HMODULE m_hFakeMapi = nullptr, m_hScintilla = nullptr;
    static std::deque<std::string> s_paths;
    static std::vector<std::string> s_boxes, s_asked;
};
std::deque<std::string> NoteExportTest::s_paths;
std::vector<std::string> NoteExportTest::s_boxes, NoteExportTest::s_asked;

// Plain-text and HTML notes write their stored text whatever the kind; a rich-text note its
// plain text, or its RTF for the RTF kind. Line ends come out CR LF exactly once.
TEST_F(NoteExportTest, NoteExportsWriteEachTypeWithItsLineEndsMadeCrLfOnce)
{
    const struct
    {
        std::string body;
        UINT nId;
        std::string expected;
    } rows[] = {
        { "one\ntwo\r\nthree\r\n", 33038, "one\r\ntwo\r\nthree\r\n" },
        { "x\r\r\ny\n\n", 33039, "x\r\r\ny\r\n\r\n" },
        { "\nz", 33040, "\r\nz" },
    };
    for (const auto& row : rows) {
        ShowNewNote("n", 0, row.body);
        std::string path = temp / "out.txt";
        Run(row.nId, { path });
        EXPECT_EQ(row.expected, TempFolder::ReadFile(path)) << row.nId << " " << row.body;
    }

    // the HTML view stores its page before the export, which writes what was stored
    XMLelement* pPage = ShowNewNote("p", 1, "<p>a</p>\n<p>b</p>");
    Run(33040, { temp / "page.doc" });
    std::string page = TempFolder::ReadFile(temp / "page.doc");
    EXPECT_NE(std::string::npos, page.find("b</")) << page;
    EXPECT_EQ(StoredWithCrLf(pPage), page);

    XMLelement* pRich = ShowNewNote("r", 2, "{\\rtf1\\ansi Rich\\par text}");
    Run(33039, { temp / "rich.htm" });
    std::string plain = TempFolder::ReadFile(temp / "rich.htm");
    EXPECT_EQ(0u, plain.find("Rich")) << plain;
    EXPECT_NE(std::string::npos, plain.find("text"));
    Run(33040, { temp / "rich.doc" });
    std::string rtf = TempFolder::ReadFile(temp / "rich.doc");
    EXPECT_EQ(0u, rtf.find("{\\rtf")) << rtf;
    EXPECT_EQ(StoredWithCrLf(pRich), rtf);
    EXPECT_EQ("", Boxes());
}

// Without a selected note the text service names the fault and the export rows are off; a
// file that cannot be made is named and keeps its bytes; a cancelled dialog writes nothing.
TEST_F(NoteExportTest, AFailedNoteExportLeavesTheTargetAsItWas)
{
    std::string kept = temp / "kept.txt", locked = temp / "locked.txt";
    TempFolder::WriteFile(kept, "keep");
    TempFolder::WriteFile(locked, "keep");
    ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_READONLY);

    Tree().SelectItem(nullptr);
    CString strText;
    EXPECT_FALSE(frame->GetSelectedNoteText(FALSE, strText));
    EXPECT_EQ("Error: Select item for export!\n", Boxes());
    Run(33038, { kept });
    EXPECT_EQ("keep", TempFolder::ReadFile(kept));

    ShowNewNote("n", 0, "text");
    s_boxes.clear();
    Run(33038, { locked });
    EXPECT_EQ("keep", TempFolder::ReadFile(locked));
    EXPECT_NE(std::string::npos, Boxes().find("locked.txt")) << Boxes();
    ::SetFileAttributesA(locked.c_str(), FILE_ATTRIBUTE_NORMAL);

    Run(33038, {});
    EXPECT_EQ("keep", TempFolder::ReadFile(kept));
}

// Every selection export writes the view's selection as plain text; nothing selected
// makes an empty file.
TEST_F(NoteExportTest, SelectionExportsWriteThePlainSelection)
{
    ShowNewNote("r", 2, "{\\rtf1\\ansi alpha \\b beta\\b0  gamma}");
    ::SendMessageA(View(), EM_SETSEL, 6, 10);
    for (UINT nId : { 59398u, 59399u, 59400u }) {
        std::string path = temp / ("sel" + std::to_string(nId));
        Run(nId, { path });
        EXPECT_EQ("beta", TempFolder::ReadFile(path)) << nId;
    }
    ::SendMessageA(View(), EM_SETSEL, 0, 0);
    TempFolder::WriteFile(temp / "empty", "old");
    Run(59400, { temp / "empty" });
    EXPECT_EQ("", TempFolder::ReadFile(temp / "empty"));
}

// The folder export keeps the program running: the open document keeps its file, its
// storage, its attachment and its unsaved changes; the new file holds the current folder.
TEST_F(NoteExportTest, FolderExportLeavesTheOpenDocumentAsItWas)
{
    std::string open = temp / "open.vlm", copy = temp / "copy.vlm";
    XMLelement* pNote = ShowNewNote("Kept note", 0, "body");
    CXMLTree* pOther = new CXMLTree;
    pOther->m_strName = "Other";
    Tree().GetFolders().m_arFolders.Add(pOther);
    ASSERT_TRUE(doc->DoSave(open.c_str()));
    ASSERT_TRUE(doc->WriteExtraStream("attached.bin", [](IStream* p) {
        ULONG n;
        return SUCCEEDED(p->Write("abc", 3, &n));
    }));
    Folder().GetNoteBody(pNote)->SetText("changed");
    doc->SetModifiedFlag(TRUE);
    std::string before = TempFolder::ReadFile(open);

    Run(35061, { copy });
    EXPECT_EQ("info: Export is complete.\n", Boxes());
    EXPECT_STREQ(open.c_str(), doc->GetPathName());
    EXPECT_STREQ(open.c_str(), doc->GetStoragePath());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->HasExtraStream("attached.bin"));
    EXPECT_EQ(before, TempFolder::ReadFile(open));
    EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));

    // the open document's own file is not written over by a copy of one folder
    s_boxes.clear();
    Run(35061, { open });
    EXPECT_NE(std::string::npos, Boxes().find("Error: The open document")) << Boxes();
    EXPECT_EQ(before, TempFolder::ReadFile(open));

    ASSERT_TRUE(doc->OnOpenDocument(copy.c_str()));
    EXPECT_EQ(1, Tree().GetFolders().m_arFolders.GetSize());
    EXPECT_STREQ("Kept note", Tree().GetItemText(Tree().GetNextSiblingItem(Tree().GetRootItem())));
}

// The mails go through the mail library: note and selection mails with the note's name as
// subject, the zipped ones with an archive of one entry named by its path, titled "File".
TEST_F(NoteExportTest, NoteMailsCarryTheTextOrAZipNamedByWhatItHolds)
{
    CString strTemp = TempFolderPath();
    std::string rtfFile = std::string(strTemp) + "Note.rtf", selFile = std::string(strTemp) + "Notes.txt";
    XMLelement* pRich = ShowNewNote("Letter", 2, "{\\rtf1\\ansi Dear\\par friend}");

    Run(35176);
    std::string mail = FakeMailMessage();
    EXPECT_NE(std::string::npos, mail.find("subject Letter\nbody Dear")) << mail;
    EXPECT_NE(std::string::npos, mail.find("rcpt 1  <" + std::string(CNoteMail::kPlaceholderAddress) + ">\n"));
    EXPECT_NE(std::string::npos, mail.find("files 0 none")) << mail;

    Run(35177);
    mail = FakeMailMessage();
    EXPECT_NE(std::string::npos, mail.find("subject Letter\nbody " + rtfFile + "\n")) << mail;
    EXPECT_NE(std::string::npos, mail.find("file -1 " + rtfFile + ".zip as File\n")) << mail;
    std::string name, bytes;
    ReadArchive(rtfFile + ".zip", name, bytes);
    EXPECT_EQ(StoredName(rtfFile), name);
    EXPECT_EQ(Body(pRich), bytes);

    ::SendMessageA(View(), EM_SETSEL, 0, 4);
    Run(35307);
    ReadArchive(selFile + ".zip", name, bytes);
    EXPECT_EQ("Dear", bytes);
    Run(35306);
    EXPECT_NE(std::string::npos, FakeMailMessage().find("subject Letter\nbody Dear\n"));
    EXPECT_EQ("", Boxes());
}

// The folder mail sends a document of the current folder and keeps the open one as it was;
// the whole-document mail saves a never-saved document under a path asked for first, and a
// cancel there sends nothing.
TEST_F(NoteExportTest, DocumentAndFolderMailsSaveWhatTheySend)
{
    std::string folderFile = std::string(TempFolderPath()) + "Folder.vlm";
    ShowNewNote("n", 0, "text");
    doc->SetModifiedFlag(TRUE);
    Run(35069);
    std::string mail = FakeMailMessage();
    EXPECT_NE(std::string::npos, mail.find("file -1 " + folderFile + ".zip as File\n")) << mail;
    EXPECT_EQ("info: Export and e-mail is complete.\n", Boxes());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_STREQ("", doc->GetPathName());

    s_boxes.clear();
    Run(35067, { "" });
    EXPECT_EQ(mail, FakeMailMessage());
    EXPECT_STREQ("", doc->GetPathName());

    std::string path = temp / "saved first.vlm";
    Run(35067, { path });
    EXPECT_STREQ(path.c_str(), doc->GetPathName());
    EXPECT_FALSE(doc->IsModified());
    mail = FakeMailMessage();
    std::string copy = std::string(TempFolderPath()) + "saved first.vlm";
    EXPECT_NE(std::string::npos, mail.find("subject " + path + "\nbody " + path + "\n")) << mail;
    EXPECT_NE(std::string::npos, mail.find("file -1 " + copy + ".zip as File\n")) << mail;
    std::string name, bytes;
    ReadArchive(copy + ".zip", name, bytes);
    EXPECT_EQ(TempFolder::ReadFile(path), bytes);
    EXPECT_EQ("", Boxes());
}

// Without a mail library nothing reports success: the cause is shown instead.
TEST_F(NoteExportTest, MailWithoutAMailSystemReportsTheFailure)
{
    CNoteMail::s_strLibrary = "no-such-mail.dll";
    ShowNewNote("n", 0, "text");
    for (UINT nId : { 35176u, 35177u, 35069u }) {
        s_boxes.clear();
        Run(nId);
        EXPECT_NE(std::string::npos, Boxes().find("Error: The mail was not sent")) << nId << Boxes();
        EXPECT_EQ(std::string::npos, Boxes().find("complete")) << nId;
    }
}

// A note template holds the note's text line ends made CR LF once; inserting it gives a note
// of the same bytes; a second round trip changes nothing. The Insert rows wait for a file
// in "Templates\Note\".
TEST_F(NoteExportTest, NoteTemplatesRoundTripByteExact)
{
    TempFolder::Remove(std::string(GetAppFolder()) + "Templates");
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    auto enabled = [&](UINT nId) {
        HMENU hInsert = ::GetSubMenu(::GetSubMenu(::GetSubMenu(hMenu, 6), 9), nId == 35313 ? 2 : 1);
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hInsert, 0);
        return !(::GetMenuState(hInsert, nId, MF_BYCOMMAND) & MF_GRAYED);
    };
    EXPECT_FALSE(enabled(35191));
    EXPECT_FALSE(enabled(35313));
    const struct
    {
        int nType;
        const char* pszFile;
        std::string body;
        std::string expected;
    } rows[] = {
        { 0, "Plain.txt", "a\r\nb\nc", "a\r\nb\r\nc" },
        { 1, "Page.htm", "<p>x</p>\r\n", "" },
        { 2, "Rich.doc", "", "" },
    };
    for (const auto& row : rows) {
        XMLelement* pNote = ShowNewNote("t", row.nType, row.nType == 2 ? "{\\rtf1\\ansi R\\par S}" : row.body);
        // a file in "Templates\Note\" is what enables the Insert rows
        std::string path = std::string(GetAppFolder()) + "Templates\\Note\\" + row.pszFile;
        s_asked.clear();
        Run(35192, { path });
        // the rich-text and HTML views store their note first, in their own words
        std::string expected = row.nType == 0 ? row.expected : StoredWithCrLf(pNote);
        ASSERT_EQ(1u, s_asked.size());
        EXPECT_NE(std::string::npos, s_asked[0].find("Templates\\Note\\Note.")) << s_asked[0];
        EXPECT_EQ(expected, TempFolder::ReadFile(path)) << row.pszFile;
        EXPECT_TRUE(enabled(35191));
        EXPECT_TRUE(enabled(35313));
        Run(35191, { path });
        XMLelement* pInserted = Tree().GetSelectedNote();
        ASSERT_NE(pNote, pInserted);
        EXPECT_EQ(std::to_string(row.nType), std::string(pInserted->GetValue("type"))) << row.pszFile;
        EXPECT_STREQ(std::string(row.pszFile).substr(0, strlen(row.pszFile) - 4).c_str(), pInserted->GetValue("name"));
        EXPECT_EQ(expected, Body(pInserted)) << row.pszFile;
        if (row.nType != 2) {
            Run(35192, { path });
            EXPECT_EQ(expected, TempFolder::ReadFile(path));
        }
    }
    ::DestroyMenu(hMenu);
    TempFolder::Remove(std::string(GetAppFolder()) + "Templates");
}

// Ctrl+Down's command replaces only the word before the caret, when a template has exactly
// that key; a word of another case is left selected.
TEST_F(NoteExportTest, InsertTemplateReplacesOnlyTheLastWordCaseSensitively)
{
    CVelmoraTemplate* pTemplate = new CVelmoraTemplate;
    pTemplate->m_strKey = "sig";
    pTemplate->m_strText = "Jane Doe";
    app.m_aTemplates.Add(pTemplate);
    const struct
    {
        const char* pszText;
        const char* pszExpected;
    } rows[] = {
        { "Regards sig", "Regards Jane Doe" },
        { "sig", "Jane Doe" },
        { "one\rsig", "one\r\nJane Doe" },
        { "Regards Sig", "Regards Sig" },
        { "Regards xsig", "Regards xsig" },
    };
    for (const auto& row : rows) {
        ShowNewNote("t", 2, "");
        ::SendMessageA(View(), EM_REPLACESEL, FALSE, (LPARAM)row.pszText);
        frame->SendMessage(WM_COMMAND, 35369);
        EXPECT_EQ(std::string(row.pszExpected), std::string(static_cast<CRTFView*>(g_pActiveView)->GetText()))
            << row.pszText;
    }
    DeleteTemplates(app.m_aTemplates);
}

// The folder template is a document of the current folder; the open document stays open
// and unchanged.
TEST_F(NoteExportTest, FolderTemplateSavesTheCurrentFolderAndKeepsRunning)
{
    ShowNewNote("n", 0, "text");
    doc->SetModifiedFlag(TRUE);
    std::string path = temp / "Folder.vlm";
    Run(35190, { path });
    ASSERT_EQ(1u, s_asked.size());
    EXPECT_NE(std::string::npos, s_asked[0].find("Templates\\Folder\\Template.vlm"));
    EXPECT_EQ("info: Export is complete.\n", Boxes());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_STREQ("", doc->GetPathName());
    EXPECT_GT(TempFolder::ReadFile(path).size(), 512u);

    // Insert is on once a folder template is there (whatever "Templates\Note\" holds);
    // it appends the template's folder after the open ones and marks the document;
    // a damaged template is named and changes nothing
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    HMENU hFolders = ::GetSubMenu(::GetSubMenu(::GetSubMenu(hMenu, 6), 9), 0);
    auto insertEnabled = [&] {
        frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hFolders, 0);
        return !(::GetMenuState(hFolders, 35189, MF_BYCOMMAND) & MF_GRAYED);
    };
    TempFolder::Remove(std::string(GetAppFolder()) + "Templates");
    EXPECT_FALSE(insertEnabled());
    std::string stored = std::string(GetAppFolder()) + "Templates\\Folder\\Template.vlm";
    ::CreateDirectoryA((std::string(GetAppFolder()) + "Templates").c_str(), nullptr);
    ::CreateDirectoryA((std::string(GetAppFolder()) + "Templates\\Folder").c_str(), nullptr);
    ASSERT_TRUE(::CopyFileA(path.c_str(), stored.c_str(), FALSE));
    EXPECT_TRUE(insertEnabled());
    ::DestroyMenu(hMenu);
    const int nFolders = (int)Tree().GetFolders().m_arFolders.GetSize();
    std::string damaged = temp / "Damaged.vlm";
    TempFolder::WriteFile(damaged, TempFolder::ReadFile(path).substr(0, 700));
    s_boxes.clear();
    s_asked.clear();
    doc->SetModifiedFlag(FALSE);
    Run(35189, { damaged });
    EXPECT_EQ(nFolders, (int)Tree().GetFolders().m_arFolders.GetSize());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_NE(std::string::npos, Boxes().find("Error: ")) << Boxes();
    EXPECT_NE(std::string::npos, Boxes().find(damaged)) << Boxes();
    s_boxes.clear();
    Run(35189, { path });
    ASSERT_EQ(2u, s_asked.size());
    EXPECT_NE(std::string::npos, s_asked[1].find("Templates\\Folder\\Template.vlm"));
    EXPECT_EQ("info: File Insert and saved to " + path + "\n", Boxes());
    ASSERT_EQ(nFolders + 1, (int)Tree().GetFolders().m_arFolders.GetSize());
    EXPECT_TRUE(doc->IsModified());
    EXPECT_STREQ("", doc->GetPathName());
    TempFolder::Remove(std::string(GetAppFolder()) + "Templates");
}

// The Help rows open their pages in the browser, owned by the main window.
TEST_F(NoteExportTest, HelpRowsOpenTheirPages)
{
    static std::vector<std::string> s_pages;
    static HWND s_hFrame;
    s_pages.clear();
    s_hFrame = frame->GetSafeHwnd();
    auto saved = CMainFrame::s_pfnOpenWebPage;
    CMainFrame::s_pfnOpenWebPage = [](HWND hOwner, const CString& strUrl) {
        s_pages.push_back((hOwner == s_hFrame ? "" : "not owned: ") + std::string(strUrl));
    };
    std::string home(app.GetHomePageUrl());
    for (UINT nId : { 32806u, 32808u, 35093u, 35094u })
        frame->SendMessage(WM_COMMAND, nId);
    CMainFrame::s_pfnOpenWebPage = saved;
    // and every Help row is on, the update check (which the application runs) too
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    HMENU hHelp = ::GetSubMenu(hMenu, 11);
    frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)hHelp, 0);
    for (UINT nId : { 32806u, 32808u, 32811u, 35093u, 35094u })
        EXPECT_FALSE(::GetMenuState(hHelp, nId, MF_BYCOMMAND) & MF_GRAYED) << nId;
    ::DestroyMenu(hMenu);
    EXPECT_EQ((std::vector<std::string>{ std::string(app.GetIntroPageUrl()), home, home + "forum/viewforum.php?f=2",
                                         home + "forum/viewforum.php?f=1" }),
              s_pages);
}

// Every command of this group that changes notes stores the shown note first: text typed
// just before it is in the note's body afterwards.
TEST_F(NoteExportTest, ChangingCommandsStoreTheShownNoteFirst)
{
    std::string templ = std::string(GetAppFolder()) + "Templates\\Note\\Extra.txt";
    const struct
    {
        UINT nId;
        std::string path;
    } rows[] = { { 35191, templ }, { 35192, temp / "t.doc" }, { 33038, temp / "n.txt" }, { 35061, temp / "f.vlm" },
                 { 35190, temp / "g.vlm" }, { 35069, "" }, { 35177, "" } };
    ::CreateDirectoryA((std::string(GetAppFolder()) + "Templates").c_str(), nullptr);
    ::CreateDirectoryA((std::string(GetAppFolder()) + "Templates\\Note").c_str(), nullptr);
    for (const auto& row : rows) {
        TempFolder::WriteFile(templ, "extra");
        XMLelement* pNote = ShowNewNote("r", 2, "{\\rtf1\\ansi Alpha}");
        ::SendMessageA(View(), EM_SETSEL, 0, 5);
        ::SendMessageA(View(), EM_REPLACESEL, FALSE, (LPARAM) "Omega");
        Run(row.nId, { row.path });
        EXPECT_NE(std::string::npos, Body(pNote).find("Omega")) << row.nId;
    }
    TempFolder::Remove(std::string(GetAppFolder()) + "Templates");

    // the tools that read note text find it there while their dialog is open
    for (UINT nId : { 35017u, 35390u, 35392u, 33024u }) {
        XMLelement* pNote = ShowNewNote("r", 2, "{\\rtf1\\ansi Alpha}");
        ::SendMessageA(View(), EM_SETSEL, 0, 5);
        ::SendMessageA(View(), EM_REPLACESEL, FALSE, (LPARAM) "Omega");
        std::string seen;
        {
            DialogDriver driver([&](HWND hDlg) {
                seen = Body(pNote);
                ClickButton(hDlg, IDCANCEL);
            });
            Run(nId);
            EXPECT_TRUE(DialogDriver::Acted()) << nId;
        }
        EXPECT_NE(std::string::npos, seen.find("Omega")) << nId;
    }
}

// Copy and Cut Subnotes drop what their operation throws; the other tree commands let it reach
// the framework. Here the store of the shown note, the operations' first step, fails.
TEST_F(NoteExportTest, CopyAndCutSubnotesDropWhatTheirOperationThrows)
{
    ShowNewNote("first", 2, "{\\rtf1\\ansi Alpha}");
    XMLelement* pNote = ShowNewNote("second", 2, "{\\rtf1\\ansi Beta}");
    BOOL (*pfnStore)(CXMLTree*) = CDocumentHooks::pfnStoreViewNote;
    CDocumentHooks::pfnStoreViewNote = [](CXMLTree*) -> BOOL { AfxThrowFileException(CFileException::diskFull); };
    for (UINT nId : { 32867u, 32868u })
        EXPECT_NO_THROW(frame->OnCmdMsg(nId, CN_COMMAND, nullptr, nullptr)) << nId;
    bool bPassed = false;
    try {
        frame->OnCmdMsg(32852, CN_COMMAND, nullptr, nullptr);  // Move Up
    } catch (CFileException* e) {
        bPassed = true;
        e->Delete();
    }
    CDocumentHooks::pfnStoreViewNote = pfnStore;
    EXPECT_TRUE(bPassed) << "Move Up lets the failure pass";
    EXPECT_EQ(pNote, Tree().GetSelectedNote()) << "the failed cut took nothing away";
}

// A note under a view password not given since the document was opened writes nothing of
// its own: each export, mail and template asks for the password as selecting the note does;
// a wrong or cancelled answer writes nothing, the right one writes the real content and
// shows the note.
TEST_F(NoteExportTest, ALockedNoteIsWrittenOnlyOnceItsPasswordIsGiven)
{
    static std::deque<std::string> s_answers;
    static int s_nAsked;
    CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) -> BOOL {
        ++s_nAsked;
        std::string answer = s_answers.empty() ? "" : s_answers.front();
        if (!s_answers.empty())
            s_answers.pop_front();
        strText = answer.c_str();
        return answer != "<cancel>";
    };
    CString strTemp = TempFolderPath();
    const struct
    {
        UINT nId;
        std::string path;     // the file written, or the mail's attachment
        std::string content;  // a piece of the real content it then holds
    } rows[] = {
        { 33040, temp / "locked.doc", "\\rtf" },
        { 33039, temp / "locked.htm", "Hidden words" },
        { 33038, temp / "locked.txt", "Hidden words" },
        { 35192, temp / "locked-template.doc", "\\rtf" },
        { 35177, std::string(strTemp) + "Note.rtf", "\\rtf" },
        { 35176, "", "body Hidden words" },
    };
    for (const auto& row : rows) {
        for (const char* pszRefusal : { "<cancel>", "wrong" }) {
            SCOPED_TRACE(std::to_string(row.nId) + " " + pszRefusal);
            Folder().m_strViewPassword.Empty();
            s_answers = { "<cancel>" };
            XMLelement* pNote = ShowNewNote("Locked", 2, "");
            pNote->SetValue("password", "pw");
            Folder().GetNoteBody(pNote)->SetText("{\\rtf1\\ansi Hidden words}");
            Tree().FillTree(FALSE);
            ASSERT_EQ(CString(CNoteEditView::kLockedText), static_cast<CRTFView*>(g_pActiveView)->GetText());
            if (!row.path.empty())
                ::DeleteFileA(row.path.c_str());
            std::string mailBefore = FakeMailMessage();

            s_nAsked = 0;
            s_answers = { pszRefusal };
            Run(row.nId, { row.path, row.path });
            EXPECT_EQ(1, s_nAsked);
            if (!row.path.empty())
                EXPECT_EQ("", TempFolder::ReadFile(row.path));
            EXPECT_EQ(mailBefore, FakeMailMessage());

            s_nAsked = 0;
            s_answers = { "pw" };
            Run(row.nId, { row.path, row.path });
            EXPECT_EQ(1, s_nAsked);
            std::string written = FakeMailMessage();
            if (!row.path.empty()) {
                std::string name;
                if (row.nId == 35177)
                    ReadArchive(row.path + ".zip", name, written);
                else
                    written = TempFolder::ReadFile(row.path);
            }
            EXPECT_NE(std::string::npos, written.find(row.content)) << written;
            EXPECT_EQ(std::string::npos, written.find("Please enter")) << written;
            EXPECT_EQ(CString("Hidden words"), static_cast<CRTFView*>(g_pActiveView)->GetText());

            // given once, it is not asked for again
            s_nAsked = 0;
            Run(row.nId, { row.path, row.path });
            EXPECT_EQ(0, s_nAsked);
        }
    }
}

// Showing hidden notes and the default colours are changes of the document also while a
// plain-text note (which stores as it is typed) or a locked note is shown.
TEST_F(NoteExportTest, ShowHiddenAndDefaultColoursMarkTheDocumentChanged)
{
    CNoteTreeHooks::pfnAskText = [](CString& strText, const CString&, UINT, CWnd*) -> BOOL {
        strText.Empty();
        return FALSE;
    };
    CNoteTreeHooks::pfnAskOnce = [](const CString&, const CString&, const CString&) { return IDYES; };
    for (bool bLocked : { false, true }) {
        XMLelement* pNote = ShowNewNote("n", 0, "text");
        if (bLocked) {
            pNote->SetValue("password", "pw");
            Folder().m_strViewPassword.Empty();
            Tree().FillTree(FALSE);
        }
        for (UINT nId : { 35077u, 35113u }) {
            pNote->SetValue("bold", "true");
            doc->SetModifiedFlag(FALSE);
            Run(nId);
            EXPECT_TRUE(doc->IsModified()) << nId << " locked " << bLocked;
        }
    }
}

// What the drop-down menu showed, recorded by a timer that then closes it.
std::vector<std::string> g_dropDownItems;

void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR, DWORD)
{
    HWND hPopup = ShownPopupMenu();
    if (!hPopup)
        return;
    HMENU hMenu = (HMENU)::SendMessageA(hPopup, MN_GETHMENU, 0, 0);
    g_dropDownItems.clear();
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        char sz[64] = "";
        ::GetMenuStringA(hMenu, i, sz, sizeof sz, MF_BYPOSITION);
        g_dropDownItems.push_back(sz);
    }
    ::EndMenu();
}

// A click on the arrow of the advanced notes bar's Export Selected To button shows that
// menu of the main menu under the button.
TEST_F(NoteExportTest, DropDownArrowsShowTheirMenus)
{
    HMENU hMenu = ::LoadMenuA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(105));
    ::SetMenu(frame->GetSafeHwnd(), hMenu);
    CToolBarEx* pBar = frame->GetToolBar(303);
    ASSERT_NE(nullptr, pBar);
    frame->ShowControlBar(pBar, TRUE, FALSE);
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    frame->UpdateWindow();
    FocusWindow(frame->GetSafeHwnd());
    const struct
    {
        UINT nCommand;
        std::vector<std::string> items;
    } rows[] = {
        { 35333, { "Text File", "HTML File", "RTF File" } },
        { 35335, { "As Text...", "As Zip..." } },
        { 35342, { "Sort All", "Sort Subnotes" } },
    };
    for (const auto& row : rows) {
        CRect rc;
        ASSERT_TRUE(pBar->SendMessage(TB_GETRECT, row.nCommand, (LPARAM)&rc)) << row.nCommand;
        g_dropDownItems.clear();
        UINT_PTR nTimer = ::SetTimer(nullptr, 0, 100, ReadAndCloseMenu);
        ClickAt(pBar->GetSafeHwnd(), CPoint(rc.right - 4, rc.CenterPoint().y));
        PumpFor(300);
        ::KillTimer(nullptr, nTimer);
        EXPECT_EQ(row.items, g_dropDownItems) << row.nCommand;
    }
    ::SetMenu(frame->GetSafeHwnd(), nullptr);
    ::DestroyMenu(hMenu);
}

}  // namespace
