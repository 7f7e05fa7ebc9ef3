/*
 * Turns note bodies into plain text and moves strings in and out of rich edit controls. RTF is
 * loaded into a rich edit window and read back as its selection; HTML is parsed into a document of
 * its own, whose body markup is stripped of tags and then decoded. The streaming callbacks work on
 * the CString whose address is the cookie, one appending to it and the other using it up.
 */
#include "editors/PlainTextConversion.h"
#include <string>
#include "editors/HtmlDocument.h"
#include "framework/DomEntities.h"
#include "framework/HtmlEngine.h"
#include "richtext/RichEditControl50W.h"

namespace
{
// Every "<" meets a ">" before the next "<".
bool TagsAreClosed(const CString& strText)
{
    // A ">" outside a tag does no harm, so "a > b" passes, while "a < b" and "<a <b>" fail.
    bool bInTag = false;
    for (const char* p = strText; *p; ++p)
    {
        if (*p == '<')
        {
            if (bInTag)
                return false;
            bInTag = true;
        }
        else if (*p == '>')
            bInTag = false;
    }
    return !bInTag;
}

// Each reference whose character the ANSI code page holds becomes that character,
// a no-break space a blank; the others stay.
CString DecodeReferences(const CString& strText)
{
    std::string out;
    const char* p = strText;
    const char* pEnd = p + strText.GetLength();
    while (p < pEnd)
    {
        const char* pAmp = static_cast<const char*>(memchr(p, '&', pEnd - p));
        if (!pAmp)
            pAmp = pEnd;
        out.append(p, pAmp);
        if (pAmp == pEnd)
            break;
        const char* pStop = pAmp + 1;
        // A reference runs to its ";" or stops before the next "&" or "<", and at most 16
        // characters from the "&", so a lone "&" doesn't drag in the rest of the text.
        while (pStop < pEnd && pStop - pAmp < 16 && *pStop != ';' && *pStop != '&' && *pStop != '<')
            ++pStop;
        std::wstring reference(pAmp, pStop < pEnd && *pStop == ';' ? pStop + 1 : pStop);
        std::wstring decoded;
        const wchar_t* pNext = nullptr;
        bool bDone = false;
        if (CDomEntities::Decode(reference.c_str(), reference.c_str() + reference.size(), pNext, decoded))
        {
            if (decoded == L"\xA0")
                decoded = L" ";
            char buffer[8];
            BOOL bDefault = FALSE;
            // Without best-fit mapping, a character the code page lacks sets bDefault instead of
            // turning into a lookalike, and its reference is then kept as written.
            int cb = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, decoded.c_str(),
                                           static_cast<int>(decoded.size()), buffer, sizeof buffer, nullptr,
                                           &bDefault);
            if (cb > 0 && !bDefault)
            {
                out.append(buffer, cb);
                // The wide copy has one character for each byte, so the distance consumed there is
                // valid in the source as well. Decoded output isn't scanned again: "&amp;lt;" ends
                // up as "&lt;".
                p = pAmp + (pNext - reference.c_str());
                bDone = true;
            }
        }
        if (!bDone)
        {
            // Only the "&" is copied and the scan goes on right behind it, so the loop always
            // advances and the remaining characters follow unchanged.
            out += '&';
            p = pAmp + 1;
        }
    }
    return CString(out);
}
}

