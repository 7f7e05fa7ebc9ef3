#pragma once
// One command of the shortcut manager: its id, its name as the editor shows it and its shortcuts.
#include <windows.h>
#include "app/AccelsOb.h"
#include "framework/List.h"

class CCmdAccelOb : public CObject
{
public:
    CCmdAccelOb();
    CCmdAccelOb(WORD wIDCommand, const CString& strName);
    CCmdAccelOb(BYTE cVirt, WORD wIDCommand, WORD wKey, const CString& strName, bool bLocked);
    ~CCmdAccelOb() override;
    CCmdAccelOb(const CCmdAccelOb&) = delete;
    // Takes the other's id, name and copies of its shortcuts.
    CCmdAccelOb& operator=(const CCmdAccelOb& other);

    void AddAccel(BYTE cVirt, WORD wKey, bool bLocked);
    void AddAccel(CAccelsOb* pAccel);
    // Deletes every shortcut that is not locked.
    void ResetAccels();
    void DeleteAllAccels();
    BOOL HasAccel(BYTE cVirt, WORD wKey) const;

    WORD m_wIDCommand;
    CString m_szCommand;
    CList<CAccelsOb*> m_Accels;
};
