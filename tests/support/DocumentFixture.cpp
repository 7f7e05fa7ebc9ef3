/*
 * Surrounds a document with its own application object, settings, temporary folders and recording
 * hooks, then takes them all down again. Tests fill the document through the builder methods, save
 * or open it, and compare states through Describe, which turns the document and its folders into
 * one text. The folders are reached through a hook and not through the document object, so they
 * are reset separately. The stream readers look straight into a saved file or an open document's
 * storage.
 */
#include "DocumentFixture.h"
#include "framework/StdioFile.h"
#include "model/Bookmark.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/Remind.h"
#include "model/XMLTree.h"

#include <objbase.h>
#include <cstring>
#include <sstream>

// The hooks are set to lambdas that capture nothing, so what they record and answer has to be
// static. SetUp gives each test fresh values.
std::vector<std::string> DocumentFixture::s_messages;
std::vector<std::string> DocumentFixture::s_progressTexts;
std::string DocumentFixture::s_passphrase;
bool DocumentFixture::s_bCancelPassphrase = false;
int DocumentFixture::s_nPassphraseAsked = 0;
std::string DocumentFixture::s_tempPath;

namespace
{
const char* const kSettingsFile = "DocumentTest.ini";

// Keeps a body on one line without losing differences: a real line feed becomes \n, while a
// backslash followed by n in the text becomes \\n.
std::string EscapeBody(const CString& strText)
{
    std::string out;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        char ch = strText[i];
        switch (ch)
        {
        case '\\': out += "\\\\"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        default: out += ch;
        }
    }
    return out;
}

// Puts each note's body text in place of its key, down the whole subtree.
void InlineBodies(const CXMLTree& folder, XMLelement* pNote)
{
    // This overwrites the content property, so it must be given a copy: in the document itself the
    // property is the key that finds the body.
    pNote->m_properties.Edit([&](const CString& strName, CString& strValue, int&) {
        if (strName == "content")
        {
            int nIndex = -1;
            CBaseContentNode* pBody = folder.FindContentNode(strValue, nIndex);
            // A key without a body gives empty text, the same as an empty body.
            strValue = pBody ? EscapeBody(pBody->m_strText).c_str() : "";
        }
        return TRUE;
    });
    for (int i = 0; i < pNote->m_aChildren.GetSize(); ++i)
        if (pNote->m_aChildren[i]->IsNote())
            InlineBodies(folder, pNote->m_aChildren[i]);
}

std::string DateText(const COleDateTime& date)
{
    std::ostringstream out;
    // Seventeen digits tell any two different doubles apart, so even the smallest change in a date
    // shows in the text.
    out.precision(17);
    out << date.m_status << ":" << date.m_dt;
    return out.str();
}
}

std::string ReadExtraStream(COleDocument& doc, const char* pszName)
{
    IStream* pStream = nullptr;
    if (FAILED(doc.OpenExtraStream(pszName, &pStream)))
        return "<no stream>";
    // An existing but empty stream gives an empty string, distinct from the "<no stream>" of a
    // failed open.
    std::string bytes;
    char buffer[4096];
    ULONG nRead = 0;
    // Reading at the end of a stream can succeed with zero bytes, so the count must end the loop
    // as well as an error.
    while (SUCCEEDED(pStream->Read(buffer, sizeof buffer, &nRead)) && nRead > 0)
        bytes.append(buffer, nRead);
    pStream->Release();
    return bytes;
}

std::string ReadRootStream(const std::string& path, const char* pszName)
{
    IStorage* pStorage = nullptr;
    // Sharing with a holder that may write needs transacted mode here; a direct-mode reader would
    // have to deny writing and could not open beside it.
    if (FAILED(::StgOpenStorage(std::wstring(path.begin(), path.end()).c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_NONE | STGM_TRANSACTED, nullptr, 0,
                                &pStorage)))
        return "<no file>";
    // Stands as the answer until the stream opens, and is cleared then, so an empty stream gives
    // an empty string.
    std::string bytes = "<no stream>";
    IStream* pStream = nullptr;
    // Structured storage opens a stream inside a storage only with exclusive sharing, whatever the
    // sharing of the file itself.
    if (SUCCEEDED(pStorage->OpenStream(std::wstring(pszName, pszName + strlen(pszName)).c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                       &pStream)))
    {
        bytes.clear();
        char buffer[4096];
        ULONG nRead = 0;
        while (SUCCEEDED(pStream->Read(buffer, sizeof buffer, &nRead)) && nRead > 0)
            bytes.append(buffer, nRead);
        pStream->Release();
    }
    pStorage->Release();
    return bytes;
}

