// A test of the running program: the document fixture (documents written before the
// program starts and read back after it), the program's own folder and its driver. The
// program is ended after each test, before the folder goes.
#pragma once

#include <memory>
#include "model/FolderList.h"
#include "model/VelmoraDoc.h"
#include "model/XMLTree.h"
#include "support/DocumentFixture.h"
#include "support/ProgramDriver.h"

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

    // Saves a document whose one folder, "Shared", is shared on the directory, and starts
    // the program on it.
    void StartOnSharedFolder(const std::string& strDirectory)
    {
        CXMLTree* pFolder = Folders().ResetFolders(CString());
        pFolder->m_strName = "Shared";
        pFolder->m_bShared = 1;
        pFolder->m_strSharePath = strDirectory.c_str();
        std::string path = m_folder->Path() + "shared.vlm";
        ASSERT_TRUE(m_doc->OnSaveDocument(path.c_str()));
        m_doc->OnNewDocument();
        ASSERT_TRUE(program.Start(m_folder->Path(), "\"" + path + "\"")) << program.BoxText();
        program.Activate();
    }

    std::unique_ptr<ProgramFolder> m_folder;
    ProgramDriver program;

private:
    const char* m_pszFolderName;
};
