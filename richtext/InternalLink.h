#pragma once
// Internal links between notes: "wais://" + folder + ":" + note path + "/+_+/" + link
// text, every blank a "+", and the rich-text HYPERLINK field that carries one.
#include "framework/String.h"

class CInternalLink
{
public:
    static const char* const kPrefix;     // "wais://"
    static const char* const kSeparator;  // "/+_+/"

    static CString Build(const CString& strFolder, const CString& strNotePath, const CString& strText);
    // The link begins "wais:" (case-sensitive): it leads to a note.
    static BOOL IsInternal(const CString& strLink) { return strLink.Left(5) == "wais:"; }
    // The folder name and the note path of a link beginning "wais:"; FALSE for any other
    // text. A link without ":" has an empty folder, one without "/+_+/" an empty path.
    static BOOL Parse(const CString& strLink, CString& strFolder, CString& strNotePath);
    // A rich-text document holding one HYPERLINK field to the link, showing strShown
    // underlined in blue. Both go in escaped, so that the control reads back the same
    // characters whatever they are.
    static CString FieldRtf(const CString& strLink, const CString& strShown);
};
