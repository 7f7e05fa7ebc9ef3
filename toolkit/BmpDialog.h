#pragma once
// CBmpDialog: the Open dialog for bitmaps, with a preview of the selected file and its
// width, height, colours and size below the standard controls.
#include "framework/FileDialog.h"

class CBmpDialog : public CFileDialog
{
    DECLARE_DYNAMIC(CBmpDialog)
public:
    explicit CBmpDialog(const char* lpszFileName = nullptr, CWnd* pParentWnd = nullptr);
    ~CBmpDialog() override;

    // The preview switch, kept for the next opening.
    static BOOL IsPreviewShown() { return s_bShowPreview; }
    static void ShowPreview(BOOL bShow) { s_bShowPreview = bShow; }

    // The colour label for a number of bits per pixel.
    static CString ColorsText(int nBitsPerPixel);

    // The hook of the appended template (hDlg is the template's window).
    static UINT_PTR CALLBACK HookProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    HBITMAP m_hPreview = nullptr;
    static BOOL s_bShowPreview;

    void OnInitTemplate(HWND hDlg);
    // Loads the file the Open dialog has selected and fills the labels, or clears them.
    void OnSelChange(HWND hDlg);
    void DrawPreview(const DRAWITEMSTRUCT* pDraw) const;
    void FreePreview();
    static void ClearLabels(HWND hDlg);
};
