#pragma once
// COleInsertDialog: the system's Insert Object dialog. The user picks a class to create
// or a file to embed or link, shown in place or as an icon; the dialog only chooses,
// CreateObject makes the object.
#include <windows.h>
#include <oledlg.h>
#include "framework/OleDialog.h"
#include "framework/String.h"

class CWnd;

class COleInsertDialog : public COleDialog
{
public:
    enum Selection { createNewItem, insertFromFile };

    explicit COleInsertDialog(CWnd* pParentWnd = nullptr);
    ~COleInsertDialog();
    COleInsertDialog(const COleInsertDialog&) = delete;
    COleInsertDialog& operator=(const COleInsertDialog&) = delete;

    // IDOK, IDCANCEL, or -1 when the dialog could not run (GetResult gives the system's code).
    INT_PTR DoModal();
    Selection GetSelectionType() const;
    REFCLSID GetClassID() const { return m_io.clsid; }
    CString GetPathName() const { return m_szFile; }
    // The file is linked, not copied into the object.
    BOOL IsLinked() const;
    // DVASPECT_ICON when the object is to show as an icon (the dialog's picture, which it
    // owns and CreateObject caches); else DVASPECT_CONTENT.
    DWORD GetDrawAspect() const;

    // The chosen object made in the storage for the site, drawn by its own cache;
    // an OLE code on failure (nothing is left behind).
    HRESULT CreateObject(IOleClientSite* pSite, IStorage* pStorage, IOleObject** ppObject) const;

    OLEUIINSERTOBJECTA m_io;
    // The system's dialog; tests put their own in its place.
    static UINT(WINAPI* s_pfnInsertObject)(LPOLEUIINSERTOBJECTA);
    // The system's link to a file; tests put their own in its place.
    static HRESULT(WINAPI* s_pfnCreateLinkToFile)(LPCOLESTR, REFIID, DWORD, LPFORMATETC, LPOLECLIENTSITE, LPSTORAGE,
                                                  LPVOID*);

private:
    char m_szFile[MAX_PATH] = {};
};
