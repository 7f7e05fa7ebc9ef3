/*
 * Connects the editor's controls to the manager's maps. The command list carries command ids as
 * item data, and the shortcut list carries pointers to the CAccelsOb objects that the commands
 * hold, so it has to be refilled or trimmed whenever those objects go. SetAccelManager and Init
 * must come before the other calls, which use the pointers unchecked. Edits change the manager's
 * maps directly; the window's active table and the file are not touched here.
 */
#include "app/AccelDlgHelper.h"
#include "app/AccelListBox.h"
#include "app/AcceleratorManager.h"
#include "app/KeyboardEdit.h"
#include "framework/WinApp.h"

void CAccelDlgHelper::Init(CKeyboardEdit* pKeyField, CAccelListBox* pAccels, CListBox* pCommands, CWnd* pAffected)
{
    m_pKeyField = pKeyField;
    m_pAccels = pAccels;
    m_pCommands = pCommands;
    m_pAffected = pAffected;
}

void CAccelDlgHelper::AddCommandsToListBox()
{
    m_pCommands->ResetContent();
    m_pAffected->SetWindowText("");
    POSITION pos = m_pManager->m_mapAccelString.GetStartPosition();
    while (pos) {
        CString strName;
        WORD wId = 0;
        m_pManager->m_mapAccelString.GetNextAssoc(pos, strName, wId);
        int nIndex = m_pCommands->AddString(strName);
        // A sorted list box may insert anywhere, so the id goes to the index returned; a negative
        // one means the item was not added.
        if (nIndex >= 0)
            m_pCommands->SetItemData(nIndex, wId);
    }
    // SetCurSel sends no selection notification, hence the direct call. With no commands nothing
    // gets selected and the call just empties the shortcut list.
    m_pCommands->SetCurSel(0);
    OnSelChangeCommands();
}

void CAccelDlgHelper::OnSelChangeCommands()
{
    int nSel = m_pCommands->GetCurSel();
    m_pAccels->ResetContent();
    if (nSel >= 0) {
        CCmdAccelOb* pCmd = nullptr;
        if (m_pManager->m_mapAccelTable.Lookup((WORD)m_pCommands->GetItemData(nSel), pCmd)) {
            POSITION pos = pCmd->m_Accels.GetHeadPosition();
            while (pos) {
                AddAccelItem(pCmd->m_Accels.GetNext(pos));
            }
        }
    }
    m_pKeyField->ResetKey();
}

// The key's text in the list, with the key as the item's data.
void CAccelDlgHelper::AddAccelItem(CAccelsOb* pAccel)
{
    CString strText;
    pAccel->GetString(strText);
    int nIndex = m_pAccels->AddString(strText);
    if (nIndex >= 0)
        m_pAccels->SetItemDataPtr(nIndex, pAccel);
}

void CAccelDlgHelper::Assign()
{
    WORD wKey = 0;
    BOOL bCtrl = FALSE, bAlt = FALSE, bShift = FALSE;
    if (!m_pKeyField->GetAccelKey(wKey, bCtrl, bAlt, bShift))
        return;
    // Looks through the listed commands, the selected one included. A chord already in use is not
    // added: its owner's name is shown and the key field's text is selected for another try.
    for (int i = 0; i < m_pCommands->GetCount(); ++i) {
        CCmdAccelOb* pCmd = nullptr;
        if (!m_pManager->m_mapAccelTable.Lookup((WORD)m_pCommands->GetItemData(i), pCmd))
            continue;
        POSITION pos = pCmd->m_Accels.GetHeadPosition();
        while (pos)
            if (pCmd->m_Accels.GetNext(pos)->IsEqual(wKey, bCtrl, bAlt, bShift)) {
                m_pAffected->SetWindowText(pCmd->m_szCommand);
                m_pKeyField->SetSel(0, -1);
                return;
            }
    }
    int nSel = m_pCommands->GetCurSel();
    CCmdAccelOb* pCmd = nullptr;
    if (nSel < 0 || !m_pManager->m_mapAccelTable.Lookup((WORD)m_pCommands->GetItemData(nSel), pCmd))
        return;
    // Ctrl+Shift gives 1 | 8 | 4 = 13.
    BYTE cVirt = FVIRTKEY | (bCtrl ? FCONTROL : 0) | (bAlt ? FALT : 0) | (bShift ? FSHIFT : 0);
    CAccelsOb* pAccel = new CAccelsOb(cVirt, wKey, false);
    // The command's list holds the object from here on; the list box just points to it.
    pCmd->AddAccel(pAccel);
    AddAccelItem(pAccel);
    m_pKeyField->ResetKey();
}

void CAccelDlgHelper::Remove()
{
    int nAccel = m_pAccels->GetCurSel();
    int nCommand = m_pCommands->GetCurSel();
    if (nAccel < 0 || nCommand < 0)
        return;
    CCmdAccelOb* pCmd = nullptr;
    if (!m_pManager->m_mapAccelTable.Lookup((WORD)m_pCommands->GetItemData(nCommand), pCmd)) {
        AfxMessageBox("internal error (CAccelDlgHelper::Remove : Lookup failed)");
        return;
    }
    CAccelsOb* pAccel = (CAccelsOb*)m_pAccels->GetItemDataPtr(nAccel);
    // The pointer from the list box is looked up first and read only if the command still holds
    // it, which is why the lock test also checks pos.
    POSITION pos = pCmd->m_Accels.Find(pAccel);
    if (pos && pAccel->m_bLocked) {
        AfxMessageBox("Unable to remove this\naccelerator (Locked)");
        return;
    }
    if (!pos) {
        AfxMessageBox("internal error (CAccelDlgHelper::Remove : pAccel unavailable)");
        return;
    }
    pCmd->m_Accels.RemoveAt(pos);
    delete pAccel;
    m_pAccels->DeleteString((UINT)nAccel);
    m_pKeyField->ResetKey();
    m_pAffected->SetWindowText("");
}

void CAccelDlgHelper::ResetAll()
{
    m_pManager->ResetToDefault();
    // The reset can replace shortcut objects the list box points to, so both lists are filled
    // afresh.
    AddCommandsToListBox();
}
