#pragma once
// The note statistics dialog: the page "Stat.html" of the program folder, which the
// statistics routine writes before and deletes after, shown in a browser control.
#include "editors/HtmlCtrl.h"
#include "framework/Edit.h"
#include "toolkit/BaseDlg.h"

class CHtmlSettings : public CBaseDlg
{
    DECLARE_DYNAMIC(CHtmlSettings)
public:
    enum { kMargin = 5 };

    explicit CHtmlSettings(CWnd* pParent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Runs the dialog; the statistics routine's way to show its page.
    static void ShowNoteStatistics();

    CHtmlCtrl m_browser;
    CEdit m_edit;
    CString m_strPath;

protected:
    void OnSize(UINT nType, int cx, int cy);
    // The page fills the client area but a margin at the left and top.
    void PlaceBrowser(int cx, int cy);
    DECLARE_MESSAGE_MAP()
    DECLARE_DYNAMIC_MAP()
};
