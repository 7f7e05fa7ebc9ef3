#pragma once
// COlePasteSpecialDialog: the system's Paste Special dialog over the clipboard's data.
// The caller names the formats it can take, in the order it prefers them; the dialog
// offers those the data has and says which one the user chose and in which aspect.
#include <windows.h>
#include <oledlg.h>
#include "framework/OleDialog.h"
#include <vector>

class CWnd;

class COlePasteSpecialDialog : public COleDialog
{
public:
    explicit COlePasteSpecialDialog(CWnd* pParentWnd = nullptr);
    ~COlePasteSpecialDialog();
    COlePasteSpecialDialog(const COlePasteSpecialDialog&) = delete;
    COlePasteSpecialDialog& operator=(const COlePasteSpecialDialog&) = delete;

    // One format the caller takes: its name in the list and the text that says what it pastes
    // ("%s" stands for the object's type). dwFlags: OLEUIPASTE_PASTEONLY and kin.
    void AddFormat(CLIPFORMAT cf, DWORD tymed, const char* pszFormat, const char* pszResult, DWORD dwFlags);
    // Embedded objects and the pictures (metafile, device-independent bitmap, bitmap).
    void AddStandardFormats();

    // IDOK, IDCANCEL, or -1 when the clipboard cannot be read or the dialog could not run
    // (GetResult gives the system's code).
    INT_PTR DoModal();
    CLIPFORMAT GetSelectedFormat() const;
    DWORD GetDrawAspect() const;
    // The icon's picture when the object is to show as an icon (owned by the dialog).
    HGLOBAL GetIconicMetafile() const { return m_ps.hMetaPict; }

    OLEUIPASTESPECIALA m_ps;
    // The system's dialog; tests put their own in its place.
    static UINT(WINAPI* s_pfnPasteSpecial)(LPOLEUIPASTESPECIALA);

private:
    std::vector<OLEUIPASTEENTRYA> m_entries;
};
