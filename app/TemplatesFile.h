#pragma once
// "templates.txt": each template is its key line, a separator line of ten hyphens, its text
// and another separator line.
#include "framework/Array.h"
#include "framework/String.h"
#include "framework/StringArray.h"
#include "model/VelmoraTemplate.h"

typedef CArray<CVelmoraTemplate*, CVelmoraTemplate*> CVelmoraTemplateArray;

// Appends the templates of a text read in text mode (lines end in CR LF): only a line that is
// exactly ten hyphens separates; a template without its closing separator is dropped.
void ParseTemplatesText(const CString& strText, CVelmoraTemplateArray& aTemplates);
// FALSE, naming the template and the cause, when one would not read back: a key with a line
// break, or a key or text holding a line of ten hyphens.
BOOL CheckTemplatesWritable(const CVelmoraTemplateArray& aTemplates, CString& strError);
// The text to write in text mode (lines end in LF).
CString FormatTemplatesText(const CVelmoraTemplateArray& aTemplates);
void DeleteTemplates(CVelmoraTemplateArray& aTemplates);
// The first template whose key is exactly strKey, or null.
CVelmoraTemplate* FindTemplateByKey(const CVelmoraTemplateArray& aTemplates, const CString& strKey);
