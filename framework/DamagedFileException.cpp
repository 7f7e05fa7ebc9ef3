/*
 * Builds and throws the exception that reports a malformed file, keeping file name and cause apart
 * until a message is asked for.
 */
#include "framework/DamagedFileException.h"

IMPLEMENT_DYNAMIC(CDamagedFileException, CException)

CDamagedFileException::CDamagedFileException(const char* lpszFileName, const char* lpszCause)
    : m_strFileName(lpszFileName), m_strCause(lpszCause)
{
}

BOOL CDamagedFileException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    CString text;
    // An empty file name gives "The file is damaged: ...".
    text.Format("%s is damaged: %s.", m_strFileName.IsEmpty() ? "The file" : (const char*)m_strFileName,
                (const char*)m_strCause);
    return CopyMessage(text, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowDamagedFileException(const char* lpszFileName, const char* lpszCause)
{
    // Thrown as a pointer, so handlers must catch a pointer type.
    throw new CDamagedFileException(lpszFileName, lpszCause);
}
