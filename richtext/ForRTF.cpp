/*
 * Keeps the rich-text editor's options and converts between twips and measurement text. The
 * constructor publishes the object in g_pForRTF, which the dialog exchange functions use without a
 * check, so it must exist before a dialog uses them. ReadOptions and WriteOptions move the fields
 * from and to the "Options" settings. The current unit, an index into the static unit table,
 * drives both parsing and printing, and DDX_Twips joins the two so that a field's value agrees
 * with its text.
 */
#include "richtext/ForRTF.h"
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <commdlg.h>
#include "app/BasedApp.h"
#include "framework/Dialog.h"

CForRTF* g_pForRTF = nullptr;

UINT g_cfEmbeddedObject = 0;
UINT g_cfRTF = 0;
UINT g_cfRichEditTextAndObjects = 0;

// The index into this table is what the "Units" setting stores, and ReadOptions picks 0 or 1 as
// the default, so reordering the rows changes the meaning of saved settings.
CMeasureUnit CForRTF::m_units[CForRTF::kUnitCount] = {
    CMeasureUnit(1440, 180, 720, 1440, 90, 275, FALSE, "\""),
    CMeasureUnit(568, 142, 284, 568, 142, 183, TRUE, "cm"),
    CMeasureUnit(20, 120, 720, 720, 100, 184, TRUE, "pt"),
    CMeasureUnit(240, 240, 1440, 1440, 120, 185, TRUE, "pi"),
    CMeasureUnit(1440, 180, 720, 1440, 90, 245, FALSE, "in"),
    CMeasureUnit(1440, 180, 720, 1440, 90, 181, FALSE, "inch"),
    CMeasureUnit(1440, 180, 720, 1440, 90, 182, FALSE, "inches"),
};

CForRTF::CForRTF()
{
    g_pForRTF = this;
    m_dcScreen = ::GetDC(nullptr);
    DWORD version = ::GetVersion();
    m_bWin4 = (BYTE)version > 3;
    m_nDefaultFont = m_bWin4 ? DEFAULT_GUI_FONT : ANSI_VAR_FONT;
    m_bLargeFonts = m_dcScreen && ::GetDeviceCaps(m_dcScreen, LOGPIXELSY) >= 120;
}

CForRTF::~CForRTF()
{
    if (g_pForRTF == this)
        g_pForRTF = nullptr;
    if (m_dcScreen)
        ::ReleaseDC(nullptr, m_dcScreen);
}

// ---- settings ----

static BOOL ReadRect(const char* key, RECT& rect)
{
    BYTE* data = nullptr;
    UINT count = 0;
    if (!g_pBasedApp->GetSettingBinary("Options", key, &data, &count))
        return FALSE;
    // A stored block of another size is refused and rect keeps its previous value. The buffer has
    // to be freed here in both cases.
    BOOL ok = count == sizeof(RECT);
    if (ok)
        memcpy(&rect, data, sizeof(RECT));
    delete[] data;
    return ok;
}

void CForRTF::ReadOptions()
{
    HGDIOBJ font = ::GetStockObject(DEFAULT_GUI_FONT);
    if (!font)
        font = ::GetStockObject(ANSI_VAR_FONT);
    ::GetObjectA(font, sizeof(m_lfDefaultFont), &m_lfDefaultFont);
    if (!g_pBasedApp)
        return;

    char measure[4] = {};
    ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_IMEASURE, measure, sizeof(measure));
    // LOCALE_IMEASURE gives "1" for U.S. measures, which selects the inch row; other locales start
    // with centimetres.
    int defaultUnits = strcmp(measure, "1") == 0 ? 0 : 1;
    m_bWordSel = g_pBasedApp->GetSettingInt("Options", "WordSel", 1);
    m_iUnits = g_pBasedApp->GetSettingInt("Options", "Units", defaultUnits);
    // m_iUnits indexes m_units without further checks, so a stored value out of range must not get
    // through.
    if (m_iUnits < 0 || m_iUnits >= kUnitCount)
        m_iUnits = defaultUnits;
    m_bMaximized = g_pBasedApp->GetSettingInt("Options", "Maximized", 0);

    RECT frame = {};
    if (ReadRect("FrameRect", frame)) {
        RECT screen = { 0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN) };
        RECT visible = {};
        ::IntersectRect(&visible, &frame, &screen);
        // At least 10 by 10 pixels of the saved frame must lie on the primary screen. On a screen
        // 1920 wide, a frame starting at x 1915 shows only 5 pixels and is replaced by an empty
        // rectangle.
        if (visible.right - visible.left >= 10 && visible.bottom - visible.top >= 10)
            m_rectInitialFrame = frame;
        else
            ::SetRectEmpty(&m_rectInitialFrame);
    }
    ReadRect("PageMargin", m_rectPageMargin);
    m_optionsRTF.LoadOptions("RTF");
}

