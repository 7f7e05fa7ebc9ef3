/*
 * Turns a keyboard shortcut, kept as accelerator flags plus a virtual key, into readable text and
 * into a single 32-bit word and back. GetString joins the modifier names from kModifiers to the
 * name FindKeyName finds in kKeys. GetKeyTable hands out that same table, so a list built from it
 * uses the same names as the text. GetData and SetData are two halves of one format and have to
 * change together.
 */
#include "app/AccelsOb.h"
#include "framework/Dialog.h"

namespace {

// FindKeyName scans from the start and stops at the first match, so a second entry for the same
// code would never be found.
const CAccelsOb::KeyName kKeys[] = {
    { 0x01, "VK_LBUTTON" }, { 0x02, "VK_RBUTTON" }, { 0x03, "VK_CANCEL" }, { 0x04, "VK_MBUTTON" },
    { 0x08, "BACK" }, { 0x09, "TAB" }, { 0x0C, "VK_CLEAR" }, { 0x0D, "RETURN" }, { 0x10, "SHIFT" },
    { 0x11, "CONTROL" }, { 0x12, "MENU" }, { 0x13, "PAUSE" }, { 0x14, "CAPITAL" },
    { 0x1B, "ESCAPE" }, { 0x20, "SPACE" }, { 0x21, "PRIOR" }, { 0x22, "NEXT" }, { 0x23, "END" },
    { 0x24, "HOME" }, { 0x25, "LEFT" }, { 0x26, "UP" }, { 0x27, "RIGHT" }, { 0x28, "DOWN" },
    { 0x29, "VK_SELECT" }, { 0x2A, "PRINT" }, { 0x2B, "EXECUTE" }, { 0x2C, "SNAPSHOT" },
    { 0x2D, "INSERT" }, { 0x2E, "DELETE" }, { 0x2F, "VK_HELP" }, { 0x30, "0" }, { 0x31, "1" },
    { 0x32, "2" }, { 0x33, "3" }, { 0x34, "4" }, { 0x35, "5" }, { 0x36, "6" }, { 0x37, "7" },
    { 0x38, "8" }, { 0x39, "9" }, { 0x41, "A" }, { 0x42, "B" }, { 0x43, "C" }, { 0x44, "D" },
    { 0x45, "E" }, { 0x46, "F" }, { 0x47, "G" }, { 0x48, "H" }, { 0x49, "I" }, { 0x4A, "J" },
    { 0x4B, "K" }, { 0x4C, "L" }, { 0x4D, "M" }, { 0x4E, "N" }, { 0x4F, "O" }, { 0x50, "P" },
    { 0x51, "Q" }, { 0x52, "R" }, { 0x53, "S" }, { 0x54, "T" }, { 0x55, "U" }, { 0x56, "V" },
    { 0x57, "W" }, { 0x58, "X" }, { 0x59, "Y" }, { 0x5A, "Z" }, { 0x5B, "VK_LWIN" },
    { 0x5C, "VK_RWIN" }, { 0x5D, "VK_APPS" }, { 0x60, "NUMPAD0" }, { 0x61, "NUMPAD1" },
    { 0x62, "NUMPAD2" }, { 0x63, "NUMPAD3" }, { 0x64, "NUMPAD4" }, { 0x65, "NUMPAD5" },
    { 0x66, "NUMPAD6" }, { 0x67, "NUMPAD7" }, { 0x68, "NUMPAD8" }, { 0x69, "NUMPAD9" },
    { 0x6A, "MULTIPLY" }, { 0x6B, "ADD" }, { 0x6C, "SEPARATOR" }, { 0x6D, "SUBTRACT" },
    { 0x6E, "DECIMAL" }, { 0x6F, "DIVIDE" }, { 0x70, "F1" }, { 0x71, "F2" }, { 0x72, "F3" },
    { 0x73, "F4" }, { 0x74, "F5" }, { 0x75, "F6" }, { 0x76, "F7" }, { 0x77, "F8" }, { 0x78, "F9" },
    { 0x79, "F10" }, { 0x7A, "F11" }, { 0x7B, "F12" }, { 0x7C, "F13" }, { 0x7D, "F14" },
    { 0x7E, "F15" }, { 0x7F, "F16" }, { 0x80, "F17" }, { 0x81, "F18" }, { 0x82, "F19" },
    { 0x83, "F20" }, { 0x84, "F21" }, { 0x85, "F22" }, { 0x86, "F23" }, { 0x87, "F24" },
    { 0x90, "NUMLOCK" }, { 0x91, "VK_SCROLL" }, { 0xF6, "VK_ATTN" }, { 0xF7, "VK_CRSEL" },
    { 0xF8, "VK_EXSEL" }, { 0xF9, "VK_EREOF" }, { 0xFA, "VK_PLAY" }, { 0xFB, "VK_ZOOM" },
    { 0xFC, "VK_NONAME" }, { 0xFD, "VK_PA1" }, { 0xFE, "VK_OEM_CLEAR" },
};

struct ModifierName
{
    BYTE cFlag;
    const char* pszName;
};

// The order here is the order in the text: FCONTROL and FSHIFT with key 0x78 give "Ctrl+Shift+F9".
const ModifierName kModifiers[] = { { FCONTROL, "Ctrl" }, { FALT, "Alt" }, { FSHIFT, "Shift" } };

}  // namespace

