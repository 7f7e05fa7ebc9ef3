#include "tools/KeyNoteImport.h"
#include <stdlib.h>
#include <string.h>
#include <vector>
#include "framework/TooLargeException.h"
#include "model/DocumentHooks.h"
#include "model/FolderList.h"
#include "model/ModelHooks.h"
#include "model/NoteTextLimit.h"
#include "model/XMLTree.h"
#include "tools/ImportLines.h"
#include "tools/InterchangeFiles.h"
#include "tools/OutlineBuilder.h"

const char* const CKeyNoteImport::kMarkers[4] = { "%-", "%", "%+", "%%" };

namespace
{
enum ELinkedText { kLinkedTextRead, kLinkedTextUnreadable, kLinkedTextTooLarge };

BOOL IsNoteMarker(const CString& strLine)
{
    for (const char* pszMarker : CKeyNoteImport::kMarkers)
        if (strLine == pszMarker)
            return TRUE;
    return FALSE;
}

// A body line as the body held it: the export guards a line that reads as a marker.
CString BodyLine(const CString& strLine)
{
    return UnguardMarkerLine(strLine, CKeyNoteImport::kMarkers, 4);
}

// Skips empty lines, counting them; FALSE at the end of the text.
BOOL NextNonEmpty(CImportLines& lines, CString& strLine, int& nSkipped)
{
    nSkipped = 0;
    while (lines.Next(strLine))
    {
        if (!strLine.IsEmpty())
            return TRUE;
        ++nSkipped;
    }
    return FALSE;
}

// The next body line: an empty line read gives the line after it in its place (of two empty
// lines the second stays); bDropped tells whether one was. FALSE at the end of the text.
BOOL NextBodyLine(CImportLines& lines, CString& strLine, BOOL& bDropped)
{
    if (!lines.Next(strLine))
        return FALSE;
    bDropped = strLine.IsEmpty();
    return !bDropped || lines.Next(strLine);
}

// A node's body as it is read: once it is larger than a note holds, only its size is counted.
class CBodyText
{
public:
    CBodyText& operator+=(const CString& strText)
    {
        m_nBytes += strText.GetLength();
        if (m_nBytes <= m_nLimit)
            m_strText += strText;
        return *this;
    }
    void DropLastCharacter()
    {
        m_nBytes -= m_nBytes > 0 ? 1 : 0;
        m_strText = m_strText.Left(static_cast<int>(m_nBytes < m_nLimit ? m_nBytes : m_nLimit));
    }
    BOOL IsTooLarge() const { return m_nBytes > m_nLimit; }
    ULONGLONG GetBytes() const { return m_nBytes; }
    const CString& GetText() const { return m_strText; }

private:
    CString m_strText;
    ULONGLONG m_nBytes = 0;
    const ULONGLONG m_nLimit = MaxNoteTextBytes();
};

// An empty line dropped right before the marker that ends a body: the body had no final line
// break, and the line feed that ended its last line comes off.
void EndWithoutBreak(CBodyText& strBody)
{
    if (strBody.GetText().Right(1) == "\n")
        strBody.DropLastCharacter();
}

// Plain lines from strLine up to the marker that ends them (in strEnd).
CString ReadPlainBody(CImportLines& lines, CString strLine, CBodyText& strBody, CString& strEnd)
{
    BOOL bDropped = FALSE;
    while (!IsNoteMarker(strLine))
    {
        strBody += BodyLine(strLine) + "\n";
        if (!NextBodyLine(lines, strLine, bDropped))
            return kTruncatedCause;
    }
    if (bDropped)
        EndWithoutBreak(strBody);
    strEnd = strLine;
    return CString();
}

// Body lines after "%:" up to the marker that ends them (in strEnd). A body whose first line
// starts an RTF group is rich text (type code 0); any other is plain text (2).
CString ReadBody(CImportLines& lines, CBodyText& strBody, CString& strEnd, int& nTypeCode)
{
    BOOL bOpenGroup = FALSE, bDropped = FALSE;
    CString strLine;
    if (!NextBodyLine(lines, strLine, bDropped))
        return kTruncatedCause;
    if (!IsNoteMarker(strLine) && strLine.Left(5) != "{\\rtf")
    {
        nTypeCode = 2;
        return ReadPlainBody(lines, strLine, strBody, strEnd);
    }
    for (BOOL bFirst = TRUE;; bFirst = FALSE)
    {
        if (!bFirst && !NextBodyLine(lines, strLine, bDropped))
            return kTruncatedCause;
        if (strLine.Left(1) == "{")
            bOpenGroup = TRUE;
        if (IsNoteMarker(strLine))
        {
            // the last note's open group stays open
            if (bOpenGroup && strLine != "%%")
                strBody += "}\n";
            else if (bDropped)
                EndWithoutBreak(strBody);
            strEnd = strLine;
            return CString();
        }
        if (strLine == "}")
        {
            // It closes the body only before the next marker.
            CImportLines::Mark mark = lines.GetMark();
            CString strNext;
            int nSkipped = 0;
            if (!NextNonEmpty(lines, strNext, nSkipped))
                return kTruncatedCause;
            if (IsNoteMarker(strNext))
            {
                if (bOpenGroup)
                    strBody += "}\n";
                if (nSkipped == 1)
                    EndWithoutBreak(strBody);
                strEnd = strNext;
                return CString();
            }
            lines.GoTo(mark);
        }
        strBody += BodyLine(strLine) + "\n";
    }
}

// Hands the text a node takes from a linked file, each line followed by carriage return +
// line feed, to put a byte at a time, read a piece at a time from the start of the file.
// FALSE when the file cannot be read.
template <class Put>
BOOL ReadAsCrLfLines(HANDLE hFile, Put put)
{
    LARGE_INTEGER start = {};
    if (!::SetFilePointerEx(hFile, start, NULL, FILE_BEGIN))
        return FALSE;
    std::vector<char> piece(1 << 20);
    char chLast = '\n';
    DWORD dwRead = 0;
    for (;;)
    {
        if (!::ReadFile(hFile, piece.data(), static_cast<DWORD>(piece.size()), &dwRead, NULL))
            return FALSE;
        if (dwRead == 0)
            break;
        for (DWORD i = 0; i < dwRead; ++i)
        {
            if (piece[i] == '\n' && chLast != '\r')
                put('\r');
            put(piece[i]);
            chLast = piece[i];
        }
    }
    if (chLast != '\n')
    {
        put('\r');
        put('\n');
    }
    return TRUE;
}

// The text a node takes from a linked file. It is measured before it is held: a text of more
// than nMax bytes gives kLinkedTextTooLarge with its size in nTextBytes (the file's size when
// that alone passes what a note holds), and nothing is kept.
ELinkedText ReadLinkedText(const CString& strPath, ULONGLONG nMax, CString& strText, ULONGLONG& nTextBytes)
{
    ULONGLONG nSize = 0;
    HANDLE hFile = OpenLocalFile(strPath, nSize);
    if (hFile == INVALID_HANDLE_VALUE)
        return kLinkedTextUnreadable;
    nTextBytes = nSize;
    ELinkedText result = kLinkedTextTooLarge;
    if (nSize <= MaxNoteTextBytes())
    {
        nTextBytes = 0;
        result = ReadAsCrLfLines(hFile, [&nTextBytes](char) { ++nTextBytes; }) ? kLinkedTextRead : kLinkedTextUnreadable;
    }
    if (result == kLinkedTextRead && nTextBytes > nMax)
        result = kLinkedTextTooLarge;
    if (result == kLinkedTextRead && nTextBytes > 0)
    {
        char* pText = strText.GetBuffer(static_cast<int>(nTextBytes));
        ULONGLONG nHeld = 0;
        BOOL bRead = ReadAsCrLfLines(hFile, [&](char ch) {
            if (nHeld < nTextBytes)
                pText[nHeld++] = ch;
        });
        strText.ReleaseBuffer(bRead ? static_cast<int>(nHeld) : 0);
        result = bRead ? kLinkedTextRead : kLinkedTextUnreadable;
    }
    ::CloseHandle(hFile);
    return result;
}

// "file:///?" links end at the first blank, line break, quote, backslash or brace.
const char kLinkStart[] = "file:///?";
const char kLinkEnds[] = " \r\n\"\\{}";

// The link text with its last two "|" fields cut off; empty when none is left.
void CutLastField(CString& strLink)
{
    int nBar = strLink.ReverseFind('|');
    strLink = nBar < 0 ? CString() : strLink.Left(nBar);
}

CString RewriteLink(const CString& strLink)
{
    CString strNew = strLink;
    strNew.Replace(kLinkStart, "wais://");
    strNew.Replace("%20", "+");
    CutLastField(strNew);
    CutLastField(strNew);
    int nBar = strNew.Find('|');
    if (nBar >= 0)
    {
        strNew.SetAt(nBar, ':');
        strNew.Replace('|', '/');
    }
    return strNew + "/+_+/internal+link";
}
}

