/*
 * Turns an archive failure into a thrown object and later into readable text: the cause picks a
 * message and the file name fills its gap.
 */
#include "framework/ArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, const char* lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    // Indexed by m_cause, so the order must match the enum in the header: endOfFile is 3 and picks
    // the fourth text.
    static const char* const texts[] = {
        "No error occurred while reading or writing %s.",
        "An unexpected error occurred while reading or writing %s.",
        "Tried to write to %s, which is open for reading.",
        "Unexpected end of file while reading %s.",
        "Tried to read from %s, which is open for writing.",
        "%s has an invalid format.",
        "%s contains an unexpected object.",
        "%s contains an unexpected format version.",
    };
    const int nTexts = static_cast<int>(sizeof(texts) / sizeof(texts[0]));
    // A cause outside the table, such as -1 or 8, gets the generic text instead of reading past
    // the array.
    const char* text = m_cause >= 0 && m_cause < nTexts ? texts[m_cause] : texts[genericException];
    CString strName = m_strFileName.IsEmpty() ? CString("the archive") : m_strFileName;
    CString strMessage;
    strMessage.Format(text, strName);
    return CopyMessage(strMessage, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowArchiveException(int cause, const char* lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}
