/*
 * Runs dialog boxes, all created as modeless windows, and moves values between their controls and
 * members. CreateFromTemplate ties the new window to its CDialog so that AfxDlgProc can reach
 * OnInitDialog. DoModal supplies the modal behaviour itself: it disables the owner, pumps messages
 * until EndDialog raises m_bEndModal, then enables the owner and destroys the window. UpdateData
 * drives DoDataExchange in both directions, and a DDX_ or DDV_ function breaks it off through
 * CDataExchange::Fail, which throws the exchange object's own address.
 */
#include "framework/Dialog.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate),
                                                       m_pParentWnd(pParentWnd)
{
}

INT_PTR CALLBACK AfxDlgProc(HWND hWnd, UINT message, WPARAM, LPARAM)
{
    // FALSE leaves every other message to the system's default dialog handling.
    if (message != WM_INITDIALOG)
        return FALSE;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    CDialog* pDlg = pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) ? static_cast<CDialog*>(pWnd) : nullptr;
    return pDlg ? pDlg->OnInitDialog() : TRUE;
}

LPCDLGTEMPLATE CDialog::LoadTemplate(UINT nID) const
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, MAKEINTRESOURCEA(nID), (LPCSTR)RT_DIALOG);
    HGLOBAL hGlobal = hRes ? ::LoadResource(hInst, hRes) : nullptr;
    // The pointer leads into the loaded module, so it is not freed and stays valid while the
    // module is loaded.
    return hGlobal ? (LPCDLGTEMPLATE)::LockResource(hGlobal) : nullptr;
}

HWND CDialog::CreateFromTemplate(LPCDLGTEMPLATE lpTemplate, HWND hParent)
{
    if (!lpTemplate)
        return nullptr;
    // The hook must be set before the call below, because WM_INITDIALOG arrives inside it and
    // AfxDlgProc then looks this object up by its window handle.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateDialogIndirectParamA(AfxGetInstanceHandle(), lpTemplate, hParent, &AfxDlgProc, 0);
    AfxUnhookWindowCreate();
    // Creation can fail after the handle was attached; detaching keeps the object from holding a
    // dead window.
    if (!hWnd && m_hWnd)
        Detach();
    return hWnd;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(LoadTemplate(nIDTemplate), pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr) != nullptr;
}

BOOL CDialog::CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    m_pParentWnd = pParentWnd;
    return CreateFromTemplate(lpDialogTemplate, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr) != nullptr;
}

BOOL CDialog::InitModalIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd)
{
    // Only the pointer is kept, so the template's memory must last until DoModal has created the
    // window.
    m_lpDialogTemplate = lpDialogTemplate;
    m_pParentWnd = pParentWnd;
    return TRUE;
}

// The box the user is in when it is a modeless box of the program (a find box), else the main window.
static HWND ActiveProgramWindow()
{
    HWND hMain = AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr;
    HWND hActive = ::GetActiveWindow();
    char szClass[16] = {};
    // "#32770" is the system's window class for dialog boxes; the root owner test keeps out
    // windows that do not belong to the main window.
    if (hMain && hActive && hActive != hMain && ::IsWindowVisible(hActive) &&
        ::GetAncestor(hActive, GA_ROOTOWNER) == hMain && ::GetClassNameA(hActive, szClass, sizeof szClass) &&
        lstrcmpA(szClass, "#32770") == 0)
        return hActive;
    return hMain;
}

HWND AfxGetModalOwner(HWND hParent)
{
    if (!hParent)
        hParent = ActiveProgramWindow();
    HWND hOwner = hParent ? ::GetAncestor(hParent, GA_ROOT) : nullptr;
    // a disabled window has a modal box over it: the box goes to the one in front of that chain
    for (int nDepth = 0; hOwner && !::IsWindowEnabled(hOwner) && nDepth < 32; ++nDepth) {
        // A window without a popup gets itself back, which ends the walk. If disabled A owns
        // disabled B and B owns enabled C, the walk can go from A by way of B to C; 32 steps bound
        // it.
        HWND hPopup = ::GetLastActivePopup(hOwner);
        if (!hPopup || hPopup == hOwner || !::IsWindowVisible(hPopup))
            break;
        hOwner = hPopup;
    }
    return hOwner;
}

