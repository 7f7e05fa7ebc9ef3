#include "support/ModelFixture.h"

int ModelFixture::s_nModifiedMarks = 0;
CString ModelFixture::s_strDocumentPath;

void ModelFixture::SetUp()
{
    s_nModifiedMarks = 0;
    s_strDocumentPath.Empty();
    CModelHooks::pfnSetModified = [] { ++s_nModifiedMarks; };
    CModelHooks::pfnGetDocumentPath = [] { return s_strDocumentPath; };
}

void ModelFixture::TearDown()
{
    CModelHooks::ResetToDefaults();
    CXMLTree::ClearNoteClipboard();
}

void ModelFixture::SetDocumentPath(const CString& strPath)
{
    s_strDocumentPath = strPath;
}

XMLelement* ModelFixture::Prop(XMLelement* pParent, const char* pszName, const char* pszValue)
{
    XMLelement* pElement = new XMLelement;
    pElement->m_strName = pszName;
    pElement->m_strValue = pszValue;
    if (pParent)
        pParent->m_aChildren.Add(pElement);
    return pElement;
}

XMLelement* ModelFixture::Note(XMLelement* pParent, const char* pszName)
{
    XMLelement* pNote = Prop(pParent, "source", "");
    Prop(pNote, "name", pszName);
    return pNote;
}