std::string NotesAsXml(const CFolderList& folders)
{
    TempFolder temp;
    std::string path = temp / "notes.xml";
    {
        CStdioFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        for (int f = 0; f < folders.m_arFolders.GetSize(); ++f)
        {
            const CXMLTree& folder = *folders.m_arFolders[f];
            const CElementArray& aNotes = folder.GetElements();
            for (int i = 0; i < aNotes.GetSize(); ++i)
            {
                // The bodies are inlined into a clone, which leaves the document's own notes and
                // their keys as they were.
                std::unique_ptr<XMLelement> pCopy(aNotes[i]->Clone());
                InlineBodies(folder, pCopy.get());
                pCopy->WriteXml(file, "");
            }
        }
        // Closed before the file is read back, so that buffered text has reached it.
        file.Close();
    }
    return TempFolder::ReadFile(path);
}

void DocumentFixture::SetUp()
{
    ::OleInitialize(nullptr);
    m_temp.reset(new TempFolder);
    m_files.reset(new TempFolder);
    s_tempPath = m_temp->Path();
    m_app.reset(new CBasedApp);
    m_settings.reset(new CVelmoraSettings);
    m_settings->m_sFileName = kSettingsFile;
    m_settings->iNumBackCopies = 0;
    s_messages.clear();
    s_progressTexts.clear();
    s_passphrase = "secret phrase";
    s_bCancelPassphrase = false;
    s_nPassphraseAsked = 0;

    CDocumentHooks::pfnGetTempFolder = [] { return CString(s_tempPath.c_str()); };
    CDocumentHooks::pfnShowMessage = [](const CString& strText, const CString&) {
        s_messages.push_back(static_cast<const char*>(strText));
    };
    CDocumentHooks::pfnSetProgressText = [](const CString& strText) {
        s_progressTexts.push_back(static_cast<const char*>(strText));
    };
    CDocumentHooks::pfnAskPassphrase = [](CString& strPassphrase) -> BOOL {
        ++s_nPassphraseAsked;
        strPassphrase = s_passphrase.c_str();
        return !s_bCancelPassphrase;
    };
    // Made last, when the application, settings and hooks are in place; TearDown drops it first
    // for the same reason.
    m_doc.reset(new CVelmoraDoc);
    // The unique_ptr owns the document, so the framework must not delete it on closing.
    m_doc->m_bAutoDelete = FALSE;
    // A failure here skips the test's body, but TearDown still runs.
    ASSERT_TRUE(m_doc->OnNewDocument());
}

void DocumentFixture::TearDown()
{
    m_doc.reset();
    // Must come before the hooks are put back, because Folders() asks a hook for the list. It
    // keeps one test's notes from reaching the next.
    Folders().ResetFolders(CString());
    CDocumentHooks::ResetToDefaults();
    CModelHooks::ResetToDefaults();
    m_settings.reset();
    m_app.reset();
    ::DeleteFileA((GetAppFolderPath() + kSettingsFile).c_str());
    m_files.reset();
    m_temp.reset();
    ::OleUninitialize();
}

std::string DocumentFixture::GetAppFolderPath()
{
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder = path;
    // The backslash stays, so a file name can be appended directly: C:\bin\t.exe gives C:\bin\.
    // Without a backslash, npos + 1 is 0 and the result is empty.
    return folder.substr(0, folder.rfind('\\') + 1);
}

CFolderList& DocumentFixture::Folders()
{
    return *CDocumentHooks::pfnGetFolders();
}

BOOL DocumentFixture::Open(const std::string& path)
{
    if (!m_doc->OnOpenDocument(path.c_str()))
        return FALSE;
    m_doc->SetPathName(path.c_str(), FALSE);
    return TRUE;
}

// Writes to the global application pointer and not to m_app, which lets it be static. Nonzero
// switches are stored as exactly 1.
void DocumentFixture::SetForm(BOOL bCompress, BOOL bEncrypt, const char* pszPassphrase)
{
    g_pBasedApp->m_bCompress = bCompress ? 1 : 0;
    g_pBasedApp->m_bEncrypt = bEncrypt ? 1 : 0;
    g_pBasedApp->m_strPassphrase = pszPassphrase;
}

