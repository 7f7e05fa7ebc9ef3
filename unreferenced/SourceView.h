#pragma once
// A first HTML source view over a plain edit control: the HTML view's document as
// uncoloured text in a 10-point "COURIER" font, stored back into the note. Nothing
// switches to it; the source view of the program is CSourceViewEx.
#include "framework/EditView.h"
#include "framework/Font.h"

class CBaseContentNode;
class CXMLTree;
class XMLelement;

class CSourceView : public CEditView
{
    DECLARE_DYNCREATE(CSourceView)
public:
    // Writes the text into the folder's current note when it is the note shown, its text
    // changed, and the note is neither locked nor read-only.
    void SaveToNode(CXMLTree* pFolder);
    // The text, note and body of the HTML view that the switch replaced.
    void TakeHtmlFromPreviousView();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
    const XMLelement* m_pShownNote = nullptr;
    const CBaseContentNode* m_pShownBody = nullptr;
};
