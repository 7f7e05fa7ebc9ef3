#pragma once
// "templates.txt": each template is its key line, a separator line of ten hyphens, its text
// and another separator line.
#include "framework/Array.h"
#include "framework/String.h"
#include "model/VelmoraTemplate.h"

typedef CArray<CVelmoraTemplate*, CVelmoraTemplate*> CVelmoraTemplateArray;

// Appends the templates of a text read in text mode (lines end in CR LF).
void ParseTemplatesText(const CString& strText, CVelmoraTemplateArray& aTemplates);
// The text to write in text mode (lines end in LF).
CString FormatTemplatesText(const CVelmoraTemplateArray& aTemplates);
void DeleteTemplates(CVelmoraTemplateArray& aTemplates);
// The first template whose key is exactly strKey, or null.
CVelmoraTemplate* FindTemplateByKey(const CVelmoraTemplateArray& aTemplates, const CString& strKey);
