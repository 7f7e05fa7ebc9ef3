/*
 * Walks the note tree from the start notes and writes the notes that pass the filters, either
 * joined into one string for a single file or as separate files through CNoteFilesRun. Both ways
 * use Passes to choose and NoteText to get the body in the chosen format. A note that fails the
 * filter is left out by itself; the walk still goes on to its children.
 */
#include "tools/AdvancedExport.h"
#include <windows.h>
#include "model/XMLTree.h"
#include "tools/InterchangeFiles.h"
#include "tools/ExportedNote.h"

const char* CAdvancedExport::Extension(EFormat format)
{
    return format == kText ? ".txt" : format == kRtf ? ".doc" : ".htm";
}

CString CAdvancedExport::RtfHeader()
{
    UINT nCodePage = ::GetACP();
    CHARSETINFO charset = {};
    // With TCI_SRCCODEPAGE the function takes the code page number itself in the pointer argument,
    // hence the cast.
    if (!::TranslateCharsetInfo(reinterpret_cast<DWORD*>(static_cast<UINT_PTR>(nCodePage)), &charset, TCI_SRCCODEPAGE))
        charset.ciCharset = DEFAULT_CHARSET;
    CString strHeader;
    // The space ends the last control word, so that a text written next is not read as part of it.
    strHeader.Format("{\\rtf1\\ansi\\ansicpg%u\\deff0\\deflang1049{\\fonttbl{\\f0\\fswiss\\fcharset%u{\\*\\fname "
                     "Arial;}Arial CYR;}}{\\*\\generator Msftedit 5.41.15.1507;}\\viewkind4\\uc1\\pard\\f0\\fs20\\par ",
                     nCodePage, charset.ciCharset);
    return strHeader;
}

// Works byte by byte: "a{b" followed by a line break becomes "a\{b\par ", and the byte 0xE9
// becomes "\'e9". The space after \par ends the control word and does not show up as text.
CString CAdvancedExport::RtfEscaped(const CString& strText)
{
    CString strLines = ToLineFeeds(strText), strRtf;
    for (int i = 0; i < strLines.GetLength(); ++i)
    {
        // Unsigned, because as a signed char a byte from 0x80 on would be negative and miss the
        // test for the hexadecimal escape.
        unsigned char ch = static_cast<unsigned char>(strLines[i]);
        if (ch == '\\' || ch == '{' || ch == '}')
            strRtf += CString('\\') + static_cast<char>(ch);
        else if (ch == '\n')
            strRtf += "\\par ";
        else if (ch >= 0x80)
            strRtf.AppendFormat("\\'%02x", ch);
        else
            strRtf += static_cast<char>(ch);
    }
    return strRtf;
}

// Both conditions must hold. With a check filter set, a "checked" value other than "true" or
// "false" passes neither choice. The type is compared as one digit, so m_nOnlyType 2 matches "2".
BOOL CAdvancedExport::Passes(const XMLelement& note) const
{
    if (m_checkFilter != kAnyCheck)
    {
        CString strChecked = note.GetValue("checked");
        if (strChecked != (m_checkFilter == kCheckedOnly ? "true" : "false"))
            return FALSE;
    }
    return m_nOnlyType < 0 || note.GetValue("type") == CString(static_cast<char>('0' + m_nOnlyType));
}

CString CAdvancedExport::NoteText(CXMLTree& folder, XMLelement* pNote) const
{
    BOOL bLocked = FALSE;
    CString strBody = ExportedNoteBody(folder, pNote, &bLocked);
    CString strType = pNote->GetValue("type");
    // Type 0 fits all three formats, type 1 only HTML and type 2 only rich text; an HTML note
    // exported as rich text is therefore converted.
    BOOL bOwnKind = strType == "0" || (strType == "1" && m_format == kHtml) || (strType == "2" && m_format == kRtf);
    if (bOwnKind || bLocked || strBody.IsEmpty() || !m_toPlainText)
        return strBody;
    // The controls end lines with a carriage return alone; a text file ends them as the system does.
    return NormalizeLineEnds(ToLineFeeds(m_toPlainText(strType == "1" ? 1 : 2, strBody)));
}

void CAdvancedExport::AppendNotes(CXMLTree& folder, XMLelement* pNote, CString& strAll) const
{
    if (Passes(*pNote))
    {
        CString strText = NoteText(folder, pNote);
        // In a rich-text file a type 2 body goes in as it is, while text from other notes has to
        // be escaped or its braces and backslashes would be read as markup.
        strAll += m_format == kRtf && pNote->GetValue("type") != "2" ? RtfEscaped(strText) : strText;
    }
    for (int i = 0; i < pNote->m_aChildren.GetSize(); ++i)
        if (pNote->m_aChildren[i]->IsNote())
            AppendNotes(folder, pNote->m_aChildren[i], strAll);
}

BOOL CAdvancedExport::ExportToOneFile(const CString& strPath, const CNoteRefs& starts) const
{
    return RunNoteWalk([&] {
        CString strAll = m_format == kRtf ? RtfHeader() : CString();
        for (const CNoteRef& start : starts)
            AppendNotes(*start.pFolder, start.pNote, strAll);
        // Closes the group that RtfHeader opened.
        if (m_format == kRtf)
            strAll += "\n}";
        return WriteExportFile(strPath, strAll, FALSE);
    });
}

// strDirectory is a copy, so a note that moves it into its own directory does so for its
// descendants and not for its siblings. With bTree, a note A with child B under "C:\out\" gives
// "C:\out\A\A.htm" and "C:\out\A\B.htm", provided Claim keeps the names. A note that fails the
// filter makes no directory, and its children land in the one it was given.
void CAdvancedExport::ExportNote(CNoteFilesRun& run, CXMLTree& folder, XMLelement* pNote, CString strDirectory,
                                 BOOL bTree) const
{
    if (Passes(*pNote))
    {
        CString strName = pNote->GetValue("name");
        CString strPath = run.Claim(strDirectory, strName);
        if (bTree && pNote->HasChildNote())
        {
            // The note's own file lies in its directory, under the same name.
            run.MakeDirectory(strPath, strName);
            strDirectory = strPath + "\\";
            // Takes the name from the claimed path, not from the note, so that the file is named
            // like its directory even where Claim changed the name.
            strPath = run.Claim(strDirectory, strPath.Mid(FileNameStart(strPath)));
        }
        run.WriteFile(strPath + Extension(m_format), strName, [&] { return NoteText(folder, pNote); });
    }
    for (int i = 0; i < pNote->m_aChildren.GetSize(); ++i)
        if (pNote->m_aChildren[i]->IsNote())
            ExportNote(run, folder, pNote->m_aChildren[i], strDirectory, bTree);
}

BOOL CAdvancedExport::ExportToFolder(const CString& strFolder, const CNoteRefs& starts, BOOL bTree) const
{
    CNoteFilesRun run;
    return run.Run(starts, [&](CNoteFilesRun& r, CXMLTree& folder, XMLelement* pNote) {
        // ExportNote expects a directory ending in a backslash, as it passes on to the children.
        ExportNote(r, folder, pNote, WithFinalBackslash(strFolder), bTree);
    });
}
