#pragma once
// CHtmlEditView: a browser view whose page is edited. Once a navigation completes
// the page's document is put in design mode, where the view wants it, and the
// editing calls work on it. The
// editing-command map runs command ids as engine commands and shows their state
// from the engine. Where no browser runs, each navigation starts an empty document
// of the own DOM, on which the same calls work.
#include "framework/HtmlEditCtrlBase.h"
#include "framework/HtmlView.h"

class CHtmlEditView : public CHtmlView, public CHtmlEditCtrlBase
{
    DECLARE_DYNAMIC(CHtmlEditView)
public:
    // How a mapped command shows its state: a toggle is also checked while latched.
    enum ElemType { elemNormal, elemToggle };
    struct CommandEntry
    {
        UINT nCmdID;
        UINT nEngineCmd;  // of CGID_MSHTML
        ElemType nElemType;
    };

    // The editing-command map: rows up to one whose command id is 0; null for none.
    virtual const CommandEntry* GetDHtmlCommandMapping() const;
    // The row of the command id, null when it is not mapped.
    const CommandEntry* FindCommandEntry(UINT nCmdID) const;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    void OnDocumentComplete(const char* lpszUrl) override;
    // Whether a completed document goes into design mode.
    virtual BOOL IsDesignModeWanted() { return TRUE; }

protected:
    void NavigateOwnDisplay(const char* lpszUrl) override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
