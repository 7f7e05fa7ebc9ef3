/*
 * Carries the name of the folder that is nested too deeply and puts it, with the level limit, into
 * the error text copied to the caller's buffer.
 */
#include "model/NoteDepthException.h"
#include "model/XMLelement.h"

IMPLEMENT_DYNAMIC(CNoteDepthException, CException)

CNoteDepthException::CNoteDepthException(const char* lpszFolderName) : m_strFolderName(lpszFolderName) {}

BOOL CNoteDepthException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    CString text;
    text.Format("The folder \"%s\" holds notes more than %d levels deep; a document cannot hold them.",
                (const char*)m_strFolderName, kMaxNoteLevel + 1);
    return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}
