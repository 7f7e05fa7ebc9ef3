#pragma once
// CToolBarEx: a toolbar the user rearranges through the common customize dialog (with
// text and icon option rows), whose layout and options live in the registry value
// "ToolBarEx<n>" under "Software\<key>\<profile>\Settings", with a context menu of the
// frame's toolbars and hot, normal and disabled images made from one bitmap.
// Separators carrying a command id are placeholders for child controls of that id.
#include <vector>
#include "framework/Array.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/MapStringToPtr.h"
#include "framework/Menu.h"
#include "framework/PtrList.h"
#include "framework/ToolBar.h"
#include "toolkit/EnBitmap.h"

class CChevDrop;
class CCustomizeDialog;

class CToolBarEx : public CToolBar
{
    DECLARE_DYNCREATE(CToolBarEx)
public:
    enum ETextOptions { toNone = -1, toTextLabels = 0, toTextOnRight = 1, toNoTextLabels = 2 };
    enum EIconOptions { ioNone = -1, ioSmallIcons = 0, ioLargeIcons = 1 };
    static constexpr UINT kCustomizeCommand = 255;  // the context menu's "&Customize Toolbar..."

    struct CToolBarButtonInfo
    {
        TBBUTTON tbButton;
        CString strText;
        BOOL bInitiallyVisible;
    };

    CToolBarEx();
    ~CToolBarEx() override;

    BOOL SetImageLists(UINT nIDBitmap, COLORREF crMask);
    BOOL SetImageListsSized(UINT nIDBitmap, COLORREF crMask, int nImageSize);
    // Records the bitmap resource that the icon options rebuild the bar's bitmap from.
    BOOL LoadBitmap(const char* lpszResourceName);
    BOOL LoadBitmap(UINT nIDResource) { return LoadBitmap(MAKEINTRESOURCEA(nIDResource)); }

    void InitCustomization(const CToolBarButtonInfo* pExtraButtons = nullptr, int nExtraButtons = 0);
    BOOL CaptureDefaultButtons();
    void RestoreState();
    void SaveState();
    void SetTextOptions(int eTextOptions, BOOL bRelayout = TRUE);
    void SetIconOptions(int eIconOptions, BOOL bRelayout = TRUE);
    int GetTextOptions() const { return m_eTextOptions; }
    int GetIconOptions() const { return m_eIconOptions; }
    void Customize() { SendMessage(TB_CUSTOMIZE); }
    CWnd* InsertControl(CRuntimeClass* pClass, const char* lpszWindowName, CRect& rect, UINT nID, DWORD dwStyle);
    void SetButtonDropDown(UINT nID, UINT nMenuID, BOOL bArrowOnly = FALSE);
    // With "Selective Text on Right" a button shows its text only when this is TRUE.
    virtual BOOL HasButtonText(UINT nID);

    const CString& GetRegistrySubKey() const { return m_strSubKey; }
    // Where the bars of the running application keep their buttons.
    static CString AppRegistrySubKey();
    const CString& GetRegistryValueName() const { return m_strValueName; }
    int GetButtonInfoCount() const { return (int)m_arrButtons.GetSize(); }
    // Raises the framework's invalid-argument exception for a bad index.
    const CToolBarButtonInfo& GetButtonInfoAt(int nIndex) const;
    CImageList& GetHotImageList() { return m_imageListHot; }
    CImageList& GetNormalImageList() { return m_imageListNormal; }
    CImageList& GetDisabledImageList() { return m_imageListDisabled; }
    // The customization now open, or null.
    static CCustomizeDialog* GetCustomizeDialog();
    static DWORD GetComCtlVersion();

    // The context menu: every toolbar of the main frame with a check when visible, a
    // separator and "&Customize Toolbar..."; and what its chosen command does.
    BOOL BuildToolbarMenu(CMenu& menu);
    void OnToolbarMenuCommand(UINT nID);
    void TrackToolbarMenu(CPoint point);
    // The flat bar's border lines; rect shrinks by the borders drawn.
    void DrawFlatBorders(CDC* pDC, CRect& rect);
    BOOL IsDockedVertically() const;
    BOOL m_bHideChildWndOnVertical = TRUE;

    // A bar docked across a row too short for it shows a chevron at the right end of what
    // shows of it; the chevron opens a popup with the buttons cut off. Client coordinates;
    // empty while the whole bar shows.
    CRect ChevronRect() const;
    void OpenChevron();
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnPaint();
    void OnNcPaint();
    void OnSysColorChange();
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    LRESULT OnCustomize(WPARAM wParam, LPARAM lParam);
    void OnInitCustomize(NMHDR* pNMHDR, LRESULT* pResult);
    void OnBeginAdjust(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndAdjust(NMHDR* pNMHDR, LRESULT* pResult);
    void OnQueryInsert(NMHDR* pNMHDR, LRESULT* pResult);
    void OnQueryDelete(NMHDR* pNMHDR, LRESULT* pResult);
    void OnGetButtonInfo(NMHDR* pNMHDR, LRESULT* pResult);
    void OnToolbarChange(NMHDR* pNMHDR, LRESULT* pResult);
    void OnReset(NMHDR* pNMHDR, LRESULT* pResult);
    void OnSave(NMHDR* pNMHDR, LRESULT* pResult);
    void OnRestore(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDropDown(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    CImageList m_imageListHot, m_imageListDisabled, m_imageListNormal;
    CBitmap m_bmpHot;
    CBitmap m_bmpSized;  // the bar's bitmap rebuilt at the large size
    CEnBitmap m_bmpDisabled{ 0xFFFFFF }, m_bmpNormal{ 0xFFFFFF };
    CString m_strSubKey, m_strValueName;
    CArray<CToolBarButtonInfo, const CToolBarButtonInfo&> m_arrButtons;
    int m_nOwnButtons = 0;
    int m_eTextOptions = toNone;
    int m_eIconOptions = ioNone;
    CMapStringToPtr* m_pStringMap = nullptr;
    CPtrList m_listControls;  // owned CWnd*
    struct DropDownInfo
    {
        UINT nID, nMenuID;
        DropDownInfo* pNext;
    };
    DropDownInfo* m_pDropDowns = nullptr;
    COLORREF m_clrBtnHilight, m_clrBtnShadow, m_clrBtnFace;
    HINSTANCE m_hBitmapModule = nullptr;
    HRSRC m_hBitmapResource = nullptr;
    CChevDrop* m_pChevronDrop = nullptr;  // made at the first push of the chevron
    CRect m_rectChevronShown;             // where the chevron was last drawn
    void DrawChevron(CDC& dc);

    void ReadSysColors();
    BOOL BuildImageLists(UINT nIDBitmap, COLORREF crMask, int nImageSize);
    void ApplyNoTextLabels();
    void Relayout();
    int StringIndexOf(const CString& strText);
    // Writes the button into the bar where it differs from the control's.
    void ReplaceButton(int nIndex, const TBBUTTON& button);
    int RecordIndexOf(UINT nID) const;
    CWnd* ControlOf(const TBBUTTON& button) const;
    HBITMAP LoadSizedBitmap(int cx, int cy) const;

    CSize MeasureButton(int nIndex, const TBBUTTON& button, BOOL bVertical, BOOL bEndsRow) const override;
    BOOL IsPlaceholder(const TBBUTTON& button) const override;
    void PrepareLayout(std::vector<TBBUTTON>& buttons, BOOL bVertical) const override;
    void CommitLayout(const std::vector<TBBUTTON>& buttons, BOOL bVertical) override;

    friend class CCustomizeDialog;
    DECLARE_MESSAGE_MAP()
};