void AfxRunModalLoop(HWND hWnd, const std::function<bool()>& ended)
{
    // the application's pre-translation reaches the window
    CWinApp* pApp = AfxGetApp();
    MSG msg;
    // The condition is looked at only between messages, so whoever makes ended() true from outside
    // a dispatched message must also post one.
    while (!ended() && ::IsWindow(hWnd)) {
        // Zero means WM_QUIT. It is posted again so that the enclosing message loop sees it too
        // and the program still ends.
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        // With an application object only its PreTranslateMessage is asked; the window's own is
        // called directly just when there is none.
        BOOL handled = pApp ? pApp->PreTranslateMessage(&msg) : pWnd && pWnd->PreTranslateMessage(&msg);
        if (!handled) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
}

INT_PTR CDialog::DoModal()
{
    LPCDLGTEMPLATE lpTemplate = m_lpDialogTemplate ? m_lpDialogTemplate : LoadTemplate(m_nIDTemplate);
    if (!lpTemplate)
        return -1;
    HWND hParent = AfxGetModalOwner(m_pParentWnd->GetSafeHwnd());
    // An owner that was already disabled is left alone here and below, so this box does not enable
    // a window that something else disabled.
    BOOL bEnableParent = hParent && ::IsWindowEnabled(hParent);
    if (bEnableParent)
        ::EnableWindow(hParent, FALSE);

    // The state is reset before creation because OnInitDialog runs inside CreateFromTemplate and
    // may already call EndDialog; the loop is then skipped and the box never shown by this method.
    m_bModal = TRUE;
    m_bEndModal = FALSE;
    m_nModalResult = -1;
    if (CreateFromTemplate(lpTemplate, hParent)) {
        if (!m_bEndModal) {
            // A template without WS_VISIBLE is shown only now, after OnInitDialog has filled its
            // controls.
            if (!(GetStyle() & WS_VISIBLE) && !m_bEndModal)
                ShowWindow(SW_SHOWNORMAL);
            AfxRunModalLoop(m_hWnd, [this] { return m_bEndModal != FALSE; });
        }
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    // The owner is enabled before the box is destroyed; otherwise the system could not activate it
    // and might bring another program's window to the front.
    if (bEnableParent)
        ::EnableWindow(hParent, TRUE);
    if (hParent && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hParent);
    DestroyWindow();
    m_bModal = FALSE;
    // Still -1 when creation failed or WM_QUIT ended the loop before EndDialog was called.
    return m_nModalResult;
}

void CDialog::EndDialog(int nResult)
{
    // A modal end is only recorded here. DoModal destroys the window once the loop has seen the
    // flag, so a handler can still use its controls after calling EndDialog.
    if (m_bModal) {
        m_nModalResult = nResult;
        m_bEndModal = TRUE;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the modal loop
    } else {
        ::EndDialog(m_hWnd, nResult);
    }
}

BOOL CDialog::OnInitDialog()
{
    // FALSE copies members to controls, so an override should set its members before calling this,
    // and may use controls bound by DDX_Control after it.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused value keeps the box open, with the user already told by the DDX_ or DDV_ function
    // that refused it.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    // Declared outside the try block because Fail throws this object's address; it must still
    // exist when the handler runs.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CDataExchange*) {
        return FALSE;
    }
    return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    // Unlike a plain SetFocus, WM_NEXTDLGCTL also updates the default button's border. The TRUE
    // says that the first argument is a window handle, not a direction.
    if (pWndCtrl)
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, (WPARAM)pWndCtrl->m_hWnd, TRUE);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    // A dialog inside another window leaves Enter and Escape to the window holding it: they
    // end the dialog a page sits in, and reach the frame's shortcuts from a pane.
    if ((pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) && (GetStyle() & WS_CHILD))
        return FALSE;
    // A page of a box (a control parent inside a dialog) leaves all its keys to the box: the
    // box's dialog keys walk through the page, and the box sees its own keys first.
    CWnd* pHolder = (GetStyle() & WS_CHILD) ? CWnd::FromHandlePermanent(::GetParent(m_hWnd)) : nullptr;
    if ((GetExStyle() & WS_EX_CONTROLPARENT) && pHolder && pHolder->IsKindOf(RUNTIME_CLASS(CDialog)))
        return FALSE;
    // IsDialogMessage dispatches what it handles, so a TRUE result means the caller must not
    // dispatch the message again.
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

// ---- data exchange ----

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    // Remembered for Fail and for the DDV_ functions, which receive no control ID; a missing
    // control clears it.
    m_hWndLast = h;
    return h;
}

