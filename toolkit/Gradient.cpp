/*
 * Turns a row of colours into solid bands and paints them in one of four directions. Each pair of
 * neighbouring colours forms a segment, and m_Shares holds its percentage of the length, so there
 * is one share fewer than colours. Draw asks CalcShiftedGradient for bands, which rotates what
 * CalcGradient builds segment by segment through CalcSegment. The palette is made on demand from
 * the same calculation, and the methods that change colours or shares delete it.
 */
#include "toolkit/Gradient.h"
#include <algorithm>
#include <climits>
#include <cstdlib>
#include "framework/InvalidArgException.h"

CGradient::CGradient() = default;

void CGradient::SetColors(int nCount, const COLORREF* pColors)
{
    if (nCount < 2 || !pColors)
        AfxThrowInvalidArgException();
    m_Colors.RemoveAll();
    m_Shares.RemoveAll();
    for (int i = 0; i < nCount; ++i)
        m_Colors.Add(pColors[i]);
    // Equal shares: five colours make four segments of 25 percent each.
    for (int i = 0; i < nCount - 1; ++i)
        m_Shares.Add(100.0 / (nCount - 1));
    m_palette.DeleteObject();
}

void CGradient::AddColor(COLORREF cr)
{
    m_palette.DeleteObject();
    m_Colors.Add(cr);
    // A single colour has no segment yet, so it gets no share.
    if (m_Colors.GetSize() < 2)
        return;
    INT_PTR nBefore = m_Shares.GetSize();
    // The new segment gets an average share, then SetShares scales the total back to 100: 50 and
    // 50 gain another 50, and all three become 33.3.
    m_Shares.Add(nBefore == 0 ? 100.0 : 100.0 / nBefore);
    SetShares(m_Shares.GetData(), (int)m_Shares.GetSize());
}

void CGradient::SetShares(const double* pShares, int nCount)
{
    if (nCount != (int)m_Shares.GetSize())
        AfxThrowInvalidArgException();
    double sum = 0;
    for (int i = 0; i < nCount; ++i)
        sum += pShares[i];
    // AddColor passes m_Shares' own data, so the values are copied before the loop overwrites
    // them.
    std::vector<double> shares(pShares, pShares + nCount);
    // Only the proportions matter: 1 and 3 become 25 and 75. A sum that is not positive sets every
    // share to 0.
    for (int i = 0; i < nCount; ++i)
        m_Shares[i] = sum > 0 ? shares[(size_t)i] * 100.0 / sum : 0;
    m_palette.DeleteObject();
}

