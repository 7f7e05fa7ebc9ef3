#pragma once
// COlePropertiesDialog: the system's object-properties sheet for one embedded item: its
// type, size and location, and whether it shows its content or an icon. The sheet asks
// the item's facts through an object-info interface the dialog answers for it.
#include <windows.h>
#include <prsht.h>
#include <oledlg.h>
#include "framework/OleDialog.h"

class COleClientItem;
class CWnd;

class COlePropertiesDialog : public COleDialog
{
public:
    explicit COlePropertiesDialog(COleClientItem* pItem, CWnd* pParentWnd = nullptr);
    COlePropertiesDialog(const COlePropertiesDialog&) = delete;
    COlePropertiesDialog& operator=(const COlePropertiesDialog&) = delete;

    // IDOK, IDCANCEL, or -1 when the sheet could not run (GetResult gives the system's code,
    // OLEUI_FALSE where the system has no such sheet).
    INT_PTR DoModal();
    // The aspect the user chose; the item's own when the sheet left it.
    DWORD GetDrawAspect() const { return m_dwAspect; }

    OLEUIOBJECTPROPSA m_op;
    // The system's sheet; tests put their own in its place.
    static UINT(WINAPI* s_pfnObjectProperties)(LPOLEUIOBJECTPROPSA);

private:
    // What the sheet asks of the one object it shows.
    class CObjectInfo : public IOleUIObjInfoA
    {
    public:
        explicit CObjectInfo(COlePropertiesDialog* pDialog) : m_pDialog(pDialog) {}
        STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
        STDMETHOD_(ULONG, AddRef)() override { return 1; }   // lives in the dialog
        STDMETHOD_(ULONG, Release)() override { return 1; }
        STDMETHOD(GetObjectInfo)(DWORD, DWORD* pdwObjSize, LPSTR* ppszLabel, LPSTR* ppszType, LPSTR* ppszShortType,
                                 LPSTR* ppszLocation) override;
        STDMETHOD(GetConvertInfo)(DWORD, CLSID* pClassID, WORD* pwFormat, CLSID* pConvertDefaultClassID,
                                  LPCLSID* ppClsidExclude, UINT* pcClsidExclude) override;
        STDMETHOD(ConvertObject)(DWORD, REFCLSID) override { return E_NOTIMPL; }
        STDMETHOD(GetViewInfo)(DWORD, HGLOBAL* phMetaPict, DWORD* pdvAspect, int* pnCurrentScale) override;
        STDMETHOD(SetViewInfo)(DWORD, HGLOBAL hMetaPict, DWORD dvAspect, int, BOOL) override;

    private:
        COlePropertiesDialog* m_pDialog;
    };

    COleClientItem* m_pItem;
    CObjectInfo m_info;
    PROPSHEETHEADERA m_psh;
    OLEUIGNRLPROPSA m_gp;
    OLEUIVIEWPROPSA m_vp;
    OLEUILINKPROPSA m_lp;
    DWORD m_dwAspect;
};
