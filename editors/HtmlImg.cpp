/*
 * Reads an image's resolved address and writes its src attribute.
 */
#include "editors/HtmlImg.h"

CString CHtmlEditor::cHtmlImg::GetHref() const
{
    return BstrToEntities(m_node->GetHref());
}

BOOL CHtmlEditor::cHtmlImg::SetSrc(const char* pszSrc)
{
    return SetAttribute("src", pszSrc);
}
