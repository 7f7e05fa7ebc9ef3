#pragma once
// What the shortcut editor does with its controls and the manager it edits.
#include "framework/Types.h"

class CAcceleratorManager;
class CAccelsOb;
class CAccelListBox;
class CKeyboardEdit;
class CListBox;
class CWnd;

class CAccelDlgHelper
{
public:
    virtual ~CAccelDlgHelper() = default;

    void SetAccelManager(CAcceleratorManager* pManager) { m_pManager = pManager; }
    void Init(CKeyboardEdit* pKeyField, CAccelListBox* pAccels, CListBox* pCommands, CWnd* pAffected);

    // Lists every command name, selects the first and lists its shortcuts.
    void AddCommandsToListBox();
    void OnSelChangeCommands();
    // Gives the selected command the chord of the key field, unless another command has it.
    void Assign();
    void Remove();
    void ResetAll();

    CAcceleratorManager* m_pManager = nullptr;
    CKeyboardEdit* m_pKeyField = nullptr;
    CAccelListBox* m_pAccels = nullptr;
    CListBox* m_pCommands = nullptr;
    CWnd* m_pAffected = nullptr;

private:
    void AddAccelItem(CAccelsOb* pAccel);
};
