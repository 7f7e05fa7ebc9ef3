#pragma once
// A browser control built on the HTML editing view. Links to "app:" addresses are
// never followed: they become calls of OnAppLink, and the control keeps the
// address's argument text.
#include "framework/HtmlEditView.h"

class CHtmlCtrlEdit : public CHtmlEditView
{
    DECLARE_DYNAMIC(CHtmlCtrlEdit)
public:
    // What an "app:" address does: the text kept, and the command called with bCall.
    struct AppLink
    {
        CString strKept;
        BOOL bCall = FALSE;
        CString strCommand;
    };
    // FALSE for an address that does not begin with "app:" (any case): it is followed.
    // "app:0" and one character more keep the rest and call "0"; "app:dialog..." calls
    // nothing; any other keeps the address and calls the text after "app:".
    static BOOL ReadAppLink(const char* lpszUrl, AppLink& link);

    // Receives the commands of "app:" links.
    virtual void OnAppLink(const char* lpszCommand);
    const CString& GetLastAppLink() const { return m_strLastAppLink; }

    void OnBeforeNavigate2(const char* lpszUrl, DWORD nFlags, const char* lpszTargetFrame, CByteArray& baPostedData,
                           const char* lpszHeaders, BOOL* pbCancel) override;

protected:
    LRESULT OnMouseActivateDefault(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CString m_strLastAppLink;
};