void DocumentFixture::BuildSampleDocument()
{
    CFolderList& folders = Folders();
    CXMLTree* pFirst = folders.ResetFolders(CString());
    pFirst->m_strName = "Work";
    pFirst->m_strDescription = "things to do";
    // The body holds a line break, a tab and a backslash, the characters that EscapeBody rewrites.
    // Plan, Page and Deep are nested three levels down, with a plain, an HTML and an RTF body in
    // turn.
    XMLelement* pPlan = pFirst->InsertNote("Plan", NULL, NULL, 0, 3, "line one\r\nline two\twith tab \\ end",
                                           FALSE, FALSE, "");
    XMLelement* pPage = pFirst->InsertNote("Page", pPlan, NULL, 1, 4, "<p>HTML &amp; more</p>", FALSE, FALSE, "");
    pFirst->InsertNote("Deep", pPage, NULL, 2, 5, "{\\rtf1 deep}", FALSE, FALSE, "");
    pPlan->SetValue("expand", "true");

    // Gives "Folder 2" with icon 100 and "Folder 3" with icon 101, after "Work" at index 0.
    for (int f = 0; f < 2; ++f)
    {
        CXMLTree* pFolder = new CXMLTree;
        pFolder->m_strName.Format("Folder %d", f + 2);
        pFolder->m_nIcon = 100 + f;
        pFolder->InsertNote("Rich", NULL, NULL, 2, 7, "{\\rtf1 rich text}", FALSE, FALSE, "");
        folders.m_arFolders.Add(pFolder);
    }
    // Selects "Folder 2"; being nonzero, the index can be told from a plain 0 after a save and
    // load.
    folders.m_iCurFolder = 1;

    m_doc->m_strAuthor = "An author";
    m_doc->m_strDescription = "A description";
    m_doc->m_strComments = "Some comments";
    // The document already holds its bookmark objects, so one is filled in place and none is
    // added.
    CBookmark* pBookmark = m_doc->m_aBookmarks[2];
    pBookmark->m_bSet = 1;
    pBookmark->m_iFolderIndex = 0;
    pBookmark->m_strFolderName = "Work";
    pBookmark->m_strNotePath = "Plan/Page";
    // The two differ in each value taken from i: the first has type 1, 2 January and is inactive,
    // the second has type 2, 3 January and is active.
    for (int i = 0; i < 2; ++i)
    {
        CRemind* pRemind = new CRemind;
        pRemind->m_iType = i + 1;
        pRemind->m_strText.Format("Remind %d", i);
        pRemind->m_strFolderName = "Work";
        pRemind->m_strNotePath = "Plan";
        pRemind->m_Time = COleDateTime(2020, 5, 6, 7, 8, 9);
        pRemind->m_Date = COleDateTime(2021, 1, 2 + i, 0, 0, 0);
        pRemind->m_LastFired = COleDateTime(2019, 12, 31, 23, 59, 0);
        pRemind->m_bActive = static_cast<BYTE>(i);
        m_doc->m_aReminders.Add(pRemind);
    }
}

CXMLTree* DocumentFixture::OneFolder(const char* pszName, const std::function<void(CXMLTree&)>& insertNotes)
{
    CXMLTree* pFolder = Folders().ResetFolders(CString());
    if (pszName)
        pFolder->m_strName = pszName;
    // Taken before insertNotes runs, since new notes may change which one is at index 0. The
    // callback must leave this note alone, as it is deleted below through the pointer.
    XMLelement* pFirst = pFolder->GetElements()[0];
    insertNotes(*pFolder);
    pFolder->DeleteNote(pFirst, nullptr);
    return pFolder;
}

CRemind* DocumentFixture::AddReminder(const char* pszFolder, const char* pszNotePath, const char* pszText,
                                      const COleDateTime& due)
{
    auto* pRemind = new CRemind;
    pRemind->m_strFolderName = pszFolder;
    pRemind->m_strNotePath = pszNotePath;
    pRemind->m_strText = pszText;
    pRemind->m_Time = pRemind->m_Date = due;
    // The document's list keeps this same object, so a test can go on changing the reminder
    // through the returned pointer.
    m_doc->m_aReminders.Add(pRemind);
    return pRemind;
}

// Lists everything in a fixed order, so two states can be compared as strings and a mismatch shows
// which part changed. A new persistent property has to be added here for such comparisons to
// notice it.
std::string DocumentFixture::Describe() const
{
    std::ostringstream out;
    const CVelmoraDoc& doc = *m_doc;
    out << "doc:" << doc.m_strAuthor << "|" << doc.m_strDescription << "|" << doc.m_strComments << "\n";
    const CFolderList& folders = Folders();
    out << "current:" << folders.m_iCurFolder << "\n";
    for (int f = 0; f < folders.m_arFolders.GetSize(); ++f)
    {
        const CXMLTree& folder = *folders.m_arFolders[f];
        // The number of bodies is written too, because a body that no note refers to would not
        // show in the notes' XML.
        out << "folder:" << folder.m_strName << "|" << folder.m_nIcon << "|" << folder.m_strDescription << "|"
            << folder.m_aBodies.GetSize() << "\n";
    }
    out << NotesAsXml(folders);
    for (int i = 0; i < doc.m_aBookmarks.GetSize(); ++i)
    {
        const CBookmark& b = *doc.m_aBookmarks[i];
        out << "bookmark:" << int(b.m_bSet) << "|" << b.m_iFolderIndex << "|" << b.m_strFolderName << "|"
            << b.m_strNotePath << "\n";
    }
    for (int i = 0; i < doc.m_aReminders.GetSize(); ++i)
    {
        const CRemind& r = *doc.m_aReminders[i];
        // The active flag is cast to int because a byte would be streamed as a raw character, with
        // 0 as an unprintable one.
        out << "remind:" << r.m_iType << "|" << r.m_strText << "|" << r.m_strFolderName << "|" << r.m_strNotePath
            << "|" << DateText(r.m_Time) << "|" << DateText(r.m_Date) << "|" << DateText(r.m_LastFired) << "|"
            << int(r.m_bActive) << "\n";
    }
    return out.str();
}
