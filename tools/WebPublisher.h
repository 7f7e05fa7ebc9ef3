// Publishing notes as web pages: each page is the template text with the note's name
// and text put in; a note with sub-notes gets a directory of its own for their pages.
#pragma once

#include <functional>
#include "tools/NoteFilesRun.h"

class CWebPublisher
{
public:
    static const char* const kHeaderPlaceholder;
    static const char* const kBodyPlaceholder;

    CString m_strTemplate;
    // The file name extension as typed, without its dot.
    CString m_strExtension;
    // A rich-text body as plain text.
    std::function<CString(const CString& strRtf)> m_rtfToPlainText;

    // The template with every header placeholder replaced by the name (HTML-escaped),
    // then every body placeholder by the body.
    static CString BuildPage(const CString& strTemplate, const CString& strName, const CString& strBody);
    // The text that stands for the note in a page: plain text and HTML as stored, rich
    // text as plain text, nothing for other types; for a note under a view password not
    // given, the text that stands for a locked note, and *pbLocked is set. Throws
    // CNoteGoneUnderBox when the note went away under its password box.
    CString PublishText(CXMLTree& folder, XMLelement* pNote, BOOL* pbLocked = nullptr) const;
    // The pages of the notes and their sub-notes in the folder. FALSE when the user
    // declined to replace existing files, or when a note went away under a box (said).
    BOOL Publish(const CString& strFolder, const CNoteRefs& starts) const;

private:
    void PublishNote(CNoteFilesRun& run, CXMLTree& folder, XMLelement* pNote, CString strDirectory) const;
};
