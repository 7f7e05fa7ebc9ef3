#pragma once
// The editing calls shared by the HTML editing control and the HTML editing view:
// design mode, the whole document's HTML and the engine's editing commands
// (CGID_MSHTML), all on the engine document it holds.
#include <docobj.h>
#include "framework/HtmlEngineDocument.h"
#include "framework/String.h"

class CHtmlEditCtrlBase
{
public:
    CHtmlEditCtrlBase() = default;
    CHtmlEditCtrlBase(const CHtmlEditCtrlBase&) = delete;
    CHtmlEditCtrlBase& operator=(const CHtmlEditCtrlBase&) = delete;

    // The document the calls work on (no reference added); null when there is none.
    CHtmlEngineDocument* GetEngineDocument() const { return m_pEngineDocument; }

    BOOL SetDesignMode(BOOL bDesignMode);
    BOOL SetDocumentHTML(const char* lpszHtml);
    BOOL GetDocumentHTML(CString& strHtml) const;
    // OLECMDF bits of the engine command; 0 without a document.
    DWORD QueryStatus(UINT nCommand) const;
    HRESULT ExecCommand(UINT nCommand, DWORD nOption = OLECMDEXECOPT_DODEFAULT, VARIANT* pIn = nullptr,
                        VARIANT* pOut = nullptr);

protected:
    ~CHtmlEditCtrlBase() { AttachEngineDocument(nullptr); }
    // Takes over the document's reference (null for none) and releases the previous one.
    void AttachEngineDocument(CHtmlEngineDocument* pDocument);

private:
    CHtmlEngineDocument* m_pEngineDocument = nullptr;  // one reference
};