namespace
{
// A version 0x300 palette of the entries; the palette's old handle goes first.
BOOL CreatePaletteOf(CPalette& palette, const std::vector<PALETTEENTRY>& entries)
{
    palette.DeleteObject();
    if (entries.empty())
        return FALSE;
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
    auto* pLog = reinterpret_cast<LOGPALETTE*>(buffer.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = (WORD)entries.size();
    std::copy(entries.begin(), entries.end(), pLog->palPalEntry);
    return palette.CreatePalette(pLog);
}
}

CPalette* CGradient::GetPalette()
{
    if (m_palette.GetSafeHandle())
        return &m_palette;
    ColorBandList bands;
    // Bands are at least one pixel long, so a length of kMaxPaletteBands also limits the number of
    // entries. Without colours there are no bands, and the result is null.
    CalcGradient(bands, kMaxPaletteBands, 0, -1, kMaxPaletteBands);
    std::vector<PALETTEENTRY> entries;
    for (const ColorBand& band : bands)
        entries.push_back({GetRValue(band.color), GetGValue(band.color), GetBValue(band.color), 0});
    return CreatePaletteOf(m_palette, entries) ? &m_palette : nullptr;
}

BOOL CGradient::CreatePaletteFromColorTable(CDC* pDC, CPalette& palette)
{
    RGBQUAD table[kMaxPaletteBands];
    // Reads the table of the DIB section selected into the DC; with none there the count is 0 and
    // the method returns FALSE.
    const UINT nColors = ::GetDIBColorTable(pDC->m_hDC, 0, kMaxPaletteBands, table);
    std::vector<PALETTEENTRY> entries;
    for (UINT i = 0; i < nColors; ++i)
        entries.push_back({table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0});
    return CreatePaletteOf(palette, entries);
}

void CGradient::GetFirstColors(COLORREF& crFirst, COLORREF& crSecond) const
{
    // A missing colour is reported as (COLORREF)-1.
    crFirst = m_Colors.GetSize() > 0 ? m_Colors[0] : (COLORREF)-1;
    crSecond = m_Colors.GetSize() > 1 ? m_Colors[1] : (COLORREF)-1;
}

void CGradient::CalcSegment(ColorBandList& bands, COLORREF crA, COLORREF crB, int nLength, int nFrom, int nTo, int nMaxBands)
{
    if (nTo < 0)
        nTo = nLength;
    int channelsA[3] = {GetRValue(crA), GetGValue(crA), GetBValue(crA)};
    int channelsB[3] = {GetRValue(crB), GetGValue(crB), GetBValue(crB)};
    int n = 0;
    for (int c = 0; c < 3; ++c)
        n = std::max(n, std::abs(channelsB[c] - channelsA[c]));
    // More bands than the largest channel difference would only repeat colours, and more than
    // nLength would be empty. Black to RGB(100, 0, 0) over 50 pixels gives 50 bands with red
    // rising by 2. Equal colours still get one band.
    n = std::max(1, std::min({n, nMaxBands, nLength}));
    for (int i = 0; i < n; ++i) {
        // Widened so that the product cannot overflow an int. Neighbouring bands share their
        // rounded edge: 10 pixels in 3 bands split at 3 and 6, giving lengths 3, 3 and 4.
        int start = (int)((long long)i * nLength / n);
        int end = i == n - 1 ? nLength : (int)((long long)(i + 1) * nLength / n);
        if (end <= nFrom)
            continue;
        int channel[3];
        // i stops at n - 1, so crB itself is not produced here; a following segment starts with
        // it.
        for (int c = 0; c < 3; ++c)
            channel[c] = (channelsA[c] + i * (channelsB[c] - channelsA[c]) / n) & 0xFF;
        int s = std::max(start, nFrom), e = std::min(end, nTo);
        if (e > s)
            bands.push_back({RGB(channel[0], channel[1], channel[2]), e - s});
        if (end >= nTo)
            break;
    }
}

void CGradient::CalcGradient(ColorBandList& bands, int nLength, int nFrom, int nTo, int nMaxBands)
{
    if (nTo < 0)
        nTo = nLength;
    INT_PTR nColors = m_Colors.GetSize();
    if (nColors == 0)
        return;
    if (nColors == 1) {
        bands.push_back({m_Colors[0], nTo - nFrom});
        return;
    }
    INT_PTR nSegments = nColors - 1;
    // At least one band per segment, even when there are more segments than nMaxBands.
    int nPerSegment = std::max(1, (int)(nMaxBands / nSegments));
    double cumulative = 0;
    int segStart = 0;
    for (INT_PTR k = 0; k < nSegments; ++k) {
        cumulative += m_Shares[k];
        // The last segment ends exactly at nLength, so rounding in the shares leaves no gap.
        // Shares of 25 and 75 over 200 pixels meet at 50.
        int segEnd = k == nSegments - 1 ? nLength : (int)(nLength * cumulative / 100.0);
        // CalcSegment counts from the segment's own start: with segStart 50, an nFrom of 60
        // becomes 10.
        if (segEnd > nFrom)
            CalcSegment(bands, m_Colors[k], m_Colors[k + 1], segEnd - segStart, std::max(nFrom - segStart, 0),
                        std::min(nTo, segEnd) - segStart, nPerSegment);
        if (nTo <= segEnd)
            break;
        segStart = segEnd;
    }
}

void CGradient::CalcShiftedGradient(ColorBandList& bands, int nShift, int nLength, int nFrom, int nTo, int nMaxBands)
{
    if (nTo < 0)
        nTo = nLength;
    // Brings any shift, negative ones too, into 0 to nLength - 1: -10 over 100 pixels becomes 90.
    if (nLength > 0)
        nShift = ((nShift % nLength) + nLength) % nLength;
    if (nShift == 0 || nLength == 0) {
        CalcGradient(bands, nLength, nFrom, nTo, nMaxBands);
        return;
    }
    if (m_Colors.GetSize() < 2) {
        if (m_Colors.GetSize() == 1)
            bands.push_back({m_Colors[0], nTo - nFrom});
        return;
    }
    ColorBandList whole, rotated;
    // The whole length is needed before clipping, because the requested range may draw on both
    // ends of the unshifted gradient.
    CalcGradient(whole, nLength, 0, nLength, nMaxBands);
    // The last nShift pixels move to the front.
    int split = nLength - nShift, pos = 0;
    ColorBandList head;
    for (const ColorBand& band : whole) {
        int end = pos + band.length;
        if (end <= split)
            head.push_back(band);
        else if (pos >= split)
            rotated.push_back(band);
        else {
            // A band across the split is cut in two: with nLength 100 and nShift 30 the split is
            // 70, and a band from 65 to 75 puts 5 pixels in each list.
            head.push_back({band.color, split - pos});
            rotated.push_back({band.color, end - split});
        }
        pos = end;
    }
    rotated.insert(rotated.end(), head.begin(), head.end());
    pos = 0;
    for (const ColorBand& band : rotated) {
        int s = std::max(pos, nFrom), e = std::min(pos + band.length, nTo);
        if (e > s)
            bands.push_back({band.color, e - s});
        pos += band.length;
    }
}

void CGradient::Draw(CDC* pDC, const CRect& rect, int nFrom, int nTo, int nShift)
{
    BOOL bVertical = m_nDirection >= 2;
    int nExtent = bVertical ? rect.Height() : rect.Width();
    if (nTo < 0)
        nTo = nExtent;
    // Positions count from the edge where the gradient starts: right for 1, top for 2, bottom for
    // 3, otherwise left. Only this mapping knows the direction.
    auto bandRect = [&](int pos, int length) {
        switch (m_nDirection) {
        case 1: return CRect(rect.right - pos - length, rect.top, rect.right - pos, rect.bottom);
        case 2: return CRect(rect.left, rect.top + pos, rect.right, rect.top + pos + length);
        case 3: return CRect(rect.left, rect.bottom - pos - length, rect.right, rect.bottom - pos);
        default: return CRect(rect.left + pos, rect.top, rect.left + pos + length, rect.bottom);
        }
    };
    BOOL bPalette = (pDC->GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
    // Below 8 bits per pixel the range is filled with the first colour alone.
    if (!bPalette && pDC->GetDeviceCaps(BITSPIXEL) * pDC->GetDeviceCaps(PLANES) < 8) {
        if (m_Colors.GetSize() > 0) {
            CRect part = bandRect(nFrom, nTo - nFrom);
            pDC->FillSolidRect(&part, m_Colors[0]);
        }
        return;
    }
    ColorBandList bands;
    // The stretch lengthens the gradient but not the range: a factor of 2 on 100 pixels calculates
    // 200 and shows the first 100.
    CalcShiftedGradient(bands, nShift, (int)(m_fStretch * nExtent), nFrom, nTo, bPalette ? kMaxPaletteBands : INT_MAX);
    HPALETTE hOldPalette = nullptr;
    CPalette* pPalette = bPalette && m_bUsePalette ? GetPalette() : nullptr;
    if (pPalette) {
        hOldPalette = ::SelectPalette(pDC->m_hDC, (HPALETTE)pPalette->GetSafeHandle(), FALSE);
        ::RealizePalette(pDC->m_hDC);
    }
    int pos = nFrom;
    for (const ColorBand& band : bands) {
        CRect part = bandRect(pos, band.length);
        // The high byte 2 makes the colour palette-relative, so GDI matches it against the palette
        // realized above.
        pDC->FillSolidRect(&part, pPalette ? (band.color | 0x02000000) : band.color);
        pos += band.length;
    }
    // Puts the former palette back, so the DC no longer holds ours when it is deleted.
    if (hOldPalette)
        ::SelectPalette(pDC->m_hDC, hOldPalette, FALSE);
}
