/*
 * Plays the metafile's records through a callback that collects the strings of the Unicode text
 * records and draws nothing.
 */
#include "support/MetafileTexts.h"

namespace
{
int CALLBACK RecordText(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam)
{
    if (pRecord->iType == EMR_EXTTEXTOUTW)
    {
        const auto* pText = reinterpret_cast<const EMREXTTEXTOUTW*>(pRecord);
        // offString counts bytes from the start of the record, and nChars bounds the text, which
        // need not end in a null.
        const auto* psz =
            reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(pRecord) + pText->emrtext.offString);
        reinterpret_cast<std::vector<std::wstring>*>(lParam)->emplace_back(psz, pText->emrtext.nChars);
    }
    return 1;
}
}

std::vector<std::wstring> DrawnTexts(HENHMETAFILE hImage)
{
    std::vector<std::wstring> texts;
    ::EnumEnhMetaFile(nullptr, hImage, &RecordText, &texts, nullptr);
    return texts;
}