CString DropPrefix(const CString& strText, int n)
{
    return strText.GetLength() < n ? CString() : strText.Mid(n);
}

CKeyNoteImport::CKeyNoteImport(ULONGLONG nLinkedBytesBudget) : m_nLinkedBytesBudget(nLinkedBytesBudget) {}

CKeyNoteImport::~CKeyNoteImport()
{
    ClearNodes();
    DeleteKeyNoteTrees(m_aRead);
}

void CKeyNoteImport::ClearNodes()
{
    DeleteTreePadNodes(m_aNodes);
}

BOOL CKeyNoteImport::Import(const CString& strText, const CString& strPath, CFolderList& folders)
{
    ClearNodes();
    DeleteKeyNoteTrees(m_aRead);
    m_strPath = strPath;
    m_strFileFolder = strPath.Left(FileNameStart(strPath));
    m_bCauseIsMessage = FALSE;
    m_bFlattened = FALSE;
    m_nLinkedBytes = 0;
    m_linkedTexts.clear();

    CImportLines lines(strText);
    CString strLine;
    if (!lines.Next(strLine) || (strLine != "#!GFKNT 2.0" && strLine != "#!GFKNT 1.0"))
    {
        ShowImportWarning("This is not KeyNote 1.6.5 file", strPath);
        return FALSE;
    }
    BOOL bLine = FALSE;
    while ((bLine = lines.Next(strLine)) && strLine.Left(1) == "#")
    {
    }
    if (!bLine || (strLine != "%+" && strLine != "%"))
        return TRUE;
    CString strCause = ParseNotes(lines, strLine);
    m_linkedTexts.clear();
    if (!strCause.IsEmpty())
    {
        ClearNodes();
        DeleteKeyNoteTrees(m_aRead);
        if (m_bCauseIsMessage)
            CDocumentHooks::pfnShowMessage(strCause, "Warning");
        else
            ShowImportWarning(strCause, strPath);
        return FALSE;
    }
    for (int i = 0; i < m_aRead.GetSize(); ++i)
        folders.m_arFolders.Add(BuildFolder(*m_aRead[i]));
    if (!m_aRead.IsEmpty())
        CModelHooks::SetModified();
    DeleteKeyNoteTrees(m_aRead);
    if (m_bFlattened)
        ShowImportWarning(COutlineBuilder::FlattenedCause(), strPath);
    return TRUE;
}

