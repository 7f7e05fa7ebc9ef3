/*
 * Hosts the browser as a child editing pane and keeps it only when its document really goes into
 * design mode. Opening creates the window, gets the document through a replaceable function
 * pointer, switches the mode and reads it back before attaching the document. After that, a static
 * table pairs the view's command ids with engine commands, and mouse clicks pass activation to the
 * parent view.
 */
#include "editors/HtmlDesignPane.h"
#include <mshtmcid.h>
#include "framework/FrameWnd.h"
#include "framework/HtmlEngine.h"

IMPLEMENT_DYNAMIC(CHtmlDesignPane, CHtmlEditView)

BEGIN_MESSAGE_MAP(CHtmlDesignPane, CHtmlEditView)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
END_MESSAGE_MAP()

namespace
{
CHtmlEngineDocument* BrowserDocument(CHtmlDesignPane& pane)
{
    return pane.GetBrowser() ? CHtmlEngine::BrowserDocument(pane.GetBrowser()) : nullptr;
}

// Frees the string it got from the document. A null mode counts as off, and case is ignored.
BOOL IsDesignOn(CHtmlEngineDocument* pDocument)
{
    BSTR mode = pDocument->GetDesignMode();
    const BOOL bOn = mode && _wcsicmp(mode, L"On") == 0;
    ::SysFreeString(mode);
    return bOn;
}
}

CHtmlEngineDocument* (*CHtmlDesignPane::pfnDesignDocument)(CHtmlDesignPane&) = BrowserDocument;

BOOL CHtmlDesignPane::Open(CWnd* pParent, const RECT& rect)
{
    if (!Create(nullptr, "", WS_CHILD | WS_CLIPCHILDREN, rect, pParent, idPane, nullptr))
        return FALSE;
    CHtmlEngineDocument* pDocument = pfnDesignDocument(*this);
    // Success of SetDesignMode is not enough: the mode must also read back as on.
    if (pDocument && pDocument->SetDesignMode(L"On") && IsDesignOn(pDocument))
    {
        // This path does not release the document, while the failure path below releases it before
        // the window goes.
        AttachEngineDocument(pDocument);
        return TRUE;
    }
    if (pDocument)
        pDocument->Release();
    DestroyWindow();
    return FALSE;
}

const CHtmlEditView::CommandEntry* CHtmlDesignPane::GetDHtmlCommandMapping() const
{
    // The pair 0, 0 ends the table. Toggle entries are the commands with an on or off state, such
    // as 32818 for IDM_BOLD.
    static const CommandEntry map[] = {
        {57635, IDM_CUT, elemNormal},           {57634, IDM_COPY, elemNormal},
        {57637, IDM_PASTE, elemNormal},         {57643, IDM_UNDO, elemNormal},
        {57644, IDM_REDO, elemNormal},          {57642, IDM_SELECTALL, elemNormal},
        {57632, IDM_DELETE, elemNormal},        {57639, 2006, elemNormal},
        {57636, IDM_FIND, elemNormal},          {57641, 2121, elemNormal},
        {32779, IDM_FONT, elemNormal},          {32834, IDM_INDENT, elemNormal},
        {32832, IDM_OUTDENT, elemNormal},       {32795, IDM_IMAGE, elemNormal},
        {32807, IDM_HYPERLINK, elemNormal},     {32818, IDM_BOLD, elemToggle},
        {32822, IDM_ITALIC, elemToggle},        {32823, IDM_UNDERLINE, elemToggle},
        {32830, IDM_UNORDERLIST, elemToggle},   {32835, IDM_ORDERLIST, elemToggle},
        {32826, IDM_JUSTIFYLEFT, elemToggle},   {32809, IDM_JUSTIFYCENTER, elemToggle},
        {32827, IDM_JUSTIFYRIGHT, elemToggle},  {0, 0, elemNormal}};
    return map;
}

LRESULT CHtmlDesignPane::OnMouseActivate(WPARAM, LPARAM)
{
    // The default handling runs first because its answer decides: after either no-activate answer
    // the active view and the focus stay as they are.
    const LRESULT result = Default();
    CView* pOwner = dynamic_cast<CView*>(GetParent());
    CFrameWnd* pFrame = GetParentFrame();
    if (pOwner && pFrame && result != MA_NOACTIVATE && result != MA_NOACTIVATEANDEAT)
    {
        pFrame->SetActiveView(pOwner);
        pOwner->SetFocus();
    }
    return result;
}
