// A test fixture for the note model: counts the document's modified marks and
// lets a test choose the document path; the model's hooks are reset afterwards.
#pragma once

#include "model/ModelHooks.h"
#include "model/XMLTree.h"

#include <gtest/gtest.h>

class ModelFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static void SetDocumentPath(const CString& strPath);

    // A property element, appended to pParent when one is given.
    static XMLelement* Prop(XMLelement* pParent, const char* pszName, const char* pszValue);
    // A "source" element with a "name" property, appended to pParent when given.
    static XMLelement* Note(XMLelement* pParent, const char* pszName);

    static int s_nModifiedMarks;
    static CString s_strDocumentPath;
};