void CDataExchange::Fail()
{
    if (m_hWndLast && m_bSaveAndValidate) {
        ::SetFocus(m_hWndLast);
        // Only controls that report DLGC_HASSETSEL, such as edit boxes, get their whole text
        // selected, ready to be typed over.
        if (::SendMessageA(m_hWndLast, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
            ::SendMessageA(m_hWndLast, EM_SETSEL, 0, -1);
    }
    // Control does not come back to the caller, so statements after a Fail call run only for
    // accepted input. UpdateData catches the pointer and returns FALSE.
    throw this;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate)
        CWnd::FromHandle(h)->GetWindowText(value);
    else
        ::SetWindowTextA(h, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        BOOL ok = FALSE;
        // Read into a local first: text that is no number, or is too large for an int, clears ok
        // and leaves the member unchanged.
        int v = (int)::GetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, &ok, TRUE);
        if (!ok) {
            AfxMessageBox("Please enter an integer.", MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = v;
    } else {
        ::SetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, (UINT)value, TRUE);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    if (pDX->m_bSaveAndValidate) {
        BOOL ok = FALSE;
        // The last argument FALSE reads the text as unsigned, so values above the int range are
        // accepted.
        UINT v = ::GetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, &ok, FALSE);
        if (!ok) {
            AfxMessageBox("Please enter a positive integer.", MB_ICONEXCLAMATION);
            pDX->Fail();
        }
        value = v;
    } else {
        ::SetDlgItemInt(pDX->m_pDlgWnd->m_hWnd, nIDC, value, FALSE);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    // An int rather than a BOOL, since a three-state box can also return 2 (BST_INDETERMINATE).
    if (pDX->m_bSaveAndValidate)
        value = (int)::SendMessageA(h, BM_GETCHECK, 0, 0);
    else
        ::SendMessageA(h, BM_SETCHECK, (WPARAM)value, 0);
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    // CB_ERR is -1, and sending -1 back clears the selection, so "none" survives a round trip.
    if (pDX->m_bSaveAndValidate)
        index = (int)::SendMessageA(h, CB_GETCURSEL, 0, 0);
    else
        ::SendMessageA(h, CB_SETCURSEL, (WPARAM)index, 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND h = pDX->PrepareCtrl(nIDC);
    if (!h)
        return;
    // the group runs from nIDC to the next control with WS_GROUP
    if (pDX->m_bSaveAndValidate)
        value = -1;
    // Counts radio buttons only. With three buttons and the second checked, saving gives 1; with
    // none checked the result stays -1. Loading value 1 checks the second and clears the others.
    int index = 0;
    // The test comes last because the first button normally carries WS_GROUP itself and would
    // otherwise end the loop at once.
    do {
        if (::SendMessageA(h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (::SendMessageA(h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                    value = index;
            } else {
                ::SendMessageA(h, BM_SETCHECK, index == value, 0);
            }
            ++index;
        }
        // Siblings follow in z-order, which for template controls is their order in the template.
        h = ::GetWindow(h, GW_HWNDNEXT);
    } while (h && !(::GetWindowLongPtrA(h, GWL_STYLE) & WS_GROUP));
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The exchange runs again on every UpdateData, so a control that is already attached is passed
    // over.
    if (rControl.m_hWnd)
        return;
    if (!rControl.SubclassDlgItem((UINT)nIDC, pDX->m_pDlgWnd))
        pDX->Fail();
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    // Works on the control of the latest PrepareCtrl, so it must directly follow that control's
    // DDX_Text. Loading sets the limit in the edit box; saving still checks, as text put there by
    // the program is not held to that limit.
    if (pDX->m_bSaveAndValidate && value.GetLength() > nChars) {
        CString text;
        text.Format("Please enter no more than %d characters.", nChars);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        pDX->Fail();
    } else if (!pDX->m_bSaveAndValidate && pDX->m_hWndLast) {
        ::SendMessageA(pDX->m_hWndLast, EM_LIMITTEXT, (WPARAM)nChars, 0);
    }
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int nMin, int nMax)
{
    // Loading is never checked, so an out-of-range member is still shown. For 1 to 10, saving
    // accepts both 1 and 10 and refuses 11.
    if (!pDX->m_bSaveAndValidate || (value >= nMin && value <= nMax))
        return;
    CString text;
    text.Format("Please enter an integer between %d and %d.", nMin, nMax);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    pDX->Fail();
}
