/*
 * Builds the request path for a page-rank query and reads values out of two kinds of reply. The
 * query text becomes character codes, the codes are hashed, and the hash goes into the path beside
 * the text it was made from.
 */
#include "app/PageRank.h"

namespace {

const UINT32 kGoldenRatio = 0x9E3779B9u;
const UINT32 kThirdWordStart = 0xE6359A60u;

}  // namespace

std::vector<UINT32> StringToCharCodes(const CString& strText)
{
    std::vector<UINT32> codes;
    // The BYTE cast keeps characters above 127 positive: 0xE9 gives 233 instead of a sign-extended
    // 0xFFFFFFE9.
    for (int i = 0; i < strText.GetLength(); ++i)
        codes.push_back((BYTE)strText[i]);
    return codes;
}

void PageRankMix(UINT64& a64, UINT64& b64, UINT64& c64)
{
    // Working on 32-bit copies lets the subtractions wrap and the left shifts drop their high
    // bits, which 64-bit words would keep and so change the hash.
    UINT32 a = (UINT32)a64, b = (UINT32)b64, c = (UINT32)c64;
    a -= b; a -= c; a ^= c >> 13;
    b -= c; b -= a; b ^= a << 8;
    c -= a; c -= b; c ^= b >> 13;
    a -= b; a -= c; a ^= c >> 12;
    b -= c; b -= a; b ^= a << 16;
    c -= a; c -= b; c ^= b >> 5;
    a -= b; a -= c; a ^= c >> 3;
    b -= c; b -= a; b ^= a << 10;
    c -= a; c -= b; c ^= b >> 15;
    a64 = a;
    b64 = b;
    c64 = c;
}

UINT64 PageRankChecksum(const UINT32* pCodes, size_t nCount)
{
    UINT64 a = kGoldenRatio, b = kGoldenRatio, c = kThirdWordStart;
    auto word = [pCodes](size_t i) { return (UINT64)((pCodes[i] & 0xFF) | (pCodes[i + 1] & 0xFF) << 8 |
                                                     (pCodes[i + 2] & 0xFF) << 16 | (pCodes[i + 3] & 0xFF) << 24); };
    size_t k = 0, nLeft = nCount;
    for (; nLeft >= 12; k += 12, nLeft -= 12) {
        a = (UINT32)(a + word(k));
        b = (UINT32)(b + word(k + 4));
        c = (UINT32)(c + word(k + 8));
        PageRankMix(a, b, c);
    }
    // The full count goes in, not the remainder, so texts that differ only in trailing zero codes
    // hash differently.
    c = (UINT32)(c + nCount);
    // The last partial block: the third word's lowest byte is taken by the length.
    for (size_t i = nLeft; i-- > 0;) {
        // At most 11 codes are left. Index 5 goes into b shifted by 8 bits, index 10 into c
        // shifted by 24.
        UINT32 v = pCodes[k + i] & 0xFF;
        if (i >= 8)
            c = (UINT32)(c + ((UINT64)v << (8 * (i - 7))));
        else if (i >= 4)
            b = (UINT32)(b + ((UINT64)v << (8 * (i - 4))));
        else
            a = (UINT32)(a + ((UINT64)v << (8 * i)));
    }
    // This round also runs when nothing is left over, so the length is mixed in for each input,
    // even an empty one.
    PageRankMix(a, b, c);
    return c;
}

CString PageRankQueryPath(const CString& strSite)
{
    CString strQuery = "info:" + (strSite.Find("http://") >= 0 ? strSite : "http://" + strSite);
    std::vector<UINT32> codes = StringToCharCodes(strQuery);
    CString strPath;
    // The checksum is printed as a signed number: 0xFFFFFFFF appears as -1, directly after the 6.
    strPath.Format("/search?client=navclient-auto&ch=6%d&features=Rank&q=%s",
                   (int)(INT32)(UINT32)PageRankChecksum(codes.data(), codes.size()), (const char*)strQuery);
    return strPath;
}

CString ReadPageRankReply(const CString& strReply, BOOL bValueOnly)
{
    CString strResult = bValueOnly ? "" : "   Page Rank : ";
    int nRank = strReply.Find("Rank_");
    if (nRank < 0)
        return strResult + "0";
    int nEnd = strReply.Find('\n', nRank);
    CString strLine = nEnd < 0 ? strReply.Mid(nRank) : strReply.Mid(nRank, nEnd - nRank);
    // A line "Rank_1:1:5" gives "5"; without a colon ReverseFind returns -1 and the whole line is
    // kept.
    return strResult + strLine.Mid(strLine.ReverseFind(':') + 1);
}

CString ReadCatalogueReply(const CString& strReply)
{
    const char* pszTag = "<p class=\"errmsg\">";
    int nTag = strReply.Find(pszTag);
    int nBold = nTag < 0 ? -1 : strReply.Find("</b>", nTag);
    if (nBold < 0)
        return "NA";
    CString strText = strReply.Mid(nTag, nBold - nTag);
    // Keeps what follows the last space before the closing tag, so text ending in "index 150"
    // gives "150".
    strText = strText.Mid(strText.ReverseFind(' ') + 1);
    strText.Remove(' ');
    strText.Replace("&#151;", "");
    return strText;
}
