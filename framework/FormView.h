#pragma once
// CFormView: a view whose client area is a child dialog made from a template; it
// scrolls when the window is smaller than the template.
#include "framework/ScrollView.h"

class CDataExchange;

class CFormView : public CScrollView
{
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT nIDTemplate) : m_nIDTemplate(nIDTemplate) {}

    BOOL Create(const char* lpszClassName, const char* lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, void* pContext = nullptr) override;
    void OnInitialUpdate() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void DoDataExchange(CDataExchange* pDX);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    UINT GetTemplateID() const { return m_nIDTemplate; }
    // The template's size in pixels, taken when the window was made.
    CSize GetTemplateSize() const { return m_sizeTemplate; }

    int OnCreate(LPCREATESTRUCT lpcs);

protected:
    UINT m_nIDTemplate;
    CSize m_sizeTemplate;
    CCreateContext* m_pCreateContext = nullptr;
    DECLARE_MESSAGE_MAP()
};
