/*
 * Gives tests a set of folders to fill and a text form of it to compare, with the program's
 * messages caught in a list. SetUp empties the first folder, AddFolder and AddNote build from
 * there, and Describe turns folders and their nested notes into one string.
 */
#include "support/InterchangeFixture.h"
#include "model/DocumentHooks.h"

// Static so that the hook's lambda can reach it without a capture.
std::vector<std::string> InterchangeFixture::s_messages;

void InterchangeFixture::SetUp()
{
    ModelFixture::SetUp();
    s_messages.clear();
    CDocumentHooks::pfnShowMessage = [](const CString& strText, const CString& strCaption) {
        s_messages.push_back(std::string(strCaption) + ": " + std::string(strText));
    };
    FirstFolder().DeleteAllNotes();
    // Reset last, so marks made while emptying the folder do not count.
    s_nModifiedMarks = 0;
}

void InterchangeFixture::TearDown()
{
    CDocumentHooks::ResetToDefaults();
    ModelFixture::TearDown();
}

CXMLTree& InterchangeFixture::AddFolder(const char* pszName)
{
    CXMLTree* pFolder = new CXMLTree();
    pFolder->m_strName = pszName;
    pFolder->DeleteAllNotes();
    m_folders.m_arFolders.Add(pFolder);
    return *pFolder;
}

void InterchangeFixture::DropAddedFolders()
{
    // The folder at index 0 stays. The array holds plain pointers, so each folder is deleted
    // before its slot is removed.
    while (m_folders.m_arFolders.GetSize() > 1)
    {
        delete m_folders.m_arFolders[1];
        m_folders.m_arFolders.RemoveAt(1);
    }
}

XMLelement* InterchangeFixture::AddNote(CXMLTree& folder, XMLelement* pParent, const char* pszName, int nType,
                                        const CString& strBody)
{
    return folder.InsertNote(pszName, pParent, NULL, nType, 0, strBody, FALSE, FALSE, CString());
}

namespace
{
std::string Escaped(const CString& strText)
{
    std::string result;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        char ch = strText[i];
        // A line break becomes visible characters, which keeps a description on one line.
        result += ch == '\r' ? std::string("\\r") : ch == '\n' ? std::string("\\n") : std::string(1, ch);
    }
    return result;
}

std::string DescribeNotes(const CXMLTree& folder, const CElementArray& aList)
{
    // A note A of type 0 with body x and a child B of type 0 with an empty body reads A:0:x(B:0:);
    // siblings are parted by commas.
    std::string result;
    for (int i = 0; i < aList.GetSize(); ++i)
    {
        const XMLelement* pNote = aList[i];
        if (!pNote->IsNote())
            continue;
        // Tests the result rather than the index, so a skipped element leaves no stray comma.
        if (!result.empty())
            result += ",";
        CBaseContentNode* pBody = folder.GetNoteBody(pNote);
        result += std::string(pNote->GetValue("name")) + ":" + std::string(pNote->GetValue("type")) + ":" +
                  (pBody ? Escaped(pBody->GetText()) : std::string("<no body>"));
        if (pNote->HasChildNote())
            result += "(" + DescribeNotes(folder, pNote->m_aChildren) + ")";
    }
    return result;
}
}

std::string InterchangeFixture::DescribeFolder(const CXMLTree& folder)
{
    return DescribeNotes(folder, folder.GetElements());
}

std::string InterchangeFixture::Describe(int nFrom) const
{
    // An nFrom of 1 leaves out the first folder.
    std::string result;
    for (int i = nFrom; i < m_folders.m_arFolders.GetSize(); ++i)
        result += "[" + std::string(m_folders.m_arFolders[i]->m_strName) + "]" +
                  DescribeFolder(*m_folders.m_arFolders[i]);
    return result;
}
