/*
 * Redirects the model's hooks to static counters and paths for one test, and offers helpers that
 * build elements by hand and list what they hold.
 */
#include "support/ModelFixture.h"
#include "model/ElementWalk.h"

int ModelFixture::s_nModifiedMarks = 0;
CString ModelFixture::s_strDocumentPath;

void ModelFixture::SetUp()
{
    s_nModifiedMarks = 0;
    s_strDocumentPath.Empty();
    // The lambdas capture nothing, so what they count or return lives in static members, which is
    // why those are reset for each test.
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

void ModelFixture::Prop(XMLelement* pElement, const char* pszName, const char* pszValue, int nFlag)
{
    // The last argument is the number of child elements so far, 2 after two sub-notes, so the
    // order of Prop and Note calls matters.
    pElement->m_properties.Append(pszName, pszValue, nFlag, static_cast<int>(pElement->m_aChildren.GetSize()));
}

XMLelement* ModelFixture::Note(XMLelement* pParent, const char* pszName)
{
    // Without a parent nothing else holds the new element, and the caller has the only pointer to
    // it.
    XMLelement* pNote = new XMLelement;
    pNote->m_strName = "source";
    Prop(pNote, "name", pszName);
    if (pParent)
        pParent->m_aChildren.Add(pNote);
    return pNote;
}

XMLelement* ModelFixture::FirstSubNote(const XMLelement* pElement)
{
    for (int i = 0; i < pElement->m_aChildren.GetSize(); ++i)
        if (pElement->m_aChildren[i]->IsNote())
            return pElement->m_aChildren[i];
    return NULL;
}

std::string ModelFixture::ChildNames(const XMLelement& element)
{
    std::string strNames;
    WalkStoredOrder(
        &element,
        [&](const XMLelement* pChild, int nDepth) {
            // Depth 1 is what belongs directly to the element; returning true only at depth 0
            // keeps the walk out of the children. A note with a "name" property and a sub-note A
            // gives "name;A;".
            if (nDepth == 1)
                strNames += (pChild->IsNote() ? std::string(pChild->GetValue("name")) : std::string(pChild->m_strName)) + ";";
            return nDepth == 0;
        },
        [&](const CPropertyList::Entry& entry, int nDepth) {
            if (nDepth == 1)
                strNames += std::string(*entry.pName) + ";";
        },
        [](const XMLelement*, int) {});
    return strNames;
}