CString CKeyNoteImport::ParseNotes(CImportLines& lines, CString strMarker)
{
    CString strLine;
    for (;;)
    {
        if (!lines.Next(strLine))
            return kTruncatedCause;
        m_strName = DropPrefix(strLine, 3);
        m_nPreviousLevel = -1;
        CString strEnd = "%-";
        if (strMarker == "%+")
        {
            // The tree note's own properties; a note without nodes is an empty folder.
            do
            {
                if (!lines.Next(strEnd))
                    return kTruncatedCause;
            } while (!IsNoteMarker(strEnd));
        }
        else
        {
            CString strCause = ReadNode(lines, m_strName, 0, strEnd);
            if (!strCause.IsEmpty())
                return strCause;
        }
        while (strEnd == "%-")
        {
            CString strLevel, strName;
            if (!lines.Next(strLevel) || !lines.Next(strName))
                return kTruncatedCause;
            CString strCause = ReadNode(lines, DropPrefix(strName, 3), atol(DropPrefix(strLevel, 3)), strEnd);
            if (!strCause.IsEmpty())
                return strCause;
        }
        CreateFolder(m_strName);
        if (strEnd == "%%")
            return CString();
        strMarker = strEnd;
    }
}

CString CKeyNoteImport::ReadNode(CImportLines& lines, const CString& strName, long nLevel, CString& strEnd)
{
    CString strLine, strExternal;
    for (;;)
    {
        if (!lines.Next(strLine))
            return kTruncatedCause;
        if (strLine == "%:" || IsNoteMarker(strLine))
            break;
        if (strLine.Left(3) == "VF=")
            strExternal = strLine.Mid(3);
    }
    CBodyText body;
    strEnd = strLine;
    int nTypeCode = 0;
    if (strLine == "%:")
    {
        CString strCause = ReadBody(lines, body, strEnd, nTypeCode);
        if (!strCause.IsEmpty())
            return strCause;
    }
    if (body.IsTooLarge())
        return NoteTextMessage("The note \"" + OneLineName(strName) + "\" in " + m_strPath, body.GetBytes());
    CString strBody = body.GetText();
    if (!strExternal.IsEmpty())
    {
        CString strCause = ReadExternalBody(strExternal, strBody, nTypeCode);
        if (!strCause.IsEmpty())
            return strCause;
    }
    AddNode(strName, nLevel, strBody, nTypeCode);
    return CString();
}

CString CKeyNoteImport::NoteTextMessage(const CString& strWhat, ULONGLONG nBytes)
{
    m_bCauseIsMessage = TRUE;
    return CTooLargeException::Describe(strWhat, nBytes, MaxNoteTextBytes());
}

