/*
 * Joins two marker parts that share one position: the setters pass their value to both. HitTest
 * records which part was hit, and SetPosition and TrackPosition read that flag to decide whether
 * the linked item moves too.
 */
#include "richtext/ComboRulerItem.h"

CComboRulerItem::CComboRulerItem(UINT nLowerID, UINT nUpperID, CRulerItem& link)
    : CRulerItem(nLowerID), m_upper(nUpperID), m_link(link)
{
}

BOOL CComboRulerItem::HitTest(CPoint pt)
{
    m_bHitLower = FALSE;
    if (CRulerItem::HitTest(pt)) {
        m_bHitLower = TRUE;
        return TRUE;
    }
    return m_upper.HitTest(pt);
}

void CComboRulerItem::Draw(HDC hDC)
{
    CRulerItem::Draw(hDC);
    m_upper.Draw(hDC);
}

void CComboRulerItem::SetPosition(int nTwips)
{
    // The link moves by the same distance, so this must run before the position changes: from 720
    // to 1000, a link at 360 goes to 640.
    if (m_bHitLower)
        m_link.SetPosition(m_link.GetPosition() + nTwips - GetPosition());
    CRulerItem::SetPosition(nTwips);
    m_upper.SetPosition(nTwips);
}

void CComboRulerItem::TrackPosition(int nTwips, BOOL)
{
    int nLower = m_nLower, nUpper = m_nUpper;
    // Narrows the range so that neither marker passes its own limit. With this one at 720, the
    // link at 360 and both lower bounds 0, the lowest position is 720 - 360 = 360.
    if (m_bHitLower) {
        int nPos = GetPosition();
        int nDown = nPos - m_nLower, nLinkDown = m_link.GetPosition() - m_link.GetLower();
        int nUp = m_nUpper - nPos, nLinkUp = m_link.GetUpper() - m_link.GetPosition();
        nLower = nPos - (nDown < nLinkDown ? nDown : nLinkDown);
        nUpper = nPos + (nUp < nLinkUp ? nUp : nLinkUp);
    }
    if (nTwips < nLower)
        nTwips = nLower;
    if (nTwips > nUpper)
        nTwips = nUpper;
    SetPosition(nTwips);
}

void CComboRulerItem::SetTop(int nTop)
{
    m_upper.SetTop(nTop);
    CRulerItem::SetTop(nTop + m_upper.GetSize().cy);
}

void CComboRulerItem::SetAlignment(int nAlign)
{
    CRulerItem::SetAlignment(nAlign);
    m_upper.SetAlignment(nAlign);
}

void CComboRulerItem::SetRuler(CRulerBar* pRuler)
{
    CRulerItem::SetRuler(pRuler);
    m_upper.SetRuler(pRuler);
}

void CComboRulerItem::SetBounds(int nLower, int nUpper)
{
    CRulerItem::SetBounds(nLower, nUpper);
    m_upper.SetBounds(nLower, nUpper);
}
