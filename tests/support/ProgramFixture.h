// A test of the running program: the document fixture (documents written before the
// program starts and read back after it), the program's own folder and its driver. The
// program is ended after each test, before the folder goes.
#pragma once

#include <memory>
#include <string>
#include "model/FolderList.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "support/DocumentFixture.h"
#include "support/ProgramDriver.h"
#include "support/TempFolder.h"

class ProgramFixture : public DocumentFixture
{
protected:
    // The program folder's name below the tests' folder.
    explicit ProgramFixture(const char* pszFolderName) : m_pszFolderName(pszFolderName) {}
    void SetUp() override
    {
        DocumentFixture::SetUp();
        m_folder = std::make_unique<ProgramFolder>(m_pszFolderName);
    }
    void TearDown() override
    {
        program.Kill();
        DocumentFixture::TearDown();
        m_folder.reset();
    }

    // Saves the fixture's document as the file in the program's folder and empties the
    // fixture's document; the file's path. A failed save is a fatal failure.
    std::string SaveDocument(const char* pszFile = "notes.vlm");
    // Starts the program on the document file and brings it to the front.
    void StartOn(const std::string& path);
    // Starts the program on the fixture's document, saved as the file in the program's folder.
    void StartOnSaved(const char* pszFile = "notes.vlm");

    // Saves a document whose one folder, "Shared", is shared on the directory, as shared.vlm;
    // the file's path.
    std::string SaveSharedFolder(const std::string& strDirectory);
    // Starts the program on a document whose one folder, "Shared", is shared on the directory.
    void StartOnSharedFolder(const std::string& strDirectory);

    // Folders > Folder Settings with the keys, and a click on OK in its box.
    void OkFolderSettings() const;
    // OkFolderSettings: the tree is made anew from the folder. Returns once no box is up.
    void RefillThroughFolderSettings() const;

    // Writes a rich-text note's directory below a shared folder's: the name, and the body
    // "{\rtf1 NAME<pszAfterName>\par}".
    static void WriteSharedNote(const std::string& dir, const char* pszName, const char* pszAfterName);
    // Writes a shared folder's notes: Alpha (expanded; A1, and A2 selected) and Beta, each
    // body the note's name and pszAfterName.
    static void WriteAlphaBetaShare(const TempFolder& share, const char* pszAfterName);

    std::unique_ptr<ProgramFolder> m_folder;
    ProgramDriver program;

private:
    const char* m_pszFolderName;
};
