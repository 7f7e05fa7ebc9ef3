/*
 * Replaces character references such as "&amp;" and "&#65;" with the characters they stand for.
 * AppendDecoded copies plain runs and calls Decode at each ampersand; Decode sends the "#" forms
 * to DecodeNumber and looks the others up in a table of names. A failed decode leaves the output
 * and the next position untouched, which lets AppendDecoded keep the ampersand as text and go on
 * right after it.
 */
#include "framework/DomEntities.h"
#include "framework/HexDigit.h"
#include <unordered_map>

namespace
{
// U+00A0 to U+00FF in order.
const wchar_t* const kLatin1[] = {
    L"nbsp", L"iexcl", L"cent", L"pound", L"curren", L"yen", L"brvbar", L"sect", L"uml", L"copy", L"ordf",
    L"laquo", L"not", L"shy", L"reg", L"macr", L"deg", L"plusmn", L"sup2", L"sup3", L"acute", L"micro",
    L"para", L"middot", L"cedil", L"sup1", L"ordm", L"raquo", L"frac14", L"frac12", L"frac34", L"iquest",
    L"Agrave", L"Aacute", L"Acirc", L"Atilde", L"Auml", L"Aring", L"AElig", L"Ccedil", L"Egrave", L"Eacute",
    L"Ecirc", L"Euml", L"Igrave", L"Iacute", L"Icirc", L"Iuml", L"ETH", L"Ntilde", L"Ograve", L"Oacute",
    L"Ocirc", L"Otilde", L"Ouml", L"times", L"Oslash", L"Ugrave", L"Uacute", L"Ucirc", L"Uuml", L"Yacute",
    L"THORN", L"szlig", L"agrave", L"aacute", L"acirc", L"atilde", L"auml", L"aring", L"aelig", L"ccedil",
    L"egrave", L"eacute", L"ecirc", L"euml", L"igrave", L"iacute", L"icirc", L"iuml", L"eth", L"ntilde",
    L"ograve", L"oacute", L"ocirc", L"otilde", L"ouml", L"divide", L"oslash", L"ugrave", L"uacute", L"ucirc",
    L"uuml", L"yacute", L"thorn", L"yuml"};

// Greek letters from U+0391 (U+03A2 has no letter) and from U+03B1.
const wchar_t* const kGreekUpper[] = {L"Alpha", L"Beta", L"Gamma", L"Delta", L"Epsilon", L"Zeta", L"Eta",
                                      L"Theta", L"Iota", L"Kappa", L"Lambda", L"Mu", L"Nu", L"Xi", L"Omicron",
                                      L"Pi", L"Rho", nullptr, L"Sigma", L"Tau", L"Upsilon", L"Phi", L"Chi",
                                      L"Psi", L"Omega"};
// Has to stay as long as kGreekUpper, since Names walks both with one index. The final sigma,
// U+03C2, fills index 17, the slot that is null among the capitals.
const wchar_t* const kGreekLower[] = {L"alpha", L"beta", L"gamma", L"delta", L"epsilon", L"zeta", L"eta",
                                      L"theta", L"iota", L"kappa", L"lambda", L"mu", L"nu", L"xi", L"omicron",
                                      L"pi", L"rho", L"sigmaf", L"sigma", L"tau", L"upsilon", L"phi", L"chi",
                                      L"psi", L"omega"};

struct NamedChar
{
    const wchar_t* name;
    wchar_t ch;
};
const NamedChar kOthers[] = {
    {L"quot", 34}, {L"amp", 38}, {L"lt", 60}, {L"gt", 62}, {L"OElig", 338}, {L"oelig", 339},
    {L"Scaron", 352}, {L"scaron", 353}, {L"Yuml", 376}, {L"fnof", 402}, {L"circ", 710}, {L"tilde", 732},
    {L"thetasym", 977}, {L"upsih", 978}, {L"piv", 982}, {L"ensp", 8194}, {L"emsp", 8195}, {L"thinsp", 8201},
    {L"zwnj", 8204}, {L"zwj", 8205}, {L"lrm", 8206}, {L"rlm", 8207}, {L"ndash", 8211}, {L"mdash", 8212},
    {L"lsquo", 8216}, {L"rsquo", 8217}, {L"sbquo", 8218}, {L"ldquo", 8220}, {L"rdquo", 8221},
    {L"bdquo", 8222}, {L"dagger", 8224}, {L"Dagger", 8225}, {L"bull", 8226}, {L"hellip", 8230},
    {L"permil", 8240}, {L"prime", 8242}, {L"Prime", 8243}, {L"lsaquo", 8249}, {L"rsaquo", 8250},
    {L"oline", 8254}, {L"frasl", 8260}, {L"euro", 8364}, {L"image", 8465}, {L"weierp", 8472},
    {L"real", 8476}, {L"trade", 8482}, {L"alefsym", 8501}, {L"larr", 8592}, {L"uarr", 8593},
    {L"rarr", 8594}, {L"darr", 8595}, {L"harr", 8596}, {L"crarr", 8629}, {L"lArr", 8656}, {L"uArr", 8657},
    {L"rArr", 8658}, {L"dArr", 8659}, {L"hArr", 8660}, {L"forall", 8704}, {L"part", 8706},
    {L"exist", 8707}, {L"empty", 8709}, {L"nabla", 8711}, {L"isin", 8712}, {L"notin", 8713}, {L"ni", 8715},
    {L"prod", 8719}, {L"sum", 8721}, {L"minus", 8722}, {L"lowast", 8727}, {L"radic", 8730}, {L"prop", 8733},
    {L"infin", 8734}, {L"ang", 8736}, {L"and", 8743}, {L"or", 8744}, {L"cap", 8745}, {L"cup", 8746},
    {L"int", 8747}, {L"there4", 8756}, {L"sim", 8764}, {L"cong", 8773}, {L"asymp", 8776}, {L"ne", 8800},
    {L"equiv", 8801}, {L"le", 8804}, {L"ge", 8805}, {L"sub", 8834}, {L"sup", 8835}, {L"nsub", 8836},
    {L"sube", 8838}, {L"supe", 8839}, {L"oplus", 8853}, {L"otimes", 8855}, {L"perp", 8869},
    {L"sdot", 8901}, {L"lceil", 8968}, {L"rceil", 8969}, {L"lfloor", 8970}, {L"rfloor", 8971},
    {L"lang", 9001}, {L"rang", 9002}, {L"loz", 9674}, {L"spades", 9824}, {L"clubs", 9827},
    {L"hearts", 9829}, {L"diams", 9830}};

// Built once, on the first call. The keys keep their case, because "Dagger" and "dagger" are
// different characters.
const std::unordered_map<std::wstring, wchar_t>& Names()
{
    static const std::unordered_map<std::wstring, wchar_t> names = [] {
        std::unordered_map<std::wstring, wchar_t> m;
        // The position in the array gives the character: "copy" at index 9 becomes 0xA0 + 9 =
        // U+00A9. Adding or dropping a name would shift those after it.
        for (size_t i = 0; i < sizeof kLatin1 / sizeof kLatin1[0]; ++i)
            m[kLatin1[i]] = static_cast<wchar_t>(0xA0 + i);
        for (size_t i = 0; i < sizeof kGreekUpper / sizeof kGreekUpper[0]; ++i)
        {
            if (kGreekUpper[i])
                m[kGreekUpper[i]] = static_cast<wchar_t>(0x391 + i);
            m[kGreekLower[i]] = static_cast<wchar_t>(0x3B1 + i);
        }
        for (const NamedChar& n : kOthers)
            m[n.name] = n.ch;
        return m;
    }();
    return names;
}

bool IsAlnum(wchar_t c) { return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// Starts after the "#". Fails without digits, for zero and for values above U+10FFFF; pNext and
// out are written once the number has been accepted.
bool DecodeNumber(const wchar_t* p, const wchar_t* pEnd, const wchar_t*& pNext, std::wstring& out)
{
    int base = 10;
    if (p < pEnd && (*p == L'x' || *p == L'X'))
    {
        base = 16;
        ++p;
    }
    unsigned long value = 0;
    int digits = 0;
    for (; p < pEnd; ++p, ++digits)
    {
        int d = HexDigitValue(*p);
        // A digit outside the base ends the number: "&#65A" is read as 65, and the second "A"
        // stays in the text.
        if (d < 0 || d >= base)
            break;
        if (value <= 0x10FFFF)
            value = value * base + d;  // past U+10FFFF the value only has to stay too big
    }
    if (digits == 0 || value == 0 || value > 0x10FFFF)
        return false;
    if (p < pEnd && *p == L';')
        ++p;
    // A UTF-16 unit cannot hold values above U+FFFF, so two surrogates go out: 0x1F600 less
    // 0x10000 is 0xF600, which gives 0xD83D and 0xDE00.
    if (value >= 0x10000)
    {
        value -= 0x10000;
        out += static_cast<wchar_t>(0xD800 + (value >> 10));
        out += static_cast<wchar_t>(0xDC00 + (value & 0x3FF));
    }
    else
        out += static_cast<wchar_t>(value);
    pNext = p;
    return true;
}
}

// The caller must pass p at an ampersand, since the first character is skipped without a look. The
// closing semicolon is optional, so "&lt" decodes as "&lt;" does.
bool CDomEntities::Decode(const wchar_t* p, const wchar_t* pEnd, const wchar_t*& pNext, std::wstring& out)
{
    ++p;
    if (p < pEnd && *p == L'#')
        return DecodeNumber(p + 1, pEnd, pNext, out);
    const wchar_t* pName = p;
    while (p < pEnd && IsAlnum(*p) && p - pName <= 8)
        ++p;
    auto it = Names().find(std::wstring(pName, p));
    if (p == pName || it == Names().end())
        return false;
    out += it->second;
    if (p < pEnd && *p == L';')
        ++p;
    pNext = p;
    return true;
}

void CDomEntities::AppendDecoded(const wchar_t* p, const wchar_t* pEnd, std::wstring& out)
{
    while (p < pEnd)
    {
        const wchar_t* pAmp = p;
        while (pAmp < pEnd && *pAmp != L'&')
            ++pAmp;
        out.append(p, pAmp);
        if (pAmp == pEnd)
            return;
        if (!Decode(pAmp, pEnd, p, out))
        {
            // Stepping just past the ampersand keeps the loop moving and lets the next character
            // start a reference: "&&lt;" gives "&<".
            out += L'&';
            p = pAmp + 1;
        }
    }
}
