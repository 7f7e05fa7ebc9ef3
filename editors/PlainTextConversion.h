#pragma once
// Note bodies as plain text, and the string streams of rich edit controls.
#include <windows.h>
#include "framework/String.h"

class CHtmlCtrl;
class CRichEditControl50W;
class CWnd;

// Creates the hidden, empty RichEdit 5.0 window (id 0xE900) that a dialog keeps for RtfToPlainText.
BOOL CreateConversionWindow(CRichEditControl50W& window, CWnd* pParent);

// The plain text of a rich text (or of a text that is not RTF) through the window.
CString RtfToPlainText(CRichEditControl50W& window, const CString& strText);
// The text of HTML without its tags, with the references the ANSI code page can
// show decoded. Always through the own DOM: nothing of the note runs, and the
// caller's browser control is never loaded.
CString HtmlToPlainText(CHtmlCtrl* pControl, const CString& strHtml);
// The text without any span from a "<" to the next ">".
CString StripHtmlTags(const CString& strText);

// EDITSTREAM callbacks whose cookie is a CString*.
DWORD CALLBACK StringStreamOutCallback(DWORD_PTR dwCookie, LPBYTE pbBuffer, LONG cb, LONG* pcb);
DWORD CALLBACK StringStreamInCallback(DWORD_PTR dwCookie, LPBYTE pbBuffer, LONG cb, LONG* pcb);
// The rich edit's whole content through EM_STREAMOUT, as RTF or as plain text; strOut is
// emptied first and holds the result as well.
CString StreamOutRichEdit(HWND hRichEdit, CString& strOut, BOOL bRtf);