CString RtfToPlainText(CRichEditControl50W& window, const CString& strText)
{
    window.ModifyStyle(0, 0x0D);
    window.LimitText(-1);
    // The ANSI code page: RTF is read as RTF, any other text as plain text.
    window.SetTextEx(strText, ST_SELECTION, CP_ACP);
    // Selecting everything makes the selection range the measure of the text's length.
    window.SetSel(0, -1);
    CHARRANGE range = {};
    window.SendMessage(EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
    long nLength = range.cpMax > range.cpMin ? range.cpMax - range.cpMin : 0;
    // EM_GETSELTEXT takes no buffer size and adds a terminator, so the buffer is sized from the
    // range with room to spare.
    std::wstring buffer(static_cast<size_t>(nLength) + 2, L'\0');
    long nCopied = static_cast<long>(::SendMessageW(window.GetSafeHwnd(), EM_GETSELTEXT, 0,
                                                    reinterpret_cast<LPARAM>(&buffer[0])));
    if (nCopied <= 0)
        return CString();
    // The first call only measures; the second fills exactly cb bytes, without a terminator since
    // nCopied is passed.
    int cb = ::WideCharToMultiByte(CP_ACP, 0, buffer.c_str(), nCopied, nullptr, 0, nullptr, nullptr);
    CString text;
    if (cb > 0)
    {
        ::WideCharToMultiByte(CP_ACP, 0, buffer.c_str(), nCopied, text.GetBuffer(cb), cb, nullptr, nullptr);
        text.ReleaseBuffer(cb);
    }
    return text;
}

CString HtmlToPlainText(CHtmlCtrl*, const CString& strHtml)
{
    CHtmlEditor::cHtmlDocument document;
    document.Attach(CHtmlEngine::CreateOwnDocument(), nullptr);
    document.SetHTML(strHtml);
    CHtmlEditor::cHtmlElement body = document.GetBody(FALSE);
    // Tags go before references are decoded. The other way round, "&lt;b&gt;" would become "<b>"
    // and be stripped as a tag. Without a body the result is empty.
    return DecodeReferences(StripHtmlTags(body.IsValid() ? body.GetInnerHTML() : CString()));
}

CString StripHtmlTags(const CString& strText)
{
    // Well-formed tags are dropped in a single pass. Otherwise the loop below cuts from the first
    // "<" to the next ">" and keeps a "<" that is never closed: "a<b>c<" gives "ac<".
    if (TagsAreClosed(strText))
    {
        std::string out;
        bool bInTag = false;
        for (const char* p = strText; *p; ++p)
        {
            if (*p == '<')
                bInTag = true;
            else if (*p == '>' && bInTag)
                bInTag = false;
            else if (!bInTag)
                out += *p;
        }
        return CString(out);
    }
    // Each pass removes every copy of the first tag text.
    CString text = strText;
    // Ends because each pass shortens the text by at least the span it found.
    for (;;)
    {
        int a = text.Find('<');
        int b = a < 0 ? -1 : text.Find('>', a);
        if (b < 0)
            return text;
        text.Replace(text.Mid(a, b - a + 1), "");
    }
}

DWORD CALLBACK StringStreamOutCallback(DWORD_PTR dwCookie, LPBYTE pbBuffer, LONG cb, LONG*)
{
    const char* p = reinterpret_cast<const char*>(pbBuffer);
    // A chunk is cut at its first zero byte, so no zero gets into the string.
    const void* pZero = memchr(p, 0, cb);
    *reinterpret_cast<CString*>(dwCookie) += CString(p, pZero ? static_cast<int>(static_cast<const char*>(pZero) - p) : cb);
    return 0;
}

CString StreamOutRichEdit(HWND hRichEdit, CString& strOut, BOOL bRtf)
{
    // Emptied first because the callback appends, and the control may deliver the content in
    // several chunks.
    strOut.Empty();
    EDITSTREAM es = { reinterpret_cast<DWORD_PTR>(&strOut), 0, StringStreamOutCallback };
    ::SendMessageA(hRichEdit, EM_STREAMOUT, bRtf ? SF_RTF : SF_TEXT, reinterpret_cast<LPARAM>(&es));
    return strOut;
}

// Hands out the front of the string and cuts it off, so the caller's string is used up. With cb at
// 4, "abcdef" goes out as 4 bytes, then 2, then 0, which ends the stream.
DWORD CALLBACK StringStreamInCallback(DWORD_PTR dwCookie, LPBYTE pbBuffer, LONG cb, LONG* pcb)
{
    CString& text = *reinterpret_cast<CString*>(dwCookie);
    LONG n = text.GetLength() < cb ? text.GetLength() : cb;
    memcpy(pbBuffer, text.GetString(), n);
    *pcb = n;
    text = text.Mid(n);
    return 0;
}

BOOL CreateConversionWindow(CRichEditControl50W& window, CWnd* pParent)
{
    // WS_VISIBLE is left out and the rectangle is empty, so the parent shows nothing of it.
    const DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_HSCROLL | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                          ES_AUTOHSCROLL;
    return window.Create(dwStyle, CRect(0, 0, 0, 0), pParent, 0xE900);
}