void CForRTF::WriteOptions()
{
    if (!g_pBasedApp)
        return;
    g_pBasedApp->WriteSettingInt("Options", "WordSel", m_bWordSel);
    g_pBasedApp->WriteSettingInt("Options", "Units", m_iUnits);
    g_pBasedApp->WriteSettingInt("Options", "Maximized", m_bMaximized);
    g_pBasedApp->WriteSettingBinary("Options", "FrameRect", (const BYTE*)&m_rectInitialFrame, sizeof(RECT));
    g_pBasedApp->WriteSettingBinary("Options", "PageMargin", (const BYTE*)&m_rectPageMargin, sizeof(RECT));
    m_optionsRTF.SaveOptions("RTF");
}

void CForRTF::LoadUnitAbbreviations()
{
    for (CMeasureUnit& unit : m_units) {
        CString text;
        // The built-in abbreviation stays when the string resource can't be loaded.
        if (text.LoadString(unit.m_nAbbrevID))
            unit.m_strAbbrev = text;
    }
}

void CForRTF::RegisterClipboardFormats()
{
    g_cfEmbeddedObject = ::RegisterClipboardFormatA("Embedded Object");
    g_cfRTF = ::RegisterClipboardFormatA("Rich Text Format");
    g_cfRichEditTextAndObjects = ::RegisterClipboardFormatA("RichEdit Text and Objects");
}

HGLOBAL CForRTF::BuildDevNames() const
{
    const CString& driver = m_cmdInfo.m_strDriverName;
    const CString& device = m_cmdInfo.m_strPrinterName;
    const CString& port = m_cmdInfo.m_strPortName;
    if (driver.IsEmpty() || device.IsEmpty() || port.IsEmpty())
        return nullptr;
    // 11 is the 8 bytes of DEVNAMES plus three terminators. For lengths 8, 5 and 5 the strings
    // start at 8, 17 and 23, and the last ends at 29, which is 8 + 5 + 5 + 11. The caller receives
    // the handle.
    SIZE_T size = (SIZE_T)(driver.GetLength() + device.GetLength() + port.GetLength() + 11);
    HGLOBAL hBlock = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!hBlock)
        return nullptr;
    auto* names = static_cast<DEVNAMES*>(::GlobalLock(hBlock));
    char* base = reinterpret_cast<char*>(names);
    names->wDriverOffset = 8;
    lstrcpyA(base + names->wDriverOffset, driver);
    names->wDeviceOffset = (WORD)(names->wDriverOffset + driver.GetLength() + 1);
    lstrcpyA(base + names->wDeviceOffset, device);
    names->wOutputOffset = (WORD)(names->wDeviceOffset + device.GetLength() + 1);
    lstrcpyA(base + names->wOutputOffset, port);
    names->wDefault = 0;
    ::GlobalUnlock(hBlock);
    return hBlock;
}

// ---- measurements ----

// Rounded half away from zero; FALSE for a value no int holds (or not a number).
static BOOL RoundTwips(double value, int& nTwips)
{
    double rounded = value < 0 ? value - 0.5 : value + 0.5;
    // Written as a negated range because a NaN fails both comparisons. The cast then cuts off the
    // fraction, so 2.5 becomes 3 and -2.5 becomes -3.
    if (!(rounded > -2147483648.0 && rounded < 2147483648.0))
        return FALSE;
    nTwips = (int)rounded;
    return TRUE;
}

BOOL CForRTF::ParseMeasurement(const char* lpszText, int& nTwips) const
{
    if (!lpszText || !*lpszText)
        return FALSE;
    char* end = nullptr;
    float number = (float)strtod(lpszText, &end);
    if (end == lpszText)
        return FALSE;
    while (*end == ' ' || *end == '\t')
        ++end;
    // A bare number is in the current unit; otherwise the rest must equal a whole abbreviation,
    // ignoring case.
    if (!*end)
        return RoundTwips((double)number * GetTPU(), nTwips);
    CString rest(end);
    rest.TrimRight();
    for (const CMeasureUnit& unit : m_units)
        if (!unit.m_strAbbrev.IsEmpty() && rest.CompareNoCase(unit.m_strAbbrev) == 0)
            return RoundTwips((double)number * unit.m_nTPU, nTwips);
    return FALSE;
}

