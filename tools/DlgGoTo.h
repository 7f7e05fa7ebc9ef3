#pragma once
// Go to line: moves the caret of the plain-text, source or rich-text view to the start of
// a line. Numbers outside the text go to its first or last line.
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CView;

class CDlgGoTo : public CBaseDlg
{
    DECLARE_DYNAMIC(CDlgGoTo)
public:
    explicit CDlgGoTo(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The number a typed text starts with (blanks, a sign, digits); 0 for any other text.
    static int LineNumberOf(const CString& strText);
    // Where line n (from 1, kept within the text) of a text with CR LF or LF line ends starts.
    static int StartOfLine(const CString& strText, int nLine);

    // The view the dialog works on; the current view when none is set.
    CView* m_pView;

protected:
    // The view's line count; -1 for a view without lines.
    int LineCount() const;
    void GoToLine(int nLine);

    CButtonST m_btnOK, m_btnCancel;
};
