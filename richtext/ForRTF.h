#pragma once
// The options of the rich-text editor: word selection, measuring unit, the main window's
// saved rectangle, page margins, and per document type the bar layouts and word wrap.
#include <windows.h>
#include "framework/String.h"
#include "richtext/DocOptions.h"
#include "richtext/MeasureUnit.h"
#include "richtext/VelmoraCommandLineInfo.h"

class CDataExchange;

class CForRTF
{
public:
    CForRTF();
    virtual ~CForRTF();
    CForRTF(const CForRTF&) = delete;
    CForRTF& operator=(const CForRTF&) = delete;

    void ReadOptions();
    void WriteOptions();
    void LoadUnitAbbreviations();
    void RegisterClipboardFormats();
    HGLOBAL BuildDevNames() const;

    CDocOptions& GetTypeOptions(int nDocType) { return nDocType == 4 ? m_optionsRTF : m_optionsOther; }
    CByteArray& GetTypeDockState(int nDocType, BOOL bPrimary)
    {
        return GetTypeOptions(nDocType).GetDockState(bPrimary);
    }

    int GetUnits() const { return m_iUnits; }
    void SetUnits(int nUnits) { m_iUnits = nUnits; }
    int GetTPU() const { return GetTPUOfUnit(m_iUnits); }
    static int GetTPUOfUnit(int nUnits) { return m_units[nUnits].m_nTPU; }
    const CString& GetAbbrev() const { return m_units[m_iUnits].m_strAbbrev; }
    static const CMeasureUnit& GetUnit(int nUnits) { return m_units[nUnits]; }

    // A measurement in the current unit, or followed by any unit's abbreviation, as twips.
    // FALSE for an empty text or one with anything else after the number.
    BOOL ParseMeasurement(const char* lpszText, int& nTwips) const;
    // Twips in the current unit with at most nDecimals decimals, then the abbreviation.
    void PrintTwips(char* lpszBuffer, int nTwips, int nDecimals) const;
    CString PrintTwips(int nTwips, int nDecimals) const;

    CVelmoraCommandLineInfo m_cmdInfo;
    HDC m_dcScreen = nullptr;
    LOGFONTA m_lfDefaultFont = {};
    int m_nDefaultFont = DEFAULT_GUI_FONT;
    RECT m_rectPageMargin = { 1800, 1440, 1800, 1440 };
    RECT m_rectInitialFrame = {};
    BOOL m_bWordSel = TRUE;
    BOOL m_bMaximized = FALSE;
    BOOL m_bLargeFonts = FALSE;
    BOOL m_bWin4 = TRUE;
    CDocOptions m_optionsRTF{1};
    CDocOptions m_optionsOther{0};
    int m_iUnits = 0;

    static const int kUnitCount = 7;

private:
    static CMeasureUnit m_units[kUnitCount];
};

// The one options object of the program, set by its constructor.
extern CForRTF* g_pForRTF;

// Clipboard formats of rich text, registered at start-up.
extern UINT g_cfEmbeddedObject;
extern UINT g_cfRTF;
extern UINT g_cfRichEditTextAndObjects;

// Dialog exchange of a measurement field: INT_MAX stands for an empty field.
void DDX_Twips(CDataExchange* pDX, int nIDC, int& value);
void DDV_MinMaxTwips(CDataExchange* pDX, int value, int nMinVal, int nMaxVal);
