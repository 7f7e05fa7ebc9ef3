#pragma once
// COlePasteSpecialDialog: the system's Paste Special dialog over the clipboard's data.
// The caller names the formats it can take, in the order it prefers them; the dialog
// offers those the data has and says which one the user chose, whether to paste it or a
// link to its source, and in which aspect.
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
    // The clipboard forms of an embedded object and of a source an object can link to.
    static CLIPFORMAT EmbeddedObjectFormat();
    static CLIPFORMAT LinkSourceFormat();
    // A form the data's source can be linked through; returns the entry flag that offers it.
    DWORD AddLinkType(CLIPFORMAT cf);
    // Embedded objects (pasted, or linked where the data offers a link source) and the
    // pictures (metafile, device-independent bitmap, bitmap).
    void AddStandardFormats();

    // IDOK, IDCANCEL, or -1 when the clipboard cannot be read or the dialog could not run
    // (GetResult gives the system's code).
    INT_PTR DoModal();
    CLIPFORMAT GetSelectedFormat() const;
    DWORD GetDrawAspect() const;
    // The user chose Paste Link.
    BOOL IsLinkChosen() const { return (m_ps.dwFlags & PSF_SELECTPASTELINK) != 0; }
    // A link to the clipboard data's source made in the storage for the site, drawn in the
    // chosen aspect; an OLE code on failure (nothing is left behind).
    HRESULT CreateLink(IOleClientSite* pSite, IStorage* pStorage, IOleObject** ppObject) const;
    // The icon's picture when the object is to show as an icon (owned by the dialog).
    HGLOBAL GetIconicMetafile() const { return m_ps.hMetaPict; }

    OLEUIPASTESPECIALA m_ps;
    // The system's dialog; tests put their own in its place.
    static UINT(WINAPI* s_pfnPasteSpecial)(LPOLEUIPASTESPECIALA);
    // The system's link to a data object's source; tests put their own in its place.
    static HRESULT(WINAPI* s_pfnCreateLinkFromData)(LPDATAOBJECT, REFIID, DWORD, LPFORMATETC, LPOLECLIENTSITE,
                                                    LPSTORAGE, LPVOID*);

private:
    std::vector<OLEUIPASTEENTRYA> m_entries;
    std::vector<UINT> m_linkTypes;
};
