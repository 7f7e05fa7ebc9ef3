#pragma once
// CRichEditCtrl: a RichEdit 5.0 control ("RICHEDIT50W") driven with narrow text.
// The control is Unicode: texts go in and out through the ANSI code page.
#include <windows.h>
#include <commdlg.h>  // defines FindText as FindTextA: included first so every caller agrees
#include <richedit.h>
#include "framework/Wnd.h"

class CDC;

// Loads the RichEdit 5.0 library once; FALSE when it is missing.
BOOL AfxInitRichEdit5();

class CRichEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // Selection and text. Positions are characters; nEndChar -1 is the end of the text.
    void SetSel(long nStartChar, long nEndChar) { CHARRANGE cr = { nStartChar, nEndChar }; SetSel(cr); }
    void SetSel(CHARRANGE& cr) { SendMessage(EM_EXSETSEL, 0, (LPARAM)&cr); }
    void GetSel(long& nStartChar, long& nEndChar) const;
    void GetSel(CHARRANGE& cr) const { SendMessage(EM_EXGETSEL, 0, (LPARAM)&cr); }
    // Text starting with "{\rtf" is read as RTF.
    void ReplaceSel(const char* lpszNewText, BOOL bCanUndo = FALSE);
    CString GetSelText() const;
    int GetTextRange(int nFirst, int nLast, CString& refString) const;
    // The characters nFirst to nLast of any rich edit window, in the ANSI code page.
    static CString GetTextRange(HWND hWnd, long nFirst, long nLast);
    long GetTextLength() const { return GetTextLength(m_hWnd); }
    // The number of character positions of any rich edit window (a paragraph break is one).
    static long GetTextLength(HWND hWnd);
    // The position of the text found (pFindText->chrgText too), -1 when none is.
    long FindText(DWORD dwFlags, FINDTEXTEXA* pFindText) const;
    // The same in any rich edit window.
    static long FindText(HWND hWnd, DWORD dwFlags, FINDTEXTEXA* pFindText);

    // Formats.
    DWORD GetSelectionCharFormat(CHARFORMAT2A& cf) const;
    BOOL SetSelectionCharFormat(CHARFORMAT2A& cf) { return SetCharFormat(cf, SCF_SELECTION); }
    BOOL SetDefaultCharFormat(CHARFORMAT2A& cf) { return SetCharFormat(cf, SCF_DEFAULT); }
    BOOL SetWordCharFormat(CHARFORMAT2A& cf) { return SetCharFormat(cf, SCF_SELECTION | SCF_WORD); }
    DWORD GetParaFormat(PARAFORMAT2& pf) const;
    BOOL SetParaFormat(PARAFORMAT2& pf);

    // Streams: nFormat SF_TEXT or SF_RTF, with SFF_SELECTION to use only the selection.
    long StreamIn(int nFormat, EDITSTREAM& es) { return (long)SendMessage(EM_STREAMIN, nFormat, (LPARAM)&es); }
    long StreamOut(int nFormat, EDITSTREAM& es) { return (long)SendMessage(EM_STREAMOUT, nFormat, (LPARAM)&es); }

    // Lines and scrolling.
    int GetLineCount() const { return (int)SendMessage(EM_GETLINECOUNT); }
    long LineFromChar(long nIndex) const { return (long)SendMessage(EM_EXLINEFROMCHAR, 0, nIndex); }
    int LineIndex(int nLine = -1) const { return (int)SendMessage(EM_LINEINDEX, nLine); }
    int GetFirstVisibleLine() const { return (int)SendMessage(EM_GETFIRSTVISIBLELINE); }
    BOOL LineScroll(int nLines, int nChars = 0) { return (BOOL)SendMessage(EM_LINESCROLL, nChars, nLines); }

    // Behaviour.
    DWORD SetEventMask(DWORD dwEventMask) { return (DWORD)SendMessage(EM_SETEVENTMASK, 0, dwEventMask); }
    DWORD GetEventMask() const { return (DWORD)SendMessage(EM_GETEVENTMASK); }
    // lLineWidth 0 wraps at the window, 1 does not wrap; else the width in twips on hDC.
    BOOL SetTargetDevice(HDC hDC, long lLineWidth) { return (BOOL)SendMessage(EM_SETTARGETDEVICE, (WPARAM)hDC, lLineWidth); }
    BOOL SetTargetDevice(CDC& dc, long lLineWidth);
    // wOp: ECOOP_SET, ECOOP_OR, ECOOP_AND or ECOOP_XOR with ECO_ flags.
    void SetOptions(WORD wOp, DWORD dwFlags) { SendMessage(EM_SETOPTIONS, wOp, dwFlags); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, bReadOnly); }
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr) { return (COLORREF)SendMessage(EM_SETBKGNDCOLOR, bSysColor, cr); }
    void LimitText(long nChars = 0) { SendMessage(EM_EXLIMITTEXT, 0, nChars); }
    BOOL GetModify() const { return (BOOL)SendMessage(EM_GETMODIFY); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }

    // Editing.
    BOOL CanPaste(UINT nFormat = 0) const { return (BOOL)SendMessage(EM_CANPASTE, nFormat); }
    BOOL CanUndo() const { return (BOOL)SendMessage(EM_CANUNDO); }
    BOOL CanRedo() const { return (BOOL)SendMessage(EM_CANREDO); }
    BOOL Undo() { return (BOOL)SendMessage(EM_UNDO); }
    BOOL Redo() { return (BOOL)SendMessage(EM_REDO); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    void Cut() { SendMessage(WM_CUT); }
    void Copy() { SendMessage(WM_COPY); }
    void Paste() { SendMessage(WM_PASTE); }
    void Clear() { SendMessage(WM_CLEAR); }

protected:
    BOOL SetCharFormat(CHARFORMAT2A& cf, DWORD dwScope);
};
