#pragma once
// A combo box in Tahoma that fills its list, when its window is made, with the
// addresses typed into the system browser's address bar.
#include "framework/ComboBox.h"
#include "framework/Font.h"

class CAddressCombo : public CComboBox
{
public:
    BOOL PreTranslateMessage(MSG* pMsg) override { return CWnd::PreTranslateMessage(pMsg); }
    // The typed addresses (HKEY_CURRENT_USER's TypedURLs), in the registry's order.
    void FillFromTypedUrls();
    // The string values of the key, in order, up to the first too long for an address (512 bytes).
    void FillFromKey(HKEY hRoot, const char* lpszKey);

    enum { kMaxAddressBytes = 512 };

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;  // deleted with the control
};
