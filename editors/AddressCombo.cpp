#include "editors/AddressCombo.h"
#include <vector>

BEGIN_MESSAGE_MAP(CAddressCombo, CComboBox)
    ON_WM_CREATE()
END_MESSAGE_MAP()

int CAddressCombo::OnCreate(LPCREATESTRUCT)
{
    if (Default() == -1)
        return -1;
    HDC hDC = ::GetDC(m_hWnd);
    const int nHeight = -::MulDiv(10, ::GetDeviceCaps(hDC, LOGPIXELSY), 72);
    ::ReleaseDC(m_hWnd, hDC);
    HFONT hFont = ::CreateFontA(nHeight, 0, 0, 0, 0, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "TAHOMA");
    m_font.Attach(hFont ? hFont : (HFONT)::GetStockObject(ANSI_FIXED_FONT));
    SendMessage(WM_SETFONT, (WPARAM)m_font.GetSafeHandle(), TRUE);
    FillFromTypedUrls();
    return 0;
}

void CAddressCombo::FillFromTypedUrls()
{
    FillFromKey(HKEY_CURRENT_USER, "Software\\Microsoft\\Internet Explorer\\TypedURLs");
}

void CAddressCombo::FillFromKey(HKEY hRoot, const char* lpszKey)
{
    HKEY hKey = nullptr;
    if (::RegOpenKeyExA(hRoot, lpszKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS)
        return;
    // Buffers as large as the key's largest name and value, so every value is read whole.
    DWORD nMaxName = 0, nMaxData = 0;
    ::RegQueryInfoKeyA(hKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &nMaxName, &nMaxData,
                       nullptr, nullptr);
    std::vector<char> name(nMaxName + 2), data(nMaxData + 2);
    for (DWORD nIndex = 0;; nIndex++)
    {
        DWORD nName = (DWORD)name.size(), nData = (DWORD)data.size(), dwType = 0;
        if (::RegEnumValueA(hKey, nIndex, name.data(), &nName, nullptr, &dwType, (BYTE*)data.data(), &nData) !=
            ERROR_SUCCESS)
            break;
        // An address longer than the browser keeps ends the list, as it always did.
        if (nData > kMaxAddressBytes)
            break;
        if (dwType != REG_SZ && dwType != REG_EXPAND_SZ)
            continue;
        data[nData] = 0;  // stored values need not end with a zero
        AddString(data.data());
    }
    ::RegCloseKey(hKey);
}
