/*
 * Holds one command with a list of shortcuts it owns: they are added as new objects or taken over
 * by pointer, and resetting, clearing or destroying the command deletes them.
 */
#include "app/CmdAccelOb.h"

CCmdAccelOb::CCmdAccelOb() : m_wIDCommand(0) {}

CCmdAccelOb::CCmdAccelOb(WORD wIDCommand, const CString& strName) : m_wIDCommand(wIDCommand), m_szCommand(strName)
{
}

CCmdAccelOb::CCmdAccelOb(BYTE cVirt, WORD wIDCommand, WORD wKey, const CString& strName, bool bLocked)
    : m_wIDCommand(wIDCommand), m_szCommand(strName)
{
    AddAccel(cVirt, wKey, bLocked);
}

CCmdAccelOb::~CCmdAccelOb()
{
    DeleteAllAccels();
}

CCmdAccelOb& CCmdAccelOb::operator=(const CCmdAccelOb& other)
{
    if (this == &other)
        return *this;
    m_wIDCommand = 0;
    m_szCommand = "Empty command";
    DeleteAllAccels();
    m_wIDCommand = other.m_wIDCommand;
    m_szCommand = other.m_szCommand;
    // Each shortcut is cloned, so both commands can delete their own list; sharing the pointers
    // would free each object twice.
    for (POSITION pos = other.m_Accels.GetHeadPosition(); pos;)
        m_Accels.AddTail(new CAccelsOb(*other.m_Accels.GetNext(pos)));
    return *this;
}

void CCmdAccelOb::AddAccel(BYTE cVirt, WORD wKey, bool bLocked)
{
    m_Accels.AddTail(new CAccelsOb(cVirt, wKey, bLocked));
}

void CCmdAccelOb::AddAccel(CAccelsOb* pAccel)
{
    // Takes ownership: the object must come from new and sit in no other command.
    m_Accels.AddTail(pAccel);
}

void CCmdAccelOb::ResetAccels()
{
    for (POSITION pos = m_Accels.GetHeadPosition(); pos;) {
        // GetNext moves pos on before the node is removed, so the walk continues from a valid
        // position.
        POSITION here = pos;
        CAccelsOb* pAccel = m_Accels.GetNext(pos);
        if (!pAccel->m_bLocked) {
            m_Accels.RemoveAt(here);
            delete pAccel;
        }
    }
}

void CCmdAccelOb::DeleteAllAccels()
{
    for (POSITION pos = m_Accels.GetHeadPosition(); pos;)
        delete m_Accels.GetNext(pos);
    m_Accels.RemoveAll();
}

BOOL CCmdAccelOb::HasAccel(BYTE cVirt, WORD wKey) const
{
    for (POSITION pos = m_Accels.GetHeadPosition(); pos;) {
        const CAccelsOb* pAccel = m_Accels.GetNext(pos);
        if (pAccel->m_cVirt == cVirt && pAccel->m_wKey == wKey)
            return TRUE;
    }
    return FALSE;
}
