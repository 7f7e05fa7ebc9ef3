#pragma once
// One keyboard shortcut of a command: accelerator flags, virtual key and whether it is locked
// (it comes from the frame's own accelerator resource and is never removed or saved).
#include <windows.h>
#include "framework/Object.h"
#include "framework/String.h"

class CAccelsOb : public CObject
{
public:
    CAccelsOb();
    CAccelsOb(const CAccelsOb& other);
    CAccelsOb(BYTE cVirt, WORD wKey, bool bLocked);
    explicit CAccelsOb(const ACCEL& accel);
    CAccelsOb& operator=(const CAccelsOb& other) = default;

    // "Ctrl+Alt+Shift+F1"; empty when there is no key.
    void GetString(CString& strText) const;
    BOOL IsEqual(WORD wKey, BOOL bCtrl, BOOL bAlt, BOOL bShift) const;
    // Key in bits 0-15, flags in 16-23, 1 (locked) or 2 (unlocked) in 24-31.
    DWORD GetData() const;
    void SetData(DWORD dwData);

    struct KeyName
    {
        WORD wKey;
        const char* pszName;
    };
    // The named virtual keys in ascending code order.
    static const KeyName* GetKeyTable(int& nCount);
    // The name of a key, or null when it has none.
    static const char* FindKeyName(WORD wKey);

    BYTE m_cVirt;
    WORD m_wKey;
    bool m_bLocked;
};
