#pragma once
// "Date and Time": the current date and time in every date and time format of the user's
// locale and six fixed time formats; the chosen row's text goes into the note.
#include "framework/ListBox.h"
#include "toolkit/BaseDlg.h"
#include "toolkit/ButtonST.h"

class CDateDialog : public CBaseDlg
{
    DECLARE_DYNAMIC(CDateDialog)
public:
    explicit CDateDialog(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CString m_strChosen;  // the text to insert, after IDOK
    CListBox m_list;
    CButtonST m_btnCancel, m_btnOK;

protected:
    // Adds the text unless the list holds it already.
    static void AddUnique(const CString& strText);
    static BOOL CALLBACK OnDateFormat(LPSTR pszFormat);
    static BOOL CALLBACK OnTimeFormat(LPSTR pszFormat);
    static void AddTime(const char* pszFormat, DWORD dwFlags);
    void OnDoubleClick() { OnOK(); }
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()

    // The enumeration callbacks take no context: these are theirs while the list fills.
    static CListBox* s_pList;
    static LCID s_locale;
    static SYSTEMTIME s_now;
};
