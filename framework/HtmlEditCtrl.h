#pragma once
// CHtmlEditCtrl: a child window holding an editable HTML document of the engine
// (MSHTML in design mode where it runs, else the own DOM). Its commands are the
// engine's editing commands.
#include <docobj.h>
#include "framework/HtmlEngineDocument.h"
#include "framework/Wnd.h"

class CHtmlEditCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHtmlEditCtrl)
public:
    ~CHtmlEditCtrl() override;

    BOOL Create(const char* lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The document (no reference added); null before Create.
    CHtmlEngineDocument* GetDocument() const { return m_pDocument; }

    BOOL SetDesignMode(BOOL bDesignMode);
    BOOL SetDocumentHTML(const char* lpszHtml);
    BOOL GetDocumentHTML(CString& strHtml) const;
    // OLECMDF bits of the engine command; 0 without a document.
    DWORD QueryStatus(UINT nCommand) const;
    HRESULT ExecCommand(UINT nCommand, DWORD nOption = OLECMDEXECOPT_DODEFAULT, VARIANT* pIn = nullptr,
                        VARIANT* pOut = nullptr);

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ReleaseDocument();
    CHtmlEngineDocument* m_pDocument = nullptr;  // one reference
};