CAccelsOb::CAccelsOb() : m_cVirt(0), m_wKey(0), m_bLocked(false) {}

CAccelsOb::CAccelsOb(const CAccelsOb& other)
    : CObject(), m_cVirt(other.m_cVirt), m_wKey(other.m_wKey), m_bLocked(other.m_bLocked)
{
}

CAccelsOb::CAccelsOb(BYTE cVirt, WORD wKey, bool bLocked) : m_cVirt(cVirt), m_wKey(wKey), m_bLocked(bLocked) {}

// An ACCEL carries no lock information, so the shortcut starts unlocked and the caller has to set
// m_bLocked itself.
CAccelsOb::CAccelsOb(const ACCEL& accel) : m_cVirt(accel.fVirt), m_wKey(accel.key), m_bLocked(false) {}

const CAccelsOb::KeyName* CAccelsOb::GetKeyTable(int& nCount)
{
    nCount = (int)(sizeof(kKeys) / sizeof(kKeys[0]));
    return kKeys;
}

const char* CAccelsOb::FindKeyName(WORD wKey)
{
    for (const KeyName& k : kKeys)
        if (k.wKey == wKey)
            return k.pszName;
    return nullptr;
}

void CAccelsOb::GetString(CString& strText) const
{
    strText.Empty();
    // Key 0 means no shortcut; leaving before the modifiers are added keeps flags without a key
    // from giving text such as "Ctrl+".
    if (m_wKey == 0)
        return;
    for (const ModifierName& m : kModifiers)
        if (m_cVirt & m.cFlag)
            strText += CString(m.pszName) + "+";
    const char* pszKey = FindKeyName(m_wKey);
    // A key outside kKeys is reported to the user, and strText keeps just the modifiers added so
    // far.
    if (!pszKey) {
        ::MessageBoxA(AfxGetModalOwner(nullptr), "Internal error : (CAccelsOb::GetString) m_wKey invalid", nullptr, MB_OK);
        return;
    }
    strText += pszKey;
}

BOOL CAccelsOb::IsEqual(WORD wKey, BOOL bCtrl, BOOL bAlt, BOOL bShift) const
{
    // The ! on both sides reduces each flag to 0 or 1; compared directly, a caller's TRUE (1)
    // would differ from FCONTROL (8). FVIRTKEY takes no part in the comparison.
    return m_wKey == wKey && !bCtrl == !(m_cVirt & FCONTROL) && !bAlt == !(m_cVirt & FALT) &&
           !bShift == !(m_cVirt & FSHIFT);
}

DWORD CAccelsOb::GetData() const
{
    // Unlocked Ctrl+S has key 0x53 and flags FVIRTKEY | FCONTROL = 0x09, which gives 0x02090053;
    // locked, it gives 0x01090053.
    return (DWORD)m_wKey | ((DWORD)m_cVirt << 16) | ((DWORD)(m_bLocked ? 1 : 2) << 24);
}

void CAccelsOb::SetData(DWORD dwData)
{
    m_wKey = LOWORD(dwData);
    m_cVirt = (BYTE)((dwData >> 16) & 0xFF);
    // Just 1 in the top byte means locked; 2, 0 or another value reads as unlocked.
    m_bLocked = (dwData >> 24) == 1;
}
