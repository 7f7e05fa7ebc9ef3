// The advanced export's work: notes chosen by check mark and type written as text, rich
// text or HTML into one file, one file per note, or a directory tree like the note tree.
// Bodies of another kind than the format are turned into plain text by the caller's
// conversion.
#pragma once

#include <functional>
#include "tools/NoteFilesRun.h"

class CAdvancedExport
{
public:
    enum EFormat { kText, kRtf, kHtml };
    enum ECheckFilter { kCheckedOnly, kUncheckedOnly, kAnyCheck };

    EFormat m_format = kRtf;
    ECheckFilter m_checkFilter = kAnyCheck;
    // The note type that passes (0 plain text, 1 HTML, 2 rich text), -1 for any.
    int m_nOnlyType = -1;
    // An HTML (1) or rich-text (2) body as plain text.
    std::function<CString(int nType, const CString& strBody)> m_toPlainText;

    // ".txt", ".doc" or ".htm".
    static const char* Extension(EFormat format);
    // The first line of a rich-text file, naming the system's ANSI code page.
    static CString RtfHeader();
    // Plain text as rich-text content: \ { } escaped, each line break a paragraph,
    // bytes from 0x80 on as hexadecimal escapes.
    static CString RtfEscaped(const CString& strText);

    BOOL Passes(const XMLelement& note) const;
    // The note's text in the format: its own body when it is of the format's kind or
    // plain text, else its body as plain text; empty for other note types. A note under a
    // view password not given gives the text that stands for a locked note.
    CString NoteText(CXMLTree& folder, XMLelement* pNote) const;

    // Every passing note, one after the other, as the file's whole new content.
    // FALSE, with the file and the cause shown, when it cannot be written; FALSE, said and
    // nothing written, when a note went away under its password box.
    BOOL ExportToOneFile(const CString& strPath, const CNoteRefs& starts) const;
    // One file per passing note in the folder, in directories like the note tree when
    // bTree. FALSE when the user declined to replace existing files, or when a note went
    // away under a box (said).
    BOOL ExportToFolder(const CString& strFolder, const CNoteRefs& starts, BOOL bTree) const;

private:
    void AppendNotes(CXMLTree& folder, XMLelement* pNote, CString& strAll) const;
    void ExportNote(CNoteFilesRun& run, CXMLTree& folder, XMLelement* pNote, CString strDirectory, BOOL bTree) const;
};
