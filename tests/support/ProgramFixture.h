// A test of the running program: the document fixture (documents written before the
// program starts and read back after it), the program's own folder and its driver. The
// program is ended after each test, before the folder goes.
#pragma once

#include <memory>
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

    std::unique_ptr<ProgramFolder> m_folder;
    ProgramDriver program;

private:
    const char* m_pszFolderName;
};
