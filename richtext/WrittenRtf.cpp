#include "richtext/WrittenRtf.h"
#include "framework/RtfTableParagraphs.h"

#include <richedit.h>
#include <new>
#include <string>
#include <vector>

namespace
{
DWORD CALLBACK AppendToString(DWORD_PTR dwCookie, LPBYTE pbBuff, LONG cb, LONG* pcb)
{
    auto* pText = reinterpret_cast<std::string*>(dwCookie);
    try
    {
        pText->append(reinterpret_cast<const char*>(pbBuff), static_cast<size_t>(cb));
    }
    catch (const std::bad_alloc&)
    {
        return 1;  // ends the stream with an error
    }
    *pcb = cb;
    return 0;
}

// The letters the control shows, read from its text in UTF-16.
ULONGLONG ShownLetters(HWND hRichEdit)
{
    GETTEXTLENGTHEX length = { GTL_NUMCHARS | GTL_PRECISE, 1200 };
    const LRESULT nChars = ::SendMessageW(hRichEdit, EM_GETTEXTLENGTHEX, (WPARAM)&length, 0);
    if (nChars <= 0)
        return 0;
    std::vector<wchar_t> text(static_cast<size_t>(nChars) + 1, L'\0');
    GETTEXTEX get = {};
    get.cb = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    get.flags = GT_DEFAULT;
    get.codepage = 1200;
    const LRESULT nGot = ::SendMessageW(hRichEdit, EM_GETTEXTEX, (WPARAM)&get, (LPARAM)text.data());
    return CRtfStreamCheck::ShownLetters(text.data(), nGot > 0 ? static_cast<size_t>(nGot) : 0);
}
}

CWrittenRtf::CWrittenRtf(HWND hRichEdit)
{
    std::string text;
    EDITSTREAM es = { reinterpret_cast<DWORD_PTR>(&text), 0, &AppendToString };
    ::SendMessageA(hRichEdit, EM_STREAMOUT, SF_RTF, reinterpret_cast<LPARAM>(&es));
    // the control ends RTF with a NUL after the closing brace: no part of the text
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    const CString strWritten(text.data(), static_cast<int>(text.size()));
    m_fault = CRtfStreamCheck::Check(strWritten, es.dwError, ShownLetters(hRichEdit));
    // the tables written go out in a form that reads back as tables
    m_strText = MarkTableParagraphs(strWritten);
}
