#pragma once
// The rich-text format bar: buttons and the font-name, font-size and zoom combos. It asks
// its owner for the selection's character format and hands changed formats back to it
// through WM_NOTIFY (FBN_GETFORMAT, FBN_SETFORMAT); the zoom goes to the view directly.
#include <richedit.h>
#include "framework/DC.h"
#include "richtext/FontComboBox.h"
#include "richtext/SizeComboBox.h"
#include "toolkit/ToolBarEx.h"

enum { FBN_SETFORMAT = 0x1000, FBN_GETFORMAT = 0x1001 };

// The block of FBN_SETFORMAT and FBN_GETFORMAT: a header and a narrow CHARFORMAT2.
struct FormatBarNotify
{
    FormatBarNotify() : nmhdr(), cf() { cf.cbSize = sizeof(CHARFORMAT2A); }
    NMHDR nmhdr;
    CHARFORMAT2A cf;
};

// Equal mask, effects, height, offset, colour, pitch and family and face (case counts);
// the character set does not take part.
BOOL CharFormatEquals(const CHARFORMAT2A& a, const CHARFORMAT2A& b);
// Equal paragraph formats but for the alignment: the mask, numbering, indents, tabs, spacing,
// style, outline, shading and borders.
BOOL ParaFormatEquals(const PARAFORMAT2& a, const PARAFORMAT2& b);

class CFormatBar : public CToolBarEx
{
    DECLARE_DYNAMIC(CFormatBar)
public:
    enum { kFontName = 144, kFontSize = 142, kZoom = 149, kButtonCount = 33 };

    CFormatBar();
    ~CFormatBar() override;

    // The three combos move into button slots 0, 2 and 4.
    void LayoutCombos();
    // Applies the zoom combo's percentage to the current view.
    void ApplyZoom();
    // The name and size combos show the selection's face and size.
    void SyncWithSelection();
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Sends a header-only notification with the code to the owner.
    LRESULT NotifyOwner(UINT nCode);
    // Sends the format block with the code to the owner.
    LRESULT NotifyOwner(UINT nCode, CHARFORMAT2A& cf);

    CFontComboBox& GetFontNameCombo() { return m_comboFontName; }
    CSizeComboBox& GetFontSizeCombo() { return m_comboFontSize; }
    CLocalComboBox& GetZoomCombo() { return m_comboZoom; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnFontNameKillFocus();
    void OnSizeKillFocus();
    void OnSizeDropDown();
    void OnComboSetFocus();
    void OnComboCloseUp();
    // The size read from the combo; refused sizes show their message and give -2.
    int CheckedTwipSize(BOOL bShowMessage);
    CWnd* NotifyTarget() const;
    BOOL FocusIn(const CWnd& combo) const;
    DECLARE_MESSAGE_MAP()

    CDC m_dcPrinter;  // never attached: font lists come from the screen
    CSize m_szBaseUnits;
    CFontComboBox m_comboFontName;
    CSizeComboBox m_comboFontSize;
    CLocalComboBox m_comboZoom;
};

// Set by the rich-text view on a Ctrl+wheel zoom; the bar re-reads the zoom and clears it.
extern BYTE g_bZoomChangedByWheel;