void CForRTF::PrintTwips(char* lpszBuffer, int nTwips, int nDecimals) const
{
    const CMeasureUnit& unit = m_units[m_iUnits];
    int t = unit.m_nTPU;
    // decimals + 1 digits of |twips| / t by long division, the last one rounded
    int digits[16] = {};
    // The limit of 14 keeps the indexes inside digits. The caller's buffer must hold the number
    // with that many decimals and the abbreviation, as no size is passed.
    nDecimals = nDecimals < 0 ? 0 : (nDecimals > 14 ? 14 : nDecimals);
    // Widened before negating, since the smallest int has no positive counterpart.
    long long rem = nTwips < 0 ? -(long long)nTwips : nTwips;
    digits[0] = (int)(rem / t);
    rem = (rem % t) * 10;
    // The digits only decide how many decimals are worth printing. With t = 1440, 2160 twips give
    // 1, 5, 0, so one decimal is left and 1.5 is printed. For 1439 twips the digits 0, 9, 9 round
    // up and carry to 1, 0, 0, so it prints 1.
    for (int i = 1; i <= nDecimals; ++i) {
        digits[i] = (int)(rem / t);
        rem = (rem % t) * 10;
    }
    if (rem >= 5LL * t) {  // the next digit is 5 or more
        ++digits[nDecimals];
        for (int i = nDecimals; i > 0 && digits[i] >= 10; --i) {
            digits[i] -= 10;
            ++digits[i - 1];
        }
    }
    int precision = nDecimals;
    while (precision > 0 && digits[precision] == 0)
        --precision;
    sprintf(lpszBuffer, "%.*f%s%s", precision, (double)nTwips / t, unit.m_bSpaceAbbrev ? " " : "",
            (const char*)unit.m_strAbbrev);
}

CString CForRTF::PrintTwips(int nTwips, int nDecimals) const
{
    char buffer[64];
    PrintTwips(buffer, nTwips, nDecimals);
    return buffer;
}

void DDX_Twips(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hCtl = pDX->PrepareCtrl(nIDC);
    if (!hCtl)
        return;
    if (!pDX->m_bSaveAndValidate) {
        ::SetWindowTextA(hCtl, value == INT_MAX ? "" : (const char*)g_pForRTF->PrintTwips(value, 2));
        return;
    }
    char text[65] = {};
    ::GetWindowTextA(hCtl, text, sizeof(text));
    if (!text[0]) {
        value = INT_MAX;
        return;
    }
    // At 1440 twips per unit a value of 1000 shows as 0.69, which would parse back as 994, so an
    // untouched field must not be parsed.
    if (value != INT_MAX && g_pForRTF->PrintTwips(value, 2) == text)
        return;  // the field was not changed: keep the exact value
    int twips = 0;
    if (!g_pForRTF->ParseMeasurement(text, twips)) {
        CString message;
        if (!message.LoadString(204))
            message = "This is not a valid measurement.";
        AfxMessageBox(message, MB_ICONINFORMATION);
        // The lines below rely on Fail not returning; otherwise value would be set from the
        // unparsed 0.
        pDX->Fail();
    }
    // Stores what the field will show next time: 0.694 typed at 1440 twips per unit gives 999,
    // prints as 0.69 and is kept as 994.
    g_pForRTF->ParseMeasurement(g_pForRTF->PrintTwips(twips, 2), twips);
    value = twips;
}

void DDV_MinMaxTwips(CDataExchange* pDX, int value, int nMinVal, int nMaxVal)
{
    if (!pDX->m_bSaveAndValidate || value == INT_MAX)  // an empty field leaves the value as it is
        return;
    if (value >= nMinVal && value <= nMaxVal)
        return;
    CString format;
    if (!format.LoadString(220))
        format = "The measurement must be between %1 and %2.";
    // The limits are shown in the current unit, rounded to two decimals, while the test above used
    // exact twips.
    format.Replace("%1", g_pForRTF->PrintTwips(nMinVal, 2));
    format.Replace("%2", g_pForRTF->PrintTwips(nMaxVal, 2));
    AfxMessageBox(format, MB_ICONEXCLAMATION, 0xE000);
    pDX->Fail();
}
