#pragma once
// CHtmlEditor::CUniRichEdit: the editor's source child, a rich edit of version 2.0
// where its library loads, else 1.0.
#include "editors/HtmlEditor.h"

class CHtmlEditor::CUniRichEdit : public CWnd
{
public:
    CUniRichEdit() = default;
    ~CUniRichEdit() override;

    BOOL Create(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL PreTranslateMessage(MSG* pMsg) override { return CWnd::PreTranslateMessage(pMsg); }

private:
    HMODULE m_hRichEdit20 = nullptr;
    HMODULE m_hRichEdit32 = nullptr;
};