CString CKeyNoteImport::ReadExternalBody(const CString& strFile, CString& strBody, int& nTypeCode)
{
    CString strPath = strFile;
    if (IsRelativePath(strFile))
        strPath = m_strFileFolder + strFile;
    char szFull[MAX_PATH * 2] = {};
    DWORD dwFull = ::GetFullPathNameA(strPath, sizeof(szFull), szFull, NULL);
    CString strKey = dwFull > 0 && dwFull < sizeof(szFull) ? CString(szFull) : strPath;
    strKey.MakeLower();
    ULONGLONG nLeft = m_nLinkedBytes < m_nLinkedBytesBudget ? m_nLinkedBytesBudget - m_nLinkedBytes : 0;
    CString strOver;
    strOver.Format("The links to files (VF=) bring in more than %d MB of text; the link to %s passes it",
                   static_cast<int>(m_nLinkedBytesBudget >> 20), (const char*)strPath);
    CLinkedTexts::const_iterator it = m_linkedTexts.find(strKey.GetString());
    if (it == m_linkedTexts.end())
    {
        CString strText;
        ULONGLONG nTextBytes = 0;
        ELinkedText result = ReadLinkedText(strPath, nLeft < MaxNoteTextBytes() ? nLeft : MaxNoteTextBytes(),
                                            strText, nTextBytes);
        if (result == kLinkedTextTooLarge)
            return nTextBytes > MaxNoteTextBytes() ? NoteTextMessage(strPath, nTextBytes) : strOver;
        it = m_linkedTexts.emplace(strKey.GetString(), std::make_pair(result == kLinkedTextRead, strText)).first;
    }
    const CString& strText = it->second.second;
    if (ULONGLONG(strText.GetLength()) > nLeft)
        return strOver;
    m_nLinkedBytes += strText.GetLength();
    strBody = strText;
    // A file that cannot be read gives an empty rich-text body.
    if (!it->second.first)
        return CString();
    CString strExtension = GetExtensionOf(strPath);
    if (strExtension == "rtf" || strExtension == "doc")
        nTypeCode = 0;
    else if (strExtension == "htm" || strExtension == "html")
        nTypeCode = 1;
    else
        nTypeCode = 2;
    return CString();
}

void CKeyNoteImport::AddNode(const CString& strName, long nLevel, const CString& strBody, int nTypeCode)
{
    static const CString kTypes[] = {"RTF", "HTML", "TXT"};  // shared by every node
    int nClamped = ClampNodeLevel(nLevel, m_nPreviousLevel);
    m_aNodes.Add(new CTreePadNode(strName, nClamped, strBody, kTypes[nTypeCode]));
    m_nPreviousLevel = nClamped;
}

void CKeyNoteImport::CreateFolder(const CString& strName)
{
    CKeyNoteTree* pTree = new CKeyNoteTree(strName);
    pTree->m_aNodes.Append(m_aNodes);
    m_aNodes.RemoveAll();
    m_aRead.Add(pTree);
}

CXMLTree* CKeyNoteImport::BuildFolder(CKeyNoteTree& tree)
{
    CXMLTree* pFolder = new CXMLTree();
    pFolder->m_strName = tree.m_strName;
    pFolder->DeleteAllNotes();
    COutlineBuilder builder(*pFolder, NULL);
    // Each node goes as soon as its note holds it.
    for (int i = 0; i < tree.m_aNodes.GetSize(); ++i)
    {
        const CTreePadNode& node = *tree.m_aNodes[i];
        int nType = node.m_strType == "RTF" ? 2 : node.m_strType == "HTML" ? 1 : 0;
        builder.Add(node.m_nLevel, node.m_strTitle, nType, ConvertLinks(node.m_strBody));
        delete tree.m_aNodes[i];
        tree.m_aNodes[i] = NULL;
    }
    tree.m_aNodes.RemoveAll();
    m_bFlattened = m_bFlattened || builder.Flattened();
    return pFolder;
}

CString CKeyNoteImport::ConvertLinks(const CString& strBody)
{
    CString strResult = strBody;
    int nSearch = 0;
    for (;;)
    {
        int nStart = strResult.Find(kLinkStart, nSearch);
        if (nStart < 0)
            break;
        int nEnd = nStart + static_cast<int>(sizeof(kLinkStart)) - 1;
        while (nEnd < strResult.GetLength() && !strchr(kLinkEnds, strResult[nEnd]))
            ++nEnd;
        if (nEnd >= strResult.GetLength())
            break;
        CString strLink = strResult.Mid(nStart, nEnd - nStart);
        CString strNew = RewriteLink(strLink);
        strResult.Replace(strLink, strNew);
        nSearch = nStart + strNew.GetLength();
    }
    return strResult;
}
