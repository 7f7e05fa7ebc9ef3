#pragma once
// CChevBar: a rebar whose toolbar bands show a chevron when they are narrower than their
// toolbar; pushing it opens a CChevDrop with the cut-off buttons.
#include "framework/ReBar.h"

class CChevDrop;

class CChevBar : public CReBar
{
public:
    CChevBar() = default;
    ~CChevBar() override;

    // A band for the window; toolbars with a band id (not -1) get the chevron, which no
    // other band gets.
    BOOL AddBar(CWnd* pBar, int nBandID, const char* pszText = nullptr,
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);
    CChevDrop* GetDropWnd() const { return m_pDropWnd; }

    void OnChevronPushed(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    CChevDrop* m_pDropWnd = nullptr;
    DECLARE_MESSAGE_MAP()
};
