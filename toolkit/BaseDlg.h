#pragma once
// The base of the program's dialogs: resizable with a kept placement, a name that
// prefixes its settings, a context menu that mirrors its buttons, and ApplyChanges.
#include "framework/Array.h"
#include "toolkit/cdxCDynamicDialog.h"

class CLabel;
class CMenu;

class CBaseDlg : public cdxCDynamicDialog
{
    DECLARE_DYNAMIC(CBaseDlg)
public:
    CBaseDlg(UINT nIDTemplate, CWnd* pParent = nullptr);
    ~CBaseDlg() override;

    BOOL OnInitDialog() override;
    void OnCancel() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Applies the dialog's edits; FALSE asks the host to keep the dialog open.
    virtual BOOL ApplyChanges() { return TRUE; }

    // Enables each item of the menu whose id names a control of the dialog as that
    // control is enabled, greys it when the control is disabled.
    void MirrorButtonStates(CMenu* pPopup) const;

    // A dialog of fixed size: no resizing, no size grip (call from the constructor).
    void FixLayout() { m_nFreedom = fdNone; m_nFlags &= ~flSizeIcon; }

    CString m_strName;                  // the class name: settings section and key prefix
    HBRUSH m_hBackgroundBrush = nullptr;
    int m_nContextMenu = -1;            // menu resource, -1 = none
    // Labels subclassed on the dialog's statics: let go of their windows when the dialog's
    // window goes, deleted with the dialog.
    CArray<CLabel*, CLabel*> m_aLabels;

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    // The context menu with the frame's menu icon size.
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    // The context menu at the point, its items as usable as their buttons, with the menu
    // icon size as it is set now.
    void TrackContextMenu(CPoint pos);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
