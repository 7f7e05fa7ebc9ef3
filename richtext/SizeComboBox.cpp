/*
 * Lists the point sizes of a font face and reads the chosen text back as twips. FillSizes has GDI
 * call EnumSizes for the face: a raster font adds its size with each call, while any other type
 * switches to the standard list and ends the enumeration.
 */
#include "richtext/SizeComboBox.h"
#include "richtext/ForRTF.h"
#include "richtext/PointSize.h"

IMPLEMENT_DYNAMIC(CSizeComboBox, CLocalComboBox)

BEGIN_MESSAGE_MAP(CSizeComboBox, CLocalComboBox)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace
{
int CALLBACK EnumSizes(const LOGFONTA*, const TEXTMETRICA* ptm, DWORD nFontType, LPARAM lParam)
{
    auto* pCombo = reinterpret_cast<CSizeComboBox*>(lParam);
    if ((nFontType & RASTER_FONTTYPE) && !(nFontType & TRUETYPE_FONTTYPE)) {
        // Height less internal leading is the character size: 16 pixels at 96 dots per inch are
        // 240 twips, or 12 points.
        pCombo->InsertSize(::MulDiv(ptm->tmHeight - ptm->tmInternalLeading, 1440, pCombo->m_nLogY));
        return 1;
    }
    pCombo->FillStandardSizes();
    return 0;
}
}

void CSizeComboBox::FillStandardSizes()
{
    static const char* const kStandard[] = { "8", "9", "10", "11", "12", "14", "16", "18",
                                             "20", "22", "24", "26", "28", "36", "48", "72" };
    ResetContent();
    for (const char* pszSize : kStandard)
        AddString(pszSize);
}

int CSizeComboBox::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CLocalComboBox::OnCreate(lpcs) == -1)
        return -1;
    int nFont = g_pForRTF ? g_pForRTF->m_nDefaultFont : DEFAULT_GUI_FONT;
    SendMessage(WM_SETFONT, (WPARAM)::GetStockObject(nFont));
    return 0;
}

void CSizeComboBox::FillSizes(HDC hDC, const char* lpszFace)
{
    ResetContent();
    if (!lpszFace || !*lpszFace)
        return;
    // EnumSizes divides by this, so it is set before the enumeration.
    m_nLogY = ::GetDeviceCaps(hDC, LOGPIXELSY);
    ::EnumFontFamiliesA(hDC, lpszFace, (FONTENUMPROCA)EnumSizes, (LPARAM)this);
}

void CSizeComboBox::InsertSize(int nTwips)
{
    CString strText = CPointSize::TwipsToPointText(nTwips);
    if (FindStringExact(-1, strText) != CB_ERR)
        return;
    int nIndex = 0, nCount = GetCount();
    // Ordering goes by the twips in the item data, as text order would put 10 before 8.
    while (nIndex < nCount && (int)GetItemData(nIndex) <= nTwips)
        ++nIndex;
    // Index -1 appends at the end.
    nIndex = InsertString(nIndex < nCount ? nIndex : -1, strText);
    if (nIndex >= 0)
        SetItemData(nIndex, (DWORD_PTR)nTwips);
}

int CSizeComboBox::GetTwipSize() const
{
    return CPointSize::ParseTwips(GetCurrentText());
}

void CSizeComboBox::SetTwipSize(int nTwips)
{
    // Text that already stands for this size is left as it is.
    if (nTwips != GetTwipSize())
        SelectText(CPointSize::TwipsToPointText(nTwips), TRUE);
    m_nTwipsLast = nTwips;
}
