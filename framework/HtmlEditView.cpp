/*
 * Keeps the editing calls pointed at the document of the current page and routes mapped commands
 * to the engine. A completed navigation attaches the document, sets design mode if wanted and then
 * informs the base class. OnCmdMsg looks a command up in the map and either executes it or shows
 * its engine state; the rest goes to the base class.
 */
#include "framework/HtmlEditView.h"
#include "framework/CmdUI.h"
#include "framework/HtmlEngine.h"
#include "framework/MshtmlDocument.h"

IMPLEMENT_DYNAMIC(CHtmlEditView, CHtmlView)

BEGIN_MESSAGE_MAP(CHtmlEditView, CHtmlView)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const CHtmlEditView::CommandEntry* CHtmlEditView::GetDHtmlCommandMapping() const
{
    return nullptr;
}

const CHtmlEditView::CommandEntry* CHtmlEditView::FindCommandEntry(UINT nCmdID) const
{
    const CommandEntry* pEntry = GetDHtmlCommandMapping();
    // The row with id 0 ends the table, so command id 0 can never be mapped.
    for (; pEntry && pEntry->nCmdID; ++pEntry)
        if (pEntry->nCmdID == nCmdID)
            return pEntry;
    return nullptr;
}

BOOL CHtmlEditView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    const CommandEntry* pEntry = FindCommandEntry(nID);
    const bool bUpdate = nCode == CN_UPDATE_COMMAND_UI && pExtra;
    // A mapped command is still left to the base class for any code other than execution or a
    // user-interface update.
    if (!pEntry || (nCode != CN_COMMAND && !bUpdate))
        return CHtmlView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (pHandlerInfo)
        return TRUE;  // only asked whether the command is handled
    if (!bUpdate)
    {
        ExecCommand(pEntry->nEngineCmd);
        return TRUE;
    }
    CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
    const DWORD dwStatus = QueryStatus(pEntry->nEngineCmd);
    pCmdUI->Enable((dwStatus & OLECMDF_ENABLED) != 0);
    // Normal commands leave the check mark untouched; a toggle is set both ways, so it also clears
    // once no longer latched.
    if (pEntry->nElemType == elemToggle)
        pCmdUI->SetCheck((dwStatus & OLECMDF_LATCHED) ? 1 : 0);
    return TRUE;
}

void CHtmlEditView::OnDocumentComplete(const char* lpszUrl)
{
    // Without a browser the document attached by NavigateOwnDisplay stays in place.
    if (m_pBrowserApp)
    {
        IDispatch* pDocument = GetHtmlDocument();
        AttachEngineDocument(pDocument ? CMshtmlDocument::Wrap(pDocument) : nullptr);
        // Gives back the reference from GetHtmlDocument; the view keeps only the wrapper.
        if (pDocument)
            pDocument->Release();
    }
    if (IsDesignModeWanted())
        SetDesignMode(TRUE);
    CHtmlView::OnDocumentComplete(lpszUrl);
}

void CHtmlEditView::NavigateOwnDisplay(const char* lpszUrl)
{
    // The own DOM loads no page: the navigation ends on an empty document.
    AttachEngineDocument(CHtmlEngine::CreateOwnDocument());
    SetDocumentHTML("");
    // Called directly, so own-DOM navigation takes the same path to design mode as a browser page.
    OnDocumentComplete(lpszUrl);
}

void CHtmlEditView::OnDestroy()
{
    AttachEngineDocument(nullptr);
    CHtmlView::OnDestroy();
}
