// A document's folders for the TreePad and KeyNote tests, the messages the
// exchange shows, and a compact text of what the folders hold.
#pragma once

#include <string>
#include <vector>

#include "model/FolderList.h"
#include "support/ModelFixture.h"

class InterchangeFixture : public ModelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Empties the first folder and fills it from an outline: "A(A1,A2),B".
    // Each note is plain text whose body is its name followed by " text".
    CXMLTree& FirstFolder() { return *m_folders.m_arFolders[0]; }
    // Appends an empty folder of that name.
    CXMLTree& AddFolder(const char* pszName);
    // Deletes every folder after the first.
    void DropAddedFolders();
    // Adds a note below pParent (NULL: top level) with that type and body.
    XMLelement* AddNote(CXMLTree& folder, XMLelement* pParent, const char* pszName, int nType, const CString& strBody);

    // name:type:body(sub-notes,...) for each note, folders as "[name]..." from folder nFrom on;
    // in bodies "\r" and "\n" are written as such.
    std::string Describe(int nFrom = 0) const;
    static std::string DescribeFolder(const CXMLTree& folder);

    CFolderList m_folders;
    static std::vector<std::string> s_messages;
};
