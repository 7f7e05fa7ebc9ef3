// A fixture for the document: an application object and a settings file of
// its own, a temporary folder for the document's temporary files, the
// document's hooks pointed at recorders, and a fresh new document.
#pragma once

#include "TempFolder.h"
#include "app/BasedApp.h"
#include "app/VelmoraSettings.h"
#include "framework/OleDateTime.h"
#include "model/VelmoraDoc.h"

#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFolderList;
class CRemind;
class CXMLTree;

class DocumentFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static CFolderList& Folders();
    // Opens as the framework does: the open, then the path name on success.
    BOOL Open(const std::string& path);
    // Sets the application's switches and passphrase.
    static void SetForm(BOOL bCompress, BOOL bEncrypt, const char* pszPassphrase = "secret phrase");
    // Several folders with nested notes of all three kinds, bookmarks and reminders.
    void BuildSampleDocument();
    // Resets the document to one folder of the name (null: the new folder's own), holding the
    // notes that insertNotes puts in it: the note a new folder starts with is deleted after them.
    static CXMLTree* OneFolder(const char* pszName, const std::function<void(CXMLTree&)>& insertNotes);
    // Adds a reminder of the text on the note, due at the time (its time and date).
    CRemind* AddReminder(const char* pszFolder, const char* pszNotePath, const char* pszText, const COleDateTime& due);
    // Every property of the document, its folders, notes, bodies, bookmarks and reminders.
    std::string Describe() const;

    static std::string GetAppFolderPath();

    std::unique_ptr<TempFolder> m_temp;      // the document's temporary folder
    std::unique_ptr<TempFolder> m_files;     // where the tests put documents
    std::unique_ptr<CBasedApp> m_app;
    std::unique_ptr<CVelmoraSettings> m_settings;
    std::unique_ptr<CVelmoraDoc> m_doc;

    static std::vector<std::string> s_messages;
    static std::vector<std::string> s_progressTexts;
    static std::string s_passphrase;    // answer of the passphrase dialog
    static bool s_bCancelPassphrase;
    static int s_nPassphraseAsked;
    static std::string s_tempPath;
};

// The notes of every folder as the XML writer writes them (CR LF line ends),
// each "content" carrying its body's text with \, CR, LF and tab escaped.
std::string NotesAsXml(const CFolderList& folders);

// A stream the document keeps beside its own (an attachment), "<no stream>" when there is none.
std::string ReadExtraStream(COleDocument& doc, const char* pszName);

// A root stream of a compound file, read beside whoever holds it open;
// "<no file>" or "<no stream>" when there is none.
std::string ReadRootStream(const std::string& path, const char* pszName);
