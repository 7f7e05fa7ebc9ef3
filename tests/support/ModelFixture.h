// A test fixture for the note model: counts the document's modified marks and
// lets a test choose the document path; the model's hooks are reset afterwards.
#pragma once

#include "model/ModelHooks.h"
#include "model/XMLTree.h"

#include <gtest/gtest.h>

#include <string>

class ModelFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void SetDocumentPath(const CString& strPath);

    // Appends a property to the element.
    static void Prop(XMLelement* pElement, const char* pszName, const char* pszValue, int nFlag = 0);
    // A "source" element with a "name" property, appended to pParent when given.
    static XMLelement* Note(XMLelement* pParent, const char* pszName);
    // The first sub-note of the element; NULL when it has none.
    static XMLelement* FirstSubNote(const XMLelement* pElement);
    // The element's properties and child elements (a note by its "name") as stored, each followed by ";".
    static std::string ChildNames(const XMLelement& element);

    static int s_nModifiedMarks;
    static CString s_strDocumentPath;
};
