#pragma once
// The page-rank query's checksum (Bob Jenkins' hash of three words over the query's
// characters) and the readers of the two web catalogues' replies.
#include <vector>
#include "framework/String.h"

// One value per character of the text.
std::vector<UINT32> StringToCharCodes(const CString& strText);
// The mixing step on three words kept in 64-bit holders, computed as on 32-bit words.
void PageRankMix(UINT64& a, UINT64& b, UINT64& c);
// The hash of the values, packed four to a word, the first lowest.
UINT64 PageRankChecksum(const UINT32* pCodes, size_t nCount);
// The query path for a site ("http://" put in front when missing).
CString PageRankQueryPath(const CString& strSite);
// "   Page Rank : " (unless bValueOnly) and the value after the last ":" of the "Rank_" line, else "0".
CString ReadPageRankReply(const CString& strReply, BOOL bValueOnly);
// The citation index from a catalogue page, "NA" when the page holds none.
CString ReadCatalogueReply(const CString& strReply);
