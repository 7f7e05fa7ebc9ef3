/*
 * Walks through a text file in an endless circle, returning one usable line per call. The file
 * position is the only state between calls, so a caller can save Tell and later resume with Seek.
 * Open must succeed first; on a closed reader Tell gives -1, Seek fails and ReadNextTip reports
 * trouble.
 */
#include "app/TipsReader.h"
#include <sys/stat.h>
#include <ctime>

BOOL CTipsReader::Open(const CString& strPath)
{
    Close();
    // Binary, so that offsets are exact whatever the line ends; CR LF is read as LF below.
    m_pFile = std::fopen(strPath, "rb");
    return m_pFile != nullptr;
}

void CTipsReader::Close()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}

long CTipsReader::Tell() const
{
    return m_pFile ? std::ftell(m_pFile) : -1;
}

BOOL CTipsReader::Seek(long nOffset)
{
    return m_pFile && nOffset >= 0 && std::fseek(m_pFile, nOffset, SEEK_SET) == 0;
}

CTipsReader::Result CTipsReader::ReadNextTip(CString& strTip)
{
    if (!m_pFile)
        return trouble;
    char line[1000];
    bool bRewound = false;
    for (;;) {
        if (!std::fgets(line, sizeof(line), m_pFile)) {
            // A second end of file means that the whole file was read from the start without
            // finding a tip; stopping here keeps an empty file from looping for ever.
            if (bRewound)
                return noTip;
            if (std::fseek(m_pFile, 0, SEEK_SET) != 0)
                return trouble;
            bRewound = true;
            continue;
        }
        char c = line[0];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';' || c == '\0')
            continue;
        strTip = line;
        // "Save often\r\n" becomes "Save often\n".
        if (strTip.Right(2) == "\r\n")
            strTip = strTip.Left(strTip.GetLength() - 2) + "\n";
        return tipFound;
    }
}

CString CTipsReader::ModificationTimeText(const CString& strPath)
{
    struct _stat st;
    if (_stat(strPath, &st) != 0)
        return CString();
    const char* pszTime = std::ctime(&st.st_mtime);
    CString strTime = pszTime ? pszTime : "";
    // ctime ends its text with a line feed, which has to go before the text is stored and
    // compared.
    strTime.TrimRight();
    return strTime;
}
